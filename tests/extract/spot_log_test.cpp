// The one spot log: the welcome text, passes put on top, the trim, its texts and its views.
#include "extract/spot_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extract/default_templates.h"

namespace tarnwick {
namespace {

using Lines = std::vector<std::string>;

// Takes the lines by value and moves them into the result, so callers can pass brace lists such as
// Pass({"_2__c z"}). Newest lines come first.
SpotPassResult Pass(Lines newLines, bool welcomeRemoved = false) {
  SpotPassResult result;
  result.newLogLines = std::move(newLines);
  result.welcomeRemoved = welcomeRemoved;
  return result;
}

TEST(SpotLog, PassesGoOnTopAndTheFirstRemovesTheWelcomeText) {
  SpotLog log;
  EXPECT_TRUE(log.ShowsWelcomeText());
  EXPECT_EQ(log.AlignedLines(2), Lines(kWelcomeLines.begin(), kWelcomeLines.end()));  // shown as it is

  EXPECT_FALSE(log.Apply(Pass({})));  // nothing logged: the log stays
  EXPECT_TRUE(log.Apply(Pass({"1___a x", "1___b y"}, true)));
  EXPECT_EQ(log.Lines(), (Lines{"1___a x", "1___b y"}));
  EXPECT_FALSE(log.ShowsWelcomeText());
  // welcomeRemoved is false here, so the two older lines have to survive beneath the new one.
  log.Apply(Pass({"_2__c z"}));
  EXPECT_EQ(log.Lines(), (Lines{"_2__c z", "1___a x", "1___b y"}));
  // The separator goes between lines only; nothing follows the last one.
  EXPECT_EQ(log.Text("\r\n"), "_2__c z\r\n1___a x\r\n1___b y");
  EXPECT_EQ(log.AlignedLines(9), (Lines{"_2__c z", "1___a x", "1___b y"}));

  log.Clear();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(log.Text("\r\n"), "");
}

TEST(SpotLog, TrimKeepsTheNewestLinesAndViewsTakeTheirRowLimit) {
  Lines lines;
  // Even rows are marked for list 2 and odd rows for list 1, 125 each. Row 0 is the newest.
  for (int row = 0; row < 250; ++row) lines.push_back((row % 2 ? "1___" : "_2__") + std::to_string(row));
  SpotLog log(lines);
  const LogViewTexts views = log.BuildViews(1);
  EXPECT_EQ(views.all.size(), kLogViewRowLimit);
  // The two list views together hold one row limit, not one limit each.
  EXPECT_EQ(views.lists[0].size() + views.lists[1].size(), kLogViewRowLimit);
  EXPECT_TRUE(views.lists[2].empty());

  EXPECT_TRUE(log.Trim());
  ASSERT_EQ(log.Lines().size(), SpotLog::kLineLimit);
  EXPECT_EQ(log.Lines().front(), "_2__0");
  // The trim cuts from the back: rows 0 to 199 remain of 250, and 199 is odd, hence the list 1
  // marker.
  EXPECT_EQ(log.Lines().back(), "1___199");
  EXPECT_FALSE(log.Trim());
}

}  // namespace
}  // namespace tarnwick
