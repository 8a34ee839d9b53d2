/*
 * Splits the file's bytes into lines, sorts each line into section header, key or other, and
 * answers reads and writes from that list in memory. The constructor and Write both build lines
 * through MakeLine, so text from the file and text from the program are classified alike. A lookup
 * runs FindSection, then FindKey, which stops at SectionEnd. All three rely on sectionLines_
 * matching the positions in lines_, so a change that moves or adds a header must bring that index
 * up to date before the next lookup.
 */
#include "settings/ini_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "platform/atomic_file.h"
#include "text/cp932.h"
#include "text/shown_text.h"
#include "text/text_utils.h"

namespace tarnwick {
namespace {

// A section header: "[name]" after leading blanks; the name is what stands before the first "]".
std::optional<std::string_view> SectionNameOf(std::string_view text) {
  std::string_view trimmed = TrimLeft(text);
  if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
  size_t close = trimmed.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(trimmed.substr(1, close - 1));
}

// The first "=" divides the line, so "a=b=c" has the name "a". A line without "=" has no name and
// stays kOther.
std::optional<std::string_view> KeyNameOf(std::string_view text) {
  size_t equals = text.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return Trim(text.substr(0, equals));
}

// Takes off one pair at most: `""x""` becomes `"x"`. The size test keeps a lone quote character
// from counting as both ends of a pair.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

// Shown in the message box of a failed save, so in the user's language.
IniWriteError::IniWriteError(const std::string& path)
    : std::runtime_error(UiFill(UiText("SettingsStore", "%1 に書き込めません"), {path})) {}

std::optional<int> ParseIniInt(std::string_view text) {
  bool negative = false;
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '-') {
    negative = true;
    digits.remove_prefix(1);
  }
  int base = 10;
  // More than two characters are required, so a bare "0x" stays decimal and fails below, where the
  // "x" is left over.
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits.remove_prefix(2);
  }
  if (digits.empty()) return std::nullopt;
  uint64_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  // from_chars stops at the first character it can't use, so "12ab" ends early and is refused
  // here, as are "+5" and " 5", which don't start with a digit.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (base == 16) {
    // Hexadecimal is a 32-bit pattern: colours with the top byte 0xFF come out negative.
    if (value > 0xFFFFFFFFull) return std::nullopt;
    int32_t pattern = static_cast<int32_t>(static_cast<uint32_t>(value));
    if (!negative) return pattern;
    // "-0x80000000" would need +2147483648, which an int32_t can't hold.
    if (pattern == INT32_MIN) return std::nullopt;
    return -pattern;
  }
  // Checked before the sign is applied: "-9223372036854775808" would overflow the negation.
  if (value > 0x80000000ull) return std::nullopt;
  int64_t signedValue = negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
  // The bound above lets 2147483648 through for the sake of the negative side; here it passes as
  // -2147483648 and is refused as a positive number.
  if (signedValue < INT32_MIN || signedValue > INT32_MAX) return std::nullopt;
  return static_cast<int>(signedValue);
}

IniFile::IniFile(std::string_view content) {
  fileLength_ = content.size();
  size_t pos = 0;
  while (pos < content.size()) {
    size_t newline = content.find('\n', pos);
    size_t endOfText = newline == std::string_view::npos ? content.size() : newline;
    size_t next = newline == std::string_view::npos ? content.size() : newline + 1;
    // A CR belongs to the line end only when an LF follows. "a=1\r\nb" gives "a=1" with "\r\n" and
    // "b" with an empty end, so bytes plus end add up to the input again.
    if (endOfText > pos && content[endOfText - 1] == '\r' && newline != std::string_view::npos) {
      --endOfText;
    }
    std::string bytes(content.substr(pos, endOfText - pos));
    std::string text = Cp932ToUtf8(bytes);
    lines_.push_back(MakeLine(std::move(bytes), std::move(text),
                              std::string(content.substr(endOfText, next - endOfText)), false));
    pos = next;
  }
  IndexSections();
}

IniFile::Line IniFile::MakeLine(std::string bytes, std::string text, std::string end, bool changed) {
  Line line{std::move(bytes), std::move(text), std::move(end), changed, LineKind::kOther, {}};
  // The header test comes first, so "[a=b]" is a section, while "[a=b" has no closing bracket and
  // becomes a key.
  if (auto section = SectionNameOf(line.text)) {
    line.kind = LineKind::kSection;
    line.name = AsciiLower(*section);
  } else if (auto key = KeyNameOf(line.text)) {
    line.kind = LineKind::kKey;
    line.name = AsciiLower(*key);
  }
  return line;
}

void IniFile::IndexSections() {
  sectionLines_.clear();
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == LineKind::kSection) sectionLines_.push_back(i);
  }
}

IniFile IniFile::Load(const std::filesystem::path& path) {
  // Binary mode keeps the line ends as they are in the file, which Serialize relies on to give
  // back unwritten lines unchanged. An existing but empty file has no lines, yet counts as
  // existing.
  std::ifstream in(path, std::ios::binary);
  if (!in) return IniFile();
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return IniFile();
  IniFile file(content.str());
  file.exists_ = true;
  return file;
}

