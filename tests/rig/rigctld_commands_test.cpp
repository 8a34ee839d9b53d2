// The lines sent to Hamlib's rigctld and the reading of its replies.
#include "rig/rigctld_commands.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

// The lines of the commands, each checked to be of the kind its letter says.
std::vector<std::string> Lines(double megahertz, std::string_view mode) {
  std::vector<std::string> lines;
  // The last two arguments stay fixed because no line expected below contains them.
  for (const RigCommand& command : RigctldCommands(megahertz, mode, 0x6E, 0x50)) {
    // A text that does not open with "M " must be of the Frequency kind, so a command of some
    // further kind would fail here too. The checks are EXPECT and not ASSERT because ASSERT
    // returns without a value, which a function returning a vector cannot do.
    EXPECT_EQ(command.kind, command.text.starts_with("M ") ? RigCommand::Kind::Mode : RigCommand::Kind::Frequency);
    EXPECT_FALSE(command.hexText);
    lines.push_back(command.text);
  }
  return lines;
}

TEST(RigctldCommands, ModeThenFrequencyInHertz) {
  struct Case {
    double megahertz;
    const char* mode;
    std::vector<std::string> lines;
  };
  // SSB picks its sideband by frequency: 7.999999 gives LSB and 8.0 gives USB, while a mode named
  // LSB or USB is kept at any of the frequencies tried. The two lines fail independently: an
  // unknown mode drops only the M line, and a negative, infinite, NaN or too large frequency drops
  // only the F line. Negative zero still counts as zero and prints without a sign.
  const std::vector<Case> cases = {
      {7.025, "CW", {"M CW 0\n", "F 7025000\n"}},
      {7.1, "SSB", {"M LSB 0\n", "F 7100000\n"}},
      {7.999999, "SSB", {"M LSB 0\n", "F 7999999\n"}},
      {8.0, "SSB", {"M USB 0\n", "F 8000000\n"}},
      {14.2, "SSB", {"M USB 0\n", "F 14200000\n"}},
      {3.6, "USB", {"M USB 0\n", "F 3600000\n"}},
      {14.2, "LSB", {"M LSB 0\n", "F 14200000\n"}},
      {145.5, "FM", {"M FM 0\n", "F 145500000\n"}},
      {3.8, "AM", {"M AM 0\n", "F 3800000\n"}},
      {14.08, "RTTY", {"M RTTY 0\n", "F 14080000\n"}},
      {14.074, "FT8", {"M PKTUSB 0\n", "F 14074000\n"}},
      {7.0475, "FT4", {"M PKTUSB 0\n", "F 7047500\n"}},
      {14.07, "PSK", {"M PKTUSB 0\n", "F 14070000\n"}},
      {1.00056, "CW", {"M CW 0\n", "F 1000560\n"}},  // rounded, not cut, to the hertz
      {10.1, "cw", {"F 10100000\n"}},                // names match exactly
      {10.1, "SSTV", {"F 10100000\n"}},
      {0.0, "CW", {"M CW 0\n", "F 0\n"}},
      {-0.0, "CW", {"M CW 0\n", "F 0\n"}},
      {-7.0, "CW", {"M CW 0\n"}},
      {std::numeric_limits<double>::infinity(), "CW", {"M CW 0\n"}},
      {std::numeric_limits<double>::quiet_NaN(), "CW", {"M CW 0\n"}},
      {1000000, "CW", {"M CW 0\n"}},  // a terahertz is no radio's
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lines(c.megahertz, c.mode), c.lines) << c.megahertz << " " << c.mode;
  }
}

TEST(RigctldCommands, ReportLines) {
  // The code keeps its sign, and the line may end in LF, in CR LF or in nothing.
  EXPECT_EQ(RigctldReportCode("RPRT 0\n"), 0);
  EXPECT_EQ(RigctldReportCode("RPRT -11\r\n"), -11);
  EXPECT_EQ(RigctldReportCode("RPRT 1"), 1);
  // Zero is a real code, so "no report" has to be an empty optional. A bare number is an answer
  // and not a report, and text after the digits, as in "RPRT -1x", spoils the whole line.
  for (const char* other : {"14025000", "RPRT", "RPRT x", "RPRT -1x", "rprt 0", "CW"}) {
    EXPECT_FALSE(RigctldReportCode(other).has_value()) << other;
  }
}

