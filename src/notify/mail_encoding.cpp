#include "notify/mail_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "text/base64.h"
#include "text/cp932.h"

namespace tarnwick {
namespace {

constexpr std::string_view kToJisX0208 = "\x1B$B";
constexpr std::string_view kToAscii = "\x1B(B";
// "〓" (GETA MARK), CP932 81 AC: the customary stand-in for a character the set cannot hold.
constexpr std::uint16_t kGetaMark = 0x81AC;

// Full-width counterparts, in CP932, of the half-width katakana 0xA1..0xDF; the voiced marks
// 0xDE and 0xDF become the separate marks ゛ and ゜, so "ｶﾞ" stays two characters.
constexpr std::array<std::uint16_t, 0xDF - 0xA1 + 1> kFullWidthKatakana = {
    0x8142, 0x8175, 0x8176, 0x8141, 0x8145, 0x8392, 0x8340, 0x8342,  // 。「」、・ヲァィ
    0x8344, 0x8346, 0x8348, 0x8383, 0x8385, 0x8387, 0x8362, 0x815B,  // ゥェォャュョッー
    0x8341, 0x8343, 0x8345, 0x8347, 0x8349, 0x834A, 0x834C, 0x834E,  // アイウエオカキク
    0x8350, 0x8352, 0x8354, 0x8356, 0x8358, 0x835A, 0x835C, 0x835E,  // ケコサシスセソタ
    0x8360, 0x8363, 0x8365, 0x8367, 0x8369, 0x836A, 0x836B, 0x836C,  // チツテトナニヌネ
    0x836D, 0x836E, 0x8371, 0x8374, 0x8377, 0x837A, 0x837D, 0x837E,  // ノハヒフヘホマミ
    0x8380, 0x8381, 0x8382, 0x8384, 0x8386, 0x8388, 0x8389, 0x838A,  // ムメモヤユヨラリ
    0x838B, 0x838C, 0x838D, 0x838F, 0x8393, 0x814A, 0x814B,          // ルレロワン゛゜
};

bool IsJisLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xEF);
}
bool IsLeadByteOutsideJis(unsigned char byte) {
  return byte >= 0xF0 && byte <= 0xFC;
}
bool IsHalfWidthKatakana(unsigned char byte) {
  return byte >= 0xA1 && byte <= 0xDF;
}
bool IsTrailByte(unsigned char byte) {
  return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}
// The controls a mail text may hold; the others (ESC above all) never reach the mail.
bool IsDroppedControl(unsigned char byte) {
  return byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n';
}

class JisWriter {
 public:
  // The Shift_JIS to JIS X 0208 arithmetic: two Shift_JIS lead-byte values cover one pair of
  // JIS rows; the trail byte says which row of the pair and the cell within it.
  void DoubleByte(unsigned char lead, unsigned char trail) {
    ToJisX0208();
    int row = lead <= 0x9F ? 2 * (lead - 0x71) + 1 : 2 * (lead - 0xB1) + 1;
    int cell;
    if (trail < 0x9F) {
      cell = trail < 0x80 ? trail - 0x1F : trail - 0x20;
    } else {
      ++row;
      cell = trail - 0x7E;
    }
    out_ += static_cast<char>(row);
    out_ += static_cast<char>(cell);
  }
  void DoubleByte(std::uint16_t code) {
    DoubleByte(static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code & 0xFF));
  }
  void Ascii(char byte) {
    if (inJisX0208_) {
      out_ += kToAscii;
      inJisX0208_ = false;
    }
    out_ += byte;
  }
  // Entering the two-byte set happens as soon as a lead byte is seen, also for a dangling one.
  void ToJisX0208() {
    if (!inJisX0208_) {
      out_ += kToJisX0208;
      inJisX0208_ = true;
    }
  }
  std::string Finish() {
    if (inJisX0208_) out_ += kToAscii;
    return std::move(out_);
  }

 private:
  std::string out_;
  bool inJisX0208_ = false;
};

// One step through ISO-2022-JP text: an escape sequence, a two-byte character, or one byte.
struct JisUnit {
  size_t begin = 0;
  size_t end = 0;
  bool escape = false;
  bool twoByte = false;  // the reader's state after the unit
};

