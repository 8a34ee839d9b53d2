#include "remote/telnet_commands.h"

#include <array>
#include <charconv>
#include <limits>

#include "remote/telnet_line.h"
#include "text/cp932.h"
#include "text/text_utils.h"

// The command table, tested in this order on the command line upper-cased (the first match
// wins; "exact" lines allow no extra or doubled spaces):
//   A n xx          n = 1..3, append xx (as typed) to list n
//   C n *xx         n = 0..3 (0 = all lists), enable the lines that begin with *xx
//   C n xx          disable the lines that begin with xx
//   Z KILL n [*xx]  delete disabled lines (with *xx: those that read *xx without spaces)
//   Z SAVE, Z LOAD, Z CLR
//   D ...           listings: D n [xx], D LOG [n]; any other line beginning with D is invalid
//   M ON/OFF, V ON/OFF, Q, X ON2..X ON5, X OFF, L nm ON/OFF, L ALL ON/OFF, U n ON/OFF,
//   U 0 ON/OFF, T M, T V, T U1..T U3, R, Z CFG ON/OFF, the empty line, ?
// Replies are indented by four spaces and every line of them ends with CR LF; "%3d" below is a
// number right-aligned in three columns. Text taken from the lists, the log or a file path goes
// out without its control bytes (ShownText).

namespace tarnwick {

namespace {

using Lines = std::vector<std::string>;

std::string Cp932(std::string_view utf8) {
  return Utf8ToCp932(utf8);
}

const std::string& InvalidCommand() {
  static const std::string text = Cp932("    不正なコマンドです\r\n");
  return text;
}

std::string Decimal(size_t value) {
  char buffer[24];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)error;
  return std::string(buffer, end);
}

// printf's "%3d": right-aligned in three columns, wider numbers as they are.
std::string Pad3(size_t value) {
  std::string digits = Decimal(value);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), ' ');
  return digits;
}

std::string ListName(int list) {
  return "List" + Decimal(static_cast<size_t>(list));
}

// A text of the lists, the log or the file system as a reply shows it. Control bytes are dropped:
// an ESC taken from a spot page would start a sequence in the operator's terminal, a CR or LF
// would break the line. A TAB becomes a space, as in every reply. No trail byte of CP932 is a
// control byte, so this can go byte by byte.
std::string ShownText(std::string_view cp932) {
  std::string shown;
  shown.reserve(cp932.size());
  for (char c : cp932) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\t') {
      shown.push_back(' ');
    } else if (byte >= 0x20 && byte != 0x7F) {
      shown.push_back(c);
    }
  }
  return shown;
}

// "    List1 %3d: %s\r\n"
std::string ListingLine(int list, size_t position, std::string_view cp932Text) {
  std::string line = "    " + ListName(list) + " " + Pad3(position) + ": ";
  line += ShownText(cp932Text);
  line += "\r\n";
  return line;
}

bool IsDisabled(std::string_view line) {
  return !line.empty() && line.front() == '*';
}

// The first bytes of `cp932Line`, as many as `upperPrefix` has, upper-cased, equal it.
bool PrefixMatches(std::string_view cp932Line, std::string_view upperPrefix) {
  return cp932Line.size() >= upperPrefix.size() &&
         Cp932AsciiUpper(cp932Line.substr(0, upperPrefix.size())) == upperPrefix;
}

// The list number of "X n ..." at `pos`: '0'..'3' (0 only when `allowAll`), else -1.
int ListDigit(std::string_view text, size_t pos, bool allowAll) {
  if (pos >= text.size()) return -1;
  const char c = text[pos];
  if (c >= '1' && c <= '3') return c - '0';
  if (allowAll && c == '0') return 0;
  return -1;
}

bool Covers(int selected, int list) {
  return selected == 0 || selected == list;
}

TelnetCommandResult Reply(std::string cp932) {
  return {std::move(cp932), false};
}
TelnetCommandResult ReplyText(std::string_view utf8) {
  return Reply(Cp932(utf8));
}