using Kind = RigctldReplyReader::Outcome::Kind;

// A reply in pieces, each read's outcome in order.
std::vector<RigctldReplyReader::Outcome> Read(RigctldReplyReader& reader, const std::vector<std::string>& reads) {
  // The reader carries its state from one piece to the next, so the pieces must go in order. Await
  // is left to the caller.
  std::vector<RigctldReplyReader::Outcome> outcomes;
  for (const std::string& bytes : reads) outcomes.push_back(reader.Take(bytes));
  return outcomes;
}

TEST(RigctldReplyReader, AReplyEndsWithItsReportLineInAnyPieces) {
  struct Case {
    const char* name;
    std::vector<std::string> reads;
    std::vector<RigctldReplyReader::Outcome> outcomes;
  };
  // An empty outcome means Pending. In "split", the bytes so far after the second read are "RPRT
  // -1", which would parse as a report by themselves. Only the line end completes it, so the third
  // read gives -11 and not -1. In "more after the report" the surplus turns the whole read into
  // Unasked, and the first report is not handed out.
  const std::vector<Case> cases = {
      {"whole", {"RPRT 0\n"}, {{Kind::Reported, 0}}},
      {"split", {"RP", "RT -1", "1\r\n"}, {{}, {}, {Kind::Reported, -11}}},
      {"extended echo first", {"set_freq: 14025000\nRPR", "T 0\n"}, {{}, {Kind::Reported, 0}}},
      {"nothing yet", {""}, {{}}},
      {"more after the report", {"RPRT 0\nRPRT 0\n"}, {{Kind::Unasked}}},
  };
  for (const Case& c : cases) {
    RigctldReplyReader reader;
    reader.Await();
    EXPECT_EQ(Read(reader, c.reads), c.outcomes) << c.name;
    EXPECT_EQ(reader.Awaiting(), c.outcomes.back().kind == Kind::Pending) << c.name;
    EXPECT_EQ(reader.Kept(), 0u) << c.name;
  }

  // Bytes while nothing is awaited, before any line or after a reply, are unasked.
  RigctldReplyReader reader;
  // An empty read is no sign of unasked bytes, even while nothing is awaited.
  EXPECT_EQ(reader.Take(""), RigctldReplyReader::Outcome{});
  EXPECT_EQ(reader.Take("RPRT 0\n").kind, Kind::Unasked);
  reader.Await();
  EXPECT_EQ(reader.Take("RPRT 0\n").kind, Kind::Reported);
  // The report ended the wait, so even a lone line feed is now unasked.
  EXPECT_EQ(reader.Take("\n").kind, Kind::Unasked);
}

TEST(RigctldReplyReader, AReplyIsCutAt64KilobytesWithOrWithoutLineEnds) {
  constexpr size_t kLimit = RigctldReplyReader::kReplyLimit;
  RigctldReplyReader reader;
  reader.Await();
  // The limit is inclusive: exactly kLimit bytes are still kept, and one more drops them all and
  // ends the wait.
  EXPECT_EQ(reader.Take(std::string(kLimit, '7')).kind, Kind::Pending);
  EXPECT_EQ(reader.Kept(), kLimit);
  EXPECT_EQ(reader.Take("7").kind, Kind::TooLong);
  EXPECT_EQ(reader.Kept(), 0u);
  EXPECT_FALSE(reader.Awaiting());

  // Lines passed over count towards the limit too.
  reader.Await();
  const std::string line(999, 'x');
  Kind last = Kind::Pending;
  // Each round adds 1000 bytes, so 64 kilobytes are passed well before round 100. The bound only
  // stops the loop if the limit never acts.
  for (int i = 0; i < 100 && last == Kind::Pending; ++i) last = reader.Take(line + "\n").kind;
  EXPECT_EQ(last, Kind::TooLong);

  // A reply of exactly the limit still ends well.
  reader.Await();
  const std::string report = "RPRT 0\n";
  // The filler, its line feed and the 7 bytes of the report add up to exactly kLimit.
  EXPECT_EQ(reader.Take(std::string(kLimit - report.size() - 1, 'x') + "\n" + report),
            (RigctldReplyReader::Outcome{Kind::Reported, 0}));
}

}  // namespace
}  // namespace tarnwick
