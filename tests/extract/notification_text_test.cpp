/*
 * Checks how a body template and the spot's slot values become two texts, one for display and one
 * for searching, and how a log line is put together and taken apart again. The template tests go
 * through Build, which fills the slots and runs the builder. The last test needs no template: it
 * covers the list marker and the four characters it takes up at the start of a line.
 */
#include "extract/notification_text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "extract/default_templates.h"

namespace tarnwick {
namespace {

// Slots absent from the map keep what a new SpotFields holds, which the "empty slots" row expects
// to be empty.
NotificationText Build(std::string_view bodyTemplate, const std::map<int, std::string>& values) {
  SpotFields fields;
  for (const auto& [slot, value] : values) fields.Slot(slot) = value;
  return BuildNotificationText(BodyTemplate(bodyTemplate), fields);
}

TEST(BuildNotificationText, MarkedAndPlainSlots) {
  struct Case {
    const char* name;
    const char* bodyTemplate;
    std::map<int, std::string> values;
    const char* displayLine;
    const char* searchText;
  };
  // A marker with "!" puts its value into both texts; one without it stays as marker text in the
  // search text. In the search text each marked value brings a space, and spaces at the end go:
  // "$#04! $#05!" gives "A " + " " + "B ", so "A  B". In the display the highest-numbered marked
  // slot brings none, and a space at the end stays.
  const Case cases[] = {
      // The extra space after A is tidied away in the display, not in the search text.
      {"two marked slots, one space", "$#04! $#05!", {{4, "A"}, {5, "B"}}, "A B", "A  B"},
      {"two marked slots, a comma", "$#04!,$#05!", {{4, "A"}, {5, "B"}}, "A ,B", "A ,B"},
      // The extra space goes by slot number, not by position: the last one here is slot 4's.
      {"the highest-numbered marked slot has no extra space", "$#05! $#04!", {{4, "A"}, {5, "B"}}, "B A ", "B  A"},
      {"plain slots are shown but searched as marker text",
       "$#04! $#09",
       {{4, "A"}, {9, "120km"}},
       "A 120km",
       "A  $#09"},
      {"\\n\\r and \\r are spaces in the search text",
       R"($#04!\n\r$#05!\r$#06)",
       {{4, "A"}, {5, "B"}},
       R"(A \n\rB\r)",
       "A  B  $#06"},
      {"one left-to-right pass makes three spaces two", "x   y $#04!", {{4, "A"}}, "x  y A", "x   y A"},
      {"spaces around escapes go", R"(x   \r\n  $#04!  \r\n)", {{4, "A"}}, R"(x\r\nA\r\n)", "x      A"},
      {"a marker directly before a second !", "$#04!!", {{4, "A"}}, "A!", "A !"},
      {"$#21 and $#00 are text", "$#04! $#21$#00", {{4, "A"}}, "A $#21$#00", "A  $#21$#00"},
      {"empty slots leave only the literal text", "<$#04!>", {}, "<>", "< >"},
      // Values go in as they stand; marker text inside a value is never substituted.
      {"a comment holding marker text",
       "$#04! $#10! $#11",
       {{4, "JA1ABC"}, {10, "see $#11 and $#04!"}, {11, "JH1XYZ"}},
       "JA1ABC see $#11 and $#04! JH1XYZ",
       "JA1ABC  see $#11 and $#04!  $#11"},
      {"a chain of markers does not multiply",
       "$#04! $#05 $#06",
       {{4, "$#05"}, {5, "$#06"}, {6, "$#04"}},
       "$#05 $#06 $#04",
       "$#05  $#05 $#06"},
  };
  for (const Case& c : cases) {
    NotificationText text = Build(c.bodyTemplate, c.values);
    EXPECT_TRUE(text.hasMarkedSlot) << c.name;
    EXPECT_EQ(text.DisplayLine, c.displayLine) << c.name;
    EXPECT_EQ(text.SearchText, c.searchText) << c.name;
  }
}

TEST(BuildNotificationText, DefaultTemplateWithThirteenSlots) {
  std::map<int, std::string> values;
  // A different value for each slot makes a mixed-up slot number visible.
  for (int slot = 1; slot <= 13; ++slot) values[slot] = "v" + std::to_string(slot);
  NotificationText text = Build(kDefaultBodyTemplate, values);
  EXPECT_EQ(text.DisplayLine, R"(v1 v2\r\nv3 v4\r\nv5 v6\r\nv7 v8 v9 v10\r\nv11＠v12#v13\r\n\r\n)");
  // Slots 4 to 8 and 10 appear as values, so these are the marked ones. The line breaks that end
  // the display line leave nothing here, since they turn into spaces at the end.
  EXPECT_EQ(text.SearchText, "$#01 $#02   $#03 v4    v5  v6    v7  v8  $#09 v10    $#11＠$#12#$#13");
}

// The answer depends on the template alone, not on the values given. A slot number must have
// exactly two digits, so one or three digits before the "!" make no marker.
TEST(BuildNotificationText, TemplateWithoutMarkedSlot) {
  EXPECT_FALSE(Build("$#04 $#05 \\r\\n", {{4, "A"}}).hasMarkedSlot);
  EXPECT_FALSE(BodyTemplate("$#4! $#004!").HasMarkedSlot());
  EXPECT_FALSE(BodyTemplate("").HasMarkedSlot());
}

// Each list has a fixed place that holds its digit or an underscore, and a fourth underscore
// closes the marker. LogLine adds no separator, so DisplayLineOf can simply drop four characters,
// whatever they are.
TEST(LogLineLayout, MarkerThenDisplayLine) {
  EXPECT_EQ(ListMarker({true, false, true}), "1_3_");
  EXPECT_EQ(ListMarker({false, true, false}), "_2__");
  EXPECT_EQ(ListMarker({false, false, false}), "____");
  EXPECT_EQ(LogLine("1_3_", "JA1ABC CW"), "1_3_JA1ABC CW");
  EXPECT_EQ(DisplayLineOf("1_3_JA1ABC CW"), "JA1ABC CW");
  // Characters, not bytes: a line that starts with full-width text still loses four of them.
  EXPECT_EQ(DisplayLineOf("札幌市東京JA"), "京JA");
  // A line shorter than the marker gives an empty text.
  EXPECT_EQ(DisplayLineOf("1_3"), "");
}

}  // namespace
}  // namespace tarnwick
