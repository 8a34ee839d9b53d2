#pragma once
// How the body of a fetched spot page becomes the page text the patrol cycle works on. Plain
// data, no I/O: the fetch worker calls it on its own thread.
#include <string>
#include <string_view>

namespace tarnwick {

// The body bytes as page text: decoded as UTF-8 whatever the server declared (there is no
// charset detection), a leading UTF-8 byte-order mark skipped, every line break (CR LF, lone CR,
// lone LF) written as CR LF, the other C0 controls but TAB, and DEL, left out (ESC, NUL, BEL, BS:
// the page text goes to the log, the mail and a telnet terminal), and the text passed through
// CP932 once, so that what the code page cannot hold becomes "?" here, once, and not at some later
// boundary. CP932 holds no C1 control either, so U+0080..U+009F become "?" too.
//
// Bytes that are not UTF-8 become U+FFFD, one for each maximal ill-formed subpart as Unicode
// (chapter 3, "U+FFFD Substitution of Maximal Subparts") and the WHATWG decoder count them, and
// the CP932 pass turns each into "?": "E3 81 41" (a cut-off "ぁ" before "A") gives "?A".
std::string DecodePageBody(std::string_view body);

// One line of a live spot feed as text: decoded as UTF-8 when it is valid UTF-8, else as CP932
// when it is valid CP932, else as Latin-1 (which reads any bytes), then treated as a page body
// (controls left out, passed through CP932 once). A CR or LF inside it becomes a blank.
std::string DecodeFeedLine(std::string_view bytes);

}  // namespace tarnwick
