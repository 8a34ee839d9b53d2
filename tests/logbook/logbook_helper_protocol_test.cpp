// The lines between the program and its logbook helper: a question survives the trip whatever its
// texts hold, and a line that is not a question or an answer is refused, not half read.
#include <gtest/gtest.h>

#include <string>

#include "logbook/logbook_helper_protocol.h"

namespace tarnwick {
namespace {

// Encodes a request full of awkward characters, takes off the line end and decodes the rest, so
// both directions must agree on escaping and field order.
TEST(LogbookHelperProtocol, AQuestionComesBackAsItWasAsked) {
  ListLogbookSettings settings;
  settings.use = true;
  settings.num = true;
  settings.code = true;
  settings.numLow = "13";
  // Already looks like an escaped line feed. The percent sign must itself be escaped, or "2%0A0"
  // would come back with a real line feed in it.
  settings.numHigh = "2%0A0";
  settings.modeFilters = {true, false, true, false, true, false, true};
  // The tab inside the folder name is also the character that separates fields; unescaped it would
  // split this field and shift those after it.
  settings.hamlogFolder = "C:\\HAMLOG 50\\ログ\t帳\\";
  // The line break in the mode would end the line early, and the bare percent at the end of the
  // code would read as a cut escape.
  const CurrentSpotFields spot{"JA1ABC/P", "7,025.0", "CW\r\nSSB", "100104%"};
  const std::string line = EncodeCheckRequest({3, spot, settings, 1});
  ASSERT_TRUE(line.ends_with('\n'));
  EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line, whatever the fields hold";

  // The decoder takes the line without its "\n", so the caller has to strip the terminator first,
  // here and for answers below.
  const std::optional<OwnedFirstQsoQuery> read = DecodeCheckRequest(std::string_view(line).substr(0, line.size() - 1));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->list, 3);
  EXPECT_EQ(read->remarksSelection, 1);
  EXPECT_EQ(read->spot.call, spot.call);
  EXPECT_EQ(read->spot.frequency, spot.frequency);
  EXPECT_EQ(read->spot.mode, spot.mode);
  EXPECT_EQ(read->spot.code, spot.code);
  EXPECT_EQ(read->settings.hamlogFolder, settings.hamlogFolder);
  EXPECT_EQ(read->settings.numHigh, settings.numHigh);
  EXPECT_EQ(read->settings.modeFilters, settings.modeFilters);
  EXPECT_TRUE(read->settings.use && read->settings.num && read->settings.code);
  // The three flags left unset must come back unset, which would show a flag written or read in
  // the wrong position.
  EXPECT_FALSE(read->settings.any || read->settings.band || read->settings.mode);

  for (FirstQsoAnswer answer : {FirstQsoAnswer::Yes, FirstQsoAnswer::No, FirstQsoAnswer::LibraryTooOld, FirstQsoAnswer::Unanswered}) {
    const std::string text = EncodeAnswer(answer);
    EXPECT_EQ(DecodeAnswer(std::string_view(text).substr(0, text.size() - 1)), answer);
  }
}

TEST(LogbookHelperProtocol, LinesThatAreNoQuestionAreRefused) {
  // The twelve fields in order: the word CHECK, list, remarks selection, folder, six flags, low
  // and high number, seven mode filters, call, frequency, mode, code. It is checked first so that
  // a refusal below comes from the one thing changed.
  const std::string good = "CHECK\t1\t2\tC:\\HAMLOG\\\t100000\t1\t99\t1111111\tJA1ABC\t7025\tCW\t100104";
  ASSERT_TRUE(DecodeCheckRequest(good).has_value());
  // Besides bad values, the count must fit exactly: "\textra" makes a thirteenth field and is
  // refused. The last line has a valid shape, but its folder alone fills kHelperLineLimit, so the
  // whole line is over it.
  for (const std::string& bad : {
           std::string(""), std::string("CHECK"), std::string("HELLO"),
           std::string("CHECK\t4\t2\tC:\\\t100000\t1\t99\t1111111\tJA1ABC\t7025\tCW\t100104"),   // list 4
           std::string("CHECK\t1\t9\tC:\\\t100000\t1\t99\t1111111\tJA1ABC\t7025\tCW\t100104"),   // remarks 9
           std::string("CHECK\t1\t2\tC:\\\t10000\t1\t99\t1111111\tJA1ABC\t7025\tCW\t100104"),    // five flags
           std::string("CHECK\t1\t2\tC:\\\t100000\t1\t99\t11x1111\tJA1ABC\t7025\tCW\t100104"),   // filter x
           std::string("CHECK\t1\t2\tC:\\\t100000\t1\t99\t1111111\tJA1%4\t7025\tCW\t100104"),     // cut escape
           std::string("CHECK\t1\t2\tC:\\\t100000\t1\t99\t1111111\tJA1%G0\t7025\tCW\t100104"),    // not hex
           good + "\textra",
           std::string("CHECK\t1\t2\t") + std::string(kHelperLineLimit, 'x') + "\t100000\t1\t99\t1111111\ta\tb\tc\td",
       }) {
    EXPECT_FALSE(DecodeCheckRequest(bad).has_value()) << bad.substr(0, 80);
  }
  // Answers match exactly, including case: a trailing space or a carriage return left on the line
  // is enough to refuse them.
  for (const char* bad : {"", "yes", "YES ", "ERROR unreadable request", "NO\r"}) {
    EXPECT_FALSE(DecodeAnswer(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace tarnwick