TelnetCommandResult Append(TelnetCommandHost& host, int list, std::string_view cp932Text) {
  Lines lines = host.ListLines(list);
  lines.push_back(Cp932ToUtf8(cp932Text));
  host.SetListLines(list, lines);
  // "    List1に追加しました\r\n    List1 %3d: %s\r\n"
  return Reply(Cp932("    " + ListName(list) + "に追加しました\r\n") +
               ListingLine(list, lines.size(), Cp932(lines.back())));
}

// Enable (prefix starts with "*": the "*" goes) or disable ("*" put in front) the lines of the
// selected lists that begin with `upperPrefix`.
TelnetCommandResult Switch(TelnetCommandHost& host, int selected, std::string_view upperPrefix, bool enable) {
  size_t count = 0;
  std::string listing;
  for (int list = 1; list <= 3; ++list) {
    if (!Covers(selected, list)) continue;
    Lines lines = host.ListLines(list);
    bool changed = false;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (!PrefixMatches(Cp932(lines[i]), upperPrefix)) continue;
      if (enable) {
        lines[i].erase(0, 1);
      } else {
        lines[i].insert(0, 1, '*');
      }
      listing += ListingLine(list, i + 1, Cp932(lines[i]));
      ++count;
      changed = true;
    }
    if (changed) host.SetListLines(list, lines);
  }
  if (count == 0) {
    return ReplyText(enable ? "    有効にするデータはありません\r\n" : "    無効にするデータはありません\r\n");
  }
  // "    有効にしました %d件\r\n" / "    無効にしました %d件\r\n", then the changed lines
  return Reply(Cp932((enable ? "    有効にしました " : "    無効にしました ") + Decimal(count) + "件\r\n") + listing);
}

// The form in which a line is compared with the argument of "Z KILL n *xx": trimmed, every
// half-width space removed, upper-cased.
std::string PurgeKey(std::string_view cp932Line) {
  std::string key;
  for (char c : Trim(cp932Line)) {
    if (c != ' ') key.push_back(c);
  }
  return Cp932AsciiUpper(key);
}

TelnetCommandResult Purge(TelnetCommandHost& host, int selected, const std::optional<std::string>& upperArgument) {
  size_t count = 0;
  std::string listing;
  // Bottom up, List3 first, each deleted line put in front: the listing runs List1, List2,
  // List3, each top to bottom, with the positions the lines had before the deletion.
  for (int list = 3; list >= 1; --list) {
    if (!Covers(selected, list)) continue;
    Lines lines = host.ListLines(list);
    bool changed = false;
    for (size_t i = lines.size(); i-- > 0;) {
      if (!IsDisabled(lines[i])) continue;
      const std::string cp932Line = Cp932(lines[i]);
      if (upperArgument && PurgeKey(cp932Line) != *upperArgument) continue;
      listing.insert(0, ListingLine(list, i + 1, cp932Line));
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      ++count;
      changed = true;
    }
    if (changed) host.SetListLines(list, lines);
  }
  if (count == 0) return ReplyText("    削除する無効データはありません\r\n");
  return Reply(Cp932("    無効データを削除しました " + Decimal(count) + "件\r\n") + listing);
}

struct ListCounts {
  size_t shown = 0;
  size_t enabledShown = 0;
  size_t disabledShown = 0;
  size_t lines = 0;
};

// Appends the lines of `list` that `upperFilter` selects (all when it is empty).
ListCounts AppendListLines(TelnetCommandHost& host, int list, std::string_view upperFilter, std::string& reply) {
  ListCounts counts;
  const Lines lines = host.ListLines(list);
  counts.lines = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string cp932Line = Cp932(lines[i]);
    if (!upperFilter.empty() && !PrefixMatches(cp932Line, upperFilter)) continue;
    reply += ListingLine(list, i + 1, cp932Line);
    ++counts.shown;
    ++(IsDisabled(cp932Line) ? counts.disabledShown : counts.enabledShown);
  }
  return counts;
}

