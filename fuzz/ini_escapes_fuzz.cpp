// The escapes that keep the templates, the lists and the log on one line of the settings file.
//  - No escaped text holds a CR or LF (it would start a new line of the file); a list holds no
//    TAB either, and the escaped log is enclosed in double quotes.
//  - Unescaping never fails on stored text of any shape.
//  - A text reads back as written: a template or list without a backslash; a log line whose
//    backslashes are the typed escapes "\r" and "\n" of the notification template and that holds
//    no "$" (the reader parks the doubled escapes as "r$r$r" and "n$n$n"). The log line also
//    survives the settings file itself (written, read, unquoted), taken in its CP932 form as
//    the program holds it.
#include <cstdint>
#include <limits>
#include <string>

#include "settings/ini_escapes.h"
#include "settings/ini_file.h"
#include "fuzz_check.h"
#include "log_escapes.h"
#include "text/cp932.h"
#include "text/text_utils.h"

using namespace tarnwick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool noBackslash = text.find('\\') == std::string::npos;

  for (const LongTextKind kind : {LongTextKind::Template, LongTextKind::List}) {
    const std::string escaped = EscapeLongText(text, kind);
    FUZZ_CHECK(escaped.find_first_of("\r\n") == std::string::npos);
    if (kind == LongTextKind::List) FUZZ_CHECK(escaped.find('\t') == std::string::npos);
    const std::string unescaped = UnescapeLongText(escaped, kind);
    if (noBackslash) {
      FUZZ_CHECK(unescaped == (kind == LongTextKind::List ? ReplaceAll(text, "\t", " ") : text));
    }
    (void)UnescapeLongText(text, kind);
  }

  const std::string escapedLog = EscapeLog(text);
  FUZZ_CHECK(escapedLog.find_first_of("\r\n") == std::string::npos);
  FUZZ_CHECK(escapedLog.size() >= 2 && escapedLog.front() == '"' && escapedLog.back() == '"');
  (void)UnescapeLog(text);
  if (TypedEscapesOnly(text)) {
    FUZZ_CHECK(UnescapeLog(escapedLog.substr(1, escapedLog.size() - 2)) == text);
  }
  // Through the file, with the log as the program holds it: in its CP932 form, since every page
  // passes through CP932 once (a "¥" there has become the backslash that CP932 writes for it).
  // The reader trims and unquotes.
  const std::string logText = ThroughCp932(text);
  if (TypedEscapesOnly(logText)) {
    IniFile file;
    file.Write("Inet", "Log", EscapeLog(logText));
    const std::optional<std::string> stored =
        IniFile(file.Serialize()).Read("Inet", "Log", std::numeric_limits<size_t>::max());
    FUZZ_CHECK(stored.has_value());
    FUZZ_CHECK(UnescapeLog(*stored) == logText);
  }
  return 0;
}
