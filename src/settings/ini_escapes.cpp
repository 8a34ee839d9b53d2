/*
 * Folds multi-line texts into one line and back by chained replace passes. Each pass works on the
 * result of the one before, so moving one changes the outcome.
 */
#include "settings/ini_escapes.h"

#include "text/text_utils.h"

namespace tarnwick {

std::string EscapeLongText(std::string_view text, LongTextKind kind) {
  std::string out = ReplaceAll(text, "\r", "\\r");
  out = ReplaceAll(out, "\n", "\\n");
  out = ReplaceAll(out, "\"", "\\\"");
  if (kind == LongTextKind::List) out = ReplaceAll(out, "\t", " ");
  return out;
}

std::string UnescapeLongText(std::string_view stored, LongTextKind kind) {
  std::string out = ReplaceAll(stored, "\\r", "\r");
  out = ReplaceAll(out, "\\n", "\n");
  out = ReplaceAll(out, "\\\"", "\"");
  if (kind == LongTextKind::List) out = ReplaceAll(out, "\t", " ");
  return out;
}

std::string EscapeLog(std::string_view text) {
  // Typed escapes are doubled before real breaks become escapes; the other way round, a real line
  // feed's new \n would be doubled too.
  std::string out = ReplaceAll(text, "\\r", "\\\\r");
  out = ReplaceAll(out, "\\n", "\\\\n");
  out = ReplaceAll(out, "\r", "\\r");
  out = ReplaceAll(out, "\n", "\\n");
  out = ReplaceAll(out, "\"", "\\\"");
  return "\"" + out + "\"";
}

std::string UnescapeLog(std::string_view stored) {
  // A stored \\n becomes n$n$n and finally \n. Unparked, its last two characters would match the
  // \n pass and leave a backslash before a line break.
  std::string out = ReplaceAll(stored, "\\\\r", "r$r$r");
  out = ReplaceAll(out, "\\\\n", "n$n$n");
  out = ReplaceAll(out, "\\r", "\r");
  out = ReplaceAll(out, "\\n", "\n");
  out = ReplaceAll(out, "r$r$r", "\\r");
  out = ReplaceAll(out, "n$n$n", "\\n");
  out = ReplaceAll(out, "\\\"", "\"");
  return out;
}

}  // namespace tarnwick
