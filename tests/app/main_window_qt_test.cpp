// The main window offscreen: start-up with and without a settings file, the settings round
// trip through the controls, the log views and their layouts, and the switches.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QAbstractButton>
#include <QScreen>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "acquire/fetch_test_support.h"
#include "acquire/patrol_cycle.h"
#include "app/application_test_support.h"
#include "app/window_layout_check.h"
#include "settings/ini_escapes.h"
#include "settings/ini_file.h"
#include "app/main_window.h"
#include "app/status_line.h"
#include "settings/settings.h"
#include "settings/settings_store.h"
#include "extract/spot_log_model.h"
#include "extract/spot_pass.h"
#include "notify/alert_dispatcher.h"
#include "notify/mail_status_window.h"
#include "extract/default_templates.h"
#include "text/cp932.h"

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace tarnwick {
namespace {

// The length is passed on because a string_view need not end in a null character. Tests compare
// whole lists with this one, its empty line included.
QStringList WelcomeLines() {
  QStringList lines;
  for (std::string_view line : kWelcomeLines)
    lines << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  return lines;
}

// Settings file and key lie in a folder made for the one test. Tests therefore share nothing,
// while a second window made within a test reads what the first one saved.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    // Closing a window in a test must not end the application.
    QApplication::setQuitOnLastWindowClosed(false);
  }

  // Only names the file. A test that does not write it starts the program without settings, which
  // is a case of its own.
  std::filesystem::path SettingsPath() const {
    return std::filesystem::path(folder_.path().toStdString()) / "tarnwick.ini";
  }

  // Writes the settings file as the program would find it: CP932 text.
  void WriteSettingsFile(const std::string& utf8) {
    // WriteOnly empties an existing file, so a second call replaces the settings. Without the Text
    // flag the CR LF pairs in the tests' strings reach the disk as given.
    QFile file(QString::fromStdString(SettingsPath().string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::string cp932 = Utf8ToCp932(utf8);
    file.write(cp932.data(), static_cast<qint64>(cp932.size()));
  }

  // An empty path means the fixture's own settings file. The key file is the same for every window
  // of a test, so a password saved by one can be read by the next. The window is reached through
  // "->" and the program's parts through ".app".
  test::StartedApplication MakeWindow(QStringList arguments = {QStringLiteral("tarnwick")},
                                     std::filesystem::path settingsPath = {}) {
    return test::StartApplication(arguments, settingsPath.empty() ? SettingsPath() : settingsPath,
                                  std::filesystem::path(folder_.path().toStdString()) / "secret.key");
  }


  // Takes the window as an argument because some tests hold two. A wrong name fails with that name
  // in the message.
  template <class Control>
  static Control* Find(const TForm1& window, const char* name) {
    auto* control = window.findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  static QPlainTextEdit* Memo(const TForm1& window, const char* name) { return Find<QPlainTextEdit>(window, name); }
  // An empty memo gives one empty string and not an empty list, since split() keeps empty parts.
  // Comparisons have to allow for that.
  static QStringList Lines(const QPlainTextEdit* memo) { return memo->toPlainText().split('\n'); }
  // The boxes are children of the window, so the list holds those opened earlier in a test as
  // well; counts taken from it add up.
  static QList<QMessageBox*> MessageBoxes(const TForm1& window) { return window.findChildren<QMessageBox*>(); }

  QTemporaryDir folder_;
};

TEST_F(MainWindowTest, StartsWithoutSettingsFileOnTheDesignedState) {
  auto window = MakeWindow();
  const TForm1& w = *window;

  // The log view and the aligned view both show the welcome text, line for line, and the model
  // knows it as such and not as spots.
  EXPECT_EQ(window->LogLines(), WelcomeLines());
  EXPECT_EQ(window->ViewLines(2), WelcomeLines());
  EXPECT_TRUE(window.app->Log().Log().ShowsWelcomeText());
  EXPECT_EQ(WelcomeLines().value(3), "");
  EXPECT_TRUE(Find<QRadioButton>(w, "radioTimeSel_Off")->isChecked());
  // Off is interval 0, and 0 is what leaves the patrol unarmed, although the one-second timer runs
  // from the start.
  EXPECT_EQ(window->SelectedInterval(), 0);
  EXPECT_FALSE(window.app->Runner().AutoPatrolArmed());
  ASSERT_NE(window->Timer1(), nullptr);
  EXPECT_TRUE(window->Timer1()->isActive());
  EXPECT_EQ(window->Timer1()->interval(), 1000);
  EXPECT_TRUE(window->StartupDone());

  EXPECT_EQ(window->windowTitle(), window->CaptionBase());
  // Only the beginning is compared; what the caption holds behind the blanks is left open.
  EXPECT_TRUE(window->CaptionBase().startsWith(" Tarnwick v3.04       "));
  EXPECT_EQ(window->size(), QSize(820, 588));
  EXPECT_EQ(Find<QLineEdit>(w, "edtURL1")->text(), "https://spots.example.jp/request.aspx?parm=CW_7M");
  EXPECT_EQ(Find<QLineEdit>(w, "edtSubj")->text(), "TARNWICK V3");
  EXPECT_EQ(Lines(Memo(w, "Memo_pcre")).value(3), " > $#04</a></CallSignTo>");
  // Without settings List3 starts with ten entries, all switched on, and List1 with none.
  EXPECT_EQ(Find<QLabel>(w, "LabelList3")->text(), "  10(0/10)");
  EXPECT_EQ(Find<QLabel>(w, "LabelList1")->text(), "   0(0/0)");
  EXPECT_TRUE(Find<QCheckBox>(w, "chkURL3")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>(w, "chkURL1")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>(w, "CheckBox1")->isChecked());
  EXPECT_EQ(Find<QComboBox>(w, "ComboBox1")->currentText(), "9");
  EXPECT_EQ(window->AlignedColumns(), 9);
  // Item 3 of the size box is the one that gives the 16 pixel font checked on the next line.
  EXPECT_EQ(Find<QComboBox>(w, "ComboBox2")->currentIndex(), 3);
  EXPECT_EQ(window->LogFont().pixelSize(), 16);
  EXPECT_EQ(Find<QProgressBar>(w, "ProgressBar1")->maximum(), 60);
  EXPECT_EQ(Find<QProgressBar>(w, "ProgressBar1")->value(), 0);
  for (int marker = 0; marker <= 3; ++marker) EXPECT_FALSE(window->MarkerIsRed(marker)) << marker;
  // Aligned display, filter "All": the derived view Memo_Log2 is the one shown.
  EXPECT_TRUE(Memo(w, "Memo_Log2")->isVisibleTo(&w));
  EXPECT_FALSE(Memo(w, "Memo_Log")->isVisibleTo(&w));
  for (const char* hidden : {"edt_Call", "edt_Freq", "edt_Mode", "edt_Code"}) {
    EXPECT_FALSE(Find<QLineEdit>(w, hidden)->isVisibleTo(&w)) << hidden;
  }
  // Nine digits are the most this field holds; BadSettingsGiveDefaultsAndCutsAndLoseNothingElse
  // shows a longer number being cut to nine.
  EXPECT_EQ(window.app->Store().Synced().logbook[0].numHigh, "999999999");
  // Starting alone writes nothing; the file first appears with a save.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(SettingsPath().string())));
}

TEST_F(MainWindowTest, ControlsCarryTheDocumentedCaptionsAndHints) {
  auto window = MakeWindow();
  // A null hint is skipped just like a null caption, so a row can check either one alone.
  struct Case {
    const char* name;
    const char* caption;  // nullptr: not checked
    const char* hint;
  };
  const Case cases[] = {
      {"CheckBox1", "Config", "ｵﾝで詳細設定が可能。 ｵﾌで全体がLog画面になる。"},
      {"CheckBox2", "new", "新着(new)指定件数分の自動転送巡回が行われる。 （ この設定は終了時に保存されません ）"},
      {"btnSave", "SAVE", "全ての設定を手動で保存します （終了時は自動保存されます）"},
      {"Button1", "CLR", "Log をクリア"},
      {"Button3", "1'st QSO", "HAMLOG.hdbの照合によりファーストQSO局を抽出する条件設定を行う"},
      {"radioTimeSel_3min", "3", "自動巡回の間隔を指定（単位は１分強、Offで停止）"},
      {"btnChkUrl2", nullptr, "手動実行 ( 巡回と通知 )"},
      {"btnURL3", nullptr, "IE起動"},
      {"chkList2Url3", "3", "ｵﾝで未交信ﾘｽﾄとAND検索 (接続先URL別)"},
      {"Memo_Log", nullptr,
       "通知文（編集不可）  \\r\\nを改行コードに変換してﾒｰﾙ送信 (Mailﾁｪｯｸﾎﾞﾀﾝがｵﾝの時)。 "
       "200行を超える古いﾃﾞｰﾀは抹消される。"},
      {"Edit1", nullptr,
       "通知文の定義 … $#01～$#13 (抽出文字列番号)。末尾に「!」があると検索対象。 \\r\\nは改行ｺｰﾄﾞを示す。 "
       "半角ｽﾍﾟｰｽが文字列番号間に必須。"},
      {"radioDisp1", "1", "Logをそのまま表示（Body書式どおり）"},
      {"RadioButton5", "123", nullptr},
      {"Label17", "Stat", nullptr},
      {"chkAuth", "Auth.", nullptr},
  };
  for (const Case& c : cases) {
    // Found as a plain QWidget, because labels, check boxes and buttons have no common class with
    // a text() of their own. Their "text" property is read by name instead.
    auto* widget = window->findChild<QWidget*>(c.name);
    ASSERT_NE(widget, nullptr) << c.name;
    if (c.caption) {
      EXPECT_EQ(widget->property("text").toString(), QString::fromUtf8(c.caption)) << c.name;
    }
    if (c.hint) {
      EXPECT_EQ(widget->toolTip(), QString::fromUtf8(c.hint)) << c.name;
    }
  }
}

TEST_F(MainWindowTest, SavedLogIsRestoredCutToTwoHundredLines) {
  QStringList saved;
  // The literal holds a typed escape, a backslash with "r" and a backslash with "n", at the end of
  // each line, while join() below puts real line breaks between lines. Saving and loading must
  // keep the two apart.
  for (int line = 1; line <= 250; ++line) saved << QString("1___%1 JA1ABC 7.012 CW \\r\\n").arg(line);
  WriteSettingsFile("[Inet]\r\nLog=" + EscapeLog(saved.join("\r\n").toStdString()) + "\r\n");
  auto window = MakeWindow();

  const QStringList log = window->LogLines();
  ASSERT_EQ(log.size(), 200);
  EXPECT_EQ(log.first(), saved.first());
  EXPECT_EQ(log.last(), saved[199]);  // the typed escape is kept
  const QStringList aligned = window->ViewLines(2);
  ASSERT_EQ(aligned.size(), 200);
  // The aligned view drops the typed escape and pads the first word. The widest one left is
  // "1___200" with 7 columns, so the second word starts after 8, and "1___1" gets three blanks.
  EXPECT_EQ(aligned.first(), "1___1   JA1ABC 7.012 CW");
  EXPECT_EQ(window->ViewLines(3).size(), 200);
  // Every line carries the marker of List1, so the List1 view holds them all and the List2 view
  // none.
  EXPECT_TRUE(window->ViewLines(4).isEmpty());
}

TEST_F(MainWindowTest, LoadedIntervalSelectsItsButtonAndArmsThePatrol) {
  struct Case {
    const char* stored;
    const char* button;
    int minutes;
  };
  // "7" is a number without a button and "x" is no number. Both end on Off with the patrol
  // unarmed, so a damaged value never starts fetching.
  const Case cases[] = {{"3", "radioTimeSel_3min", 3}, {"5", "radioTimeSel_5min", 5}, {"2", "radioTimeSel_2min", 2},
                        {"0", "radioTimeSel_Off", 0},  {"7", "radioTimeSel_Off", 0},  {"x", "radioTimeSel_Off", 0}};
  for (const Case& c : cases) {
    WriteSettingsFile(std::string("[Inet]\r\nTimeSel=") + c.stored + "\r\n");
    auto window = MakeWindow();
    EXPECT_TRUE(Find<QRadioButton>(*window, c.button)->isChecked()) << c.stored;
    EXPECT_EQ(window->SelectedInterval(), c.minutes) << c.stored;
    EXPECT_EQ(window.app->Runner().AutoPatrolArmed(), c.minutes != 0) << c.stored;
  }
}

// Loading settings and remote commands set controls from code, not by mouse. The handlers must
// therefore hang on the change of state, which setChecked() also causes.
TEST_F(MainWindowTest, SwitchesSetByCodeRunTheirHandlers) {
  auto window = MakeWindow();
  window->SelectInterval(4);
  EXPECT_TRUE(window.app->Runner().AutoPatrolArmed());
  Find<QRadioButton>(*window, "radioTimeSel_Off")->setChecked(true);
  EXPECT_FALSE(window.app->Runner().AutoPatrolArmed());

  Find<QCheckBox>(*window, "CheckBox1")->setChecked(false);
  EXPECT_FALSE(Find<QWidget>(*window, "Panel3")->isVisibleTo(window.get()));

  std::vector<int> cycles;
  // The signal carries the number of the URL. The button and a direct call of the handler must
  // raise the same one, once each.
  QObject::connect(window.get(), &TForm1::cycleRequested, [&](int url) { cycles.push_back(url); });
  Find<QPushButton>(*window, "btnChkUrl2")->click();
  window->btnChkUrl3Click();
  EXPECT_EQ(cycles, (std::vector<int>{2, 3}));
}

TEST_F(MainWindowTest, SettingsSurviveASaveThroughTheWindow) {
  {
    // The inner block ends this window before the file is read. Whatever the second window shows
    // can then only have come from the disk.
    auto window = MakeWindow();
    // "ソ" is 83 5C in CP932: its trail byte followed by "n" must not read back as an escape.
    window->SetListText(1, "ソn\r\nJA1 cw\tssb");
    Find<QPlainTextEdit>(*window, "Memo_pcre")->setPlainText("<a href=\"x\">$#01</a>");
    Find<QLineEdit>(*window, "edtSubj")->setText(" leading blank");
    Find<QLineEdit>(*window, "edtSmtpPASS")->setText("secret");
    // Plain texts keep their outer blanks and quotes: the start word splits the pages.
    Find<QLineEdit>(*window, "edtSepStart")->setText("<td> ");
    Find<QLineEdit>(*window, "Edit1")->setText("$#04 $#05 ");
    Find<QLineEdit>(*window, "edtFromName")->setText("\"Name\"");
    // Interval 4, filter RadioButton3, size item 14 and the hidden settings panels all differ from
    // the defaults, so a value that was not saved cannot pass by chance below.
    window->SelectInterval(4);
    Find<QRadioButton>(*window, "RadioButton3")->setChecked(true);
    Find<QComboBox>(*window, "ComboBox2")->setCurrentIndex(14);
    Find<QCheckBox>(*window, "CheckBox1")->setChecked(false);
    // A resize after start-up keeps the chosen filter for the save.
    window->show();
    // 900 x 600 also differs from the designed 820 x 588, so the size is checked on the way
    // through the file too.
    window->resize(900, 600);
    ASSERT_TRUE(window->SaveSettings());
  }
  QFile file(QString::fromStdString(SettingsPath().string()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray stored = file.readAll();
  // Looks at the raw bytes: the password must not stand there in plain text, yet the second window
  // has to get it back through the key file.
  EXPECT_FALSE(stored.contains("secret"));
  // The filters are stored by number, All as 0; RadioButton3, the List2 view, is 2.
  EXPECT_TRUE(stored.contains("Log123=2"));

  auto window = MakeWindow();
  // The CR LF given to SetListText comes back as a single line feed, and the tab as a blank.
  EXPECT_EQ(window->ListText(1), "ソn\nJA1 cw ssb");
  EXPECT_EQ(Find<QPlainTextEdit>(*window, "Memo_pcre")->toPlainText(), "<a href=\"x\">$#01</a>");
  EXPECT_EQ(Find<QLineEdit>(*window, "edtSubj")->text(), " leading blank");
  EXPECT_EQ(Find<QLineEdit>(*window, "edtSmtpPASS")->text(), "secret");
  EXPECT_EQ(Find<QLineEdit>(*window, "edtSepStart")->text(), "<td> ");
  EXPECT_EQ(Find<QLineEdit>(*window, "Edit1")->text(), "$#04 $#05 ");
  EXPECT_EQ(Find<QLineEdit>(*window, "edtFromName")->text(), "\"Name\"");
  EXPECT_TRUE(Find<QRadioButton>(*window, "radioTimeSel_4min")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(*window, "RadioButton3")->isChecked());
  // Size item 14 is the 96 pixel one, so this shows that the item was restored and applied to the
  // font.
  EXPECT_EQ(window->LogFont().pixelSize(), 96);
  EXPECT_FALSE(Find<QCheckBox>(*window, "CheckBox1")->isChecked());
  EXPECT_EQ(window->size(), QSize(900, 600));
}

TEST_F(MainWindowTest, BadSettingsGiveDefaultsAndCutsAndLoseNothingElse) {
  // Longer than the 2047 characters the body keeps.
  std::string longBody(3000, 'b');
  std::string log;
  // All lines carry the marker of List2, so after the cut to 200 the List2 view has to hold every
  // one of them.
  for (int line = 0; line < 3000; ++line) log += "_2__ line " + std::to_string(line) + "\r\n";
  // Many bad values stand in one file on purpose: each must fall back or be cut by itself, without
  // dragging down its neighbours or the rest of the loading.
  WriteSettingsFile(
      "[Window]\r\nLeft=-32000\r\nTop=-32000\r\nWidth=-5\r\nHeight=100000\r\nLog123=9\r\n"
      "Color_1=0x0000FF\r\nColor_2=-1\r\nColor_3=0x12345678\r\n"
      "[Cols]\r\nLogMode=99\r\n[Font]\r\nParam=20\r\n"
      "[Inet]\r\nUrl3=http://spots.example.jp/html/ALL25.html\r\nLog=" +
      EscapeLog(log) + "\r\n[Mail]\r\nBody=" + longBody + "\r\n[First_1]\r\nNum_H=12345678901234\r\n");
  auto window = MakeWindow();

  // Position and size both return to the designed values. Width -5 and height 100000 are not
  // pulled to some nearest limit.
  EXPECT_EQ(window->pos(), QPoint(73, 59));
  EXPECT_EQ(window->size(), QSize(820, 588));
  EXPECT_EQ(window->LogFilter(), 0);
  // The stored 99 and 20 name no item of these boxes, so both show their defaults: 9 columns, and
  // size item 3 with its 16 pixels.
  EXPECT_EQ(Find<QComboBox>(*window, "ComboBox1")->currentText(), "9");
  EXPECT_EQ(Find<QComboBox>(*window, "ComboBox2")->currentIndex(), 3);
  EXPECT_EQ(window->LogFont().pixelSize(), 16);
  // An address in the older page form is rewritten on loading to the request form, with "ALL25"
  // becoming "latest25".
  EXPECT_EQ(Find<QLineEdit>(*window, "edtURL3")->text(), "https://spots.example.jp/request.aspx?parm=latest25");
  EXPECT_EQ(Find<QLineEdit>(*window, "Edit1")->text(), QString(2047, 'b'));
  EXPECT_EQ(window->LogLines().size(), 200);
  EXPECT_EQ(window->ViewLines(4).size(), 200);
  // The number is cut after nine digits: 12345678901234 becomes 123456789.
  EXPECT_EQ(window.app->Store().Synced().logbook[0].numHigh, "123456789");

  auto background = [&](const char* name) { return Memo(*window, name)->palette().color(QPalette::Base); };
  // Colours are stored with red in the lowest byte, so 0x0000FF is red and not blue. One setting
  // colours a list and the log view that belongs to it.
  EXPECT_EQ(background("Memo_List1"), QColor(255, 0, 0));
  EXPECT_EQ(background("Memo_Log3"), QColor(255, 0, 0));
  // System colour 255 does not exist: the window background, as for an unset colour.
  EXPECT_EQ(background("Memo_List2"), QApplication::palette(Memo(*window, "Memo_List2")).color(QPalette::Base));
  // The lowest three bytes count, read from the right: 78 is red, 56 green, 34 blue. The top byte
  // 12 is passed over.
  EXPECT_EQ(background("Memo_Log5"), QColor(0x78, 0x56, 0x34));
}

TEST(MainWindowColors, PlainAndSystemColours) {
  QPalette palette;
  // Colours no real palette is likely to have, so the results below can only come from the palette
  // handed in.
  palette.setColor(QPalette::Base, QColor(1, 2, 3));
  palette.setColor(QPalette::Highlight, QColor(4, 5, 6));
  // Bytes from the right: 00 is red, 80 green, FF blue.
  EXPECT_EQ(ColorFromSetting(0x00FF8000, palette), QColor(0x00, 0x80, 0xFF));
  // A top byte of FF marks a system colour and the low byte gives its number. Here -16777211 is
  // 0xFF000005, number 5.
  EXPECT_EQ(ColorFromSetting(-16777211, palette), QColor(1, 2, 3));                     // 0xFF000005 window
  EXPECT_EQ(ColorFromSetting(static_cast<int>(0xFF00000D), palette), QColor(4, 5, 6));  // highlight
}

TEST_F(MainWindowTest, FailedSaveShowsTheErrorAndKeepsTheWindowOpen) {
  // The folder "missing" is never made, so the file cannot be opened for writing, whatever rights
  // the tests run with.
  const std::filesystem::path unwritable = std::filesystem::path(folder_.path().toStdString()) / "missing" / "x.ini";
  auto window = MakeWindow({"tarnwick"}, unwritable);
  int completed = 0;
  // closeCompleted belongs to a close that went through; a refused one must leave the counter at
  // 0.
  QObject::connect(window.get(), &TForm1::closeCompleted, [&] { ++completed; });
  window->show();
  window->close();

  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(completed, 0);
  const QList<QMessageBox*> boxes = MessageBoxes(*window);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes[0]->windowTitle(), "Tarnwick");
  EXPECT_EQ(boxes[0]->text(), QString::fromStdString(unwritable.string()) + " に書き込めません");
  // A save that does not close reports the same failure by its return value.
  EXPECT_FALSE(window->SaveSettings());
}

// A settings file kept behind a link stays a link, and the file it points at takes the save; a
// read-only file keeps the window open with the message, and its content.
TEST_F(MainWindowTest, ClosingSavesThroughALinkButNeverOverAReadOnlyFile) {
  const std::filesystem::path folder(folder_.path().toStdString());
  std::filesystem::create_directory(folder / "synced");
  const std::filesystem::path target = folder / "synced" / "tarnwick.ini";
  // The stream is a temporary, closed at the end of the statement, so the content is on disk
  // before the window reads it.
  std::ofstream(target, std::ios::binary) << "[Inet]\r\nChkURL1=0\r\n";
  // From here the program is given the path of the link only; the tests look at the target
  // directly.
  std::filesystem::create_symlink(target, SettingsPath());
  {
    auto window = MakeWindow();
    window->show();
    Find<QCheckBox>(*window, "chkURL1")->setChecked(true);
    EXPECT_TRUE(window->close());
  }
  // A save that put a new file in place under the given name would leave an ordinary file here and
  // the target unchanged.
  EXPECT_TRUE(std::filesystem::is_symlink(SettingsPath()));
  // Read from the target itself, where ChkURL1 was 0 before the window saved it as 1.
  EXPECT_TRUE(IniFile::Load(target).ReadBool("Inet", "ChkURL1", false));

  // Taken after the first save, to be compared byte for byte once the refused one is over.
  const std::string before = [&] {
    std::ifstream in(target, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  // Takes the write permission from everyone. The folder stays writable, so a save that replaced
  // the file instead of writing to it could still get through.
  std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
  auto window = MakeWindow();
  int completed = 0;
  QObject::connect(window.get(), &TForm1::closeCompleted, [&] { ++completed; });
  window->show();
  // Gives the window something to save that differs from the file, so an overwrite would show.
  Find<QCheckBox>(*window, "chkURL1")->setChecked(false);
  window->close();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(completed, 0);
  const QList<QMessageBox*> boxes = MessageBoxes(*window);
  ASSERT_EQ(boxes.size(), 1);
  // The message names the path the program was given, which is the link, and not the file behind
  // it.
  EXPECT_EQ(boxes[0]->text(), QString::fromStdString(SettingsPath().string()) + " に書き込めません");
  std::ifstream in(target, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

TEST_F(MainWindowTest, ClosingSavesTheSettings) {
  auto window = MakeWindow();
  window->show();
  Find<QCheckBox>(*window, "chkURL1")->setChecked(true);
  EXPECT_TRUE(window->close());
  // The first window is closed but still exists here; the new one reads the file that its closing
  // wrote.
  auto reopened = MakeWindow();
  EXPECT_TRUE(reopened->UrlPatrolled(1));
}

// Adds one shown window to the fixture. window_ is a member of the derived class and goes before
// the base's folder_, so the settings folder outlives the window.
class LogViewTest : public MainWindowTest {
 protected:
  void SetUp() override {
    // The base checks the folder first, because MakeWindow() looks for the settings there.
    MainWindowTest::SetUp();
    window_ = MakeWindow();
    window_->show();  // resize events reach shown windows only
  }
  QComboBox* Columns() { return Find<QComboBox>(*window_, "ComboBox1"); }
  test::StartedApplication window_;
};

TEST_F(LogViewTest, AlignsColumnsAndRoutesLinesByTheirMarker) {
  Columns()->setCurrentText("2");
  // The first four characters are the markers: a digit stands in the place of each list that
  // matched. "____" matched none, so that line appears in the aligned view only.
  window_.app->Log().SetLines({"1___abc x yy", "_2__ab 札幌 z", "____abcde w"});
  window_->RebuildLogViews();
  // k = 2: the second word starts in column 11 (the widest first word "____abcde" plus one);
  // after the aligned columns one space separates the words.
  EXPECT_EQ(window_->ViewLines(2), (QStringList{"1___abc   x yy", "_2__ab    札幌 z", "____abcde w"}));
  // The list views take their lines from the aligned text, so the width of "____abcde" counts here
  // too, although this view does not show that line.
  EXPECT_EQ(window_->ViewLines(3), QStringList{"1___abc   x yy"});
  EXPECT_EQ(window_->ViewLines(4), QStringList{"_2__ab    札幌 z"});
  EXPECT_TRUE(window_->ViewLines(5).isEmpty());

  Columns()->setCurrentText("3");  // ComboBox1Change rebuilds at once
  // "札幌" is four columns wide, so "x" is padded to five.
  EXPECT_EQ(window_->ViewLines(3), QStringList{"1___abc   x    yy"});
  // "札幌" is four columns wide and gets one blank, which makes the same five columns that "x" is
  // padded to.
  EXPECT_EQ(window_->ViewLines(4), QStringList{"_2__ab    札幌 z"});
}

// Memo_Log shows exactly the log after each kind of change, from its start.
TEST_F(LogViewTest, TheRawLogFollowsEveryChangeOfTheLog) {
  SpotLogModel& log = window_.app->Log();
  auto* memo = Memo(*window_, "Memo_Log");
  // The tag keeps the lines of different steps apart, so text left over from an earlier step
  // cannot be taken for the new one.
  const auto lines = [](const char* tag, int count) {
    std::vector<std::string> made;
    for (int k = 0; k < count; ++k) made.push_back(std::string("1___") + tag + std::to_string(k) + " JA1ABC 7025.0 CW");
    return made;
  };
  // Adds lines the way a finished pass does, through Apply(); everything else in the result keeps
  // its default.
  const auto applied = [&](std::vector<std::string> added) {
    SpotPassResult result;
    result.newLogLines = std::move(added);
    log.Apply(result);
  };
  // The block count finds an extra empty paragraph at the end. An empty document still has one
  // block, hence the max() with 1. Caret and scroll bar must be back at the start after each step.
  const auto shows = [&](const char* step) {
    EXPECT_EQ(memo->toPlainText().toStdString(), log.Log().Text("\n")) << step;
    EXPECT_EQ(memo->document()->blockCount(), std::max<int>(1, static_cast<int>(log.Log().Lines().size()))) << step;
    EXPECT_EQ(memo->textCursor().position(), 0) << step;
    EXPECT_EQ(memo->verticalScrollBar()->value(), 0) << step;
  };
  log.SetLines(lines("a", 150));
  shows("set");
  // Scrolled away on purpose; otherwise a view that never moved would pass the check for the top
  // as well.
  memo->verticalScrollBar()->setValue(40);
  // 150 and 120 make 270 lines, so the Trim() that follows has 70 to take off the end.
  applied(lines("b", 120));
  shows("lines on top");
  log.Trim();
  shows("cut to 200");
  // Two equal lines in succession: an update that recognised old lines by their text alone would
  // take the second for the first and show one too few.
  applied({"1___same"});
  applied({"1___same"});
  shows("a line like one below");
  log.SetLines(lines("c", 3));
  shows("replaced");
  log.Clear();
  shows("cleared");
  applied(lines("d", 2));
  shows("after clearing");
}

TEST_F(LogViewTest, TheWelcomeTextIsNeverRebuilt) {
  Columns()->setCurrentText("2");
  // The rebuild is asked for directly, on top of the one the column box sets off; neither may
  // align the text or sort it into the list views.
  window_->RebuildLogViews();
  EXPECT_EQ(window_->ViewLines(2), WelcomeLines());
  EXPECT_TRUE(window_->ViewLines(3).isEmpty());
}

TEST_F(LogViewTest, CaretAndSelectionStayOnTheirLinesWhenLinesComeOnTop) {
  window_.app->Log().SetLines({"1___ old-one", "1___ old-two"});
  window_->RebuildLogViews();
  QPlainTextEdit* view = Memo(*window_, "Memo_Log2");
  QTextCursor cursor = view->textCursor();
  // The second line, from its third character on: the selection is three characters long and has
  // its caret at the far end.
  cursor.setPosition(view->document()->findBlockByNumber(1).position() + 2);
  cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 3);
  view->setTextCursor(cursor);
  const QString selected = view->textCursor().selectedText();

  // The old lines stay as they were with two new ones above them, so block 1 becomes block 3 and
  // the selection has to move with it.
  window_.app->Log().SetLines({"1___ new-one", "1___ new-two", "1___ old-one", "1___ old-two"});
  window_->RebuildLogViews();
  EXPECT_EQ(view->textCursor().selectedText(), selected);
  EXPECT_EQ(view->textCursor().block().blockNumber(), 3);

  // A view whose first line is gone keeps the caret where the rebuild left it.
  window_.app->Log().SetLines({"1___ other"});
  window_->RebuildLogViews();
  // With no old line left there is nothing to attach the selection to, so none may remain.
  EXPECT_FALSE(view->textCursor().hasSelection());
}

TEST_F(LogViewTest, ClearEmptiesTheLogAndTurnsTheMarkersGreen) {
  window_.app->Log().SetLines({"1___ a"});
  window_->RebuildLogViews();
  window_->SetMarker(0, true);
  window_->SetMarker(2, true);
  // Lines mailed by an alert are what a mail by hand sends again, until the log is cleared.
  Find<QCheckBox>(*window_, "chkAlert")->setChecked(false);
  Find<QCheckBox>(*window_, "chkMail")->setChecked(true);
  // Called for its effect: it takes the two check boxes into the settings, which AlertsDue() is to
  // go by. A cycle would do this itself, but here the alerts are called directly.
  window_.app->Store().Synced();
  window_.app->Alerts().AlertsDue({"1___ a"}, "");
  EXPECT_FALSE(window_.app->Alerts().MailBody().empty());
  // One click has to empty the model, all five views and the text kept for a mail by hand, and
  // turn every marker back.
  Find<QPushButton>(*window_, "Button1")->click();
  for (int view = 1; view <= 5; ++view) EXPECT_TRUE(window_->ViewLines(view).isEmpty()) << view;
  for (int marker = 0; marker <= 3; ++marker) EXPECT_FALSE(window_->MarkerIsRed(marker)) << marker;
  EXPECT_TRUE(window_.app->Log().Lines().empty());
  EXPECT_TRUE(window_.app->Alerts().MailBody().empty());
}

// Memo_Log shows the spot log; a change of its text that did not come from the log (an edit) goes
// into the log at the next sync point, before a cycle or a save reads it.
TEST_F(LogViewTest, TheRawLogFollowsTheSpotLogAndAnEditGoesBackAtTheNextSyncPoint) {
  window_.app->Log().SetLines({"1___ a", "1___ b"});
  EXPECT_EQ(window_->LogLines(), (QStringList{"1___ a", "1___ b"}));
  Memo(*window_, "Memo_Log")->setPlainText("1___ a");
  // The model still has both lines: an edit alone does not reach it.
  EXPECT_EQ(window_.app->Log().Lines().size(), 2u);
  // Synced() returns the edited text as the log setting, and the next check shows that the same
  // call has put it into the model.
  EXPECT_EQ(window_.app->Store().Synced().log, "1___ a");
  EXPECT_EQ(window_.app->Log().Lines(), std::vector<std::string>{"1___ a"});
}

TEST_F(LogViewTest, MarkersLightTheirFilterButtonsAndResetByClicking) {
  // A click is a press and a release sent straight to the label. On release no button is held any
  // more, which is why the two events differ in their fifth argument.
  auto click = [&](const char* label) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(Find<QLabel>(*window_, label), &press);
    QApplication::sendEvent(Find<QLabel>(*window_, label), &release);
  };
  auto textColor = [&](const char* name) {
    return Find<QWidget>(*window_, name)->palette().color(QPalette::WindowText);
  };
  for (int marker = 0; marker <= 3; ++marker) window_->SetMarker(marker, true);
  // RadioButton5, the filter "123", lights up along with the single filters.
  EXPECT_EQ(textColor("RadioButton5"), QColor(Qt::red));
  EXPECT_EQ(textColor("RadioButton3"), QColor(Qt::red));
  EXPECT_EQ(Find<QLabel>(*window_, "Label11")->cursor().shape(), Qt::PointingHandCursor);

  click("Label11");
  // Label11 belongs to marker 2 alone; the others keep their state.
  EXPECT_FALSE(window_->MarkerIsRed(2));
  EXPECT_NE(textColor("RadioButton3"), QColor(Qt::red));
  EXPECT_TRUE(window_->MarkerIsRed(0));
  EXPECT_TRUE(window_->MarkerIsRed(1));

  // Label13 clears all the markers still lit, not just one.
  click("Label13");
  for (int marker = 0; marker <= 3; ++marker) EXPECT_FALSE(window_->MarkerIsRed(marker)) << marker;
  EXPECT_NE(textColor("RadioButton1"), QColor(Qt::red));
}

TEST_F(LogViewTest, LayoutFollowsDisplayModeAndFilter) {
  const TForm1& w = *window_;
  // isVisibleTo() asks for the state relative to the window, so the answer does not depend on
  // whether the window itself is on screen.
  auto visible = [&] {
    QStringList shown;
    for (const char* name : {"Memo_Log", "Memo_Log2", "Memo_Log3", "Memo_Log4", "Memo_Log5"}) {
      if (Memo(w, name)->isVisibleTo(&w)) shown << name;
    }
    return shown;
  };
  auto select = [&](const char* button) { Find<QRadioButton>(w, button)->setChecked(true); };

  // The view of a single list takes exactly the place of the aligned view.
  select("RadioButton3");
  EXPECT_EQ(visible(), QStringList{"Memo_Log4"});
  EXPECT_EQ(Memo(w, "Memo_Log4")->geometry(), Memo(w, "Memo_Log2")->geometry());

  // The filter is still on List2. Display mode 1 shows the raw log all the same, since the list
  // views hold aligned text.
  select("radioDisp1");
  EXPECT_EQ(visible(), QStringList{"Memo_Log"});

  select("RadioButton5");  // "123" stacks the list views whatever the display mode
  EXPECT_EQ(visible(), (QStringList{"Memo_Log3", "Memo_Log4", "Memo_Log5"}));
  const QRect area = Memo(w, "Memo_Log2")->geometry();
  // Whole pixels: the bottom view takes what the division leaves. A height of 100 gives 33, 33 and
  // 34.
  const int third = area.height() / 3;
  EXPECT_EQ(Memo(w, "Memo_Log3")->geometry(), QRect(area.x(), area.y(), area.width(), third));
  EXPECT_EQ(Memo(w, "Memo_Log4")->geometry(), QRect(area.x(), area.y() + third, area.width(), third));
  EXPECT_EQ(Memo(w, "Memo_Log5")->geometry(),
            QRect(area.x(), area.y() + 2 * third, area.width(), area.height() - 2 * third));

  // The stack follows a resize of the window.
  window_->resize(1000, 700);
  EXPECT_EQ(Memo(w, "Memo_Log5")->geometry().bottom(), Memo(w, "Memo_Log2")->geometry().bottom());
  // The view follows the new width, less ten pixels for the edges.
  EXPECT_EQ(Memo(w, "Memo_Log5")->width(), 1000 - 4 - 6);

  // The display mode chosen before the stack is still in force, so filter "All" brings back the
  // raw log and not the aligned view.
  select("RadioButton1");
  EXPECT_EQ(visible(), QStringList{"Memo_Log"});
  select("radioDisp2");
  EXPECT_EQ(visible(), QStringList{"Memo_Log2"});
}

TEST_F(LogViewTest, ConfigSwitchAndResizeFitThePanels) {
  const TForm1& w = *window_;
  auto* panel1 = Find<QWidget>(w, "Panel1");
  auto* log = Memo(w, "Memo_Log2");
  EXPECT_EQ(panel1->height(), 112);
  // The status line takes the bottom of the window; the panels end above it.
  const int status = w.StatusBarLine().height();
  // The height of the status line depends on the font, so it is read and used in the sums below
  // instead of a fixed number.
  EXPECT_GT(status, 0);

  Find<QCheckBox>(w, "CheckBox1")->setChecked(false);
  for (const char* panel : {"Panel2", "Panel3", "Panel4"}) EXPECT_FALSE(Find<QWidget>(w, panel)->isVisibleTo(&w));
  // With the settings hidden, the log panel gets the whole height above the status line.
  EXPECT_EQ(panel1->height(), 588 - status);
  // QRect::bottom() is the last row inside, one less than y plus height, hence the "- 1" here and
  // below.
  EXPECT_EQ(log->geometry().bottom(), 588 - status - 6 - 1);
  window_->resize(820, 700);
  EXPECT_EQ(panel1->height(), 700 - status);

  Find<QCheckBox>(w, "CheckBox1")->setChecked(true);
  // Back to the designed 112 although the window is now 700 high: with the settings shown, the
  // extra height goes to the panels below.
  EXPECT_EQ(panel1->height(), 112);
  EXPECT_EQ(log->height(), 112 - log->y() - 6);
  auto* panel3 = Find<QWidget>(w, "Panel3");
  EXPECT_TRUE(panel3->isVisibleTo(&w));
  EXPECT_EQ(panel3->geometry().right(), 820 - 1);
  EXPECT_EQ(panel3->geometry().bottom(), 700 - status - 2 - 1);
  EXPECT_EQ(Memo(w, "Memo_List3")->geometry().bottom(), panel3->height() - 6 - 1);
  EXPECT_EQ(Memo(w, "Memo_pcre")->geometry().bottom(), Find<QWidget>(w, "Panel4")->height() - 6 - 1);
}

TEST_F(LogViewTest, FontSizeItemsSetTheCharacterHeightOfEveryLogView) {
  // The item text has two numbers, and the one behind the minus sign is the character height in
  // pixels: "-96" gives 96.
  Find<QComboBox>(*window_, "ComboBox2")->setCurrentText("72   -96");
  for (const char* name : {"Memo_Log", "Memo_Log2", "Memo_Log3", "Memo_Log4", "Memo_Log5"}) {
    EXPECT_EQ(Memo(*window_, name)->font().pixelSize(), 96) << name;
  }

  // Alignment by display columns needs a full-width character two half-width ones wide.
  if (!QFontDatabase::families().contains("IPAGothic")) GTEST_SKIP() << "IPAGothic is not installed";
  EXPECT_EQ(window_->LogFont().family(), "IPAGothic");
  const QFontMetrics metrics(window_->LogFont());
  // One full-width character must take as much room as two half-width ones, and half-width kana as
  // much as a letter; otherwise columns aligned by counting do not line up on screen.
  EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("札")), 2 * metrics.horizontalAdvance(QStringLiteral("a")));
  EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("ｶ")), metrics.horizontalAdvance(QStringLiteral("a")));
}

TEST_F(LogViewTest, CopyAndSelectAllWorkOnTheViewInUse) {
  window_.app->Log().SetLines({"1___ first", "_2__ second"});
  window_->RebuildLogViews();
  QPlainTextEdit* list1 = Memo(*window_, "Memo_Log3");
  // Sends the key straight to the view, so neither focus nor visibility matters. Memo_Log3 is not
  // the view shown at this point.
  auto press = [](QWidget* target, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::ControlModifier);
    QApplication::sendEvent(target, &event);
  };
  press(list1, Qt::Key_A);
  press(list1, Qt::Key_C);
  // Only the line of List1: the keys work on the view they reach and not on the whole log.
  EXPECT_EQ(QApplication::clipboard()->text(), "1___ first");

  // The menu works on the view shown: in display mode 1 that is the raw log.
  Find<QRadioButton>(*window_, "radioDisp1")->setChecked(true);
  // The menu functions get no view handed to them, so they have to find the shown one themselves.
  window_->menu_AllClick();
  window_->menu_CopyClick();
  EXPECT_EQ(QApplication::clipboard()->text(), "1___ first\n_2__ second");
}

// Lists do not wrap, and a change of width does not lay out every line again (Qt would keep a layout
// object for each: 26 MB for 100,000 entries; bench_program_memory shows it). A list the program
// sets is held as paragraphs of many lines. Scrolling follows the whole text at once, also after
// the window was widened, whichever way the text came in.
TEST_F(LogViewTest, ALongListScrollsOverAllItsTextAndReadsBackUnchanged) {
  auto* list = Memo(*window_, "Memo_List1");
  // One line of 400 characters is wider than the memo. As lines do not wrap, it is what makes the
  // horizontal scroll bar necessary.
  QStringList lines = {QString(400, 'x')};
  // With the long line this makes 2001 lines, the last one closed by a line break.
  for (int entry = 0; entry < 2000; ++entry) lines << QStringLiteral("ja%1 cw").arg(entry);
  const QString text = lines.join('\n') + '\n';
  for (const bool byProgram : {false, true}) {
    SCOPED_TRACE(byProgram ? "set by the program" : "typed");
    list->clear();
    if (byProgram) {
      window_->SetListText(1, text);
      // 2001 lines in fewer than 100 paragraphs shows that the grouping took place; the typed text
      // goes the ordinary way.
      EXPECT_LT(list->document()->blockCount(), 100);
    } else {
      list->setPlainText(text);
    }
    EXPECT_EQ(list->toPlainText(), text);
    EXPECT_EQ(window_->ListText(1), text);
    QApplication::processEvents();
    // One pass widens the window and the other narrows it, so both directions of the resize are
    // covered.
    window_->resize(window_->width() + (byProgram ? -200 : 200), window_->height() + 50);
    QApplication::processEvents();
    // The scroll range is the number of lines less those in view, so it must stay close to 2001
    // and not to the number of paragraphs.
    EXPECT_GT(list->verticalScrollBar()->maximum(), 1950);
    EXPECT_GT(list->horizontalScrollBar()->maximum(), 0);
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    // The line at the top edge after scrolling to the end. Few lines fit into the view, so it has
    // to be one of the last hundred entries, ja1900 to ja1999.
    QTextCursor bottom = list->cursorForPosition(QPoint(4, 4));
    bottom.select(QTextCursor::LineUnderCursor);
    EXPECT_TRUE(bottom.selectedText().startsWith("ja19")) << bottom.selectedText().toStdString();
  }
  // An edit inside such a paragraph is an ordinary edit of lines.
  QTextCursor cursor(list->document());
  cursor.setPosition(401 + 4);  // after "ja0 " on the second line
  // The break splits "ja0 cw" in two and leaves " cw" with the new call, so 2001 lines become
  // 2002, as the counter shows below.
  cursor.insertText("\nja9999 ");
  EXPECT_TRUE(list->toPlainText().startsWith(QString(400, 'x') + "\nja0 \nja9999 cw\nja1 cw\n"));
  EXPECT_EQ(Find<QLabel>(*window_, "LabelList1")->text(), "2002(0/2002)");
}

TEST_F(LogViewTest, LeavingAListNormalisesItsTabsInPlace) {
  QPlainTextEdit* list = Memo(*window_, "Memo_List2");
  list->setPlainText("a\tb\nc\td");
  QTextCursor cursor = list->textCursor();
  // Positions 3 to 6 take in the line break, "c" and the second tab. A tab gives way to one blank,
  // so the length stays and both ends must keep their numbers.
  cursor.setPosition(3);
  cursor.setPosition(6, QTextCursor::KeepAnchor);
  list->setTextCursor(cursor);

  // Leaving is what sets off the clean-up; while the user types, the tabs stay.
  QFocusEvent leave(QEvent::FocusOut);
  QApplication::sendEvent(list, &leave);
  EXPECT_EQ(list->toPlainText(), "a b\nc d");
  EXPECT_EQ(list->textCursor().anchor(), 3);
  EXPECT_EQ(list->textCursor().position(), 6);
  EXPECT_EQ(Find<QLabel>(*window_, "LabelList2")->text(), "   2(0/2)");
  // One undo brings back both tabs, so the change is a single step. setPlainText() would have
  // thrown the undo history away.
  list->undo();
  EXPECT_EQ(list->toPlainText(), "a\tb\nc\td");
}

// "%4d(%d/%d)": lines, lines switched off with "*", the others; a final line break starts no line.
TEST_F(LogViewTest, ListCountersCountLinesAsTheListIsCut) {
  struct Case {
    const char* text;
    const char* counter;
  };
  // The third text has three lines, two of them switched off: "3(2/1)". An empty line counts as
  // switched on, and in " *a" the star is not the first character, so it switches nothing off.
  const Case cases[] = {{"", "   0(0/0)"},      {"a", "   1(0/1)"},         {"a\n", "   1(0/1)"},
                        {"\n", "   1(0/1)"},    {"a\n\nb", "   3(0/3)"}, {"*a\nb\n*c\n", "   3(2/1)"},
                        {" *a", "   1(0/1)"}};
  for (const Case& c : cases) {
    Memo(*window_, "Memo_List2")->setPlainText(QString::fromUtf8(c.text));
    EXPECT_EQ(Find<QLabel>(*window_, "LabelList2")->text(), c.counter) << c.text;
    // Emptied in between, so the second check cannot read the counter left by the first.
    Memo(*window_, "Memo_List2")->clear();
    window_->SetListText(2, QString::fromUtf8(c.text));
    EXPECT_EQ(Find<QLabel>(*window_, "LabelList2")->text(), c.counter) << "set by the program: " << c.text;
  }
  // Across the paragraphs a long list set by the program is held in, ending in a line break.
  QStringList lines;
  // Every fourth entry is switched off, which makes 50 of 200. The empty ones count among the
  // other 150.
  for (int entry = 0; entry < 200; ++entry) lines << (entry % 4 == 0 ? "*off" : entry % 4 == 1 ? "" : "on");
  window_->SetListText(2, lines.join('\n') + '\n');
  EXPECT_EQ(Find<QLabel>(*window_, "LabelList2")->text(), " 200(50/150)");
  // The same list without the final break gives the same count, because that break starts no line.
  window_->SetListText(2, lines.join('\n'));
  EXPECT_EQ(Find<QLabel>(*window_, "LabelList2")->text(), " 200(50/150)");
}

// Pages pass through CP932 once, so a typed entry must too: "〜" (U+301C) becomes the "～" (U+FF5E)
// a page holds, a character CP932 lacks becomes "?", and the caret stays on its character.
TEST_F(LogViewTest, LeavingAListPassesItsTextThroughCp932) {
  QPlainTextEdit* list = Memo(*window_, "Memo_List1");
  // Besides the two cases above: U+00A2 and U+2212 come back as their full-width forms. The emoji
  // takes two places in a QString and becomes a single "?", so the text gets shorter by one.
  list->setPlainText(QStringLiteral("JA1 \u301C\tx\n\U0001F600 \u00A2 \u2212 東京"));
  QTextCursor cursor = list->textCursor();
  // Set before "東京", counted from the end, because the text in front of the caret changes its
  // length. A caret kept by its old number would end up one place too far.
  cursor.setPosition(static_cast<int>(list->toPlainText().size()) - 2);
  list->setTextCursor(cursor);
  QFocusEvent leave(QEvent::FocusOut);
  QApplication::sendEvent(list, &leave);
  EXPECT_EQ(list->toPlainText(), QStringLiteral("JA1 \uFF5E x\n? \uFFE0 \uFF0D 東京"));
  EXPECT_EQ(list->textCursor().position(), static_cast<int>(list->toPlainText().size()) - 2);
}

TEST_F(LogViewTest, UrlButtonsOpenWebAddressesOnly) {
  std::vector<QUrl> opened;
  // Stands in for the browser and notes what it is asked to open. Returning true means the address
  // was taken.
  window_->SetUrlOpener([&](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  struct Case {
    const char* text;
    bool opens;
  };
  // Blanks around the address do no harm, and the scheme may be in capitals. Everything that is
  // not a web address must not reach the opener at all.
  const Case cases[] = {{" https://spots.example.jp/a?b=1 ", true},
                        {"HTTP://example.jp/", true},
                        {"", false},
                        {"file:///etc/passwd", false},
                        {"/usr/bin/xterm", false},
                        {"javascript:alert(1)", false}};
  for (const Case& c : cases) {
    opened.clear();
    Find<QLineEdit>(*window_, "edtURL2")->setText(c.text);
    Find<QPushButton>(*window_, "btnURL2")->click();
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.text;
  }
  EXPECT_EQ(MessageBoxes(*window_).size(), 3);  // one per refused address; nothing for an empty edit

  // Without a browser to take it, the user is told so.
  window_->SetUrlOpener([](const QUrl&) { return false; });
  Find<QLineEdit>(*window_, "edtURL2")->setText("https://spots.example.jp/");
  Find<QPushButton>(*window_, "btnURL2")->click();
  const QList<QMessageBox*> boxes = MessageBoxes(*window_);
  // The three boxes from the refused addresses still exist, so the new one is the fourth and the
  // last.
  ASSERT_EQ(boxes.size(), 4);
  EXPECT_TRUE(boxes.last()->text().startsWith("https://spots.example.jp/ を開けません")) << boxes.last()->text().toStdString();
}

// The activity icon blinks every second during a fetch; nothing else in its group may move.
TEST_F(LogViewTest, TheActivityBlinkMovesNothingInTheIntervalGroup) {
  auto* icon = Find<QLabel>(*window_, "ImageInternet");
  // Hiding or showing a widget only posts a request for a new layout. It has to be delivered
  // before the places are read, or they would be the old ones.
  auto places = [&] {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    std::vector<QRect> rects;
    for (const char* name : {"radioTimeSel_Off", "radioTimeSel_2min", "radioTimeSel_5min", "ProgressBar1"}) {
      rects.push_back(Find<QWidget>(*window_, name)->geometry());
    }
    return rects;
  };
  icon->hide();
  const std::vector<QRect> hidden = places();
  icon->show();
  // The icon must keep its room while hidden; a layout that gave it away would shift the buttons
  // at each blink.
  EXPECT_EQ(places(), hidden);
  icon->hide();
  EXPECT_EQ(places(), hidden);
  auto* off = Find<QRadioButton>(*window_, "radioTimeSel_Off");
  // Keeping that room must not come at the cost of the "Off" button, whose caption still has to
  // fit.
  EXPECT_GE(off->width(), off->minimumSizeHint().width());
}

// The window cannot be made so small that controls are cut or overlap the panels' edges.
TEST_F(LogViewTest, TheWindowKeepsEveryControlUsable) {
  auto usable = [&](const char* when) { test::ExpectControlsUsable(*window_, when); };
  // Smaller than the window can go, so the minimum size takes effect and the controls are checked
  // at that size.
  window_->resize(500, 350);
  EXPECT_GE(window_->width(), window_->minimumWidth());
  usable("config shown");
  Find<QCheckBox>(*window_, "CheckBox1")->setChecked(false);
  // Without the settings the minimum is lower, and the window becomes smaller than they need.
  window_->resize(300, 100);
  usable("config hidden");
  EXPECT_LT(window_->minimumHeight(), 300);  // the log alone needs little
  // Showing the settings in a window that small must make it grow again, or the panels would be
  // cut.
  Find<QCheckBox>(*window_, "CheckBox1")->setChecked(true);
  usable("config shown again");
}

// The mail status window opens over the main window and wholly on its screen, and goes when the
// main window is closed.
TEST_F(LogViewTest, TheMailStatusWindowStaysOnScreenAndClosesWithTheMainWindow) {
  const QRect screen = window_->screen()->availableGeometry();
  window_->move(screen.right() - 300, screen.bottom() - 200);
  TForm3& status = window_.app->MailStatusWindow();
  status.resize(520, 320);
  // Only its top left corner would be on the screen, so opening has to move it.
  status.move(screen.right() - 100, screen.bottom() - 50);  // where a window manager might put it
  // Shift and Ctrl are held during this double-click on the "Stat" label, the gesture that asks
  // for the mail status window.
  QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                          Qt::ShiftModifier | Qt::ControlModifier);
  int asked = 0;
  QObject::connect(window_.get(), &TForm1::mailStatusRequested, [&] { ++asked; });
  QApplication::sendEvent(Find<QLabel>(*window_, "Label17"), &doubleClick);
  ASSERT_EQ(asked, 1);
  ASSERT_TRUE(status.isVisible());
  // frameGeometry() includes the title bar and borders, which must be on the screen as well.
  EXPECT_TRUE(screen.contains(status.frameGeometry())) << status.frameGeometry().x() << "," << status.frameGeometry().y();

  EXPECT_TRUE(window_->close());
  EXPECT_FALSE(status.isVisible());
}

// Enter, and the keypad's Enter, on a line of any log view hand that line over exactly as a
// double-click on it does; in the aligned view both also clear "new".
TEST_F(LogViewTest, EnterOnALogLineTransfersItLikeADoubleClick) {
  // One line for each list: the raw and the aligned view show three lines, the list views one
  // each.
  window_.app->Log().SetLines({"1___101 24/05/01 JA1ABC 7,025.0 CW", "_2__102 24/05/01 JA2XYZ 14,025.0 SSB",
                               "__3_103 24/05/01 JA3QQQ 21,025.0 CW"});
  window_->RebuildLogViews();
  QStringList transferred;
  QObject::connect(window_.get(), &TForm1::transferRequested, [&](const QString& line) { transferred << line; });
  auto* newBox = Find<QCheckBox>(*window_, "CheckBox2");
  for (const char* name : {"Memo_Log", "Memo_Log2", "Memo_Log3", "Memo_Log4", "Memo_Log5"}) {
    QPlainTextEdit* view = Memo(*window_, name);
    for (int line = 0; line < view->document()->blockCount(); ++line) {
      // The caret goes one character into the line, and is put back there before each key, so
      // every way of transferring starts from the same place.
      QTextCursor onLine(view->document()->findBlockByNumber(line));
      onLine.movePosition(QTextCursor::Right);
      view->setTextCursor(onLine);
      transferred.clear();
      newBox->setChecked(true);
      QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(2, 2), view->viewport()->mapToGlobal(QPoint(2, 2)),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(view->viewport(), &doubleClick);
      // Noted and not fixed to a value, since it depends on the view. The two keys below must do
      // whatever the double-click did.
      const bool newClearedByDoubleClick = !newBox->isChecked();
      ASSERT_EQ(transferred.size(), 1) << name << " " << line;
      // The keypad's Enter has a key code of its own and comes with the keypad modifier, so a
      // check for Return without modifiers would miss it.
      for (const auto& [key, modifiers] : {std::pair{Qt::Key_Return, Qt::KeyboardModifiers(Qt::NoModifier)},
                                           std::pair{Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)}}) {
        view->setTextCursor(onLine);
        newBox->setChecked(true);
        QKeyEvent enter(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(view, &enter);
        EXPECT_EQ(!newBox->isChecked(), newClearedByDoubleClick) << name << " " << line;
      }
      // Three transfers, from the double-click and the two keys, all with the same text.
      EXPECT_EQ(transferred, QStringList(3, transferred.value(0))) << name << " " << line;
      EXPECT_EQ(view->toPlainText().count('\n'), view->document()->blockCount() - 1) << "Enter must not edit";
    }
  }
  // Left over from the last round: the only line in the view of List3.
  EXPECT_TRUE(transferred.value(0).contains("JA3QQQ")) << transferred.value(0).toStdString();
}

// The status line stands below everything, with the settings shown and without, and its mail item
// opens the mail status window.
TEST_F(LogViewTest, TheStatusLineStaysAtTheBottomAndItsMailItemOpensTheMailStatus) {
  auto* line = window_->findChild<StatusLine*>("StatusLine");
  ASSERT_NE(line, nullptr);
  // Shown, hidden and shown again, because the second showing must not leave the line where the
  // hidden layout had put it.
  for (const bool config : {true, false, true}) {
    Find<QCheckBox>(*window_, "CheckBox1")->setChecked(config);
    window_->resize(900, 640);
    QApplication::processEvents();
    EXPECT_TRUE(line->isVisible()) << config;
    // The place in the window's own coordinates, so that it can be compared with the panels, which
    // are mapped the same way.
    const QRect place(line->mapTo(window_.get(), QPoint(0, 0)), line->size());
    EXPECT_EQ(place.bottom(), window_->height() - 1) << config;
    EXPECT_EQ(place.width(), window_->width()) << config;
    // The height needed depends on the width; the line must be at least high enough for its items
    // at this one.
    EXPECT_GE(place.height(), line->heightForWidth(place.width())) << config;
    for (const char* panel : {"Panel1", "Panel3", "Panel4"}) {
      auto* widget = Find<QWidget>(*window_, panel);
      // The settings panels are hidden in the middle round and their places mean nothing then.
      if (!widget->isVisible()) continue;
      EXPECT_LE(widget->mapTo(window_.get(), QPoint(0, widget->height())).y(), place.top()) << config << " " << panel;
    }
    for (const char* item : {"URL1", "URL2", "URL3", "mail", "rig"}) EXPECT_NE(line->ItemLabel(item), nullptr) << item;
  }
  // Nothing has been fetched yet, and the item says so instead of staying empty.
  EXPECT_EQ(line->ItemLabel("URL1")->text(), QStringLiteral("URL1 未確認"));

  QLabel* mail = line->ItemLabel("mail");
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), mail->mapToGlobal(QPoint(3, 3)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), mail->mapToGlobal(QPoint(3, 3)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(mail, &press);
  QApplication::sendEvent(mail, &release);
  EXPECT_TRUE(window_.app->MailStatusWindow().isVisible());
  window_.app->MailStatusWindow().close();
}

// A mail that cannot be sent shows in the status line, drawn as a failure, with the whole reason
// in its tooltip.
TEST_F(MainWindowTest, AFailedMailShowsInTheStatusLine) {
  // Takes a free port from the system and gives it back, so that nothing listens there and the
  // mail server's address is refused.
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const quint16 closedPort = probe.serverPort();
  probe.close();
  // On=0 switches the automatic mail off; the mail below is sent by its button, which works
  // without it.
  WriteSettingsFile("[Mail]\r\nOn=0\r\nSmtp=127.0.0.1\r\nPort=" + std::to_string(closedPort) +
                    "\r\nTo=op@example.jp\r\nFrom=tarnwick@example.jp\r\nAuth=0\r\n");
  auto window = MakeWindow();
  // No tick may start anything else while the test waits for the mail to fail.
  window->Timer1()->stop();
  const StatusLine& line = window->StatusBarLine();
  EXPECT_EQ(line.ItemLabel("mail")->text(), QStringLiteral("メール 未送信"));
  Find<QPushButton>(*window, "btnChkMail")->click();
  ASSERT_TRUE(test::WaitUntil([&] { return line.ItemLabel("mail")->text().startsWith("メール 送信失敗 "); },
                              std::chrono::seconds(20)))
      << line.ItemLabel("mail")->text().toStdString();
  const auto mail = std::find_if(line.Items().begin(), line.Items().end(),
                                 [](const StatusItem& item) { return item.name == "mail"; });
  ASSERT_NE(mail, line.Items().end());
  EXPECT_TRUE(mail->failed);
  EXPECT_TRUE(line.ItemLabel("mail")->toolTip().contains(" のメールは送信できませんでした: Couldn't connect"))
      << mail->fullText;
  // The label may be a shortened form of the message, so the tooltip must never be the shorter of
  // the two.
  EXPECT_GE(line.ItemLabel("mail")->toolTip().size(), line.ItemLabel("mail")->text().size());
}

TEST_F(LogViewTest, TypingLimitsDoNotCutLoadedTexts) {
  auto* subject = Find<QLineEdit>(*window_, "edtSubj");
  // 300 characters set by the program are more than typing allows. They stay whole, a further one
  // is refused, and deleting still works. QLineEdit's own maxLength would have cut the text in
  // setText().
  subject->setText(QString(300, 's'));
  subject->end(false);
  subject->insert("x");
  EXPECT_EQ(subject->text().size(), 300);
  subject->backspace();
  EXPECT_EQ(subject->text().size(), 299);

  // One below the limit of 250: "x" still goes in and "y" does not.
  subject->setText(QString(249, 's'));
  subject->end(false);
  subject->insert("x");
  subject->insert("y");
  EXPECT_EQ(subject->text(), QString(249, 's') + "x");
}

TEST_F(MainWindowTest, AReloadRunsTheStartRoutineAgainWithoutPilingUp) {
  // The port comes from the command line and not from the file, so it has to outlast the reload
  // below.
  auto window = MakeWindow({"tarnwick", "/telnet=2323"});
  EXPECT_EQ(window.app->Telnet().port, 2323);
  // These lines are in the model only. The file written next has no log, so they must survive
  // without it.
  window.app->Log().SetLines({"1___ logged"});
  WriteSettingsFile("[Inet]\r\nTimeSel=2\r\n");

  // A second run of the start routine on the same window, this time with a file that sets an
  // interval; the patrol must be armed from it.
  window.app->Start();
  EXPECT_EQ(window->LogLines(), QStringList{"1___ logged"});
  EXPECT_EQ(window.app->Telnet().port, 2323);
  EXPECT_TRUE(window->Timer1()->isActive());
  EXPECT_TRUE(window.app->Runner().AutoPatrolArmed());
  int cycles = 0;
  QObject::connect(window.get(), &TForm1::cycleRequested, [&](int) { ++cycles; });
  Find<QPushButton>(*window, "btnChkUrl1")->click();
  // One click, one signal: handlers connected a second time by the reload would make it two.
  EXPECT_EQ(cycles, 1);
}

// A reload that restores the log as it stands must not freeze the views: a new column count still
// re-aligns them.
TEST_F(MainWindowTest, AfterAReloadTheViewsStillFollowTheColumnCount) {
  auto window = MakeWindow();
  window.app->Log().SetLines({"1___ab x yy", "1___abcde w"});
  // Saved first, so that the reload brings back exactly the lines the views already show.
  ASSERT_TRUE(window->SaveSettings());
  window.app->Start();
  Find<QComboBox>(*window, "ComboBox1")->setCurrentText("2");
  // The widest first word "1___abcde" has 9 columns, so the second word starts after 10 and
  // "1___ab" gets four blanks.
  EXPECT_EQ(window->ViewLines(2), (QStringList{"1___ab    x yy", "1___abcde w"}));
}

}  // namespace
}  // namespace tarnwick