std::optional<size_t> IniFile::FindSection(std::string_view section) const {
  for (size_t i : sectionLines_) {
    if (EqualsIgnoreAsciiCase(lines_[i].name, section)) return i;
  }
  return std::nullopt;
}

size_t IniFile::SectionEnd(size_t sectionLine) const {
  auto next = std::upper_bound(sectionLines_.begin(), sectionLines_.end(), sectionLine);
  return next == sectionLines_.end() ? lines_.size() : *next;
}

std::optional<size_t> IniFile::FindKey(size_t sectionLine, std::string_view key) const {
  size_t end = SectionEnd(sectionLine);
  for (size_t i = sectionLine + 1; i < end; ++i) {
    if (lines_[i].kind == LineKind::kKey && EqualsIgnoreAsciiCase(lines_[i].name, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniFile::Read(std::string_view section, std::string_view key, size_t limitBytes) const {
  auto sectionLine = FindSection(section);
  if (!sectionLine) return std::nullopt;
  auto keyLine = FindKey(*sectionLine, key);
  if (!keyLine) return std::nullopt;
  std::string_view text = lines_[*keyLine].text;
  // A key line has an "=", so find succeeds. Trimming comes before unquoting: in `k= "x " ` the
  // outer blanks go first, then the quotes, and the blank after x stays.
  std::string_view value = Unquote(Trim(text.substr(text.find('=') + 1)));
  return std::string(CutToCp932Bytes(value, limitBytes));
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
  auto value = Read(section, key);
  return value ? *value : std::string(defaultValue);
}

int IniFile::ReadInt(std::string_view section, std::string_view key, int defaultValue) const {
  auto value = Read(section, key);
  if (!value) return defaultValue;
  return ParseIniInt(*value).value_or(defaultValue);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
  // The default passes through as 1 or 0, so a missing key or a text such as "yes" gives
  // defaultValue back.
  return ReadInt(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::Write(std::string_view section, std::string_view key, std::string_view value) {
  std::string text(key);
  text += '=';
  for (char c : value) text.push_back(c == '\r' || c == '\n' ? ' ' : c);
  Line entry = MakeLine(Utf8ToCp932(text), text, "\r\n", true);
  // A key that reads as a section header would move the sections' bounds.
  const bool headerLike = entry.kind == LineKind::kSection;

  auto sectionLine = FindSection(section);
  if (!sectionLine) {
    // Without a line end on the old last line, the new header would be glued to it and lost as a
    // section.
    if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = "\r\n";
    std::string header(1, '[');
    header.append(section).push_back(']');
    lines_.push_back(MakeLine(Utf8ToCp932(header), header, "\r\n", true));
    lines_.push_back(std::move(entry));
    IndexSections();
    return;
  }
  if (auto keyLine = FindKey(*sectionLine, key)) {
    // The replaced line keeps its own line end, so a file with bare LF is not mixed up by an edit.
    // The number of lines stays the same, so the section index usually still holds.
    entry.end = lines_[*keyLine].end;
    lines_[*keyLine] = std::move(entry);
    if (headerLike) IndexSections();
    return;
  }
  // After the last non-blank line of the section, so blank separator lines stay below it.
  size_t insertAt = SectionEnd(*sectionLine);
  while (insertAt > *sectionLine + 1 && Trim(lines_[insertAt - 1].text).empty()) --insertAt;
  if (insertAt == lines_.size() && lines_.back().end.empty()) lines_.back().end = "\r\n";
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(entry));
  if (headerLike) {
    IndexSections();
  } else {
    // Headers from the insertion point on move down by one. With headers at 0 and 5 and an
    // insertion at 4, the index becomes 0 and 6; the section's own header lies above and stays.
    for (size_t& line : sectionLines_) {
      if (line >= insertAt) ++line;
    }
  }
}

void IniFile::WriteInt(std::string_view section, std::string_view key, int value) {
  char buffer[16];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  Write(section, key, std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  Write(section, key, value ? "1" : "0");
}

void IniFile::WriteQuoted(std::string_view section, std::string_view key, std::string_view value) {
  std::string quoted(1, '"');
  quoted.append(value).push_back('"');
  Write(section, key, quoted);
}

void IniFile::WriteText(std::string_view section, std::string_view key, std::string_view value) {
  // Applies the same two steps as Read. If they leave the value alone, it's written plain;
  // `"Name"` would lose its quotes, so it's written as `""Name""` and reads back whole.
  if (Unquote(Trim(value)) == value) {
    Write(section, key, value);
  } else {
    WriteQuoted(section, key, value);
  }
}

std::string IniFile::Serialize() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.bytes;
    out += line.end;
  }
  return out;
}

void IniFile::Save(const std::filesystem::path& path) const {
  if (!platform::ReplaceFileContent(path, Serialize())) throw IniWriteError(path.string());
}

}  // namespace tarnwick
