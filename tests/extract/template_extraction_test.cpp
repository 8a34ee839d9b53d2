/*
 * Checks how template lines cut a spot line into numbered slots, and how filled slots are then
 * completed and read by role. The extraction tables go through one helper that parses the template
 * and applies its rules, while a randomized test compares the same extraction with a plain
 * reference search. The later tests fill slots by hand, so the "?" marking and the choice of the
 * current spot's fields are checked without any extraction before them.
 */
#include "extract/template_extraction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "extract/default_templates.h"
#include "support/random_pieces.h"

namespace tarnwick {
namespace {

SpotFields Extract(const std::vector<std::string>& templateLines, const std::string& spotLine) {
  return ExtractSlots(spotLine, ParseExtractionTemplate(templateLines));
}

TEST(ExtractSlots, DefaultTemplateOnASpotLine) {
  const std::string spotLine =
      "<LineStart><!--101--></LineStart><Date>2024/05/01</Date><Time>12:34</Time>"
      "<CallSignTo>JA1ABC</CallSignTo><Freq>7025.0</Freq><Mode>CW</Mode><Qth>1001</Qth>"
      "<QthName>札幌市</QthName><Distance>120km</Distance><Comments>599 & QSL</Comments>"
      "<CallSignFrom>JH1XYZ</CallSignFrom><font title='東京都'><QthFrom>1001</QthFrom></font></LineEnd>";
  // The expected values leave out the first two digits of the year and the comment marks around
  // 101. Slot 12 comes from the title attribute of the font tag, slot 13 from the text inside it.
  SpotFields fields = Extract(DefaultExtractionTemplateLines(), spotLine);
  const std::vector<std::string> expected = {"101",    "24/05/01", "12:34",     "JA1ABC", "7025.0", "CW",  "1001",
                                             "札幌市", "120km",    "599 & QSL", "JH1XYZ", "東京都", "1001"};
  // Slots count from 1 and the vector from 0, hence the shift by one.
  for (int slot = 1; slot <= 13; ++slot) EXPECT_EQ(fields.Slot(slot), expected[slot - 1]) << "slot " << slot;
  for (int slot = 14; slot <= kSlotCount; ++slot) EXPECT_EQ(fields.Slot(slot), "") << "slot " << slot;
}

TEST(ExtractSlots, PrefixAndSuffixRules) {
  struct Case {
    const char* name;
    std::vector<std::string> templateLines;
    std::string spotLine;
    std::string slot4;
  };
  // The runs of "a" show that the walk steps over whole prefixes without overlap. In "aaaaa]" the
  // prefix "aa" is taken at 0 and at 2, which leaves the single "a" at 4 as the value. A backward
  // search would find "aa" at 3 and leave nothing. In "aaaa]" the second prefix ends right at the
  // suffix, so the value is empty.
  const Case cases[] = {
      {"first suffix closes, nearest prefix before it opens",
       {"<td>$#04</td>"},
       "<tr><td>JA1ABC</td><td>CW</td>",
       "JA1ABC"},
      {"nearest prefix to the suffix", {"<td>$#04</td>"}, "<td>head<td>JA1ABC</td>", "JA1ABC"},
      {"nearest prefix walks occurrence by occurrence", {"aa$#04]"}, "aaaa]", ""},
      {"nearest prefix, odd run", {"aa$#04]"}, "aaaaa]", "a"},
      {"suffix before the first prefix gives nothing", {"<b>$#04</b>"}, "</b><b>JA1ABC</b>", ""},
      {"missing prefix", {"<b>$#04</b>"}, "<i>JA1ABC</b>", ""},
      {"missing suffix", {"<b>$#04</b>"}, "<b>JA1ABC</i>", ""},
      {"two lines for one slot are joined by one space",
       {"<b>$#04</b>", "<i>$#04</i>"},
       "<i>/P</i><b>JA1ABC</b>",
       "JA1ABC /P"},
      {"a second empty value still adds the space", {"<b>$#04</b>", "<i>$#04</i>"}, "<b>JA1ABC</b><i></i>", "JA1ABC "},
      {"a marker at the start never extracts", {"$#04</b>"}, "JA1ABC</b>", ""},
      {"a marker at the end never extracts", {"<b>$#04"}, "<b>JA1ABC", ""},
      {"a bare marker never extracts", {"$#04"}, "JA1ABC", ""},
      // The page holds the second marker as text; the line still extracts nothing for either.
      {"two different markers extract nothing", {"<b>$#04</b>$#05"}, "<b>JA1ABC</b>$#05", ""},
      {"the same marker twice: the first one counts", {"<b>$#04</b>$#04"}, "<b>JA1ABC</b>$#04", "JA1ABC"},
      {"$#00 and $#21 are text, not markers", {"<b>$#04$#21</b>$#00"}, "<b>JA1ABC$#21</b>$#00", "JA1ABC"},
      {"prefix overlapping the suffix gives an empty value", {"<a>$#04a>"}, "x<a>y", ""},
      {"search is case-sensitive", {"<B>$#04</B>"}, "<b>JA1ABC</b>", ""},
      {"search by characters", {"局$#04様"}, "局JA1ABC様", "JA1ABC"},
  };
  for (const Case& c : cases) EXPECT_EQ(Extract(c.templateLines, c.spotLine).Slot(4), c.slot4) << c.name;
}

TEST(ExtractSlots, LongSpotLines) {
  // A million cell openings before the one that holds the field: the nearest one is found by
  // walking them once, not by searching again from the start for each.
  std::string cells;
  for (int i = 0; i < 1'000'000; ++i) cells += "<td>";
  EXPECT_EQ(Extract({"<td>$#04</td>"}, cells + "JA1ABC</td>").Slot(4), "JA1ABC");
  // A spot line without its closing tag, several megabytes long.
  EXPECT_EQ(Extract({"<td>$#04</td>"}, "<td>" + std::string(5'000'000, 'x')).Slot(4), "");
}

// The words of the rules are looked for only where a byte that begins one stands; over random
// lines and templates the slots must be those of a plain search from the start of the line.
TEST(ExtractSlots, AnswersAsAPlainSearch) {
  // Fragments that are parts of one another, such as "a>" in "<a>", make prefixes repeat, overlap
  // and run into suffixes. The Japanese pieces add characters of several bytes.
  const std::vector<std::string> pieces = {"<", ">",  "<a>", "a>", "</a>", "<td>", "</td>",
                                           "a", "aa", "]",   "局", "様",   "x"};
  test::RandomPieces random(pieces, 2024);
  // The reference that ExtractSlots is measured against. It applies the rules in template order
  // and does not model the length limit of a slot.
  auto plainExtract = [](std::string_view line, const std::vector<ExtractionRule>& rules) {
    SpotFields fields;
    for (const ExtractionRule& rule : rules) {
      // Both words are searched from the start of the line, independently of each other. In
      // "</b><b>JA1ABC</b>" the suffix is at 0 and the prefix at 4, so the rule is dropped even
      // though a second suffix follows.
      const size_t prefixPos = line.find(rule.prefix);
      const size_t suffixPos = line.find(rule.suffix);
      if (prefixPos == std::string_view::npos || suffixPos == std::string_view::npos || prefixPos >= suffixPos)
        continue;
      // This may already lie beyond suffixPos when the two overlap: in "x<a>y" with prefix "<a>"
      // and suffix "a>", the value would start at 4 but the suffix is at 2.
      size_t valueStart = prefixPos + rule.prefix.size();
      // The comparison must come before the subtraction, which is unsigned and would wrap to a
      // huge length if the value started after the suffix. The window ends at the suffix, so only
      // a prefix that lies wholly before it moves the start.
      for (size_t at;
           valueStart < suffixPos &&
           (at = line.substr(valueStart, suffixPos - valueStart).find(rule.prefix)) != std::string_view::npos;) {
        // The position found is relative to valueStart, so it is added, not assigned. Progress
        // depends on a prefix that is not empty.
        valueStart += at + rule.prefix.size();
      }
      std::string& slot = fields.Slot(rule.slot);
      // The space depends on what the slot already holds, not on the new value. "JA1ABC" followed
      // by an empty value becomes "JA1ABC ", while an empty first value leaves no space before the
      // second.
      if (!slot.empty()) slot.push_back(' ');
      if (valueStart < suffixPos) slot.append(line.substr(valueStart, suffixPos - valueStart));
    }
    return fields;
  };

  for (int round = 0; round < 2000; ++round) {
    std::vector<std::string> templateLines;
    // The count is drawn once, in the initializer; in the condition it would be drawn again on
    // every pass.
    for (size_t i = 0, n = 1 + random.Next(4); i < n; ++i) {
      // With so few slot numbers, several lines of a template can name the same slot, which brings
      // the joining of values into play.
      templateLines.push_back(random.Text(2) + "$#0" + std::to_string(1 + random.Next(3)) + random.Text(2));
    }
    // Both sides receive the same parsed rules, so a difference points to the search and not to
    // the parser.
    const std::vector<ExtractionRule> rules = ParseExtractionTemplate(templateLines);
    const std::string line = random.Text(16);
    const SpotFields fields = ExtractSlots(line, rules);
    const SpotFields expected = plainExtract(line, rules);
    for (int slot = 1; slot <= 3; ++slot) {
      ASSERT_EQ(fields.Slot(slot), expected.Slot(slot))
          << "slot " << slot << " of \"" << line << "\" by " << ::testing::PrintToString(templateLines);
    }
  }
}

std::string Repeated(std::string_view piece, size_t times) {
  std::string text;
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(ExtractSlots, ASlotIsCutAt4000Characters) {
  struct Case {
    const char* name;
    std::vector<std::string> templateLines;
    std::string spotLine;
    std::string slot10;
  };
  const std::string japanese = Repeated("東ｶ", 3000);  // 6,000 characters of 3 bytes each
  // One character short of the limit, so a single further character fills the slot.
  const std::string ascii = std::string(3999, 'a');
  // In the last case 3990 characters and the joining space leave room for 9: four pairs make 8,
  // and one more "東" brings the slot to 4000. In the joining case the space itself is the 4000th
  // character, so nothing of JA1ABC fits.
  const Case cases[] = {
      {"cut by characters, not bytes", {"<c>$#10</c>"}, "<c>" + japanese + "</c>", Repeated("東ｶ", 2000)},
      {"a value of exactly the limit stays whole", {"<c>$#10</c>"}, "<c>" + ascii + "b</c>", ascii + "b"},
      {"the joining space counts", {"<c>$#10</c>", "<d>$#10</d>"}, "<c>" + ascii + "</c><d>JA1ABC</d>", ascii + " "},
      {"a full slot takes neither space nor value",
       {"<c>$#10</c>", "<d>$#10</d>"},
       "<c>" + ascii + "bc</c><d>JA1ABC</d>",
       ascii + "b"},
      {"a second value is cut to what is left",
       {"<c>$#10</c>", "<d>$#10</d>"},
       "<c>" + std::string(3990, 'a') + "</c><d>" + japanese + "</d>",
       std::string(3990, 'a') + " " + Repeated("東ｶ", 4) + "東"},
  };
  for (const Case& c : cases) EXPECT_EQ(Extract(c.templateLines, c.spotLine).Slot(10), c.slot10) << c.name;
}

TEST(ApplyQuestionMarks, SwitchesOnAtTheDateSlot) {
  struct Case {
    const char* name;
    FieldRoles roles;
    std::vector<std::pair<int, std::string>> filled;
    // The slots that must hold "?" afterwards; a "?" in any other slot fails the case.
    std::vector<int> questioned;
  };
  FieldRoles dateAtSix;
  dateAtSix.date = 6;
  dateAtSix.mode = 2;
  // Time at 0 and call at 21 lie just outside the valid range on either side. Slots 3 and 4,
  // questioned or filled in the default case, then have no role and must not get a "?".
  FieldRoles outOfRange;
  outOfRange.time = 0;
  outOfRange.call = 21;
  const Case cases[] = {
      {"default roles, date filled", {}, {{2, "24/05/01"}, {4, "JA1ABC"}}, {3, 5, 6, 7, 8}},
      {"date empty: nothing changes", {}, {{4, "JA1ABC"}}, {}},
      // Mode 2, time 3, call 4 and frequency 5 come before the date slot 6: they stay empty.
      // The remarks slot never gets a "?".
      {"role slots below the date slot stay empty", dateAtSix, {{6, "24/05/01"}}, {7, 8}},
      {"roles outside 1..20 point nowhere", outOfRange, {{2, "24/05/01"}}, {5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    SpotFields fields;
    for (const auto& [slot, value] : c.filled) fields.Slot(slot) = value;
    ApplyQuestionMarks(fields, c.roles);
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      bool questioned = std::find(c.questioned.begin(), c.questioned.end(), slot) != c.questioned.end();
      if (questioned) {
        EXPECT_EQ(fields.Slot(slot), "?") << c.name << ", slot " << slot;
      } else {
        EXPECT_NE(fields.Slot(slot), "?") << c.name << ", slot " << slot;
      }
    }
    // Values present beforehand must survive, the call in slot 4 as well as the date that switches
    // the marking on.
    for (const auto& [slot, value] : c.filled) EXPECT_EQ(fields.Slot(slot), value) << c.name;
  }
}

// Slot 7 is filled too, but the code must come from slot 9, where its role points. The mode role
// of 25 names no slot, so the mode is empty although slot 6 holds "CW". The frequency keeps its
// comma.
TEST(CurrentSpot, TakesTheRoleSlots) {
  SpotFields fields;
  fields.Slot(4) = "JA1ABC/P";
  fields.Slot(5) = "7,025.0";
  fields.Slot(6) = "CW";
  fields.Slot(7) = "1001";
  fields.Slot(9) = "岡山県-01";
  FieldRoles roles;
  roles.code = 9;
  roles.mode = 25;
  CurrentSpotFields spot = CurrentSpot(fields, roles);
  EXPECT_EQ(spot.call, "JA1ABC/P");
  EXPECT_EQ(spot.frequency, "7,025.0");
  EXPECT_EQ(spot.mode, "");
  EXPECT_EQ(spot.code, "岡山県-01");
}

}  // namespace
}  // namespace tarnwick
