// Spot lines of DX clusters and the skimmer network, and the slots they become.
#include "acquire/cluster_line.h"

#include <gtest/gtest.h>

#include "acquire/page_decoding.h"
#include "extract/default_templates.h"
#include "extract/notification_text.h"

namespace tarnwick {
namespace {

struct SpotCase {
  const char* line;
  const char* spotter;
  double kilohertz;
  const char* call;
  const char* comment;
  const char* time;
  const char* locator;
};

TEST(ClusterLine, ReadsClassicAndSkimmerSpotLines) {
  const SpotCase cases[] = {
      {"DX de W3LPL:     14025.0  JA1ABC       up 2                           1234Z", "W3LPL", 14025.0, "JA1ABC",
       "up 2", "1234", ""},
      {"DX de JA1XYZ-4:   7012.5  ja6gpr/p     599 TU 5W                      0002Z PM95\r\n", "JA1XYZ-4", 7012.5,
       "JA6GPR/P", "599 TU 5W", "0002", "PM95"},
      {"DX de EA5WU-#:   14025.0  JA1ABC       CW    23 dB  25 WPM  CQ      1234Z", "EA5WU-#", 14025.0, "JA1ABC",
       "CW    23 dB  25 WPM  CQ", "1234", ""},
      // The time alone after the call: no comment.
      {"DX de K1TTT:    1296200.5  VK2ZAB  2359Z", "K1TTT", 1296200.5, "VK2ZAB", "", "2359", ""},
      // A locator-looking word inside the comment stays comment.
      {"DX de DL1AA:  50313  JA7XYZ  FT8 PM95 -> JO61  1200Z JO61", "DL1AA", 50313, "JA7XYZ",
       "FT8 PM95 -> JO61", "1200", "JO61"},
  };
  for (const SpotCase& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<ClusterSpot> spot = ParseClusterLine(c.line);
    ASSERT_TRUE(spot.has_value());
    EXPECT_EQ(spot->spotter, c.spotter);
    EXPECT_DOUBLE_EQ(spot->kilohertz, c.kilohertz);
    EXPECT_EQ(spot->call, c.call);
    EXPECT_EQ(spot->comment, c.comment);
    EXPECT_EQ(spot->time, c.time);
    EXPECT_EQ(spot->locator, c.locator);
  }
}

TEST(ClusterLine, ReadsTheSkimmerComment) {
  struct Case {
    const char* line;
    const char* mode;
    std::optional<int> snr;
    const char* speed;
    const char* kind;
  };
  const Case cases[] = {
      {"DX de EA5WU-#:   14025.0  JA1ABC  CW    23 dB  25 WPM  CQ      1234Z", "CW", 23, "25 WPM", "CQ"},
      {"DX de K3LR-#:    14080.0  JA1ABC  RTTY  15 dB  45 BPS  CQ      1234Z", "RTTY", 15, "45 BPS", "CQ"},
      {"DX de KM3T-2-#:  14074.0  JA1ABC  FT8  -12 dB  CQ      1234Z", "FT8", -12, "", "CQ"},
      {"DX de OH6BG-#:   14100.0  4U1UN/B CW     8 dB  22 WPM  NCDXF B 1234Z", "CW", 8, "22 WPM", "NCDXF B"},
      // A cluster spot whose comment looks alike is not read as a skimmer's.
      {"DX de W3LPL:     14025.0  JA1ABC  CW 23 dB 25 WPM CQ  1234Z", "", std::nullopt, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<ClusterSpot> spot = ParseClusterLine(c.line);
    ASSERT_TRUE(spot.has_value());
    EXPECT_EQ(spot->mode, c.mode);
    EXPECT_EQ(spot->snr, c.snr);
    EXPECT_EQ(spot->speed, c.speed);
    EXPECT_EQ(spot->kind, c.kind);
  }
}

TEST(ClusterLine, IgnoresLinesThatAreNoSpot) {
  const char* lines[] = {
      "",
      "login: ",
      "Please enter your call:",
      "WWV de W0MU <18>:   SFI=70, A=5, K=1, No Storms -> No Storms",
      "To ALL de JA1ABC: hello everybody",
      "JA1ABC de W3LPL 14-Dec-2026 1234Z dxspider >",
      "DX de W3LPL:     abc  JA1ABC  up 2  1234Z",      // frequency "abc"
      "DX de W3LPL:     0  JA1ABC  up 2  1234Z",        // frequency 0
      "DX de W3LPL:     0.0  JA1ABC  up 2  1234Z",      // frequency 0
      "DX de W3LPL:     14025.0.1  JA1ABC  1234Z",      // two points
      "DX de W3LPL:     999999999  JA1ABC  1234Z",      // beyond 300 GHz
      "DX de W3LPL:     14025.0  JA1ABC  up 2",         // no time
      "DX de W3LPL:     14025.0  JA1ABC  up 2  2460Z",  // no such time
      "DX de W3LPL:     14025.0  JA1ABC  up 2  123Z",
      "DX de W3LPL:     14025.0  ABCDEF  1234Z",        // no digit: no call
      "DX de W3LPL:     14025.0  JA1<b>  1234Z",
      "DX de :     14025.0  JA1ABC  1234Z",             // no spotter
      "DX de W3LPL     14025.0  JA1ABC  1234Z",         // no colon
      "DXde W3LPL:     14025.0  JA1ABC  1234Z",
      "DX de W3LPL:  14025.0",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(ParseClusterLine(line).has_value());
  }
}

TEST(ClusterLine, FrequencyTextAndModeAsPagesShowThem) {
  EXPECT_EQ(PageKilohertzText(14025.0), "14,025.0");
  EXPECT_EQ(PageKilohertzText(7012.46), "7,012.5");
  EXPECT_EQ(PageKilohertzText(135.7), "135.7");
  EXPECT_EQ(PageKilohertzText(1296200.5), "1,296,200.5");
  EXPECT_EQ(ModeFromBandSegments(7025.0), "CW");
  EXPECT_EQ(ModeFromBandSegments(7040.0), "CW");
  EXPECT_EQ(ModeFromBandSegments(7041.0), "");
  EXPECT_EQ(ModeFromBandSegments(14195.0), "");
  EXPECT_EQ(ModeFromBandSegments(5357.0), "");
}

constexpr std::int64_t kDecember14 = 1797206400;  // 2026-12-14 00:00 UTC

TEST(ClusterLine, SpotTimesBecomeLocalTimesAsPagesShowThem) {
  struct Case {
    const char* time;
    std::int64_t now;
    int hoursAhead;
    const char* date;
    const char* local;
  };
  const Case cases[] = {
      {"1234", kDecember14 + 12 * 3600 + 40 * 60, 0, "26/12/14", "12:34"},
      {"1234", kDecember14 + 12 * 3600 + 40 * 60, 9, "26/12/14", "21:34"},
      {"2000", kDecember14 + 20 * 3600 + 1 * 60, 9, "26/12/15", "05:00"},    // past local midnight
      {"2355", kDecember14 + 86400 + 5 * 60, 0, "26/12/14", "23:55"},        // heard just after UTC midnight
      {"0005", kDecember14 + 86400 - 2 * 60, 0, "26/12/14", "00:05"},        // far behind now: still today's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    ClusterSpot spot = *ParseClusterLine(std::string("DX de W3LPL: 14025.0 JA1ABC ") + c.time + "Z");
    const SpotFields fields = ClusterSpotFields(spot, FieldRoles{}, c.now, c.hoursAhead * 3600);
    EXPECT_EQ(fields.Slot(2), c.date);
    EXPECT_EQ(fields.Slot(3), c.local);
  }
  // Across a year's end, behind UTC.
  const ClusterSpot early = *ParseClusterLine("DX de W3LPL: 14025.0 JA1ABC 0100Z");
  const SpotFields newYear = ClusterSpotFields(early, FieldRoles{}, kDecember14 + 18 * 86400 + 30 * 60, -5 * 3600);
  EXPECT_EQ(newYear.Slot(2), "26/12/31");
  EXPECT_EQ(newYear.Slot(3), "20:00");
}

TEST(ClusterLine, SpotBecomesTheSlotsOfAPageSpot) {
  const ClusterSpot cw = *ParseClusterLine("DX de W3LPL:     14025.0  ja1abc  up 2   1234Z");
  const SpotFields fields = ClusterSpotFields(cw, FieldRoles{}, kDecember14 + 12 * 3600 + 40 * 60, 0);
  EXPECT_EQ(fields.Slot(2), "26/12/14");
  EXPECT_EQ(fields.Slot(3), "12:34");
  EXPECT_EQ(fields.Slot(4), "JA1ABC");
  EXPECT_EQ(fields.Slot(5), "14,025.0");
  EXPECT_EQ(fields.Slot(6), "CW");  // from the band's CW segment
  EXPECT_EQ(fields.Slot(10), "up 2");
  EXPECT_EQ(fields.Slot(11), "W3LPL");
  // Through the default body template it reads like a page spot's line.
  const NotificationText text = BuildNotificationText(BodyTemplate(kDefaultBodyTemplate), fields);
  EXPECT_NE(text.DisplayLine.find("12:34 JA1ABC"), std::string::npos) << text.DisplayLine;
  EXPECT_NE(text.SearchText.find("JA1ABC"), std::string::npos);

  // The skimmer's mode wins; roles elsewhere put the fields elsewhere; a role off the slots is skipped.
  FieldRoles roles;
  roles.call = 1;
  roles.mode = 21;
  const ClusterSpot skimmer = *ParseClusterLine("DX de EA5WU-#: 14074.0  JA1ABC  FT8 -12 dB CQ  0815Z");
  const SpotFields moved = ClusterSpotFields(skimmer, roles, kDecember14, 9 * 3600);
  EXPECT_EQ(moved.Slot(1), "JA1ABC");
  EXPECT_EQ(moved.Slot(4), "");
  EXPECT_EQ(moved.Slot(6), "");
  EXPECT_EQ(ClusterSpotFields(skimmer, FieldRoles{}, kDecember14, 9 * 3600).Slot(6), "FT8");
}

TEST(ClusterLine, FeedLinesAreDecodedByWhatTheyAre) {
  // UTF-8, CP932 ("日本" as Shift_JIS), Latin-1 ("Müller"), and controls left out.
  EXPECT_EQ(DecodeFeedLine("JA1ABC \xE6\x97\xA5\xE6\x9C\xAC"), "JA1ABC 日本");
  EXPECT_EQ(DecodeFeedLine("JA1ABC \x93\xFA\x96\x7B"), "JA1ABC 日本");
  EXPECT_EQ(DecodeFeedLine("DL1ABC M\xFCller"), "DL1ABC M?ller");  // "ü" is not in CP932
  EXPECT_EQ(DecodeFeedLine("a\x1B[2Jb\x07"), "a[2Jb");
  EXPECT_EQ(DecodeFeedLine("\xEF\xBF\xBD ok"), "? ok");
  // Found by fuzzing: a lone CR inside a line became a line break inside the logged line.
  EXPECT_EQ(DecodeFeedLine("DX de W3LPL: 14025.0 JA1ABC a\rb\nc 1234Z"), "DX de W3LPL: 14025.0 JA1ABC a b c 1234Z");
}

}  // namespace
}  // namespace tarnwick
