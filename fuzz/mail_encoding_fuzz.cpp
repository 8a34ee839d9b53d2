// The mail conversion on any bytes.
//  - ConvertToJis gives 7-bit text in which every ESC is one the converter wrote: ESC $ B from
//    ASCII into the two-byte set, ESC ( B back, two-byte runs of pairs 0x21..0x7E, no control but
//    TAB, CR and LF, and the text ends in ASCII.
//  - CutJisText keeps to its limit and leaves text of the same shape, a start of its input.
//  - FoldJisLines keeps every line to its limit, each line of the same shape, and loses no byte.
//  - EncodeHeaderWord gives 7-bit text without a dropped control: 7-bit text as it stands, any
//    other one encoded word of ISO-2022-JP of the same shape within the 4095-byte limit.
//  - EncodeHeaderWords gives words within their limit, each encoded one of the same shape.
//  - FoldHeaderField only puts CR LF before blanks, keeps lines to the limit where a blank
//    allows, and leaves no line of blanks only.
// Input: two limits, then the text.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "notify/mail_encoding.h"
#include "text/base64.h"
#include "text/cp932.h"
#include "text/text_utils.h"

namespace {

using namespace tarnwick;

bool MailControl(unsigned char byte) {
  return byte == '\t' || byte == '\r' || byte == '\n';
}

// The shape every converted text must have.
bool WellFormedJis(std::string_view text) {
  bool twoByte = false;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == 0x1B) {
      if (text.substr(i, 3) == (twoByte ? "\x1B(B" : "\x1B$B")) {
        twoByte = !twoByte;
        i += 3;
        continue;
      }
      return false;
    }
    if (twoByte) {
      if (i + 1 >= text.size()) return false;
      const auto trail = static_cast<unsigned char>(text[i + 1]);
      if (byte < 0x21 || byte > 0x7E || trail < 0x21 || trail > 0x7E) return false;
      i += 2;
      continue;
    }
    if (byte >= 0x80 || (byte < 0x20 && !MailControl(byte))) return false;
    ++i;
  }
  return !twoByte;
}

std::string WithoutEscapesAndBreaks(std::string_view text) {
  return ReplaceAll(ReplaceAll(ReplaceAll(text, "\x1B$B", ""), "\x1B(B", ""), "\r\n", "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  const size_t cutLimit = provider.ConsumeIntegralInRange<size_t>(0, 300);
  const size_t lineLimit = provider.ConsumeIntegralInRange<size_t>(8, 200);
  const std::string text = provider.ConsumeRemainingBytesAsString();

  const std::string jis = ConvertToJis(text);
  FUZZ_CHECK(WellFormedJis(jis));

  const std::string cut = CutJisText(jis, cutLimit);
  FUZZ_CHECK(WellFormedJis(cut));
  if (jis.size() <= cutLimit) {
    FUZZ_CHECK(cut == jis);
  } else {
    FUZZ_CHECK(cut.size() <= cutLimit);
    // A start of the input, with the return to ASCII added when the cut fell in a two-byte run.
    FUZZ_CHECK(jis.starts_with(cut) ||
               (cut.ends_with("\x1B(B") && jis.starts_with(std::string_view(cut).substr(0, cut.size() - 3))));
  }

  const std::string folded = FoldJisLines(jis, lineLimit);
  size_t lineStart = 0;
  while (lineStart <= folded.size()) {
    size_t lineEnd = folded.find("\r\n", lineStart);
    if (lineEnd == std::string::npos) lineEnd = folded.size();
    const std::string_view line = std::string_view(folded).substr(lineStart, lineEnd - lineStart);
    FUZZ_CHECK(line.size() <= lineLimit);
    FUZZ_CHECK(WellFormedJis(line));
    lineStart = lineEnd + 2;
  }
  FUZZ_CHECK(WithoutEscapesAndBreaks(folded) == WithoutEscapesAndBreaks(jis));

  // A header text of 7-bit bytes is taken as it stands (even one that reads like an encoded word);
  // any other becomes one encoded word.
  std::string kept;
  for (const char c : Utf8ToCp932(text)) {
    if (static_cast<unsigned char>(c) >= 0x20 || MailControl(static_cast<unsigned char>(c))) kept += c;
  }
  const bool eightBit = std::any_of(kept.begin(), kept.end(), [](char c) { return (c & 0x80) != 0; });
  const std::string header = EncodeHeaderWord(text);
  for (const char c : header) {
    const auto byte = static_cast<unsigned char>(c);
    FUZZ_CHECK(byte < 0x80 && (byte >= 0x20 || MailControl(byte)));
  }
  if (!eightBit) {
    FUZZ_CHECK(header == kept);
  } else {
    constexpr std::string_view kOpen = "=?iso-2022-jp?B?";
    FUZZ_CHECK(header.starts_with(kOpen) && header.ends_with("?="));
    const std::string inner = Base64Decode(header.substr(kOpen.size(), header.size() - kOpen.size() - 2));
    FUZZ_CHECK(inner.size() <= kMaxConvertedTextBytes);
    FUZZ_CHECK(WellFormedJis(inner));
  }

  const size_t wordLimit = std::max<size_t>(lineLimit, 30);
  const std::string words = EncodeHeaderWords(text, wordLimit);
  for (size_t start = 0; start < words.size();) {
    size_t end = words.find_first_of(" \t", start);
    if (end == std::string::npos) end = words.size();
    const std::string_view word = std::string_view(words).substr(start, end - start);
    for (const char c : word) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x80);
    FUZZ_CHECK(word.size() <= wordLimit);
    if (eightBit) {
      constexpr std::string_view kOpen = "=?iso-2022-jp?B?";
      FUZZ_CHECK(word.starts_with(kOpen) && word.ends_with("?="));
      FUZZ_CHECK(WellFormedJis(Base64Decode(word.substr(kOpen.size(), word.size() - kOpen.size() - 2))));
    }
    start = end + 1;
  }

  std::string field = "Subject: " + text;
  for (char& c : field) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  const std::string foldedField = FoldHeaderField(field, lineLimit);
  FUZZ_CHECK(ReplaceAll(foldedField, "\r\n", "") == field);
  size_t from = 0;
  for (bool first = true;; first = false) {
    size_t end = foldedField.find("\r\n", from);
    const bool last = end == std::string::npos;
    if (last) end = foldedField.size();
    const std::string_view line = std::string_view(foldedField).substr(from, end - from);
    const size_t textStart = line.find_first_not_of(" \t", first ? std::string_view("Subject:").size() : 0);
    if (!first) FUZZ_CHECK(line.starts_with(" ") || line.starts_with("\t"));
    if (!last) FUZZ_CHECK(textStart != std::string_view::npos);
    // Longer than the limit (blanks at the end aside) only where no blank within it could take
    // the break.
    const size_t lineTextEnd = line.find_last_not_of(" \t");
    if (lineTextEnd != std::string_view::npos && lineTextEnd + 1 > lineLimit) {
      const size_t blank = line.find_last_of(" \t", lineLimit);
      FUZZ_CHECK(blank == std::string_view::npos || textStart == std::string_view::npos || blank < textStart);
    }
    if (last) break;
    from = end + 2;
  }
  return 0;
}
