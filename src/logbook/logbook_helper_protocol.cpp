/*
 * Translates first-QSO questions and answers to and from single lines of text. EncodeCheckRequest
 * and DecodeCheckRequest share one fixed layout of twelve TAB-separated fields, so a change of
 * order or count in one must be made in the other. Free text passes through the field escape,
 * which keeps a TAB or line end inside a value from being taken for a separator. The decoders are
 * strict and return nothing for a malformed line instead of a partly filled result.
 */
#include "logbook/logbook_helper_protocol.h"

#include <array>
#include <charconv>
#include <vector>

namespace tarnwick {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

std::string Bits(std::initializer_list<bool> bits) {
  std::string text;
  for (bool bit : bits) text += bit ? '1' : '0';
  return text;
}

// `count` 0/1 characters; nothing for any other text.
std::optional<std::vector<bool>> ReadBits(std::string_view text, size_t count) {
  if (text.size() != count) return std::nullopt;
  std::vector<bool> bits;
  for (char c : text) {
    if (c != '0' && c != '1') return std::nullopt;
    bits.push_back(c == '1');
  }
  return bits;
}

// The whole text must be a number within low..high: "2x" is refused because parsing stops before
// its end, and an empty text because no digit is found.
std::optional<int> ReadSmallNumber(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

// Gives one field more than there are TABs and keeps empty ones, so "a", TAB, TAB, "b" yields "a",
// "" and "b". The fields are views into `line` and must not outlive it.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

}  // namespace

std::string EscapeHelperField(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    if (c == '%' || c == '\t' || c == '\r' || c == '\n') {
      // Without the unsigned type, a negative char would shift to a negative index into kHex. As
      // an example, "%" is 0x25 and becomes "%25".
      const auto byte = static_cast<unsigned char>(c);
      escaped += '%';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0x0F];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::optional<std::string> UnescapeHelperField(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\t' || text[i] == '\r' || text[i] == '\n') return std::nullopt;  // these stand escaped
    if (text[i] != '%') {
      plain += text[i];
      continue;
    }
    // Two digits must follow the "%": in "%4" the index i + 2 equals the size, and the text is
    // refused.
    if (i + 2 >= text.size()) return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
    // from_chars is content with a single digit, so the end is compared too; otherwise "%2G" would
    // pass as the value 2.
    if (error != std::errc() || end != text.data() + i + 3) return std::nullopt;
    plain += static_cast<char>(value);
    i += 2;
  }
  return plain;
}

std::string EncodeCheckRequest(const FirstQsoQuery& query) {
  const ListLogbookSettings& s = query.settings;
  const auto& f = s.modeFilters;
  const std::array<std::string, 12> fields = {
      "CHECK",
      std::to_string(query.list),
      std::to_string(query.remarksSelection),
      EscapeHelperField(s.hamlogFolder),
      Bits({s.use, s.any, s.num, s.band, s.mode, s.code}),
      EscapeHelperField(s.numLow),
      EscapeHelperField(s.numHigh),
      Bits({f[0], f[1], f[2], f[3], f[4], f[5], f[6]}),
      EscapeHelperField(query.spot.call),
      EscapeHelperField(query.spot.frequency),
      EscapeHelperField(query.spot.mode),
      EscapeHelperField(query.spot.code)};
  std::string line;
  for (const std::string& field : fields) {
    // The first field is "CHECK" and never empty, so an empty line here means that no field has
    // been written yet.
    if (!line.empty()) line += '\t';
    line += field;
  }
  return line + '\n';
}

std::optional<OwnedFirstQsoQuery> DecodeCheckRequest(std::string_view line) {
  if (line.size() > kHelperLineLimit) return std::nullopt;
  const std::vector<std::string_view> fields = SplitTabs(line);
  // Escaped values hold no TAB, so the count is exactly 12 even when some of the texts are empty.
  if (fields.size() != 12 || fields[0] != "CHECK") return std::nullopt;
  OwnedFirstQsoQuery query;
  const std::optional<int> list = ReadSmallNumber(fields[1], 1, 3);
  const std::optional<int> remarks = ReadSmallNumber(fields[2], 0, 3);
  const auto flags = ReadBits(fields[4], 6);
  const auto filters = ReadBits(fields[7], 7);
  if (!list || !remarks || !flags || !filters) return std::nullopt;
  query.list = *list;
  query.remarksSelection = *remarks;
  ListLogbookSettings& s = query.settings;
  s.use = (*flags)[0];
  s.any = (*flags)[1];
  s.num = (*flags)[2];
  s.band = (*flags)[3];
  s.mode = (*flags)[4];
  s.code = (*flags)[5];
  for (size_t i = 0; i < s.modeFilters.size(); ++i) s.modeFilters[i] = (*filters)[i];
  // Pairs each free-text field's position in the line with the member it fills. The positions left
  // out are the keyword, the numbers and the 0/1 groups, which are already checked above.
  for (const auto& [index, into] : {std::pair<size_t, std::string*>{3, &s.hamlogFolder},
                                    {5, &s.numLow},
                                    {6, &s.numHigh},
                                    {8, &query.spot.call},
                                    {9, &query.spot.frequency},
                                    {10, &query.spot.mode},
                                    {11, &query.spot.code}}) {
    std::optional<std::string> text = UnescapeHelperField(fields[index]);
    // One broken escape rejects the whole request; the partly filled query is dropped.
    if (!text) return std::nullopt;
    *into = std::move(*text);
  }
  return query;
}

std::string EncodeAnswer(FirstQsoAnswer answer) {
  switch (answer) {
    case FirstQsoAnswer::Yes:
      return "YES\n";
    case FirstQsoAnswer::LibraryTooOld:
      return "TOO_OLD\n";
    case FirstQsoAnswer::Unanswered:
      return "NONE\n";
    case FirstQsoAnswer::No:
      break;
  }
  // Reached for No, and for a value outside the enumeration, so a line is returned in every case.
  return "NO\n";
}

std::optional<FirstQsoAnswer> DecodeAnswer(std::string_view line) {
  if (line == "YES") return FirstQsoAnswer::Yes;
  if (line == "NO") return FirstQsoAnswer::No;
  if (line == "TOO_OLD") return FirstQsoAnswer::LibraryTooOld;
  if (line == "NONE") return FirstQsoAnswer::Unanswered;
  // An "ERROR ..." line ends here as well; LogbookHelperProcess::Ask then shows its text as a
  // message.
  return std::nullopt;
}

}  // namespace tarnwick
