#include "notify/push_message.h"

#include <charconv>
#include <cmath>

#include "text/base64.h"
#include "text/text_utils.h"

namespace tarnwick {
namespace {

// C0 and C1 controls and DEL: none may reach a header, and none may break a body line.
bool IsControl(char32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

// `utf8` with each control character as a blank, ill-formed sequences as U+FFFD.
std::string OneLine(std::string_view utf8) {
  std::string line;
  line.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    const char32_t codePoint = NextCodePoint(utf8, pos);
    if (IsControl(codePoint)) {
      line += ' ';
    } else {
      AppendUtf8(line, codePoint);
    }
  }
  return line;
}

// RFC 2047 allows 75 characters a word: "=?UTF-8?B?" and "?=" leave 63, that is 60 characters of
// base64, which hold 45 bytes.
constexpr size_t kEncodedWordBytes = 45;

std::string EncodedWords(std::string_view utf8) {
  std::string words;
  std::string chunk;
  const auto flush = [&] {
    if (chunk.empty()) return;
    if (!words.empty()) words += ' ';
    words += "=?UTF-8?B?" + Base64Encode(chunk) + "?=";
    chunk.clear();
  };
  for (size_t pos = 0; pos < utf8.size();) {
    std::string character;
    AppendUtf8(character, NextCodePoint(utf8, pos));
    if (chunk.size() + character.size() > kEncodedWordBytes) flush();
    chunk += character;
  }
  flush();
  return words;
}

void AppendJsonString(std::string& json, std::string_view utf8) {
  json += '"';
  json += JsonEscaped(utf8);
  json += '"';
}

void AppendJsonField(std::string& json, std::string_view name, std::string_view utf8) {
  AppendJsonString(json, name);
  json += ':';
  AppendJsonString(json, utf8);
  json += ',';
}

// The shortest text that reads back as the same number, without the locale.
std::string JsonNumber(double value) {
  char digits[32];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  if (error != std::errc()) return "null";
  return std::string(digits, end);
}

std::string NtfyBody(const std::vector<AlertedSpot>& spots) {
  std::string body;
  for (size_t i = 0; i < spots.size(); ++i) {
    const AlertedSpot& spot = spots[i];
    std::string line = AlertedSpotWords(spot);
    for (const std::string* part : {&spot.time, &spot.source}) {
      if (!part->empty()) line += " " + *part;
    }
    // Lines joined, not ended: a server shows a last line break as an empty line.
    if (i > 0) body += '\n';
    body += OneLine(line);
  }
  return body;
}

std::string JsonBody(const std::vector<AlertedSpot>& spots) {
  std::string json = "{";
  AppendJsonField(json, "app", "Tarnwick");
  AppendJsonField(json, "text", AlertedSpotsSummary(spots));
  json += "\"count\":" + std::to_string(spots.size()) + ",\"spots\":[";
  for (size_t i = 0; i < spots.size(); ++i) {
    const AlertedSpot& spot = spots[i];
    if (i > 0) json += ',';
    json += '{';
    AppendJsonField(json, "date", spot.date);
    AppendJsonField(json, "time", spot.time);
    AppendJsonField(json, "call", spot.call);
    const std::optional<double> kilohertz = FrequencyKilohertz(spot.frequency);
    json += "\"frequency_khz\":" + (kilohertz ? JsonNumber(*kilohertz) : std::string("null")) + ",";
    AppendJsonField(json, "mode", spot.mode);
    AppendJsonField(json, "code", spot.code);
    AppendJsonField(json, "remarks", spot.remarks);
    AppendJsonField(json, "source", spot.source);
    json += "\"lists\":[";
    for (size_t claim = 0; claim < spot.claimedBy.size(); ++claim) {
      if (claim > 0) json += ',';
      AppendJsonString(json, spot.claimedBy[claim]);
    }
    json += "]}";
  }
  json += "]}";
  return json;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

PushFormat ParsePushFormat(std::string_view text) {
  return EqualsIgnoreAsciiCase(Trim(text), "JSON") ? PushFormat::Json : PushFormat::Ntfy;
}

std::string PushFormatText(PushFormat format) { return format == PushFormat::Json ? "JSON" : "ntfy"; }

std::optional<double> FrequencyKilohertz(std::string_view text) {
  text = Trim(text);
  // The whole part: digits, or 1 to 3 digits followed by groups of a comma and three digits.
  const size_t wholeEnd = std::min(text.find('.'), text.size());
  const std::string_view whole = text.substr(0, wholeEnd);
  std::string plain;
  size_t digitsInGroup = 0;
  bool grouped = false;
  for (char c : whole) {
    if (IsDigit(c)) {
      plain += c;
      ++digitsInGroup;
    } else if (c == ',') {
      if (digitsInGroup == 0 || (grouped ? digitsInGroup != 3 : digitsInGroup > 3)) return std::nullopt;
      grouped = true;
      digitsInGroup = 0;
    } else {
      return std::nullopt;
    }
  }
  if (digitsInGroup == 0 || (grouped && digitsInGroup != 3)) return std::nullopt;
  const std::string_view fraction = text.substr(wholeEnd);
  if (!fraction.empty()) {
    if (fraction.size() == 1) return std::nullopt;
    for (char c : fraction.substr(1)) {
      if (!IsDigit(c)) return std::nullopt;
    }
    plain += fraction;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string JsonEscaped(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  escaped.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    const char32_t codePoint = NextCodePoint(utf8, pos);
    if (codePoint == '"' || codePoint == '\\') {
      escaped += '\\';
      escaped += static_cast<char>(codePoint);
    } else if (codePoint < 0x20 || codePoint == 0x2028 || codePoint == 0x2029) {
      // U+2028 and U+2029 are valid JSON but end a line in JavaScript, where bridges paste it.
      escaped += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) escaped += kHex[(codePoint >> shift) & 0xF];
    } else {
      AppendUtf8(escaped, codePoint);
    }
  }
  return escaped;
}

std::string HeaderValue(std::string_view utf8) {
  std::string kept;
  bool ascii = true;
  for (size_t pos = 0; pos < utf8.size();) {
    const char32_t codePoint = NextCodePoint(utf8, pos);
    if (IsControl(codePoint)) continue;
    if (codePoint > 0x7F) ascii = false;
    AppendUtf8(kept, codePoint);
  }
  const std::string_view value = Trim(kept);
  if (ascii && value.find("=?") == std::string_view::npos) return std::string(value);
  return EncodedWords(value);
}

PushMessage BuildPushMessage(PushFormat format, const std::vector<AlertedSpot>& spots, const std::string& clickUrl) {
  PushMessage message;
  if (format == PushFormat::Json) {
    message.contentType = "application/json";
    message.body = JsonBody(spots);
    return message;
  }
  message.contentType = "text/plain; charset=utf-8";
  message.headers = {{"Title", HeaderValue(AlertedSpotsSummary(spots))}, {"Priority", "high"}, {"Tags", "radio"}};
  if (const std::string click = HeaderValue(clickUrl); !click.empty()) message.headers.emplace_back("Click", click);
  message.body = NtfyBody(spots);
  return message;
}

}  // namespace tarnwick
