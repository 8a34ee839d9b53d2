/*
 * Feeds hand-made states to the functions that word the status items, so no page, mail server, rig
 * or log file is needed. Most tests are tables: small builders fill a state, the item made from it
 * goes into a case, and one checker compares the joined short form, the failure flag and a piece
 * of the full text. Times are passed in, which keeps the expected texts fixed. The installed UI
 * translator is the one state that outlives a call; the language test sets it and takes it out
 * again.
 */
#include "app/status_items.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "text/shown_text.h"

namespace tarnwick {
namespace {

// The date fields stay zero, so the value stands for a time of day only and fits no check that
// shows a date.
std::tm At(int hour, int minute, int second = 0) {
  std::tm time{};
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  return time;
}

// The short form must match whole, while inFullText need only occur somewhere in the full text. A
// change of wording around that piece therefore passes.
struct Case {
  const char* what;
  StatusItem item;
  std::string shown;  // name and short text as the line shows them
  bool failed;
  std::string inFullText;
};

// EXPECT rather than ASSERT: one wrong case does not hide those after it, and c.what tells which
// case a failure belongs to.
void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(c.item.ShownName() + " " + c.item.shortText, c.shown) << c.what;
    EXPECT_EQ(c.item.failed, c.failed) << c.what;
    EXPECT_NE(c.item.fullText.find(c.inFullText), std::string::npos) << c.what << ": " << c.item.fullText;
  }
}

// Fields not set here keep the defaults of CycleReport, so a case differs from another only by its
// status and its two counts.
CycleReport Report(int httpStatus, size_t spots, size_t newLines) {
  CycleReport report;
  report.fetch.httpStatus = httpStatus;
  report.spotLines = spots;
  report.newLines = newLines;
  return report;
}

// A page that answers 200 but yields 0 spots counts as a failure. With 404 the spots are 0 as
// well, yet the HTTP status is what gets told. Seconds appear in the full text only: 14:02:07 is
// shortened to 14:02.
TEST(StatusItems, PageSourcesSayWhenAndHowTheirLastCheckEnded) {
  CycleReport silent;
  // The assignment replaces the whole fetch result, so silentMs has to be set after it.
  silent.fetch = FailedFetch(FetchFailure::TimedOut);
  silent.fetch.silentMs = 300;
  const std::string page = "http://127.0.0.1:8080/spots";
  Check({
      {"never checked", UrlStatusItem(2, page, std::nullopt, At(9, 0)), "URL2 未確認", false, page},
      {"no address", UrlStatusItem(2, "", std::nullopt, At(9, 0)), "URL2 未確認", false, "URL2 (URL 未設定)"},
      {"spots", UrlStatusItem(1, page, Report(200, 12, 3), At(14, 2, 7)), "URL1 14:02 OK 12 (新規 3)", false,
       "14:02:07 OK、スポット 12 件"},
      {"no start word", UrlStatusItem(1, page, Report(200, 0, 0), At(14, 2)),
       "URL1 14:02 スポット 0 件: 区切り先頭ワードが見つかりません", true, page},
      {"error page", UrlStatusItem(3, page, Report(404, 0, 0), At(8, 5)), "URL3 08:05 HTTP 404", true, "HTTP 404"},
      // The details stay in the tooltip.
      {"time-out", UrlStatusItem(1, page, silent, At(8, 5)), "URL1 08:05 タイムアウト", true,
       "タイムアウト: サーバーが 300 ms 無応答"},
  });
}

TEST(StatusItems, TheMailSaysItsLastSendingAndKeepsTheWholeReasonForTheTooltip) {
  // Two colons follow the first words: the short text must end before the first one, the full text
  // must hold the string to its end.
  const std::string reason =
      "Couldn't connect to server: Failed to connect to 127.0.0.1 port 2525 after 0 ms: Connection refused";
  Check({
      {"none yet", MailStatusItem(std::nullopt), "メール 未送信", false, "メールはまだ"},
      {"sent", MailStatusItem(MailAttempt{true, "", At(14, 2)}), "メール 送信 14:02", false, "14:02"},
      {"failed", MailStatusItem(MailAttempt{false, reason, At(14, 3)}),
       "メール 送信失敗 14:03: Couldn't connect to server", true, reason},
  });
}

