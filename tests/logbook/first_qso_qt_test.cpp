// The first-QSO check against the test stand-in of the logbook program's library (built from
// tests/logbook/fixture_hamlog as hamlog50.dll in three variants) serving small databases written
// by each test: the walk and its conditions, the library's failures, and a check-URL cycle whose
// mail subject carries the list's suffix.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "acquire/fetch_test_support.h"
#include "app/application_test_support.h"
#include "logbook/first_qso.h"
#include "logbook/logbook_folder_fixture.h"
#include "logbook/hamlog_library.h"
#include "logbook/logbook_first_qso_check.h"
#include "notify/smtp_sender.h"
#include "notify/smtp_test_support.h"
#include "text/cp932.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using test::LogbookFolder;

// The calls the library saw, one per line, from its trace file.
class Trace {
 public:
  // The variable is set when the object is made, so a Trace has to exist before the first question
  // whose calls are to be seen. The file itself appears only once the library writes to it.
  Trace() : file_(folder_.path().toStdString() + "/trace.txt") { setenv("TARNWICK_TEST_HAMLOG_TRACE", file_.c_str(), 1); }
  ~Trace() { unsetenv("TARNWICK_TEST_HAMLOG_TRACE"); }
  // Reading also removes the file, so each call returns what was written since the one before.
  // Without a file the stream inserts nothing and the result is empty, which is how the tests show
  // that no library function was called. Removing a file that does not exist is no error.
  std::string Take() {
    std::ifstream in(file_);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    fs::remove(file_);
    return text.str();
  }

 private:
  // Must stay declared before file_: members are initialised in the order of declaration, and
  // file_ is built from this folder's path.
  QTemporaryDir folder_;
  std::string file_;
};

// RTLD_NOLOAD loads nothing: it gives a handle only if this process already has the library. That
// handle counts as one more reference, so it is closed again, or the question itself would keep
// the library loaded. A library loaded by another process is not seen.
bool StillLoaded(const fs::path& library) {
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) dlclose(handle);
  return handle != nullptr;
}

// The folder text ends in a slash: the tests that build one by hand append it, and the trace shows
// the database name set directly behind it.
ListLogbookSettings Enabled(const std::string& folder) {
  ListLogbookSettings settings;
  settings.use = true;
  settings.hamlogFolder = folder;
  return settings;
}

FirstQsoAnswer Ask(const ListLogbookSettings& settings, const CurrentSpotFields& spot, int remarksSelection = 2,
                   int list = 1) {
  // A loader for each question is destroyed on return, so a test can check right afterwards that
  // the library is gone, and no question profits from what an earlier one loaded.
  HamlogLibraryLoader loader;
  return CheckFirstQso({list, spot, settings, remarksSelection}, loader);
}

// The fields are call, code, frequency in MHz, mode, two remarks and a number. The order of the
// calls matters: "~" sorts after every letter, so a walk for JA7AA meets the longer JA7AAB first
// and must go on to reach JA7AA~1. JA9ZZZ comes last, so a walk that finds no match there runs
// into the end of the index. The "cw " with its trailing blank serves the row on trimming and
// letter case.
const std::vector<std::string> kRecords = {
    "JA1ABC\t100104\t7.010\tCW\t道の駅 岡山県-01 訪問\tr2 岡山県-02\t12",
    "JA1ABC/1\t100105\t14.025\tcw \t\t\t13",
    "JA1ABCD\t110101\t7.025\tCW\t\t\t14",
    "JA7AAB\t200101\t7.025\tCW\t\t\t20",
    "JA7AA~1\t200102\t21.025\tSSB\t\t\t21",
    "JA9ZZZ\t300101\t7.025\tFM\t\t\t30",
};

