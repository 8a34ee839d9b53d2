#pragma once
// How multi-line texts are kept on one line of the settings file. The order of the replace
// passes is part of the stored format: files written by earlier versions must read back the same.
#include <string>
#include <string_view>

namespace tarnwick {

enum class LongTextKind { Template, List };

// Template and lists. Writing: CR -> \r, LF -> \n, '"' -> \" ; lists also turn TAB into a space.
// Reading undoes the same in the same order: a typed backslash-n in a template therefore comes
// back as a line break (a known limit of the format, kept for stored files).
std::string EscapeLongText(std::string_view text, LongTextKind kind);
std::string UnescapeLongText(std::string_view stored, LongTextKind kind);

// The log keeps the typed escapes of the notification template (\r, \n as two characters):
// those are doubled first, then the real line breaks and quotes are escaped, and the result is
// enclosed in double quotes.
std::string EscapeLog(std::string_view text);
// `stored` is the value with its enclosing quotes already removed by the reader. The markers
// "r$r$r" and "n$n$n" park the doubled escapes while the single ones become line breaks.
// A log reads back as written when its backslashes are the typed escapes "\r" and "\n" and it
// holds no "$"; others may not (a backslash before a line break is written like a typed "\r"), a
// limit of the stored format kept for the files earlier versions wrote.
std::string UnescapeLog(std::string_view stored);

}  // namespace tarnwick
