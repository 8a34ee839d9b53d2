/*
 * Checks what the status items report about page sources, the mail, the rig and the first-QSO
 * lists. Each item test builds its inputs by hand, with fixed times from At, and gives them as
 * rows to Check, which compares short text, failure flag and full text. The last test covers the
 * helpers that shorten a text and group digits, without going through Check.
 */
#include "app/status_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwick {
namespace {

// Only the time of day is set. The date fields stay zero, which is not a real calendar date, so
// these values suit formatting hours and minutes but not date arithmetic.
std::tm At(int hour, int minute, int second = 0) {
  std::tm time{};
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  return time;
}

struct Case {
  const char* what;
  StatusItem item;
  std::string shown;  // name and short text as the line shows them
  bool failed;
  // A part that must occur somewhere in the full text, not the whole of it. An empty string would
  // match any text, so each row needs a telling piece.
  std::string inFullText;
};

// Uses EXPECT, not ASSERT, so one wrong row does not hide the rows after it; the label in what
// tells them apart.
void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(c.item.name + " " + c.item.shortText, c.shown) << c.what;
    EXPECT_EQ(c.item.failed, c.failed) << c.what;
    EXPECT_NE(c.item.fullText.find(c.inFullText), std::string::npos) << c.what << ": " << c.item.fullText;
  }
}

// Stands for a fetch that got an HTTP answer. A fetch that failed before any answer comes from
// FailedFetch instead, as it carries a failure kind and a detail text.
CycleReport Report(int httpStatus, size_t spots, size_t newLines) {
  CycleReport report;
  report.fetch.httpStatus = httpStatus;
  report.spotLines = spots;
  report.newLines = newLines;
  return report;
}

TEST(StatusItems, PageSourcesSayWhenAndHowTheirLastCheckEnded) {
  CycleReport silent;
  silent.fetch = FailedFetch(FetchFailure::TimedOut, "server silent for 300 ms");
  const std::string page = "http://127.0.0.1:8080/spots";
  // The short text drops the seconds: 14:02:07 shows as 14:02, while the full text keeps them.
  // Status 200 with 0 spots counts as a failure, but 404 with 0 spots must name the HTTP status,
  // so the status has to be judged before the spot count.
  Check({
      {"never checked", UrlStatusItem(2, page, std::nullopt, At(9, 0)), "URL2 not checked", false, page},
      {"spots", UrlStatusItem(1, page, Report(200, 12, 3), At(14, 2, 7)), "URL1 14:02 OK 12 (3 new)", false,
       "14:02:07 OK, 12 spots"},
      {"no start word", UrlStatusItem(1, page, Report(200, 0, 0), At(14, 2)),
       "URL1 14:02 0 spots: start word not found", true, page},
      {"error page", UrlStatusItem(3, page, Report(404, 0, 0), At(8, 5)), "URL3 08:05 HTTP 404", true, "HTTP 404"},
      // The details stay in the tooltip.
      {"time-out", UrlStatusItem(1, page, silent, At(8, 5)), "URL1 08:05 time-out", true,
       "time-out: server silent for 300 ms"},
  });
}

TEST(StatusItems, TheMailSaysItsLastSendingAndKeepsTheWholeReasonForTheTooltip) {
  const std::string reason =
      "Couldn't connect to server: Failed to connect to 127.0.0.1 port 2525 after 0 ms: Connection refused";
  // No mail yet is not a failure. The failed row's reason has several colons; the short text stops
  // before the first one, and the full text must hold the reason unbroken.
  Check({
      {"none yet", MailStatusItem(std::nullopt), "mail none sent yet", false, "No mail"},
      {"sent", MailStatusItem(MailAttempt{true, "", At(14, 2)}), "mail sent 14:02", false, "14:02"},
      {"failed", MailStatusItem(MailAttempt{false, reason, At(14, 3)}), "mail failed 14:03: Couldn't connect to server",
       true, reason},
  });
}

