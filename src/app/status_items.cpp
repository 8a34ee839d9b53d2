/*
 * Turns plain status data into display items, one function per source, with no state kept between
 * calls. Each builder starts from a default item whose failed flag is false, sets the key, then
 * picks the short text and tooltip by the first condition that fits, so the order of the tests
 * decides which state wins. Failure messages in the mail, push and desktop items are shortened by
 * FirstWords for the line, while the tooltip keeps them whole. Only branches that report a problem
 * raise the flag.
 */
#include "app/status_items.h"

#include <cstdio>
#include <vector>

#include "text/shown_text.h"

namespace tarnwick {

namespace {

// Formats hour and minute with leading zeros, so 9:05 gives "09:05". The five characters and the
// closing zero fit the buffer, and snprintf would cut a longer result instead of writing past the
// end. A zeroed tm reads "00:00", so callers test first whether there is a time to show.
std::string Clock(const std::tm& at) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", at.tm_hour, at.tm_min);
  return text;
}

std::string Numbered(const char* name, int number) {
  return name + std::to_string(number);
}

std::string UnreadableText(AdifUnreadable why) {
  switch (why) {
    case AdifUnreadable::None:
      return UiText("StatusItems", "読み込み済み");
    case AdifUnreadable::NotFound:
      return UiText("StatusItems", "ファイルがありません");
    case AdifUnreadable::CannotOpen:
      return UiText("StatusItems", "開けません");
    case AdifUnreadable::NotRegularFile:
      return UiText("StatusItems", "ファイルではありません");
    case AdifUnreadable::TooLarge:
      return UiText("StatusItems", "大きすぎます");
    case AdifUnreadable::OutOfMemory:
      return UiText("StatusItems", "メモリ不足");
    // Both share the general wording below the switch, which also catches a value that matches no
    // case.
    case AdifUnreadable::ReadFailed:
    case AdifUnreadable::Stopped:
      break;
  }
  return UiText("StatusItems", "読み取り失敗");
}

}  // namespace

std::string FirstWords(const std::string& text, size_t maxCharacters) {
  // Without a ": " find gives npos, and substr then keeps the whole text. A text that starts with
  // ": " gives an empty result.
  std::string words = text.substr(0, text.find(": "));
  size_t characters = 0;
  for (size_t at = 0; at < words.size(); ++at) {
    // A UTF-8 continuation byte belongs to the character before it.
    if ((static_cast<unsigned char>(words[at]) & 0xC0) == 0x80) continue;
    // Tested at the first byte of a character, before it is counted: a text of exactly
    // maxCharacters passes whole, and the cut falls between characters. With a limit of 2, "abc"
    // becomes "ab…", so the ellipsis comes on top of the limit.
    if (characters == maxCharacters) return words.substr(0, at) + "…";
    ++characters;
  }
  return words;
}

