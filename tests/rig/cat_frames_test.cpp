/*
 * Checks, text by text, the commands that set a rig's mode and frequency in five serial dialects.
 * Commands fetches a dialect's builder from the dialect table, Shown makes its result readable,
 * and ExpectCases compares that with the expected list. Two rules run through the cases: the mode
 * comes before the frequency, and a part that cannot be expressed is left out while the other is
 * still built. The last tests cover how the commands are written: hexadecimal text or not, the
 * wait after each, the conversion to bytes, and the text form of ICOM frames.
 */
#include "rig/cat_frames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "rig/rig_dialects.h"

namespace tarnwick {
namespace {

using Kind = RigCommand::Kind;

// For the rules that must hold in all of these dialects alike; the tests with exact texts name
// their dialect case by case.
constexpr RigDialect kSerialDialects[] = {RigDialect::Icom, RigDialect::Yaesu1, RigDialect::Yaesu2, RigDialect::Yaesu3,
                                          RigDialect::Kenwood1};
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The commands of a dialect's frame builder as the dialect table names it.
std::vector<RigCommand> Commands(RigDialect dialect, double megahertz, std::string_view mode, uint8_t rig = 0x6E,
                                 uint8_t pc = 0x50) {
  // The addresses go to every builder, but of the expected texts only the ICOM frames show them:
  // the defaults are the 6E50 after FEFE.
  return DialectRow(dialect).buildCommands(megahertz, mode, rig, pc);
}

std::string HexOf(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (const char c : bytes) {
    // The cast matters where char is signed: FE would be -2, and shifting it would give a negative
    // index. As 254 it gives 15 and 14, "FE".
    hex += kDigits[static_cast<unsigned char>(c) >> 4];
    hex += kDigits[static_cast<unsigned char>(c) & 0x0F];
  }
  return hex;
}

// The commands as "mode <text>" / "freq <text>", ICOM frames as upper-case hexadecimal, so that a
// failure shows the whole sequence readably.
std::vector<std::string> Shown(RigDialect dialect, double megahertz, std::string_view mode, uint8_t rig = 0x6E,
                               uint8_t pc = 0x50) {
  std::vector<std::string> shown;
  for (const RigCommand& command : Commands(dialect, megahertz, mode, rig, pc)) {
    // ICOM text holds raw bytes such as FE and 00, which would be unreadable in a failure message;
    // the other dialects' text is already printable.
    shown.push_back(std::string(command.kind == Kind::Mode ? "mode " : "freq ") +
                    (dialect == RigDialect::Icom ? HexOf(command.text) : command.text));
  }
  return shown;
}

std::string_view Name(RigDialect dialect) { return DialectRow(dialect).name; }

// `expected` is in sending order. A command that must not be built simply has no entry.
struct FrameCase {
  RigDialect dialect;
  double megahertz;
  std::string mode;
  std::vector<std::string> expected;
};

void ExpectCases(const std::vector<FrameCase>& cases) {
  for (const FrameCase& c : cases) {
    // Comparing whole vectors checks number, order and text together, so an extra command fails as
    // surely as a wrong one.
    EXPECT_EQ(Shown(c.dialect, c.megahertz, c.mode), c.expected)
        << Name(c.dialect) << " " << c.megahertz << " \"" << c.mode << '"';
  }
}

// A frame is FE FE, rig address, PC address, 06 for mode or 05 for frequency, the data, FD. The
// frequency is ten decimal digits of hertz, two to a byte, lowest pair first: 7.025 MHz is
// 0007025000, sent as 00 50 02 07 00. A digit at the end of a mode name becomes a second data
// byte: CW1 gives 03 01, while a name without one sends the mode byte alone.
TEST(CatFrames, IcomFrames) {
  ExpectCases({
      {RigDialect::Icom, 7.025, "SSB", {"mode FEFE6E500600FD", "freq FEFE6E50050050020700FD"}},
      {RigDialect::Icom, 14.025, "CW1", {"mode FEFE6E50060301FD", "freq FEFE6E50050050021400FD"}},
      // Every nibble in its place: 1295.123456 MHz is 1295123456 Hz.
      {RigDialect::Icom, 1295.123456, "FM", {"mode FEFE6E500605FD", "freq FEFE6E50055634129512FD"}},
      {RigDialect::Icom, 9999.999999, "RTY2", {"mode FEFE6E50060402FD", "freq FEFE6E50059999999999FD"}},
      {RigDialect::Icom, 3.5, "SSB0", {"mode FEFE6E50060000FD", "freq FEFE6E50050000500300FD"}},
      {RigDialect::Icom, 21.2, "SSB2", {"mode FEFE6E50060102FD", "freq FEFE6E50050000202100FD"}},
      {RigDialect::Icom, 7.041, "PSKR", {"mode FEFE6E500613FD", "freq FEFE6E50050010040700FD"}},
      {RigDialect::Icom, 7.041, "RTTY", {"mode FEFE6E500604FD", "freq FEFE6E50050010040700FD"}},
      {RigDialect::Icom, 77.1, "WFM", {"mode FEFE6E500606FD", "freq FEFE6E50050000107700FD"}},
      // Hertz rounded as "%010.0f" does, an exact half to the even digit.
      {RigDialect::Icom, 7.0250006, "", {"freq FEFE6E50050150020700FD"}},
      {RigDialect::Icom, 7.0250004, "", {"freq FEFE6E50050050020700FD"}},
      {RigDialect::Icom, 7.0250005, "", {"freq FEFE6E50050050020700FD"}},
      {RigDialect::Icom, 7.0250015, "", {"freq FEFE6E50050250020700FD"}},
      // More than ten digits of hertz, also after rounding: no frequency frame.
      {RigDialect::Icom, 10000, "USB", {"mode FEFE6E500601FD"}},
      {RigDialect::Icom, 9999.9999995, "USB", {"mode FEFE6E500601FD"}},
      {RigDialect::Icom, 1e303, "USB", {"mode FEFE6E500601FD"}},
      // Negative zero is zero; a sign in the digits would break the frame.
      {RigDialect::Icom, -0, "", {"freq FEFE6E50050000000000FD"}},
  });
}

TEST(CatFrames, IcomFramesCarryTheGivenAddresses) {
  EXPECT_EQ(Shown(RigDialect::Icom, 14.025, "USB", 0x94, 0xE0),
            (std::vector<std::string>{"mode FEFE94E00601FD", "freq FEFE94E0050050021400FD"}));
  // The lowest and highest byte values pass through unchanged. The 00 in the middle must not end
  // the text early.
  EXPECT_EQ(Shown(RigDialect::Icom, 14.025, "USB", 0x00, 0xFF),
            (std::vector<std::string>{"mode FEFE00FF0601FD", "freq FEFE00FF050050021400FD"}));
}

// Both dialects send eight digits of tens of hertz and a closing command byte. 7.025 MHz is
// 00702500: Yaesu1 sends it in order and adds 01, Yaesu2 reverses the byte pairs to 00257000 and
// adds 0a. For the mode, Yaesu1 puts its code in the first byte before a closing 07, with a
// further code in the fourth byte for CW and FM; Yaesu2 puts it just before the closing 0c.
TEST(CatFrames, YaesuHexCommands) {
  ExpectCases({
      {RigDialect::Yaesu1, 7.025, "SSB", {"mode 0000000007", "freq 0070250001"}},
      {RigDialect::Yaesu1, 14.2, "SSB", {"mode 0100000007", "freq 0142000001"}},
      {RigDialect::Yaesu1, 7.025, "CW", {"mode 0200000207", "freq 0070250001"}},
      {RigDialect::Yaesu1, 145.5, "FM", {"mode 0800000707", "freq 1455000001"}},
      {RigDialect::Yaesu1, 14.07, "DIG", {"mode 0A00000007", "freq 0140700001"}},
      {RigDialect::Yaesu1, 999.99999, "", {"freq 9999999901"}},
      // 1.00056 * 100000 lands just under 100056 in binary; the addend brings it back.
      {RigDialect::Yaesu1, 1.00056, "", {"freq 0010005601"}},
      // Tens of hertz: the last digit of hertz is dropped, not rounded.
      {RigDialect::Yaesu1, 7.025009, "", {"freq 0070250001"}},
      // Nine digits would not fit the command.
      {RigDialect::Yaesu1, 1000, "USB", {"mode 0100000007"}},
      {RigDialect::Yaesu1, 1200, "USB", {"mode 0100000007"}},
      {RigDialect::Yaesu2, 7.025, "SSB", {"mode 000000000c", "freq 002570000a"}},
      {RigDialect::Yaesu2, 14.2, "SSB", {"mode 000000010c", "freq 000042010a"}},
      {RigDialect::Yaesu2, 999.87654, "", {"freq 547698990a"}},
      // The plain names come after the wide/narrow ones and choose their own codes.
      {RigDialect::Yaesu2, 7.025, "CW", {"mode 000000020c", "freq 002570000a"}},
      {RigDialect::Yaesu2, 145.5, "FM", {"mode 000000070c", "freq 000055140a"}},
      {RigDialect::Yaesu2, 145.5, "FMW", {"mode 000000060c", "freq 000055140a"}},
      {RigDialect::Yaesu2, 14.07, "PKT-L", {"mode 0000000a0c", "freq 007040010a"}},
      {RigDialect::Yaesu2, 1200, "RTTY-U", {"mode 000000090c"}},
  });
}

// FA takes eleven digits of hertz, padded with zeros: 14.2 MHz is 00014200000. The largest value
// that fits is 99999.999999 MHz; 100000 MHz needs twelve digits, so only its mode is set.
TEST(CatFrames, TextCommands) {
  for (const RigDialect dialect : {RigDialect::Yaesu3, RigDialect::Kenwood1}) {
    ExpectCases({
        {dialect, 14.2, "USB", {"mode MD2;", "freq FA00014200000;"}},
        {dialect, 7.025, "SSB", {"mode MD1;", "freq FA00007025000;"}},
        {dialect, 7.041, "RTTY", {"mode MD6;", "freq FA00007041000;"}},
        {dialect, 7.041, "FSKR", {"mode MD9;", "freq FA00007041000;"}},
        {dialect, 7.025, "CWR", {"mode MD7;", "freq FA00007025000;"}},
        {dialect, 1.000039, "", {"freq FA00001000039;"}},
        {dialect, 1200, "FM", {"mode MD4;", "freq FA01200000000;"}},
        {dialect, 99999.9, "", {"freq FA99999900000;"}},
        {dialect, 99999.999999, "", {"freq FA99999999999;"}},
        {dialect, 100000, "AM", {"mode MD5;"}},
    });
  }
}

// The limit is 8 MHz and belongs to the upper sideband: 8.0 gives USB, 7.999 gives LSB. The last
// case shows that the signed value is compared, not its size, since 14.2 would give MD2.
TEST(CatFrames, SsbTakesTheSidebandOfTheFrequency) {
  const std::vector<FrameCase> cases = {
      {RigDialect::Icom, 8.0, "SSB", {"mode FEFE6E500601FD", "freq FEFE6E50050000000800FD"}},
      {RigDialect::Icom, 7.999, "SSB", {"mode FEFE6E500600FD", "freq FEFE6E50050090990700FD"}},
      {RigDialect::Icom, 8.0, "SSB1", {"mode FEFE6E50060101FD", "freq FEFE6E50050000000800FD"}},
      {RigDialect::Icom, 7.999, "SSB1", {"mode FEFE6E50060001FD", "freq FEFE6E50050090990700FD"}},
      {RigDialect::Yaesu1, 8.0, "SSB", {"mode 0100000007", "freq 0080000001"}},
      {RigDialect::Yaesu1, 7.999, "SSB", {"mode 0000000007", "freq 0079990001"}},
      {RigDialect::Yaesu2, 8.0, "SSB", {"mode 000000010c", "freq 000080000a"}},
      {RigDialect::Yaesu2, 7.999, "SSB", {"mode 000000000c", "freq 009979000a"}},
      {RigDialect::Yaesu3, 8.0, "SSB", {"mode MD2;", "freq FA00008000000;"}},
      {RigDialect::Yaesu3, 7.999, "SSB", {"mode MD1;", "freq FA00007999000;"}},
      {RigDialect::Kenwood1, 8.0, "SSB", {"mode MD2;", "freq FA00008000000;"}},
      {RigDialect::Kenwood1, 7.999, "SSB", {"mode MD1;", "freq FA00007999000;"}},
      // Below zero is below 8 MHz: the mode is still set, the frequency is not.
      {RigDialect::Kenwood1, -14.2, "SSB", {"mode MD1;"}},
  };
  ExpectCases(cases);
}

TEST(CatFrames, UnknownModeSetsOnlyTheFrequency) {
  // Names are matched exactly; another dialect's name is unknown too.
  for (const std::string mode : {"", "usb", "Usb", "USB ", " USB", "XYZ", "DIG-U"}) {
    // 14.2 MHz can be written in each dialect, so the one command left must be the frequency.
    for (const RigDialect dialect : kSerialDialects) {
      const auto commands = Commands(dialect, 14.2, mode);
      ASSERT_EQ(commands.size(), 1u) << Name(dialect) << " \"" << mode << '"';
      EXPECT_EQ(commands[0].kind, Kind::Frequency);
    }
  }
  // Near misses of names that do set a mode elsewhere in these tests: CW for Yaesu1, FSKR for
  // Kenwood1.
  EXPECT_EQ(Shown(RigDialect::Yaesu1, 14.2, "CWW"), (std::vector<std::string>{"freq 0142000001"}));
  EXPECT_EQ(Shown(RigDialect::Kenwood1, 14.2, "PSK"), (std::vector<std::string>{"freq FA00014200000;"}));
}

// Zero is the lowest frequency that is still sent, with all its digits written out. Negative zero
// has to count as zero as well: printed with its sign, it would put a minus among the digits.
TEST(CatFrames, ZeroHertz) {
  ExpectCases({
      {RigDialect::Icom, 0.0, "USB", {"mode FEFE6E500601FD", "freq FEFE6E50050000000000FD"}},
      {RigDialect::Yaesu1, 0.0, "USB", {"mode 0100000007", "freq 0000000001"}},
      {RigDialect::Yaesu2, 0.0, "USB", {"mode 000000010c", "freq 000000000a"}},
      {RigDialect::Kenwood1, 0.0, "USB", {"mode MD2;", "freq FA00000000000;"}},
      {RigDialect::Kenwood1, -0.0, "", {"freq FA00000000000;"}},
  });
}

TEST(CatFrames, NegativeOrEndlessFrequencySetsOnlyTheMode) {
  // -0.000001 is minus one hertz, which would vanish if cut to tens of hertz, so the sign has to
  // be judged before the digits are made. NaN compares false with everything, so a test for "below
  // zero" alone would let it through.
  for (const double megahertz : {-7.025, -0.000001, kInfinity, -kInfinity, std::nan("")}) {
    for (const RigDialect dialect : kSerialDialects) {
      // USB names its sideband outright, so the mode does not depend on the unusable frequency.
      const auto commands = Commands(dialect, megahertz, "USB");
      ASSERT_EQ(commands.size(), 1u) << Name(dialect) << " " << megahertz;
      EXPECT_EQ(commands[0].kind, Kind::Mode);
    }
  }
}

TEST(CatFrames, HowEachDialectIsWritten) {
  struct Writing {
    RigDialect dialect;
    bool hexText;
    std::chrono::milliseconds waitAfter;
  };
  // `hexText` says that the text is hexadecimal digits still to be turned into bytes. It is false
  // for ICOM because those frames already hold the raw bytes.
  const Writing writings[] = {
      {RigDialect::Icom, false, std::chrono::milliseconds(10)},
      {RigDialect::Yaesu1, true, std::chrono::milliseconds(30)},
      {RigDialect::Yaesu2, true, std::chrono::milliseconds(30)},
      {RigDialect::Yaesu3, false, std::chrono::milliseconds(30)},
      {RigDialect::Kenwood1, false, std::chrono::milliseconds(30)},
  };
  for (const Writing& w : writings) {
    const auto commands = Commands(w.dialect, 7.025, "LSB");
    ASSERT_EQ(commands.size(), 2u) << Name(w.dialect);
    // The wait applies to both commands, so the frequency, which comes last, is followed by one
    // too.
    for (const RigCommand& command : commands) {
      EXPECT_EQ(command.hexText, w.hexText) << Name(w.dialect);
      EXPECT_EQ(command.waitAfter, w.waitAfter) << Name(w.dialect);
      // Every hexadecimal command is five bytes.
      if (w.hexText) {
        // Text that does not convert becomes "?", one byte long, so the check fails with a message
        // instead of reading an empty optional.
        EXPECT_EQ(BytesOfHexText(command.text).value_or("?").size(), 5u) << command.text;
      }
    }
  }
}

TEST(CatFrames, BytesOfHexText) {
  // The length is given because the first byte is 00, which would otherwise end the literal at
  // once.
  EXPECT_EQ(BytesOfHexText("0070250001"), std::string("\x00\x70\x25\x00\x01", 5));
  EXPECT_EQ(BytesOfHexText("002570000a"), std::string("\x00\x25\x70\x00\x0A", 5));
  EXPECT_EQ(BytesOfHexText("0A0b"), std::string("\x0A\x0B"));
  EXPECT_EQ(BytesOfHexText("fFFe9a"), std::string("\xFF\xFE\x9A"));
  // Empty text is valid and gives no bytes, which is different from the nullopt of bad text.
  EXPECT_EQ(BytesOfHexText(""), std::string());
  // "1FF" and "0A0" have only good digits but an odd number of them. "0g" and "g0" try each half
  // of a pair, and "0x0A" and "12 3" have an even length, so only their characters can give them
  // away.
  for (const std::string_view bad : {"ZZ", "1FF", "12 3", "0g", "g0", "0A0", " 0A", "0x0A", "0A\r"}) {
    EXPECT_EQ(BytesOfHexText(bad), std::nullopt) << '"' << bad << '"';
  }
}

// The kind of the command chooses ICOM_MODE_ or ICOM_FREQ_; the whole frame follows in upper-case
// hexadecimal, FEFE and FD included, and a carriage return ends it.
TEST(CatFrames, CompanionFrameText) {
  const auto commands = Commands(RigDialect::Icom, 7.025, "SSB");
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(CompanionFrameText(commands[0]), "ICOM_MODE_FEFE6E500600FD\r");
  EXPECT_EQ(CompanionFrameText(commands[1]), "ICOM_FREQ_FEFE6E50050050020700FD\r");
  // Other addresses, a mode with a second byte and a frequency with ten significant digits show
  // that the text is taken from the frame itself.
  const auto high = Commands(RigDialect::Icom, 1295.123456, "CW2", 0x94, 0xE0);
  ASSERT_EQ(high.size(), 2u);
  EXPECT_EQ(CompanionFrameText(high[0]), "ICOM_MODE_FEFE94E0060302FD\r");
  EXPECT_EQ(CompanionFrameText(high[1]), "ICOM_FREQ_FEFE94E0055634129512FD\r");
}

}  // namespace
}  // namespace tarnwick
