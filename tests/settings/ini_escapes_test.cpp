#include "settings/ini_escapes.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

struct EscapeCase {
  const char* text;
  const char* stored;
};

TEST(LongTextEscapes, TemplateAndListForms) {
  const EscapeCase templateCases[] = {
      {"a\r\nb", "a\\r\\nb"},
      {"say \"hi\"", "say \\\"hi\\\""},
      {"tab\there", "tab\there"},
  };
  for (const auto& c : templateCases) {
    EXPECT_EQ(EscapeLongText(c.text, LongTextKind::Template), c.stored);
    EXPECT_EQ(UnescapeLongText(c.stored, LongTextKind::Template), c.text);
  }
  EXPECT_EQ(EscapeLongText("JA1ABC\tCW\r\n", LongTextKind::List), "JA1ABC CW\\r\\n");
  EXPECT_EQ(UnescapeLongText("JA1ABC\tCW", LongTextKind::List), "JA1ABC CW");
  // A backslash followed by n typed into a template comes back as a line break: a limit of the
  // stored format, kept so that files written before read the same.
  EXPECT_EQ(UnescapeLongText(EscapeLongText("a\\nb", LongTextKind::Template), LongTextKind::Template), "a\nb");
}

TEST(LogEscapes, KeepTypedEscapesQuotesAndLineBreaks) {
  const EscapeCase cases[] = {
      {"_1__ JA1ABC 599\\r\\n", "\"_1__ JA1ABC 599\\\\r\\\\n\""},
      {"a \"b\"", "\"a \\\"b\\\"\""},
      {"line1\r\nline2", "\"line1\\r\\nline2\""},
      {"", "\"\""},
  };
  for (const auto& c : cases) {
    std::string stored = EscapeLog(c.text);
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(UnescapeLog(stored.substr(1, stored.size() - 2)), c.text);
  }
  // The parking markers are plain text too: a log holding them does not come back unchanged.
  EXPECT_EQ(UnescapeLog("r$r$r"), "\\r");
}

}  // namespace
}  // namespace tarnwick