TEST(FirstQsoWalk, AnswersByTheLoggedContactsAndTheListsConditions) {
  LogbookFolder folder;
  folder.SetRecords(kRecords);
  struct Case {
    const char* name;
    CurrentSpotFields spot;
    // A plain function pointer is enough because the lambdas below capture nothing. Each one
    // changes fresh settings, so a row holds its own conditions and no others.
    void (*conditions)(ListLogbookSettings&);
    int remarksSelection;
    FirstQsoAnswer answer;
  };
  using A = FirstQsoAnswer;
  auto none = [](ListLogbookSettings&) {};
  auto mode = [](ListLogbookSettings& s) { s.mode = true; };
  auto band = [](ListLogbookSettings& s) { s.band = true; };
  auto code = [](ListLogbookSettings& s) { s.code = true; };
  auto numbers = [](ListLogbookSettings& s) { s.num = true; };
  auto numbers13to20 = [](ListLogbookSettings& s) {
    s.num = true;
    s.numLow = "13";
    s.numHigh = "20";
  };
  auto numbers100to200 = [](ListLogbookSettings& s) {
    s.num = true;
    s.numLow = "100";
    s.numHigh = "200";
  };
  auto callFreeCode = [](ListLogbookSettings& s) {
    s.code = true;
    s.any = true;
  };
  // No means that a logged contact meets the conditions, Yes that none does. JA1ABC has the
  // numbers 12 and 13: the range 13 to 20 is met by its second record, 100 to 200 by neither, and
  // 14 belongs to the longer call JA1ABCD. A roadside code is looked for in Remarks1, in Remarks2
  // or in either for the selections 0, 1 and 2, while with 3 it is not looked for and the contact
  // counts as worked. The call-free rows find 110101 although JA3NEW was not the station worked.
  const Case cases[] = {
      {"never logged", {"JA3NEW", "7,025.0", "CW", "100104"}, none, 2, A::Yes},
      {"logged, no condition", {"JA1ABC", "7,025.0", "CW", "100104"}, none, 2, A::No},
      {"portable spot, bare record", {"JA1ABC/P", "7,025.0", "CW", "100104"}, none, 2, A::No},
      {"longer call passed over, then found", {"JA7AA", "7,025.0", "SSB", ""}, none, 2, A::No},
      {"longer call passed over, conditions fail", {"JA7AA", "7,025.0", "CW", ""}, mode, 2, A::Yes},
      {"only a longer call logged", {"JA9ZZ", "7,025.0", "FM", ""}, none, 2, A::Yes},
      {"last in the index, conditions fail", {"JA9ZZZ", "7,025.0", "CW", ""}, mode, 2, A::Yes},
      {"mode: trimmed record, letter case", {"JA1ABC", "14,025.0", "CW", ""}, mode, 2, A::No},
      {"mode: trimmed spot", {"JA1ABC", "14,025.0", " CW ", ""}, mode, 2, A::No},
      {"mode: none matches", {"JA1ABC", "7,025.0", "FM", ""}, mode, 2, A::Yes},
      {"band: same band, other frequency", {"JA1ABC", "7,003.0", "CW", ""}, band, 2, A::No},
      {"band: a later record's band", {"JA1ABC", "14,200.0", "CW", ""}, band, 2, A::No},
      {"band: no record on the band", {"JA1ABC", "21,025.0", "CW", ""}, band, 2, A::Yes},
      {"number range: default texts", {"JA1ABC", "7,025.0", "CW", ""}, numbers, 2, A::No},
      {"number range: a later record", {"JA1ABC", "7,025.0", "CW", ""}, numbers13to20, 2, A::No},
      {"number range: none within", {"JA1ABC", "7,025.0", "CW", ""}, numbers100to200, 2, A::Yes},
      {"code: numeric, logged", {"JA1ABC", "7,025.0", "CW", "100105"}, code, 2, A::No},
      {"code: numeric, not logged", {"JA1ABC", "7,025.0", "CW", "100199"}, code, 2, A::Yes},
      {"roadside code in Remarks1, RS_SEL 0", {"JA1ABC", "7,025.0", "CW", "岡山県-01"}, code, 0, A::No},
      {"roadside code not in Remarks2, RS_SEL 1", {"JA1ABC", "7,025.0", "CW", "岡山県-01"}, code, 1, A::Yes},
      {"roadside code in Remarks2, RS_SEL 1", {"JA1ABC", "7,025.0", "CW", "岡山県-02"}, code, 1, A::No},
      {"roadside code in either, RS_SEL 2", {"JA1ABC", "7,025.0", "CW", "岡山県-02"}, code, 2, A::No},
      {"roadside code nowhere, RS_SEL 2", {"JA1ABC", "7,025.0", "CW", "広島県-01"}, code, 2, A::Yes},
      {"roadside code not looked for, RS_SEL 3", {"JA1ABC", "7,025.0", "CW", "広島県-01"}, code, 3, A::No},
      {"call-free: code logged", {"JA3NEW", "7,025.0", "CW", "110101"}, callFreeCode, 2, A::No},
      {"call-free: code not logged", {"JA3NEW", "7,025.0", "CW", "110102"}, callFreeCode, 2, A::Yes},
      {"frequency without digits", {"JA1ABC", "---", "CW", ""}, band, 2, A::Yes},
  };
  Trace trace;
  for (const Case& c : cases) {
    ListLogbookSettings settings = Enabled(folder.Text());
    c.conditions(settings);
    EXPECT_EQ(Ask(settings, c.spot, c.remarksSelection), c.answer) << c.name;
    // The database was opened, and closed again; the library is gone.
    const std::string calls = trace.Take();
    // The version is asked before anything else, and sharing is set before the database is opened.
    EXPECT_TRUE(calls.starts_with("version\nshare 1\nopen ")) << c.name << "\n" << calls;
    // The close has to be the last call whether the walk stopped at a match or ran to the end.
    EXPECT_TRUE(calls.ends_with("close\n")) << c.name << "\n" << calls;
    EXPECT_FALSE(StillLoaded(folder.Library())) << c.name;
  }
}