// "D 0 [xx]": every list, then the summary of all lists.
TelnetCommandResult ListAll(TelnetCommandHost& host, std::string_view upperFilter) {
  std::string reply = Cp932("    データ表示\r\n");
  std::array<ListCounts, 3> counts;
  size_t shown = 0;
  size_t lines = 0;
  for (int list = 1; list <= 3; ++list) {
    counts[list - 1] = AppendListLines(host, list, upperFilter, reply);
    shown += counts[list - 1].shown;
    lines += counts[list - 1].lines;
  }
  std::string summary;
  if (upperFilter.empty()) {
    // "\r\n    データ %3d件                 (%3d)\r\n" + per list
    // "    List1: 有効%3d件  無効%3d件  (%3d)\r\n"
    summary = "\r\n    データ " + Pad3(shown) + "件                 (" + Pad3(lines) + ")\r\n";
    for (int list = 1; list <= 3; ++list) {
      const ListCounts& c = counts[list - 1];
      summary += "    " + ListName(list) + ": 有効" + Pad3(c.enabledShown) + "件  無効" + Pad3(c.disabledShown) +
                 "件  (" + Pad3(c.lines) + ")\r\n";
    }
  } else {
    // "\r\n    データ %3d件      (%3d)\r\n" + per list "    List1: 有効%3d件  (%3d)\r\n"
    // (無効 and the disabled count for a filter that starts with "*")
    const bool disabledOnly = upperFilter.front() == '*';
    summary = "\r\n    データ " + Pad3(shown) + "件      (" + Pad3(lines) + ")\r\n";
    for (int list = 1; list <= 3; ++list) {
      const ListCounts& c = counts[list - 1];
      summary += "    " + ListName(list) + ": " + (disabledOnly ? "無効" : "有効") +
                 Pad3(disabledOnly ? c.disabledShown : c.enabledShown) + "件  (" + Pad3(c.lines) + ")\r\n";
    }
  }
  return Reply(reply + Cp932(summary));
}

// "D n [xx]" for one list.
TelnetCommandResult ListOne(TelnetCommandHost& host, int list, std::string_view upperFilter) {
  std::string reply = Cp932("    " + ListName(list) + "データ\r\n");
  const ListCounts c = AppendListLines(host, list, upperFilter, reply);
  // "\r\n    データ  %3d件\r\n" then "    List%d: 有効%3d件  無効%3d件  (%3d)\r\n", or with a
  // filter "    List%d: 有効%3d件  (%3d)\r\n" (無効 for a filter that starts with "*")
  std::string summary = "\r\n    データ  " + Pad3(c.shown) + "件\r\n    " + ListName(list) + ": ";
  if (upperFilter.empty()) {
    summary += "有効" + Pad3(c.enabledShown) + "件  無効" + Pad3(c.disabledShown) + "件  (" + Pad3(c.lines) + ")\r\n";
  } else {
    summary +=
        std::string(upperFilter.front() == '*' ? "無効" : "有効") + Pad3(c.shown) + "件  (" + Pad3(c.lines) + ")\r\n";
  }
  return Reply(reply + Cp932(summary));
}

// A log entry cut for a terminal of 80 columns: at most 78 bytes a piece, never inside a
// double-byte character (a piece whose 78th byte would be a lead byte keeps 77), continuation
// pieces indented by 13 spaces, at most three pieces:
//   "    Log   1: <65 bytes of the line>" CR LF
//   "             <65 more>" CR LF
//   "             <the rest, however long>" CR LF
std::string WrapLogEntry(std::string entry) {
  constexpr size_t kWidth = 78;
  const std::string indent(13, ' ');
  std::string rest;
  if (entry.size() > kWidth) {
    const size_t cut = CutCp932BytesAt(entry, kWidth).size();
    rest = indent + entry.substr(cut);
    entry.resize(cut);
    entry += "\r\n";
    if (rest.size() > kWidth) {
      const size_t restCut = CutCp932BytesAt(rest, kWidth).size();
      rest = rest.substr(0, restCut) + "\r\n" + indent + rest.substr(restCut);
    }
  }
  return entry + rest + "\r\n";
}