// Walks ISO-2022-JP text unit by unit, keeping the state the escapes set. Only ESC $ x (into
// the two-byte set) and ESC ( x (back to a one-byte set) occur in mail text, three bytes each.
class JisReader {
 public:
  explicit JisReader(std::string_view text, bool twoByte = false) : text_(text), twoByte_(twoByte) {}
  bool Done() const { return pos_ >= text_.size(); }
  bool TwoByte() const { return twoByte_; }
  JisUnit Next() {
    JisUnit unit;
    unit.begin = pos_;
    size_t size = 1;
    if (text_[pos_] == '\x1B' && pos_ + 2 < text_.size()) {
      size = 3;
      unit.escape = true;
      twoByte_ = text_[pos_ + 1] == '$';
    } else if (twoByte_) {
      size = std::min<size_t>(2, text_.size() - pos_);
    }
    pos_ += size;
    unit.end = pos_;
    unit.twoByte = twoByte_;
    return unit;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  bool twoByte_ = false;
};

// Writes lines of at most a given length. The escapes are written lazily, just before the first
// character that needs them, so that a break can close the two-byte run and reopen it after.
class JisFolder {
 public:
  JisFolder(std::string& out, size_t maxLineBytes) : out_(out), max_(maxLineBytes) {}

  // One line of the text, without its CR LF; the state of the text goes on from the last line.
  void Line(std::string_view line) {
    if (line.size() <= max_ && wanted_ == written_) {
      JisReader reader(line, wanted_);
      while (!reader.Done()) reader.Next();
      wanted_ = written_ = reader.TwoByte();
      out_ += line;
      return;
    }
    JisReader reader(line, wanted_);
    size_t lineBytes = 0;
    bool hasCharacter = false;
    while (!reader.Done()) {
      const JisUnit unit = reader.Next();
      wanted_ = unit.twoByte;
      if (unit.escape) {
        if (wanted_) twoByteEscape_ = line.substr(unit.begin, 3);
        continue;
      }
      const size_t size = unit.end - unit.begin;
      const size_t switchBytes = wanted_ != written_ ? 3 : 0;
      const size_t closingBytes = wanted_ ? kToAscii.size() : 0;
      if (hasCharacter && lineBytes + switchBytes + size + closingBytes > max_) {
        if (written_) out_ += kToAscii;
        out_ += "\r\n";
        written_ = false;
        lineBytes = 0;
      }
      if (wanted_ != written_) {
        out_ += wanted_ ? twoByteEscape_ : kToAscii;
        written_ = wanted_;
        lineBytes += 3;
      }
      out_.append(line.substr(unit.begin, size));
      lineBytes += size;
      hasCharacter = true;
    }
    // A line that ends in ASCII ends so here too; an open two-byte run is reopened when its next
    // character comes.
    if (!wanted_ && written_) {
      out_ += kToAscii;
      written_ = false;
    }
  }

 private:
  std::string& out_;
  size_t max_;
  bool wanted_ = false;   // the state the text asks for
  bool written_ = false;  // the state a reader of the output is in
  std::string_view twoByteEscape_ = kToJisX0208;
};

}  // namespace

std::string ConvertToJis(std::string_view cp932) {
  JisWriter jis;
  for (size_t i = 0; i < cp932.size(); ++i) {
    const auto byte = static_cast<unsigned char>(cp932[i]);
    if (IsJisLeadByte(byte) || IsLeadByteOutsideJis(byte)) {
      jis.ToJisX0208();
      if (i + 1 >= cp932.size()) break;
      const auto trail = static_cast<unsigned char>(cp932[i + 1]);
      if (!IsTrailByte(trail)) {
        jis.DoubleByte(kGetaMark);
        continue;  // the byte after the lead is converted on its own
      }
      ++i;
      if (IsJisLeadByte(byte)) {
        jis.DoubleByte(byte, trail);
      } else {
        jis.DoubleByte(kGetaMark);
      }
    } else if (IsHalfWidthKatakana(byte)) {
      jis.DoubleByte(kFullWidthKatakana[byte - 0xA1]);
    } else if (byte >= 0x80) {
      jis.Ascii('?');
    } else if (IsDroppedControl(byte)) {
      continue;
    } else {
      jis.Ascii(static_cast<char>(byte));
    }
  }
  return jis.Finish();
}

namespace {

// A header text's CP932 bytes without the control bytes ConvertToJis drops; whether one of them
// has its high bit set.
std::string HeaderBytes(std::string_view utf8, bool& eightBit) {
  std::string cp932;
  eightBit = false;
  for (char c : Utf8ToCp932(utf8)) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsDroppedControl(byte)) continue;
    eightBit = eightBit || (byte & 0x80) != 0;
    cp932 += c;
  }
  return cp932;
}