TEST(FirstQsoWalk, TheSeekKeyIsTheFirstSixCharactersOfTheCallBeforeItsSuffix) {
  LogbookFolder folder;
  folder.SetRecords(kRecords);
  Trace trace;
  // The answer is dropped, as only the trace matters here. The suffix goes first and the cut to
  // six comes second: JA1ABCD/QRP becomes JA1ABCD and then JA1ABC. The key is therefore shared
  // with other calls, and the walk has to compare the whole call itself.
  Ask(Enabled(folder.Text()), {"JA1ABCD/QRP", "7,025.0", "CW", ""});
  EXPECT_NE(trace.Take().find("seek JA1ABC 16 -> 0\n"), std::string::npos);
  ListLogbookSettings callFree = Enabled(folder.Text());
  callFree.code = callFree.any = true;
  // Without the call, the code is the key, cut in the same way: 1101012 is sought as 110101.
  // Take() has emptied the trace, so the seek found below belongs to this question.
  Ask(callFree, {"JA3NEW", "7,025.0", "CW", "1101012"});
  EXPECT_NE(trace.Take().find("seek 110101 17 -> 0\n"), std::string::npos);
}

// Every failure is a "no" that leaves nothing loaded; the checks that need no database never open it.
TEST(FirstQsoWalk, FailuresGiveNoAnswerAndLeaveNothingLoaded) {
  LogbookFolder folder;
  folder.SetRecords(kRecords);
  // With a working library this spot is answered Yes, as its call is not logged. An Unanswered
  // below thus comes from what its row changes.
  const CurrentSpotFields spot = {"JA3NEW", "7,025.0", "CW", "100104"};
  Trace trace;
  struct Case {
    const char* name;
    ListLogbookSettings settings;
    CurrentSpotFields spot;
    // An empty text means that not even the version was asked.
    const char* calls;  // the library calls made, in order
  };
  ListLogbookSettings disabled = Enabled(folder.Text());
  disabled.use = false;
  ListLogbookSettings cwFiltered = Enabled(folder.Text());
  // The filters are indexed by mode class: 1 is CW, and 6 is the class for other modes, into which
  // USB falls.
  cwFiltered.modeFilters[1] = false;
  ListLogbookSettings othersFiltered = Enabled(folder.Text());
  othersFiltered.modeFilters[6] = false;
  ListLogbookSettings callFree = Enabled(folder.Text());
  callFree.code = callFree.any = true;
  // Both folders are declared outside the table because its rows hold just their paths, and a
  // QTemporaryDir deletes its folder when it is destroyed.
  QTemporaryDir emptyFolder;
  QTemporaryDir notALibrary;
  // The name is the one looked for but the content cannot be loaded, so the failure comes at
  // loading and not at finding the file.
  std::ofstream(notALibrary.path().toStdString() + "/hamlog50.dll") << "MZ not a library";
  const Case cases[] = {
      {"list not enabled", disabled, spot, ""},
      {"CW filtered out", cwFiltered, spot, ""},
      {"USB is another mode", othersFiltered, {"JA3NEW", "14,200.0", "USB", ""}, ""},
      {"call-free with a roadside code", callFree, {"JA3NEW", "7,025.0", "CW", "岡山県-01"}, ""},
      {"empty call", Enabled(folder.Text()), {"", "7,025.0", "CW", ""}, ""},
      {"call beginning with a mark", Enabled(folder.Text()), {"/JA3NEW", "7,025.0", "CW", ""}, ""},
      {"call over 255 bytes", Enabled(folder.Text()), {std::string(256, 'J'), "7,025.0", "CW", ""}, ""},
      {"no folder", Enabled(""), spot, ""},
      {"folder without a library", Enabled(emptyFolder.path().toStdString() + "/"), spot, ""},
      {"a file that is no library", Enabled(notALibrary.path().toStdString() + "/"), spot, ""},
  };
  for (const Case& c : cases) {
    // Unanswered is kept apart from Yes and No, so a failure cannot pass for a station that was
    // never worked.
    EXPECT_EQ(Ask(c.settings, c.spot), FirstQsoAnswer::Unanswered) << c.name;
    EXPECT_EQ(trace.Take(), c.calls) << c.name;
    EXPECT_FALSE(StillLoaded(folder.Library())) << c.name;
  }

  // A database that does not open is not closed.
  std::ofstream(folder.Path() / "hamlog.hdb", std::ios::trunc) << "#fail-open\n";
  EXPECT_EQ(Ask(Enabled(folder.Text()), spot), FirstQsoAnswer::Unanswered);
  // The whole trace is compared, not just its beginning, so a close after the failed open would
  // show up here.
  EXPECT_EQ(trace.Take(), "version\nshare 1\nopen " + folder.Text() + "HAMLOG -> 1\n");
  EXPECT_FALSE(StillLoaded(folder.Library()));
}

