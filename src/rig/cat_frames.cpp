#include "rig/cat_frames.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <span>


namespace tarnwick {
namespace {

using namespace std::string_view_literals;

// One mode a dialect knows: its name as the lists give it and what is sent for it. A sideband row
// has no command of its own and stands for another row, chosen by the frequency.
struct ModeRow {
  std::string_view name;
  std::string_view command;
  std::string_view below8MHz = {};
  std::string_view from8MHz = {};
};

constexpr ModeRow Sideband(std::string_view name, std::string_view lower, std::string_view upper) {
  return {name, {}, lower, upper};
}

constexpr double kSidebandSwitchMHz = 8.0;

// ICOM: the bytes after the "set mode" command byte 06: the mode byte, then for the numbered names
// the filter byte (0, 1 or 2, the radio's own filter choice).
constexpr ModeRow kIcomModes[] = {
    {"LSB", "\x00"sv},
    {"USB", "\x01"sv},
    {"AM", "\x02"sv},
    {"CW", "\x03"sv},
    {"FM", "\x05"sv},
    {"RTTY", "\x04"sv},
    {"WFM", "\x06"sv},
    {"PSK", "\x12"sv},
    {"PSKR", "\x13"sv},
    Sideband("SSB", "LSB", "USB"),
    {"LSB0", "\x00\x00"sv},
    {"LSB1", "\x00\x01"sv},
    {"LSB2", "\x00\x02"sv},
    {"USB0", "\x01\x00"sv},
    {"USB1", "\x01\x01"sv},
    {"USB2", "\x01\x02"sv},
    {"AM0", "\x02\x00"sv},
    {"AM1", "\x02\x01"sv},
    {"AM2", "\x02\x02"sv},
    {"CW0", "\x03\x00"sv},
    {"CW1", "\x03\x01"sv},
    {"CW2", "\x03\x02"sv},
    {"FM0", "\x05\x00"sv},
    {"FM1", "\x05\x01"sv},
    {"FM2", "\x05\x02"sv},
    {"RTY0", "\x04\x00"sv},
    {"RTY1", "\x04\x01"sv},
    {"RTY2", "\x04\x02"sv},
    Sideband("SSB0", "LSB0", "USB0"),
    Sideband("SSB1", "LSB1", "USB1"),
    Sideband("SSB2", "LSB2", "USB2"),
};

// YAESU1: the whole five-byte command as hexadecimal text: the mode code, two zero bytes, a fourth
// byte sent as given (not zero for CW, AM and FM), and the "operating mode" opcode 07.
constexpr ModeRow kYaesu1Modes[] = {
    {"LSB", "0000000007"},
    {"USB", "0100000007"},
    {"CW", "0200000207"},
    {"CWR", "0300000007"},
    {"AM", "0400000407"},
    {"FM", "0800000707"},
    {"DIG", "0A00000007"},
    {"PKT", "0C00000007"},
    Sideband("SSB", "LSB", "USB"),
};

// YAESU2: the whole five-byte command as hexadecimal text: three zero bytes, the mode code, and
// the "mode" opcode 0C.
constexpr ModeRow kYaesu2Modes[] = {
    {"LSB", "000000000c"},
    {"USB", "000000010c"},
    {"CWW", "000000020c"},
    {"CWN", "000000030c"},
    {"AMW", "000000040c"},
    {"AMN", "000000050c"},
    {"FMW", "000000060c"},
    {"FMN", "000000070c"},
    Sideband("SSB", "LSB", "USB"),
    {"CW", "000000020c"},
    {"AM", "000000040c"},
    {"FM", "000000070c"},
    {"RTTY-L", "000000080c"},
    {"RTTY-U", "000000090c"},
    {"PKT-L", "0000000a0c"},
    {"PKT-F", "0000000b0c"},
};

// YAESU3 and KENWOOD1: the text command "MD" with the mode's digit, closed by ";".
constexpr ModeRow kTextModes[] = {
    {"LSB", "MD1;"},
    {"USB", "MD2;"},
    {"CW", "MD3;"},
    {"FM", "MD4;"},
    {"AM", "MD5;"},
    {"FSK", "MD6;"},
    {"RTTY", "MD6;"},
    {"CWR", "MD7;"},
    {"FSKR", "MD9;"},
    Sideband("SSB", "LSB", "USB"),
};

const ModeRow* FindMode(std::span<const ModeRow> table, std::string_view name) {
  for (const ModeRow& row : table) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

// The command the table gives `mode`, or nothing when the mode is not in it.
std::optional<std::string_view> ModeCommand(std::span<const ModeRow> table, std::string_view mode, double megahertz) {
  const ModeRow* row = FindMode(table, mode);
  if (row != nullptr && row->command.empty()) {
    row = FindMode(table, megahertz < kSidebandSwitchMHz ? row->below8MHz : row->from8MHz);
  }
  if (row == nullptr) return std::nullopt;
  return row->command;
}

constexpr char kIcomPreamble = '\xFE';
constexpr char kIcomEnd = '\xFD';
constexpr char kIcomSetFrequency = '\x05';
constexpr char kIcomSetMode = '\x06';

// An ICOM frame: the preamble FE FE, the radio's address, the computer's address, the command
// byte, its data, and the end byte FD.
std::string IcomFrame(uint8_t rigAddress, uint8_t pcAddress, char command, std::string_view data) {
  std::string frame{kIcomPreamble, kIcomPreamble, static_cast<char>(rigAddress), static_cast<char>(pcAddress), command};
  frame += data;
  frame += kIcomEnd;
  return frame;
}

// The ICOM frequency data: the hertz as ten decimal digits (rounded as "%010.0f" rounds), packed
// two to a byte (tens digit in the high nibble) from the right, so the first byte holds the ones
// and tens of hertz and the fifth the hundreds and thousands of MHz. Nothing past ten digits.
std::optional<std::string> IcomFrequencyData(double megahertz) {
  const double hertz = megahertz * 1000000.0;
  // A huge finite frequency overflows here, and "inf" would pass for ten characters.
  if (!std::isfinite(hertz)) return std::nullopt;
  char digits[512];
  const int length = std::snprintf(digits, sizeof digits, "%010.0f", hertz);
  if (length != 10) return std::nullopt;
  std::string data;
  for (int pair = 8; pair >= 0; pair -= 2) {
    data += static_cast<char>(((digits[pair] - '0') << 4) | (digits[pair + 1] - '0'));
  }
  return data;
}

// The YAESU1/YAESU2 frequency: eight decimal digits of tens of hertz, cut rather than rounded, or
// nothing when it needs more. The small addend keeps a value like 1.00056 MHz, which lands just
// under 100056 in binary, from losing its last digit.
std::optional<std::string> YaesuTensOfHertz(double megahertz) {
  const double tens = std::floor(megahertz * 100000.0 + 0.0001);
  if (tens >= 100000000.0) return std::nullopt;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%08d", static_cast<int>(tens));
  return std::string(digits);
}

// The YAESU3/KENWOOD1 frequency command "FA", eleven digits of hertz (cut, with the same kind of
// addend as above), ";", or nothing when the hertz need more digits.
std::optional<std::string> TextFrequencyCommand(double megahertz) {
  const double hertz = std::floor(megahertz * 1000000.0 + 0.001);
  if (hertz > 99999999999.0) return std::nullopt;
  char command[32];
  std::snprintf(command, sizeof command, "FA%011lld;", static_cast<long long>(hertz));
  return std::string(command);
}

std::optional<std::string> IcomFrequencyFrame(double megahertz, uint8_t rigAddress, uint8_t pcAddress) {
  const auto data = IcomFrequencyData(megahertz);
  if (!data) return std::nullopt;
  return IcomFrame(rigAddress, pcAddress, kIcomSetFrequency, *data);
}

// YAESU1: the four BCD bytes as written (most significant first), then the "set frequency" opcode 01.
std::optional<std::string> Yaesu1FrequencyCommand(double megahertz, uint8_t, uint8_t) {
  const auto digits = YaesuTensOfHertz(megahertz);
  if (!digits) return std::nullopt;
  return *digits + "01";
}

// YAESU2: the four BCD bytes least significant first, then the "set frequency" opcode 0A.
std::optional<std::string> Yaesu2FrequencyCommand(double megahertz, uint8_t, uint8_t) {
  const auto digits = YaesuTensOfHertz(megahertz);
  if (!digits) return std::nullopt;
  const std::string_view d = *digits;
  return std::string(d.substr(6, 2)) + std::string(d.substr(4, 2)) + std::string(d.substr(2, 2)) +
         std::string(d.substr(0, 2)) + "0a";
}

std::optional<std::string> TextFrequencyCommandFor(double megahertz, uint8_t, uint8_t) {
  return TextFrequencyCommand(megahertz);
}

std::string IcomModeFrame(std::string_view data, uint8_t rigAddress, uint8_t pcAddress) {
  return IcomFrame(rigAddress, pcAddress, kIcomSetMode, data);
}

std::string PlainModeCommand(std::string_view command, uint8_t, uint8_t) { return std::string(command); }

// How one dialect's commands are made and written.
struct DialectFrames {
  std::span<const ModeRow> modes;
  std::string (*modeCommand)(std::string_view tableCommand, uint8_t rigAddress, uint8_t pcAddress);
  std::optional<std::string> (*frequencyCommand)(double megahertz, uint8_t rigAddress, uint8_t pcAddress);
  bool hexText;
  std::chrono::milliseconds waitAfter;
};

std::vector<RigCommand> BuildCommands(const DialectFrames& dialect, double megahertz, std::string_view mode,
                                      uint8_t rigAddress, uint8_t pcAddress) {
  // Negative zero would be written with its sign by "%010.0f".
  const double frequency = megahertz + 0.0;
  std::vector<RigCommand> commands;
  if (const auto command = ModeCommand(dialect.modes, mode, frequency)) {
    commands.push_back({RigCommand::Kind::Mode, dialect.modeCommand(*command, rigAddress, pcAddress),
                        dialect.hexText, dialect.waitAfter});
  }
  if (std::isfinite(frequency) && frequency >= 0.0) {
    if (auto text = dialect.frequencyCommand(frequency, rigAddress, pcAddress)) {
      commands.push_back({RigCommand::Kind::Frequency, std::move(*text), dialect.hexText, dialect.waitAfter});
    }
  }
  return commands;
}

constexpr std::chrono::milliseconds kIcomWait{10};
constexpr std::chrono::milliseconds kOtherWait{30};

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::vector<RigCommand> IcomCommands(double megahertz, std::string_view mode, uint8_t rigAddress, uint8_t pcAddress) {
  return BuildCommands({kIcomModes, IcomModeFrame, IcomFrequencyFrame, false, kIcomWait}, megahertz, mode, rigAddress,
                       pcAddress);
}

std::vector<RigCommand> Yaesu1Commands(double megahertz, std::string_view mode, uint8_t rigAddress, uint8_t pcAddress) {
  return BuildCommands({kYaesu1Modes, PlainModeCommand, Yaesu1FrequencyCommand, true, kOtherWait}, megahertz, mode,
                       rigAddress, pcAddress);
}

std::vector<RigCommand> Yaesu2Commands(double megahertz, std::string_view mode, uint8_t rigAddress, uint8_t pcAddress) {
  return BuildCommands({kYaesu2Modes, PlainModeCommand, Yaesu2FrequencyCommand, true, kOtherWait}, megahertz, mode,
                       rigAddress, pcAddress);
}

std::vector<RigCommand> Yaesu3Commands(double megahertz, std::string_view mode, uint8_t rigAddress, uint8_t pcAddress) {
  return BuildCommands({kTextModes, PlainModeCommand, TextFrequencyCommandFor, false, kOtherWait}, megahertz, mode,
                       rigAddress, pcAddress);
}

std::vector<RigCommand> Kenwood1Commands(double megahertz, std::string_view mode, uint8_t rigAddress,
                                         uint8_t pcAddress) {
  return Yaesu3Commands(megahertz, mode, rigAddress, pcAddress);
}

std::optional<std::string> BytesOfHexText(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() / 2);
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigitValue(text[i]);
    const int low = HexDigitValue(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>((high << 4) | low);
  }
  return bytes;
}

std::string CompanionFrameText(const RigCommand& command) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = command.kind == RigCommand::Kind::Mode ? "ICOM_MODE_" : "ICOM_FREQ_";
  for (const char c : command.text) {
    const auto byte = static_cast<unsigned char>(c);
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  text += '\r';
  return text;
}

}  // namespace tarnwick