constexpr std::string_view kWordOpen = "=?iso-2022-jp?B?";
constexpr std::string_view kWordClose = "?=";

std::string EncodedWord(std::string_view jis) {
  return std::string(kWordOpen) + Base64Encode(jis) + std::string(kWordClose);
}

}  // namespace

std::string EncodeHeaderWord(std::string_view utf8) {
  bool eightBit = false;
  std::string cp932 = HeaderBytes(utf8, eightBit);
  if (!eightBit) return cp932;
  return EncodedWord(CutJisText(ConvertToJis(cp932)));
}

std::string EncodeHeaderWords(std::string_view utf8, size_t maxWordChars) {
  bool eightBit = false;
  std::string cp932 = HeaderBytes(utf8, eightBit);
  for (char& c : cp932) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  size_t longestRun = 0;
  size_t run = 0;
  for (char c : cp932) {
    run = c == ' ' || c == '\t' ? 0 : run + 1;
    longestRun = std::max(longestRun, run);
  }
  if (!eightBit && longestRun <= maxWordChars) return cp932;

  // Base64 writes 4 characters for each 3 bytes; the smallest piece FoldJisLines can make holds
  // one two-byte character between its escapes (8 bytes), so 30 characters is the least width.
  const size_t base64Room = std::max<size_t>(maxWordChars, 30) - kWordOpen.size() - kWordClose.size();
  const std::string pieces = FoldJisLines(CutJisText(ConvertToJis(cp932)), base64Room / 4 * 3);
  std::string words;
  for (size_t start = 0; start < pieces.size();) {
    size_t end = pieces.find("\r\n", start);
    if (end == std::string::npos) end = pieces.size();
    if (!words.empty()) words += ' ';
    words += EncodedWord(std::string_view(pieces).substr(start, end - start));
    start = end + 2;
  }
  return words;
}

std::string FoldHeaderField(std::string_view field, size_t maxLineBytes) {
  std::string out;
  // Blanks at the end stay on the last line: a line of blanks only would end the header.
  const size_t textEnd = field.find_last_not_of(" \t");
  const std::string_view endBlanks = field.substr(textEnd == std::string_view::npos ? 0 : textEnd + 1);
  field.remove_suffix(endBlanks.size());
  const size_t colon = field.find(':');
  // Where the text of the first line begins: a break needs something but blanks before it.
  size_t textStart = colon == std::string_view::npos ? 0 : colon + 1;
  while (field.size() > maxLineBytes) {
    size_t firstText = field.find_first_not_of(" \t", textStart);
    if (firstText == std::string_view::npos) break;
    // The last blank that keeps the line within the limit, else the first one after the run.
    size_t blank = field.find_last_of(" \t", maxLineBytes);
    if (blank == std::string_view::npos || blank <= firstText) {
      blank = field.find_first_of(" \t", std::max(firstText + 1, maxLineBytes + 1));
      if (blank == std::string_view::npos) break;
    }
    out.append(field.substr(0, blank));
    out += "\r\n";
    field.remove_prefix(blank);
    textStart = 0;
  }
  out.append(field);
  out.append(endBlanks);
  return out;
}

std::string CutJisText(std::string_view jis, size_t maxBytes) {
  if (jis.size() <= maxBytes) return std::string(jis);
  JisReader reader(jis);
  size_t cut = 0;
  bool cutInTwoByte = false;
  while (!reader.Done()) {
    const JisUnit unit = reader.Next();
    if (unit.end > maxBytes) break;
    // A cut after a character, or after the return to ASCII; never right after ESC $ B.
    if (unit.escape && unit.twoByte) continue;
    if (unit.end + (unit.twoByte ? kToAscii.size() : 0) <= maxBytes) {
      cut = unit.end;
      cutInTwoByte = unit.twoByte;
    }
  }
  std::string out(jis.substr(0, cut));
  if (cutInTwoByte) out += kToAscii;
  return out;
}

std::string FoldJisLines(std::string_view text, size_t maxLineBytes) {
  std::string out;
  out.reserve(text.size() + text.size() / 64);
  JisFolder folder(out, maxLineBytes);
  size_t start = 0;
  while (true) {
    const size_t end = text.find("\r\n", start);
    folder.Line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    out += "\r\n";
    start = end + 2;
  }
  return out;
}

}  // namespace tarnwick