TEST(StatusItems, TheRigSaysItsWayAndItsLastFailure) {
  // One failure string fills both the short and the long reason; the "full: " prefix lets a case
  // prove that the tooltip takes the long one. Without a failure both are empty.
  const auto rig = [](RigStatus::Way way, std::string where, bool open, std::string failure = {}) {
    return RigStatusItem(RigStatus{way, std::move(where), open, failure, failure.empty() ? "" : "full: " + failure});
  };
  using W = RigStatus::Way;
  // A port that is merely closed is no failure; a reason makes it one. An unknown maker fails even
  // without a reason. On failure the rigctld item drops its address from the short text, while a
  // serial port keeps its name.
  Check({
      {"off", rig(W::Off, "", false), "リグ オフ", false, "オフ"},
      {"companion", rig(W::Companion, "", false), "リグ Kelvane 経由", false, "Kelvane"},
      {"open", rig(W::SerialPort, "COM3", true), "リグ COM3 オープン", false, "シリアルポート COM3 オープン"},
      {"closed", rig(W::SerialPort, "/dev/ttyUSB0", false), "リグ /dev/ttyUSB0 クローズ", false, "/dev/ttyUSB0"},
      {"cannot open", rig(W::SerialPort, "COM3", false, "開けません"), "リグ COM3: 開けません", true,
       "full: 開けません"},
      {"rigctld", rig(W::Rigctld, "127.0.0.1:4532", false), "リグ rigctld 127.0.0.1:4532", false, "4532"},
      {"rigctld silent", rig(W::Rigctld, "127.0.0.1:4532", false, "応答なし"), "リグ rigctld: 応答なし", true,
       "full: 応答なし"},
      {"unknown maker", rig(W::UnknownDialect, "", false), "リグ メーカー不明", true, "メーカー"},
  });
}

TEST(StatusItems, EachListSaysWhereItsFirstQsoAnswersComeFromAndWhatIsWrongThere) {
  // readAt is filled in even when ended is false, so the "reading" case also shows that no time is
  // told before the read has ended.
  const auto adif = [](bool ended, std::uint64_t contacts, AdifUnreadable why) {
    FirstQsoSourceStatus status;
    status.adif = true;
    status.where = "/logs/my.adi";
    status.readEnded = ended;
    status.contacts = contacts;
    status.readAt = At(14, 0);
    status.why = why;
    return status;
  };
  // adif keeps its default here, and the expected texts are those of a HAMLOG folder.
  const auto folder = [](std::string where, LogbookFolderFiles files) {
    FirstQsoSourceStatus status;
    status.where = std::move(where);
    status.folderFiles = files;
    return status;
  };
  // The reason decides between the two unreadable cases, since both have ended with 0 contacts.
  // For a folder, one false flag is enough to fail, and the file it stands for is named. An empty
  // path is told as no folder chosen, not as files lacking.
  Check({
      {"read", FirstQsoStatusItem(1, adif(true, 12345, AdifUnreadable::None)), "リスト1 ADIF 12,345 QSO、14:00", false,
       "リスト1 の 1'st QSO チェック: ADIF ログ /logs/my.adi"},
      {"reading", FirstQsoStatusItem(1, adif(false, 0, AdifUnreadable::None)), "リスト1 ADIF 読み込み中…", false,
       "読み込み中"},
      {"missing", FirstQsoStatusItem(2, adif(true, 0, AdifUnreadable::NotFound)), "リスト2 ADIF: ファイルがありません",
       true, "/logs/my.adi"},
      {"a folder", FirstQsoStatusItem(2, adif(true, 0, AdifUnreadable::NotRegularFile)),
       "リスト2 ADIF: ファイルではありません", true, "14:00 に読めませんでした (ファイルではありません)"},
      {"folder complete", FirstQsoStatusItem(3, folder("C:\\Hamlog\\", {true, true, true})),
       "リスト3 HAMLOGフォルダ OK", false, "C:\\Hamlog\\"},
      {"master missing", FirstQsoStatusItem(3, folder("C:\\Hamlog\\", {true, false, true})),
       "リスト3 HAMLOGフォルダ: Hamlog.mst がありません", true, "不足: Hamlog.mst"},
      {"no folder", FirstQsoStatusItem(1, folder("", {})), "リスト1 HAMLOGフォルダ未選択", true, "未選択"},
  });
}