TEST(FirstQsoWalk, OnlyACompleteLibraryOfVersion50300OrLaterIsUsed) {
  const CurrentSpotFields spot = {"JA3NEW", "7,025.0", "CW", ""};
  Trace trace;
  LogbookFolder current("current");
  EXPECT_EQ(Ask(Enabled(current.Text()), spot), FirstQsoAnswer::Yes);
  // Drops the calls of the current library, so the trace read next holds those of the old one
  // alone.
  trace.Take();
  LogbookFolder old("old");
  EXPECT_EQ(Ask(Enabled(old.Text()), spot), FirstQsoAnswer::LibraryTooOld);
  // The old library is asked for its version and nothing more: it is turned away before sharing is
  // set or a database opened.
  EXPECT_EQ(trace.Take(), "version\n");
  EXPECT_FALSE(StillLoaded(old.Library()));
  // The library file is found whatever the letter case of its name.
  fs::rename(current.Library(), current.Path() / "HAMLOG50.DLL");
  // On a file system that tells letter case apart, the usual name no longer opens this file, so a
  // Yes needs a search through the folder.
  EXPECT_EQ(Ask(Enabled(current.Text()), spot), FirstQsoAnswer::Yes);
  trace.Take();
  LogbookFolder incomplete("incomplete");
  // A library that lacks a function is Unanswered, not LibraryTooOld, and it is rejected before
  // its version is asked, as the empty trace below shows.
  EXPECT_EQ(Ask(Enabled(incomplete.Text()), spot), FirstQsoAnswer::Unanswered);
  EXPECT_EQ(trace.Take(), "");
  EXPECT_FALSE(StillLoaded(incomplete.Library()));
}

