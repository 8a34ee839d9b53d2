#pragma once
// The Japanese encodings of the alert mail, as Japanese mail has traditionally been sent:
// the body as 7-bit ISO-2022-JP (RFC 1468) and the subject and sender name as MIME encoded words
// holding ISO-2022-JP inside base64 (RFC 2047, base64 of RFC 4648 from text/base64.h).
//
// ISO-2022-JP switches between two character sets with escape sequences:
//   ESC $ B  (1B 24 42)  JIS X 0208, two bytes 0x21..0x7E per character
//   ESC ( B  (1B 28 42)  ASCII
// and must end in ASCII. Shift_JIS (CP932) maps onto JIS X 0208 by arithmetic, so the conversion
// works on CP932 bytes, not on characters.
#include <cstddef>
#include <string>
#include <string_view>

namespace tarnwick {

// The longest line of a message before its CR LF (RFC 5322 2.1.1, RFC 5321 4.5.3.1.6): servers
// answer a longer one with "500 Line too long" and the whole mail is lost.
inline constexpr size_t kMaxMailLineBytes = 998;
// The longest converted text: a converted subject or sender name is cut to it (CutJisText).
inline constexpr size_t kMaxConvertedTextBytes = 4095;

// CP932 bytes to ISO-2022-JP, over the bytes with a state that starts as ASCII:
// - a lead byte 0x81..0x9F or 0xE0..0xEF and its trail byte become their JIS X 0208 pair;
//   worked example: "日" 93 FA -> 46 7C ("F|"), so "日本語" -> ESC $ B "F|K\8l" ESC ( B;
// - a half-width katakana 0xA1..0xDF becomes its full-width counterpart, a voiced mark ﾞ/ﾟ the
//   separate full-width ゛/゜, because ISO-2022-JP has no half-width katakana: "ｶﾞ" -> "カ゛";
// - any other byte is ASCII and passes unchanged; the text ends in ASCII.
// A lead byte with nothing after it ends the conversion. So that the result stays 7-bit, as a
// mail body must, three kinds of bytes that JIS X 0208 cannot hold are replaced: a double-byte
// character with a lead byte 0xF0..0xFC (the user-defined area and the IBM extensions, such as
// "髙" FB FC) becomes the geta mark "〓", as does a lead byte whose next byte cannot be a trail
// byte (that next byte is then converted on its own); a lone byte 0x80, 0xA0 or 0xFD..0xFF
// becomes "?".
// Control bytes 0x00..0x1F other than TAB, CR and LF are dropped: every escape sequence of the
// result is one this conversion wrote, so text from a fetched page cannot switch the reader's
// character set (a stray ESC $ B would turn the rest of the mail into kanji garbage), nor carry
// a shift code or NUL into the mail.
std::string ConvertToJis(std::string_view cp932);

// A header text as RFC 2047 wants it. `utf8` is taken in its CP932 form, without the control
// bytes ConvertToJis drops; when none of those bytes has its high bit set the text is returned
// as it is (in that form, so a character outside CP932 has become "?"); otherwise
// "=?iso-2022-jp?B?" + base64(CutJisText(ConvertToJis(bytes))) + "?=", one encoded word however
// long the text is.
std::string EncodeHeaderWord(std::string_view utf8);

// The same text as encoded words of at most `maxWordChars` characters (30 or more; RFC 2047
// allows 75) joined by blanks, for a header whose one word would make its line longer than a
// server takes. Each word holds ISO-2022-JP that starts and ends in ASCII, so a reader decodes
// each on its own and joins them without the blanks. A 7-bit text is returned as
// EncodeHeaderWord returns it unless it has a run without blanks longer than `maxWordChars`,
// which no folding could break: that one is encoded too. CR and LF count as blanks.
std::string EncodeHeaderWords(std::string_view utf8, size_t maxWordChars);

// A header field "Name: value" folded (RFC 5322 2.2.3): a CR LF put before blanks so that its
// lines are at most `maxLineBytes` long where a blank allows; a run without blanks longer than
// that stays whole on its line; blanks at the end stay on the last line. No break falls in
// "Name:" or right after it, and no line is left holding only blanks. `field` holds no CR or LF. Unfolded (CR LF removed) it gives `field` back.
std::string FoldHeaderField(std::string_view field, size_t maxLineBytes);

// The 4095-byte rule of converted texts. `jis` (ISO-2022-JP as ConvertToJis writes it) is
// returned whole when it fits in `maxBytes`; otherwise cut after the last whole character that
// still leaves room for the ESC ( B that returns to ASCII, and ended with that ESC ( B when the
// cut falls in a two-byte run. A two-byte pair is never split and an escape sequence never cut.
// Worked example with maxBytes 11: ESC $ B "F|K\8l" ESC ( B (12 bytes, "日本語") becomes
// ESC $ B "F|K\" ESC ( B (10 bytes, "日本"), as "日本語" needs all 12.
// The subject and the sender name are cut so; a body line never reaches the limit, since
// FoldJisLines breaks it at kMaxMailLineBytes first and no character of the body is lost.
std::string CutJisText(std::string_view jis, size_t maxBytes = kMaxConvertedTextBytes);

// `text` (ISO-2022-JP, lines ended by CR LF) with every line longer than `maxLineBytes` broken
// into lines of at most that many bytes before their CR LF. A break falls between two characters,
// never inside a two-byte pair or an escape sequence; in a two-byte run the line is closed with
// ESC ( B before the break and the run reopened with ESC $ B after it, so each line stands on its
// own as RFC 1468 wants (every line ends in ASCII). Worked example with maxLineBytes 10:
//   "AB" ESC $ B "F|K\8l" ESC ( B  ("AB日本語")  ->  "AB" ESC $ B "F|" ESC ( B CR LF
//                                                    ESC $ B "K\8l" ESC ( B
// Lines that fit are passed on byte for byte.
std::string FoldJisLines(std::string_view text, size_t maxLineBytes = kMaxMailLineBytes);

}  // namespace tarnwick