// A few of the English texts, as the translation gives them.
std::string English(const char* context, const char* source) {
  // The last entry swaps its placeholders: the Japanese puts the time (%2) first, the English the
  // reason (%1). This shows that figures are placed by number, not by position.
  static const std::map<std::pair<std::string, std::string>, std::string> kEnglish = {
      {{"StatusItems", "メール"}, "mail"},
      {{"StatusItems", "送信失敗 %1: %2"}, "failed %1: %2"},
      {{"StatusItems", "リグ"}, "rig"},
      {{"StatusItems", "オフ"}, "off"},
      {{"StatusItems", "リスト%1"}, "List%1"},
      {{"StatusItems", "ファイルがありません"}, "file not found"},
      {{"StatusItems", "%2 に読めませんでした (%1)。リストの語句だけで判定します"},
       "unreadable (%1) at %2; the list's words alone decide"},
  };
  // The braces build a pair of strings, so the lookup compares text and not pointers. A text
  // outside the table gives an empty string.
  const auto found = kEnglish.find({context, source});
  return found != kEnglish.end() ? found->second : std::string();
}

// The labels and the words are in the user's language; the names the window orders and clicks by
// are the same in every language.
TEST(StatusItems, TheLabelsAreInTheUsersLanguageAndTheNamesStayTheKeys) {
  FirstQsoSourceStatus unread;
  unread.adif = true;
  unread.readEnded = true;
  unread.readAt = At(14, 0);
  unread.why = AdifUnreadable::NotFound;
  const MailAttempt failed{false, "Couldn't connect to server: refused", At(14, 3)};
  std::vector<StatusItem> items = {MailStatusItem(failed), RigStatusItem(RigStatus{}), FirstQsoStatusItem(2, unread)};
  // The same three states are worded once before and once after this call, so only the language
  // differs between the halves of the list.
  InstallUiTranslator(&English);
  items.push_back(MailStatusItem(failed));
  items.push_back(RigStatusItem(RigStatus{}));
  items.push_back(FirstQsoStatusItem(2, unread));
  // Taken out before the first assertion, as a failing ASSERT leaves the test at once and later
  // tests expect Japanese. The English items still read English below, so an item keeps the words
  // it was built with.
  InstallUiTranslator(nullptr);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"mail", "メール 送信失敗 14:03: Couldn't connect to server"},
      {"rig", "リグ オフ"},
      {"List2", "リスト2 ADIF: ファイルがありません"},
      {"mail", "mail failed 14:03: Couldn't connect to server"},
      {"rig", "rig off"},
      {"List2", "List2 ADIF: file not found"},
  };
  // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
  ASSERT_EQ(items.size(), expected.size());
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].name, expected[i].first) << i;
    EXPECT_EQ(items[i].ShownName() + " " + items[i].shortText, expected[i].second) << i;
  }
  // The figures land where the translation puts them.
  EXPECT_NE(items.back().fullText.find("unreadable (file not found) at 14:00; the list's words alone decide"),
            std::string::npos)
      << items.back().fullText;
}

TEST(StatusItems, FirstWordsAndGroupedNumbers) {
  EXPECT_EQ(FirstWords("Couldn't connect to server: Failed"), "Couldn't connect to server");
  EXPECT_EQ(FirstWords("no colon here"), "no colon here");
  // The limit counts the kept characters without the ellipsis: 3 of "abcdef" gives "abc" plus the
  // mark.
  EXPECT_EQ(FirstWords("abcdef", 3), "abc…");
  // Counted and cut by characters, never inside one.
  EXPECT_EQ(FirstWords("接続できません", 3), "接続で…");
  // Exactly as long as the limit, so nothing is cut and no ellipsis is added.
  EXPECT_EQ(FirstWords("接続", 2), "接続");
  EXPECT_EQ(GroupedNumber(0), "0");
  // Either side of the first separator: 999 has none, 1000 has one. The leading group may hold one
  // to three digits, as in 1,234,567 and 12,345.
  EXPECT_EQ(GroupedNumber(999), "999");
  EXPECT_EQ(GroupedNumber(1000), "1,000");
  EXPECT_EQ(GroupedNumber(12345), "12,345");
  EXPECT_EQ(GroupedNumber(1234567), "1,234,567");
}

}  // namespace
}  // namespace tarnwick
