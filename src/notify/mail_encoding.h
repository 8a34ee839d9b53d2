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
#include <string>
#include <string_view>

namespace tarnwick {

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
std::string ConvertToJis(std::string_view cp932);

// A header text as RFC 2047 wants it. `utf8` is taken in its CP932 form; when none of those
// bytes has its high bit set the text is returned as it is (in that form, so a character outside
// CP932 has become "?"); otherwise "=?iso-2022-jp?B?" + base64(ConvertToJis(bytes)) + "?=", one
// encoded word however long the text is.
std::string EncodeHeaderWord(std::string_view utf8);

}  // namespace tarnwick
