/*
 * Turns one line of feed text into a ClusterSpot, and a spot into the texts shown for it. Parsing
 * fixes the frequency and the call from the left and the time from the right, takes what lies
 * between as the comment, and splits that comment further only for a skimmer. A line that fails a
 * check yields nothing, so no half-filled spot gets out. Formatting comes later and needs the
 * current time, because a spot carries a time of day but no date. No function keeps state between
 * calls.
 */
#include "acquire/cluster_line.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <tuple>
#include <vector>

#include "text/text_utils.h"

namespace tarnwick {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Tokens are views, so the text they were cut from must outlive them.
struct Token {
  std::string_view text;
  size_t begin = 0;  // offset in the text it was cut from
};

std::vector<Token> Tokens(std::string_view text) {
  std::vector<Token> tokens;
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    const size_t begin = pos;
    while (pos < text.size() && !IsBlank(text[pos])) ++pos;
    // Blanks at the end leave pos equal to begin; skipping that case keeps every token non-empty,
    // which the front() call in ReadSkimmerComment relies on.
    if (pos > begin) tokens.push_back({text.substr(begin, pos - begin), begin});
  }
  return tokens;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

// Digits with at most one point, nothing else: "14025.0", "7012", "1296200.5".
std::optional<double> Kilohertz(std::string_view token) {
  if (token.empty() || token.size() > 12) return std::nullopt;
  int points = 0;
  // from_chars alone would also take "1e5", "-5" or "inf", so the characters are checked first.
  for (char c : token) {
    if (c == '.') {
      ++points;
    } else if (!IsDigit(c)) {
      return std::nullopt;
    }
  }
  if (points > 1 || token == ".") return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  // Nothing below the lowest amateur band is a spot frequency worth a 0; 300 GHz is the top.
  if (!(value > 0) || value > 300'000'000.0) return std::nullopt;
  return value;
}

// A call sign: letters, digits and "/", with at least one letter and one digit.
bool IsCallToken(std::string_view token) {
  if (token.empty() || token.size() > 20) return false;
  bool letter = false;
  bool digit = false;
  for (char c : token) {
    if (IsLetter(c)) {
      letter = true;
    } else if (IsDigit(c)) {
      digit = true;
    } else if (c != '/') {
      return false;
    }
  }
  return letter && digit;
}

// "HHMMZ" with a possible time of day.
bool IsTimeToken(std::string_view token) {
  if (token.size() != 5 || Upper(token[4]) != 'Z') return false;
  for (size_t i = 0; i < 4; ++i) {
    if (!IsDigit(token[i])) return false;
  }
  const int hours = (token[0] - '0') * 10 + (token[1] - '0');
  const int minutes = (token[2] - '0') * 10 + (token[3] - '0');
  return hours < 24 && minutes < 60;
}

// A Maidenhead locator of four or six characters: "FN20", "PM95vq".
bool IsLocatorToken(std::string_view token) {
  // A five-character time can never pass as a locator, and token[4] and token[5] are read only
  // when there are six characters.
  if (token.size() != 4 && token.size() != 6) return false;
  if (Upper(token[0]) < 'A' || Upper(token[0]) > 'R' || Upper(token[1]) < 'A' || Upper(token[1]) > 'R') return false;
  if (!IsDigit(token[2]) || !IsDigit(token[3])) return false;
  if (token.size() == 6 && (Upper(token[4]) < 'A' || Upper(token[4]) > 'X' || Upper(token[5]) < 'A' ||
                            Upper(token[5]) > 'X')) {
    return false;
  }
  return true;
}

std::optional<int> Integer(std::string_view token) {
  // from_chars takes a minus but no plus, so a plus is removed here. "-12" gives -12; "23dB" gives
  // nothing, as the whole token must be used up.
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (token.empty() || error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

// The skimmer's comment: "CW 23 dB 25 WPM CQ", "FT8 -12 dB CQ", "RTTY 15 dB 45 BPS CQ".
void ReadSkimmerComment(ClusterSpot& spot) {
  const std::vector<Token> words = Tokens(spot.comment);
  // Index of the first word not yet used. For "CW 23 dB 25 WPM CQ" it goes from 0 to 1 after the
  // mode, 3 after the ratio and 5 after the speed, which leaves "CQ" as the kind.
  size_t next = 0;
  if (next < words.size() && IsLetter(words[next].text.front()) && !EqualsIgnoringCase(words[next].text, "dB")) {
    spot.mode = AsciiUpper(words[next].text);
    ++next;
  }
  // The first "dB" ends the search, whether or not a number stands before it. Words between the
  // mode and the number are passed over; without a ratio, next stays put and they end up in kind.
  for (size_t i = next; i + 1 < words.size(); ++i) {
    if (!EqualsIgnoringCase(words[i + 1].text, "dB")) continue;
    if (auto snr = Integer(words[i].text)) {
      spot.snr = *snr;
      next = i + 2;
    }
    break;
  }
  if (next + 1 < words.size() &&
      (EqualsIgnoringCase(words[next + 1].text, "WPM") || EqualsIgnoringCase(words[next + 1].text, "BPS")) &&
      Integer(words[next].text)) {
    spot.speed = std::string(words[next].text) + " " + AsciiUpper(words[next + 1].text);
    next += 2;
  }
  for (size_t i = next; i < words.size(); ++i) {
    if (!spot.kind.empty()) spot.kind += ' ';
    spot.kind += words[i].text;
  }
}

// The CW segments of the bands, kHz, both edges inside (IARU band plans, the widest of the three
// regions where they differ, and the Japanese 430 MHz segment).
struct Segment {
  double lower;
  double upper;
};
// The segments do not overlap, so their order is free. A new row needs the array size raised too.
constexpr std::array<Segment, 15> kCwSegments = {{
    {135.7, 137.8},
    {1800.0, 1840.0},
    {3500.0, 3570.0},
    {7000.0, 7040.0},
    {10100.0, 10130.0},
    {14000.0, 14070.0},
    {18068.0, 18095.0},
    {21000.0, 21070.0},
    {24890.0, 24915.0},
    {28000.0, 28070.0},
    {50000.0, 50100.0},
    {144000.0, 144100.0},
    {430000.0, 430100.0},
    {432000.0, 432100.0},
    {1296000.0, 1296150.0},
}};

}  // namespace

std::optional<ClusterSpot> ParseClusterLine(std::string_view line) {
  // Removes a trailing CR, LF or bell. The cast keeps bytes from 0x80 up, which a signed char
  // would make negative and so count as control characters.
  while (!line.empty() && (static_cast<unsigned char>(line.back()) <= ' ' || line.back() == 0x7F)) {
    line.remove_suffix(1);
  }
  if (line.size() < 6 || !EqualsIgnoringCase(line.substr(0, 5), "DX de") || !IsBlank(line[5])) return std::nullopt;
  line.remove_prefix(6);
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > 24) return std::nullopt;
  ClusterSpot spot;
  spot.spotter = std::string(line.substr(0, colon));
  for (char c : spot.spotter) {
    if (static_cast<unsigned char>(c) <= ' ') return std::nullopt;
  }
  const std::string_view rest = line.substr(colon + 1);
  const std::vector<Token> tokens = Tokens(rest);
  if (tokens.size() < 3) return std::nullopt;
  const std::optional<double> kilohertz = Kilohertz(tokens[0].text);
  if (!kilohertz || !IsCallToken(tokens[1].text)) return std::nullopt;
  spot.kilohertz = *kilohertz;
  spot.call = AsciiUpper(tokens[1].text);

  // The time is the last token, or the one before a locator.
  size_t timeIndex = tokens.size() - 1;
  // With the tokens "14025.0 JA1ABC up 2 1234Z FN20", timeIndex falls from 5 to 4. The test for
  // more than 2 keeps the call from being tried as the time.
  if (!IsTimeToken(tokens[timeIndex].text) && timeIndex > 2 && IsLocatorToken(tokens[timeIndex].text) &&
      IsTimeToken(tokens[timeIndex - 1].text)) {
    spot.locator = AsciiUpper(tokens[timeIndex].text);
    --timeIndex;
  }
  if (timeIndex < 2 || !IsTimeToken(tokens[timeIndex].text)) return std::nullopt;
  spot.time = std::string(tokens[timeIndex].text.substr(0, 4));
  // Cut from the line by offsets, not joined from tokens, so the spacing inside the comment
  // survives.
  const size_t commentBegin = tokens[1].begin + tokens[1].text.size();
  spot.comment = std::string(Trim(rest.substr(commentBegin, tokens[timeIndex].begin - commentBegin)));

  // Must follow the assignment of the comment, which ReadSkimmerComment splits. Other spotters'
  // comments are not interpreted, so their mode stays empty even when the text says "CW".
  spot.skimmer = spot.spotter.size() > 2 && spot.spotter.ends_with("-#");
  if (spot.skimmer) ReadSkimmerComment(spot);
  return spot;
}

std::string ModeFromBandSegments(double kilohertz) {
  for (const Segment& segment : kCwSegments) {
    if (kilohertz >= segment.lower && kilohertz <= segment.upper) return "CW";
  }
  return {};
}

std::string PageKilohertzText(double kilohertz) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.1f", kilohertz);
  const std::string plain(digits);
  const size_t point = plain.find('.');
  const size_t whole = point == std::string::npos ? plain.size() : point;
  std::string text;
  for (size_t i = 0; i < whole; ++i) {
    // A comma goes where a multiple of three digits remains: "1296200.5" has seven, giving commas
    // before index 1 and 4, "1,296,200.5". The test of i keeps one off the front of "123456.0".
    if (i > 0 && (whole - i) % 3 == 0) text += ',';
    text += plain[i];
  }
  text += plain.substr(whole);
  return text;
}