// Records whose text fields are full to the brim or whose texts have no address are read within
// their room: the walk goes on over them.
TEST(FirstQsoWalk, RecordsWithoutTerminatorsOrAddressesAreReadWithinTheirRoom) {
  LogbookFolder folder;
  folder.SetRecords({"<full>\t<full>\t<null>\t<null>\t<null>\t<null>\t1", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX\t1\t7.0\tCW"});
  ListLogbookSettings settings = Enabled(folder.Text());
  settings.band = settings.mode = settings.code = true;
  EXPECT_EQ(Ask(settings, {"XXXX", "7,025.0", "CW", "岡山県-01"}), FirstQsoAnswer::Yes);
  // A No needs a contact that matched. A walk that gave up over these records would be Unanswered,
  // and one that found nothing would say Yes.
  EXPECT_EQ(Ask(Enabled(folder.Text()), {std::string(37, 'X'), "7,025.0", "CW", ""}), FirstQsoAnswer::No);
}

TEST(FirstQsoSpotSide, FrequencyModeAndNumberTexts) {
  // The text is in kHz and the result in MHz with three decimals. Commas are dropped wherever they
  // stand, so "1,296,100" is 1296100 kHz and gives 1296.100. "50,150.5" is 50.1505 MHz and is
  // rounded to 50.151. Text behind the number is ignored, and without digits the result is 0.000,
  // not an error.
  const std::pair<const char*, const char*> megahertz[] = {
      {"7025.0", "7.025"}, {"14,025.0", "14.025"}, {"1,296,100", "1296.100"}, {"", "0.000"}, {"abc", "0.000"},
      {" 3550 kHz", "3.550"}, {"50,150.5", "50.151"}};
  for (const auto& [khz, mhz] : megahertz) EXPECT_EQ(SpotMegahertz(khz), mhz) << khz;

  EXPECT_EQ(ModeClassOf("CW"), ModeClass::Cw);
  EXPECT_EQ(ModeClassOf(" RTTY "), ModeClass::Rtty);
  // Blanks around the name are trimmed but letter case counts, unlike in the comparison of a
  // spot's mode with a logged one.
  EXPECT_EQ(ModeClassOf("cw"), ModeClass::Other);
  EXPECT_EQ(ModeClassOf("USB"), ModeClass::Other);

  // Reading stops at the first character that is no digit, so " 42x" is 42, and a text without a
  // number is 0. A value beyond 32 bits becomes 2147483647 whatever its sign: "-99999999999" gives
  // the largest number, not the smallest.
  const std::pair<const char*, int32_t> numbers[] = {{"1", 1},
                                                     {"9999999999", 2147483647},
                                                     {"2147483647", 2147483647},
                                                     {"-5", -5},
                                                     {"", 0},
                                                     {"abc", 0},
                                                     {" 42x", 42},
                                                     {"-99999999999", 2147483647}};
  for (const auto& [text, value] : numbers) EXPECT_EQ(NumberRangeValue(text), value) << text;

  // A match never begins in the second byte of a double-byte character ("ソ" is 83 5C).
  const std::string so = Utf8ToCp932("ソ");
  // 5C alone is the backslash, so a search byte by byte would find one inside "ソ".
  EXPECT_FALSE(ContainsCp932(so, "\\"));
  // The bytes are 61 83 5C 5C 62. The search steps over 83 5C as one character and finds 5C 62
  // right behind it.
  EXPECT_TRUE(ContainsCp932("a" + so + "\\b", "\\b"));
  EXPECT_TRUE(EqualsCp932IgnoringAsciiCase("ja1abc", "JA1ABC"));
  // "ヂ" is 83 61 and "ア" 83 41: folding a second byte as a letter would make them equal.
  EXPECT_FALSE(EqualsCp932IgnoringAsciiCase(Utf8ToCp932("ヂ"), Utf8ToCp932("ア")));
}

// The check the spot pass asks: a library too old is reported once until the list's folder changes.
TEST(LogbookFirstQsoCheck, ReportsAnOldLibraryOncePerFolder) {
  LogbookFolder old("old");
  // The same variant in another folder, so that only the path differs when the settings change
  // below.
  LogbookFolder otherOld("old");
  LogbookFirstQsoCheck check(std::make_unique<HamlogLibraryLoader>());
  std::vector<int> told;
  // With sender and receiver on one thread the lambda runs inside the emit, so the list number is
  // recorded by the time IsFirstQso returns.
  QObject::connect(&check, &LogbookFirstQsoCheck::libraryTooOld, [&](int list, const QString&) { told.push_back(list); });
  const CurrentSpotFields spot = {"JA3NEW", "7,025.0", "CW", ""};
  ListLogbookSettings settings = Enabled(old.Text());
  EXPECT_FALSE(check.IsFirstQso({1, spot, settings, 2}));
  EXPECT_FALSE(check.IsFirstQso({1, spot, settings, 2}));
  // List 2 names the same folder as list 1 and is still told once: what was reported is remembered
  // per list.
  EXPECT_FALSE(check.IsFirstQso({2, spot, settings, 2}));
  EXPECT_EQ(told, (std::vector<int>{1, 2}));
  // A new path makes list 1 report again, although the library there is just as old.
  settings.hamlogFolder = otherOld.Text();
  EXPECT_FALSE(check.IsFirstQso({1, spot, settings, 2}));
  EXPECT_EQ(told, (std::vector<int>{1, 2, 1}));
}

// One row of the spot page, in which only the call varies. Frequency, mode and code are the same
// in every row, so a different answer for two rows can come only from the logbook.
QByteArray Spot(const char* call) {
  return QByteArray("<tr><td><LineStart><!--7--></LineStart><Date>2025/05/18</Date><Time>09:40</Time>"
                    "<CallSignTo><a href='x' > ") +
         call +
         "</a></CallSignTo><Freq>7,010.0</Freq><Mode>CW</Mode><Qth>100104</Qth><QthName>東京都新宿区</QthName>"
         "<Distance>5</Distance><Comments>CQ</Comments><CallSignFrom><a href='y' > JA9MAT</a></CallSignFrom>"
         "<font title='富山市'><QthFrom>2801</QthFrom></font></LineEnd></td></tr>\r\n";
}

// The whole road: a list with first-QSO conditions and a logbook folder claims the spots never
// worked in a check-URL cycle, and the alert mail's subject carries the list's suffix; with the
// library loaded in the program, and asked through the logbook helper as the program beside its
// helper does it.
TEST(FirstQsoCycle, ACheckUrlCycleLogsTheNeverWorkedSpotsAndTheSubjectCarriesTheSuffix) {
  // Windows are opened and closed more than once in this process. By default Qt quits when the
  // last one closes, which would end event loops the later steps still need.
  QApplication::setQuitOnLastWindowClosed(false);
  for (const bool throughHelper : {false, true}) {
    SCOPED_TRACE(throughHelper ? "through the helper" : "in the program");
    if (throughHelper) {
      // Set before the application starts, so it is in place whenever the helper is looked up. The
      // helper is taken from the folder of the program's own executable.
      setenv("TARNWICK_LOGBOOK_HELPER", (fs::path(TARNWICK_EXE).parent_path() / "tarnwick-logbook").c_str(), 1);
    }
    LogbookFolder logbook;
    // One contact, with one of the three calls on the page. JA1AAA and JA3CCC/P are not logged,
    // which makes the two log lines expected below.
    logbook.SetRecords({"JA2BBB\t100104\t7.010\tCW\t\t\t1"});
    test::LocalHttpServer site;
    site.Answer("/page",
                test::HttpResponse(200, "<table>" + Spot("JA1AAA") + Spot("JA2BBB") + Spot("JA3CCC/P") + "</table>"));
    test::LocalSmtpServer smtp({});
    // A server without a port would be written into the settings and fail much later, at the wait
    // for the mail.
    ASSERT_NE(smtp.Port(), 0);
    QTemporaryDir folder;
    const std::string ini = folder.path().toStdString() + "/tarnwick.ini";
    // The first-QSO section switches the check and the subject suffix on but no band, mode or code
    // condition, so being logged at all is enough to rule a spot out.
    test::WriteSettingsFile(
        ini, test::ini::FirstUrl(site.Url("/page")) + test::ini::MailThrough(smtp.Port()) +
                 "[List1]\r\nUrl1=1\r\nList=\r\n[First_1]\r\nUse=1\r\nSubj=1\r\nHAMLOG1=" + logbook.Text() + "\r\n");
    test::StartedApplication window =
        test::StartApplication(QStringList{"tarnwick"}, ini, folder.path().toStdString() + "/secret.key");
    // Stopped before the click, so nothing the timer starts can mix with the one cycle under test.
    window->Timer1()->stop();
    QPushButton* button = window->findChild<QPushButton*>("btnChkUrl1");
    button->click();
    // The button is disabled while a cycle runs, so its being enabled again marks the end of the
    // cycle.
    ASSERT_TRUE(test::WaitUntil([&] { return button->isEnabled(); }));
    const QStringList log = window->LogLines();
    // Must stop the test on a wrong count, since the two lines are read by index next.
    ASSERT_EQ(log.size(), 2) << log.join('\n').toStdString();
    EXPECT_TRUE(log[0].startsWith("1___") && log[0].contains("JA1AAA"));
    EXPECT_TRUE(log[1].contains("JA3CCC/P"));
    // The mail goes out on its own after the cycle has ended, so it needs a wait of its own.
    ASSERT_TRUE(test::WaitUntil([&] { return smtp.Messages().size() == 1; }, std::chrono::seconds(60)));
    const QString data = smtp.Messages()[0]["data"].toString();
    // The subject, one blank, and the suffix with its own leading blank.
    EXPECT_TRUE(data.contains("\r\nSubject: TARNWICK V3 (2)  1'st(A)\r\n")) << data.toStdString();
    // The message can reach the server before the sender has finished, and the window is destroyed
    // at the end of this pass.
    EXPECT_TRUE(test::WaitUntil([&] { return !window.app->Mail().Sending(); }));
    // In the first pass this shows that the program let go of the library. In the second it was
    // loaded in another process, if at all, so this one must not have it.
    EXPECT_FALSE(StillLoaded(logbook.Library()));
    // The environment belongs to the whole process, so a variable left set would send the next
    // test through the helper as well.
    unsetenv("TARNWICK_LOGBOOK_HELPER");
  }
}

// The old library's message is a box of its own over the main window; the cycle does not wait for it.
TEST(FirstQsoCycle, AnOldLibraryIsReportedInABoxThatDoesNotHoldTheCycle) {
  QApplication::setQuitOnLastWindowClosed(false);
  LogbookFolder logbook("old");
  test::LocalHttpServer site;
  site.Answer("/page", test::HttpResponse(200, "<table>" + Spot("JA1AAA") + Spot("JA2BBB") + "</table>"));
  QTemporaryDir folder;
  const std::string ini = folder.path().toStdString() + "/tarnwick.ini";
  // The same list as in the cycle above, but without the mail settings and the subject suffix.
  test::WriteSettingsFile(ini, test::ini::FirstUrl(site.Url("/page")) +
                                   "[List1]\r\nUrl1=1\r\nList=\r\n[First_1]\r\nUse=1\r\nHAMLOG1=" + logbook.Text() +
                                   "\r\n");
  test::StartedApplication window = test::StartApplication(QStringList{"tarnwick"}, ini, folder.path().toStdString() + "/secret.key");
  window->Timer1()->stop();
  QPushButton* button = window->findChild<QPushButton*>("btnChkUrl1");
  button->click();
  // The box is still open at this point and is closed only at the end of the test, so the cycle
  // finishing here shows that it did not wait for an answer.
  ASSERT_TRUE(test::WaitUntil([&] { return button->isEnabled(); }));
  const QList<QMessageBox*> boxes = window->findChildren<QMessageBox*>("libraryTooOldBox");
  // Both spots on the page meet the old library, yet there is one box, because the list is told
  // once per folder.
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes[0]->windowTitle(), "Tarnwick");
  EXPECT_EQ(boxes[0]->text(), QStringLiteral("新しいバージョンのＤＬＬを使用してください"));
  EXPECT_EQ(window->LogLines().size(), 5);  // nothing claimed: still the welcome text
  boxes[0]->close();
}

}  // namespace
}  // namespace tarnwick