// "D LOG [n]": the first n lines of Memo_Log2 (all of them without n, with 0 or with more than
// there are). "    LOGデータ\r\n", the entries "    Log %3d: %s", then "\r\n    データ %d/%d件\r\n"
// (n, lines) when anything follows "D LOG ", else "\r\n    データ %d件\r\n" (lines).
TelnetCommandResult ListLog(TelnetCommandHost& host, std::string_view upperLine) {
  const Lines lines = host.AlignedLogLines();
  const bool withCount = upperLine.size() > 6;
  size_t count = 0;
  if (withCount) {
    for (size_t pos = 6; pos < upperLine.size() && upperLine[pos] >= '0' && upperLine[pos] <= '9'; ++pos) {
      const size_t digit = static_cast<size_t>(upperLine[pos] - '0');
      count = count > (std::numeric_limits<size_t>::max() - digit) / 10 ? std::numeric_limits<size_t>::max()
                                                                        : count * 10 + digit;
    }
  }
  if (count == 0 || count > lines.size()) count = lines.size();
  std::string reply = Cp932("    LOGデータ\r\n");
  for (size_t i = 0; i < count; ++i)
    reply += WrapLogEntry("    Log " + Pad3(i + 1) + ": " + ShownText(Cp932(lines[i])));
  reply += Cp932(withCount ? "\r\n    データ " + Decimal(count) + "/" + Decimal(lines.size()) + "件\r\n"
                           : "\r\n    データ " + Decimal(lines.size()) + "件\r\n");
  return Reply(std::move(reply));
}

TelnetCommandResult List(TelnetCommandHost& host, std::string_view upper) {
  // "D n" alone or "D n " with a filter.
  if (upper.size() >= 3 && upper.substr(0, 2) == "D ") {
    const int list = ListDigit(upper, 2, true);
    const bool alone = upper.size() == 3;
    const bool filtered = upper.size() > 4 && upper[3] == ' ';
    if (list >= 0 && (alone || filtered)) {
      const std::string_view filter = filtered ? upper.substr(4) : std::string_view();
      return list == 0 ? ListAll(host, filter) : ListOne(host, list, filter);
    }
  }
  if (upper == "D LOG" || upper.starts_with("D LOG ")) return ListLog(host, upper);
  return Reply(InvalidCommand());
}

// "R": "    チェックボタンなどの状態\r\n" and the state of every switch, in the words of the
// commands that set it; then a line per live feed and a line per URL (its last check).
TelnetCommandResult Status(const TelnetCommandHost& host) {
  std::string text = "    チェックボタンなどの状態\r\n";
  switch (host.SelectedInterval()) {
    case 0:
      text += "    X OFF\r\n";
      break;
    case 2:
      text += "    X ON2\r\n";
      break;
    case 3:
      text += "    X ON3\r\n";
      break;
    case 4:
      text += "    X ON4\r\n";
      break;
    default:
      text += "    X ON5\r\n";
      break;
  }
  text += host.UrlPatrolled(1) ? "    U 1 ON  " : "    U 1 OFF ";
  text += host.UrlPatrolled(2) ? " ,  U 2 ON  " : " ,  U 2 OFF ";
  text += host.UrlPatrolled(3) ? " ,  U 3 ON\r\n" : " ,  U 3 OFF\r\n";
  text += host.SoundAlert() ? "    V ON\r\n" : "    V OFF\r\n";
  text += host.MailAlert() ? "    M ON\r\n" : "    M OFF\r\n";
  for (int list = 1; list <= 3; ++list) {
    const std::string l = Decimal(static_cast<size_t>(list));
    text += "    L " + l + (host.ListEnabledForUrl(list, 1) ? "1 ON " : "1 OFF");
    text += " ,  L " + l + (host.ListEnabledForUrl(list, 2) ? "2 ON " : "2 OFF");
    text += " ,  L " + l + (host.ListEnabledForUrl(list, 3) ? "3 ON\r\n" : "3 OFF\r\n");
  }
  text += host.ConfigShown() ? "    Z CFG ON\r\n" : "    Z CFG OFF\r\n";
  for (const std::string& feed : host.FeedStateLines()) text += "    " + feed + "\r\n";
  // Last, so an operator away from the desk sees at the end of the reply why a page gave nothing.
  for (const std::string& url : host.UrlStateLines()) text += "    " + url + "\r\n";
  return ReplyText(text);
}

// "ON" / "OFF" at the end of a switch command: 1 / 0, -1 for anything else.
int OnOff(std::string_view word) {
  if (word == "ON") return 1;
  if (word == "OFF") return 0;
  return -1;
}