std::string GroupedNumber(std::uint64_t number) {
  std::string digits = std::to_string(number);
  // Works from the right, so an inserted comma never shifts the positions still to come: 1234567
  // becomes 1234,567 at 7, then 1,234,567 at 4, and stops at 1. The test for more than 3 keeps 123
  // free of a leading comma and the unsigned subtraction from wrapping.
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

StatusItem UrlStatusItem(int url, const std::string& address, const std::optional<CycleReport>& report,
                         const std::tm& reportedAt) {
  StatusItem item;
  item.name = Numbered("URL", url);
  const std::string where = address.empty() ? UiFill(UiText("StatusItems", "%1 (URL 未設定)"), {item.name})
                                            : item.name + " " + address;
  // Without a report, reportedAt is not read, so its content does not matter before the first
  // check.
  if (!report) {
    item.shortText = UiText("StatusItems", "未確認");
    item.fullText = where + "\n" + UiText("StatusItems", "起動後まだ確認していません");
    return item;
  }
  item.shortText = Clock(reportedAt) + " " + CycleReportShortText(*report);
  item.fullText = where + "\n" + CycleReportText(*report, reportedAt);
  item.failed = CycleReportFailed(*report);
  return item;
}

StatusItem MailStatusItem(const std::optional<MailAttempt>& last) {
  StatusItem item;
  item.name = "mail";
  item.label = UiText("StatusItems", "メール");
  // Starts with its own line break, so it can be appended to each of the three tooltips as it is.
  const std::string hint = "\n" + UiText("StatusItems", "(クリック: メール送信ステータス)");
  if (!last) {
    item.shortText = UiText("StatusItems", "未送信");
    item.fullText = UiText("StatusItems", "起動後、メールはまだ送信していません") + hint;
  } else if (last->sent) {
    item.shortText = UiFill(UiText("StatusItems", "送信 %1"), {Clock(last->at)});
    item.fullText = UiFill(UiText("StatusItems", "%1 にメールを送信しました"), {Clock(last->at)}) + hint;
  } else {
    item.shortText = UiFill(UiText("StatusItems", "送信失敗 %1: %2"), {Clock(last->at), FirstWords(last->reason)});
    item.fullText =
        UiFill(UiText("StatusItems", "%1 のメールは送信できませんでした: %2"), {Clock(last->at), last->reason}) + hint;
    item.failed = true;
  }
  return item;
}

// Takes the same attempt record as the mail, with the reason used only when sent is false. Its
// tooltips carry no click hint.
StatusItem PushStatusItem(const std::optional<MailAttempt>& last) {
  StatusItem item;
  item.name = "push";
  item.label = UiText("StatusItems", "プッシュ");
  if (!last) {
    item.shortText = UiText("StatusItems", "未送信");
    item.fullText = UiText("StatusItems", "起動後、プッシュはまだ送信していません");
  } else if (last->sent) {
    item.shortText = UiFill(UiText("StatusItems", "送信 %1"), {Clock(last->at)});
    item.fullText = UiFill(UiText("StatusItems", "%1 にプッシュを送信しました"), {Clock(last->at)});
  } else {
    item.shortText = UiFill(UiText("StatusItems", "送信失敗 %1: %2"), {Clock(last->at), FirstWords(last->reason)});
    item.fullText =
        UiFill(UiText("StatusItems", "%1 のプッシュは送信できませんでした: %2"), {Clock(last->at), last->reason});
    item.failed = true;
  }
  return item;
}

StatusItem DesktopUnavailableItem(const std::string& why) {
  StatusItem item;
  item.name = "desktop";
  item.label = UiText("StatusItems", "デスクトップ通知");
  item.shortText = FirstWords(why);
  item.fullText = UiFill(UiText("StatusItems", "デスクトップ通知を表示できません: %1"), {why});
  item.failed = true;
  return item;
}

StatusItem RigStatusItem(const RigStatus& status) {
  StatusItem item;
  item.name = "rig";
  item.label = UiText("StatusItems", "リグ");
  // A non-empty failure text is the sole sign of failure. It counts only for the serial port and
  // rigctld; the other ways return before it is used, so text left in the field cannot mark a rig
  // that is off as failed.
  const bool failed = !status.failure.empty();
  switch (status.way) {
    case RigStatus::Way::Off:
      item.shortText = UiText("StatusItems", "オフ");
      item.fullText = UiText("StatusItems", "リグ制御はオフです");
      return item;
    case RigStatus::Way::Companion:
      item.shortText = UiText("StatusItems", "Kelvane 経由");
      item.fullText = UiText("StatusItems", "リグは Kelvane を通して制御します");
      return item;
    case RigStatus::Way::UnknownDialect:
      item.shortText = UiText("StatusItems", "メーカー不明");
      item.fullText = UiText("StatusItems", "設定のリグのメーカーはこのプログラムにありません");
      item.failed = true;
      return item;
    case RigStatus::Way::SerialPort:
      // A failure outranks portOpen: with COM3 open and a failure set, the line shows the port and
      // the failure, not the open state.
      if (failed) {
        item.shortText = status.where + ": " + status.failure;
        item.fullText = status.failureText;
      } else {
        const std::string state =
            status.portOpen ? UiText("StatusItems", "%1 オープン") : UiText("StatusItems", "%1 クローズ");
        item.shortText = UiFill(state, {status.where});
        item.fullText = UiFill(status.portOpen ? UiText("StatusItems", "シリアルポート %1 オープン")
                                               : UiText("StatusItems", "シリアルポート %1 クローズ"),
                               {status.where});
      }
      break;
    case RigStatus::Way::Rigctld:
      item.shortText = failed ? "rigctld: " + status.failure : "rigctld " + status.where;
      item.fullText =
          failed ? status.failureText : UiFill(UiText("StatusItems", "Hamlib rigctld (%1)"), {status.where});
      break;
  }
  // Reached only from the serial port and rigctld cases.
  item.failed = failed;
  return item;
}

StatusItem FirstQsoStatusItem(int list, const FirstQsoSourceStatus& status) {
  StatusItem item;
  item.name = Numbered("List", list);
  item.label = UiFill(UiText("StatusItems", "リスト%1"), {std::to_string(list)});
  const std::string number = std::to_string(list);
  if (status.adif) {
    const std::string log =
        UiFill(UiText("StatusItems", "リスト%1 の 1'st QSO チェック: ADIF ログ %2"), {number, status.where}) + "\n";
    // Must come before the test of `why`, which is None by default: a first reading still running
    // would otherwise show as a finished log with 0 contacts.
    if (!status.readEnded) {
      item.shortText = UiText("StatusItems", "ADIF 読み込み中…");
      item.fullText = log + UiText("StatusItems", "読み込み中");
    } else if (status.why == AdifUnreadable::None) {
      const std::string contacts = GroupedNumber(status.contacts);
      item.shortText = UiFill(UiText("StatusItems", "ADIF %1 QSO、%2"), {contacts, Clock(status.readAt)});
      item.fullText = log + UiFill(UiText("StatusItems", "%1 QSO、%2 に読み込み"), {contacts, Clock(status.readAt)});
    } else {
      item.shortText = "ADIF: " + UnreadableText(status.why);
      // The placeholders go by number, not by position: the time stands first in this sentence but
      // is the second argument.
      item.fullText = log + UiFill(UiText("StatusItems", "%2 に読めませんでした (%1)。リストの語句だけで判定します"),
                                   {UnreadableText(status.why), Clock(status.readAt)});
      item.failed = true;
    }
    return item;
  }
  // Tested before the file flags, so an unset folder is reported as not chosen instead of as three
  // missing files.
  if (status.where.empty()) {
    item.shortText = UiText("StatusItems", "HAMLOGフォルダ未選択");
    item.fullText = UiFill(UiText("StatusItems", "リスト%1 の 1'st QSO チェック: HAMLOGフォルダ未選択"), {number});
    item.failed = true;
    return item;
  }
  const std::string folder =
      UiFill(UiText("StatusItems", "リスト%1 の 1'st QSO チェック: HAMLOGフォルダ %2"), {number, status.where});
  std::vector<const char*> missing;
  if (!status.folderFiles.database) missing.push_back("Hamlog.hdb");
  if (!status.folderFiles.master) missing.push_back("Hamlog.mst");
  if (!status.folderFiles.library) missing.push_back("hamlog50.dll");
  if (missing.empty()) {
    item.shortText = UiText("StatusItems", "HAMLOGフォルダ OK");
    item.fullText = folder;
    return item;
  }
  std::string names;
  // The separator is added only once a name is there: with the master and library missing, this
  // gives "Hamlog.mst, hamlog50.dll".
  for (const char* name : missing) names += (names.empty() ? "" : ", ") + std::string(name);
  item.shortText = UiFill(UiText("StatusItems", "HAMLOGフォルダ: %1 がありません"), {names});
  item.fullText = folder + "\n" + UiFill(UiText("StatusItems", "不足: %1"), {names});
  item.failed = true;
  return item;
}

}  // namespace tarnwick