namespace {

// "yy/mm/dd" and "hh:mm" of a moment in seconds since 1970 (proleptic Gregorian calendar).
std::pair<std::string, std::string> DateAndTime(std::int64_t seconds) {
  std::int64_t days = seconds / 86400;
  std::int64_t rest = seconds % 86400;
  // Division truncates towards zero: -1 second gives day 0 and rest -1, corrected to day -1 and
  // 86399, the last second of 1969.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  // Civil date from days since 1970-01-01 (H. Hinnant's algorithm).
  days += 719468;
  // Years are counted from March here so that the leap day falls last; an era is 400 years. Second
  // 0 gives days 719468, era 4, yearOfEra 369, dayOfYear 306 and monthIndex 10, which is 1 January
  // 1970.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const std::int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  const std::int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  char date[32];
  char time[16];
  std::snprintf(date, sizeof date, "%02d/%02d/%02d", static_cast<int>(((year % 100) + 100) % 100),
                static_cast<int>(month), static_cast<int>(day));
  std::snprintf(time, sizeof time, "%02d:%02d", static_cast<int>(rest / 3600), static_cast<int>(rest % 3600 / 60));
  return {date, time};
}

}  // namespace

std::int64_t ClusterSpotUtcSeconds(const ClusterSpot& spot, std::int64_t utcNowSeconds) {
  const std::int64_t dayStart = utcNowSeconds - ((utcNowSeconds % 86400) + 86400) % 86400;
  const int hours = spot.time.size() == 4 ? (spot.time[0] - '0') * 10 + (spot.time[1] - '0') : 0;
  const int minutes = spot.time.size() == 4 ? (spot.time[2] - '0') * 10 + (spot.time[3] - '0') : 0;
  // Up to an hour ahead still counts as today: "1210Z" read at 12:00 is not moved back.
  std::int64_t spotted = dayStart + hours * 3600 + minutes * 60;
  // "2355Z" heard at 00:05 UTC is yesterday's.
  if (spotted > utcNowSeconds + 3600) spotted -= 86400;
  return spotted;
}

NamedSpotFields ClusterNamedFields(const ClusterSpot& spot, std::int64_t utcNowSeconds,
                                   std::int64_t localSecondsAhead) {
  NamedSpotFields named;
  named.reporter = spot.spotter;
  // The UTC day is settled before the offset is added, so the date can roll over: 2000Z with 32400
  // seconds ahead becomes 05:00 on the next day.
  std::tie(named.date, named.time) = DateAndTime(ClusterSpotUtcSeconds(spot, utcNowSeconds) + localSecondsAhead);
  named.call = spot.call;
  named.frequency = PageKilohertzText(spot.kilohertz);
  named.mode = spot.mode.empty() ? ModeFromBandSegments(spot.kilohertz) : spot.mode;
  named.remarks = spot.comment;
  return named;
}

SpotFields ClusterSpotFields(const ClusterSpot& spot, const FieldRoles& roles, std::int64_t utcNowSeconds,
                             std::int64_t localSecondsAhead) {
  return PlaceByRoles(ClusterNamedFields(spot, utcNowSeconds, localSecondsAhead), roles);
}

}  // namespace tarnwick