std::string OnOffWord(bool on) {
  return on ? "オン" : "オフ";
}

// The switch commands; nullopt when the line is none of them.
std::optional<TelnetCommandResult> RunSwitch(TelnetCommandHost& host, std::string_view upper) {
  if (upper == "M ON" || upper == "M OFF") {
    const bool on = upper == "M ON";
    host.SetMailAlert(on);
    return ReplyText(on ? "    メール転送を開始しました\r\n" : "    メール転送を停止しました\r\n");
  }
  if (upper == "V ON" || upper == "V OFF") {
    const bool on = upper == "V ON";
    host.SetSoundAlert(on);
    return ReplyText(on ? "    音声アラートを開始しました\r\n" : "    音声アラートを停止しました\r\n");
  }
  if (upper.size() == 5 && upper.starts_with("X ON") && upper[4] >= '2' && upper[4] <= '5') {
    const int minutes = upper[4] - '0';
    host.SelectInterval(minutes);
    return ReplyText("    Tarnwickを開始しました(" + Decimal(static_cast<size_t>(minutes)) + "分毎)\r\n");
  }
  if (upper == "X OFF") {
    host.SelectInterval(0);
    return ReplyText("    Tarnwickを停止しました\r\n");
  }
  if (upper.starts_with("L ALL ")) {
    const int on = OnOff(upper.substr(6));
    if (on < 0) return std::nullopt;
    for (int list = 1; list <= 3; ++list) {
      for (int url = 1; url <= 3; ++url) host.SetListEnabledForUrl(list, url, on == 1);
    }
    return ReplyText("    List1～3 URL1～3を" + OnOffWord(on == 1) + "に設定しました\r\n");
  }
  if (upper.size() > 5 && upper.starts_with("L ") && upper[4] == ' ') {
    const int list = ListDigit(upper, 2, false);
    const int url = ListDigit(upper, 3, false);
    const int on = OnOff(upper.substr(5));
    if (list < 0 || url < 0 || on < 0) return std::nullopt;
    host.SetListEnabledForUrl(list, url, on == 1);
    return ReplyText("    List" + Decimal(static_cast<size_t>(list)) + " URL" + Decimal(static_cast<size_t>(url)) +
                     "を" + OnOffWord(on == 1) + "に設定しました\r\n");
  }
  if (upper.size() > 4 && upper.starts_with("U ") && upper[3] == ' ') {
    const int url = ListDigit(upper, 2, true);
    const int on = OnOff(upper.substr(4));
    if (url < 0 || on < 0) return std::nullopt;
    for (int n = 1; n <= 3; ++n) {
      if (Covers(url, n)) host.SetUrlPatrolled(n, on == 1);
    }
    const std::string which = url == 0 ? "URL1～3" : "URL" + Decimal(static_cast<size_t>(url));
    return ReplyText("    " + which + "を" + OnOffWord(on == 1) + "に設定しました\r\n");
  }
  if (upper == "Z CFG ON" || upper == "Z CFG OFF") {
    const bool on = upper == "Z CFG ON";
    host.SetConfigShown(on);
    return ReplyText("    Configボタンを" + OnOffWord(on) + "に設定しました\r\n");
  }
  return std::nullopt;
}

}  // namespace