TEST(StatusItems, TheRigSaysItsWayAndItsLastFailure) {
  // The short and the long failure text differ by the "full: " prefix, so a row can prove that the
  // tooltip got the long one. Without a failure both are empty.
  const auto rig = [](RigStatus::Way way, std::string where, bool open, std::string failure = {}) {
    return RigStatusItem(RigStatus{way, std::move(where), open, failure, failure.empty() ? "" : "full: " + failure});
  };
  using W = RigStatus::Way;
  // A closed port alone is not a failure; a failure text or an unknown maker is. With a failure,
  // the serial item still names its port, but the rigctld item drops its address from the short
  // text.
  Check({
      {"off", rig(W::Off, "", false), "rig off", false, "off"},
      {"companion", rig(W::Companion, "", false), "rig via companion", false, "companion"},
      {"open", rig(W::SerialPort, "COM3", true), "rig COM3 open", false, "COM3"},
      {"closed", rig(W::SerialPort, "/dev/ttyUSB0", false), "rig /dev/ttyUSB0 closed", false, "/dev/ttyUSB0"},
      {"cannot open", rig(W::SerialPort, "COM3", false, "cannot open"), "rig COM3: cannot open", true,
       "full: cannot open"},
      {"rigctld", rig(W::Rigctld, "127.0.0.1:4532", false), "rig rigctld 127.0.0.1:4532", false, "4532"},
      {"rigctld silent", rig(W::Rigctld, "127.0.0.1:4532", false, "no answer"), "rig rigctld: no answer", true,
       "full: no answer"},
      {"unknown maker", rig(W::UnknownDialect, "", false), "rig no such maker", true, "maker"},
  });
}

TEST(StatusItems, EachListSaysWhereItsFirstQsoAnswersComeFromAndWhatIsWrongThere) {
  const auto adif = [](bool ended, std::uint64_t contacts, AdifUnreadable why) {
    FirstQsoSourceStatus status;
    status.adif = true;
    status.where = "/logs/my.adi";
    status.readEnded = ended;
    status.contacts = contacts;
    // Set even when the read has not ended, so the "reading" row also shows that an unfinished
    // read hides the time and the count.
    status.readAt = At(14, 0);
    status.why = why;
    return status;
  };
  // Leaves adif at its default, which must be false for these rows to get the HAMLOG wording.
  const auto folder = [](std::string where, LogbookFolderFiles files) {
    FirstQsoSourceStatus status;
    status.where = std::move(where);
    status.folderFiles = files;
    return status;
  };
  // The second folder flag stands for Hamlog.mst, as the "master missing" row shows. An empty
  // folder path must say "not chosen" rather than list missing files, though all its flags are
  // unset.
  Check({
      {"read", FirstQsoStatusItem(1, adif(true, 12345, AdifUnreadable::None)), "List1 ADIF 12,345 QSOs, 14:00", false,
       "/logs/my.adi"},
      {"reading", FirstQsoStatusItem(1, adif(false, 0, AdifUnreadable::None)), "List1 ADIF reading…", false,
       "being read"},
      {"missing", FirstQsoStatusItem(2, adif(true, 0, AdifUnreadable::NotFound)), "List2 ADIF: file not found", true,
       "/logs/my.adi"},
      {"a folder", FirstQsoStatusItem(2, adif(true, 0, AdifUnreadable::NotRegularFile)), "List2 ADIF: not a file", true,
       "not a file"},
      {"folder complete", FirstQsoStatusItem(3, folder("C:\\Hamlog\\", {true, true, true})), "List3 HAMLOG folder OK",
       false, "C:\\Hamlog\\"},
      {"master missing", FirstQsoStatusItem(3, folder("C:\\Hamlog\\", {true, false, true})),
       "List3 HAMLOG folder: Hamlog.mst missing", true, "missing: Hamlog.mst"},
      {"no folder", FirstQsoStatusItem(1, folder("", {})), "List1 HAMLOG folder: not chosen", true, "not chosen"},
  });
}

TEST(StatusItems, FirstWordsAndGroupedNumbers) {
  EXPECT_EQ(FirstWords("Couldn't connect to server: Failed"), "Couldn't connect to server");
  EXPECT_EQ(FirstWords("no colon here"), "no colon here");
  // The ellipsis comes on top of the limit: a limit of 3 gives three characters plus "…".
  EXPECT_EQ(FirstWords("abcdef", 3), "abc…");
  // Counted and cut by characters, never inside one.
  EXPECT_EQ(FirstWords("接続できません", 3), "接続で…");
  // A text exactly as long as the limit stays whole and gets no ellipsis.
  EXPECT_EQ(FirstWords("接続", 2), "接続");
  EXPECT_EQ(GroupedNumber(0), "0");
  EXPECT_EQ(GroupedNumber(999), "999");
  EXPECT_EQ(GroupedNumber(1000), "1,000");
  EXPECT_EQ(GroupedNumber(12345), "12,345");
  EXPECT_EQ(GroupedNumber(1234567), "1,234,567");
}

}  // namespace
}  // namespace tarnwick