TelnetCommandResult RunTelnetCommand(std::string_view commandLine, TelnetCommandHost& host,
                                     const TelnetLaterReply& replyLater) {
  const std::string upper = Cp932AsciiUpper(commandLine);
  const size_t size = upper.size();

  // "A n xx"
  if (size > 4 && upper.starts_with("A ") && upper[3] == ' ') {
    if (const int list = ListDigit(upper, 2, false); list > 0) return Append(host, list, commandLine.substr(4));
  }
  // "C n *xx" (enable) and "C n xx" (disable); "C n *" alone is neither.
  if (size > 4 && upper.starts_with("C ") && upper[3] == ' ') {
    if (const int list = ListDigit(upper, 2, true); list >= 0) {
      const bool enable = upper[4] == '*';
      if (!enable || size > 5) return Switch(host, list, std::string_view(upper).substr(4), enable);
    }
  }
  // "Z KILL n" and "Z KILL n *[xx]"
  if (upper.starts_with("Z KILL ")) {
    const int list = ListDigit(upper, 7, true);
    if (list >= 0 && (size == 8 || std::string_view(upper).substr(8, 2) == " *")) {
      std::optional<std::string> argument;
      if (size > 10) argument = std::string(TrimRight(std::string_view(upper).substr(9)));
      return Purge(host, list, argument);
    }
  }
  if (upper == "Z SAVE") {
    if (const std::optional<std::string> failedPath = host.SaveSettings()) {
      return Reply("    " + ShownText(Cp932(*failedPath)) + Cp932(" に書き込めません\r\n"));
    }
    return ReplyText("    現在の設定を保存しました\r\n");
  }
  if (upper == "Z LOAD") {
    host.ReloadSettings();
    return ReplyText("    前回終了時または保存時の状態に戻しました\r\n");
  }
  if (upper == "Z CLR") {
    host.ClearLog();
    return ReplyText("    LOGをクリアしました\r\n");
  }
  if (size > 0 && upper.front() == 'D') return List(host, upper);
  if (upper == "Q") return {{}, true};
  if (std::optional<TelnetCommandResult> result = RunSwitch(host, upper)) return *result;
  if (upper == "T M") {
    host.TestMail([replyLater] { replyLater(Cp932("    メール転送テストを実行しました\r\n")); });
    return {};
  }
  if (upper == "T V") {
    host.TestSound();
    return ReplyText("    音声アラートテストを実行しました\r\n");
  }
  if (size == 4 && upper.starts_with("T U")) {
    if (const int url = ListDigit(upper, 3, false); url > 0) {
      host.RunCheckCycle(url, [replyLater, url] {
        replyLater(Cp932("    URL" + Decimal(static_cast<size_t>(url)) + "巡回テストを実行しました\r\n"));
      });
      return {};
    }
  }
  if (upper == "R") return Status(host);
  if (upper.empty()) return Reply("\r\n");
  if (upper == "?") return Reply(HelpText());
  return Reply(InvalidCommand());
}

const std::string& HelpText() {
  static const std::string text = [] {
    static constexpr const char* kLines[] = {
        "  **************************** Hello de Tarnwick ****************************",
        "  A n xx       ：追加            A n(List1～3) xx(追加文字列)",
        "  C n xx       ：無効/有効       C n(List1～3,0はALL) xx(先頭部分指定)",
        "  D n xx       ：表示( xx有無可) D n(List1～3,0はALL) xx(先頭部分指定)",
        "  D LOG        ：表示(Log)       D LOG [オプションn(先頭からの行数)]",
        "  L nm ON/OFF  ：ListのURL       L n(List1～3)m(URL1～3) ON/OFF",
        "  M ON/OFF     ：メール転送      M ON/OFF",
        "  T xx         ：テスト          T M(メール), T V(音声), T Un(URL1～3)",
        "  U n ON/OFF   ：URL1～3         U n(URL1～3,0はALL) ON/OFF",
        "  V ON/OFF     ：音声            V ON/OFF",
        "  X ONn/OFF    ：運転開始/停止   X ONn(n分毎)/OFF",
        "  Z CFG ON/OFF ：Config          Z CFG ON/OFF",
        "  Z CLR        ：Logクリア       Z CLR",
        "  Z KILL n     ：無効行(*)削除   Z KILL n(List1～3,0はALL)",
        "  Z KILL n *xx ：無効行(*)削除   同上、但しxx(先頭部分指定)に一致する行を削除",
        "  Z LOAD       ：前回終了時または保存時の状態に戻す",
        "  Z SAVE       ：現在の設定を保存",
        "  Q            ：TELNET接続を切断",
        "  R            ：状態表示(チェックボタンなど)",
        "  ?            ：ヘルプ(このコマンド一覧)",
        "  備考         ：半角の小文字と大文字は区別なし",
    };
    std::string utf8 = "\r\n";
    for (const char* line : kLines) utf8 += std::string(line) + "\r\n";
    return Cp932(utf8);
  }();
  return text;
}

}  // namespace tarnwick
