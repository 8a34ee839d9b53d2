#pragma once
// The commands that set a radio's mode and frequency over its serial port, in the five command
// dialects the program speaks. Only the bytes and texts are built here; writing them to the port
// (and waiting after each) is the caller's. Plain functions; thread-safe.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

enum class RigDialect { Icom = 0, Yaesu1 = 1, Yaesu2 = 2, Yaesu3 = 3, Kenwood1 = 4 };

struct RigCommand {
  enum class Kind { Mode, Frequency };
  Kind kind = Kind::Mode;
  // ICOM: the frame's bytes. YAESU1/YAESU2: the five-byte command as hexadecimal text (written
  // with WriteHexText). YAESU3/KENWOOD1: the text command (written as its characters).
  std::string text;
  bool hexText = false;                   // true for YAESU1/YAESU2
  std::chrono::milliseconds waitAfter{};  // 10 ms for ICOM, 30 ms for the others
};

// SetRig's commands, in the order they are written: the mode command (when the mode is in the
// dialect's table), then the frequency command (when the frequency fits the dialect's command).
// `megahertz` is read by LeadingMegahertz (rig/band_plan.h), so a text without a number sets
// 0 Hz; a negative or infinite frequency gives no frequency command. Mode names are matched
// exactly, case included; "SSB" (and ICOM's "SSB0" to "SSB2") means the lower sideband below
// 8 MHz and the upper one from 8 MHz. The addresses are used by ICOM frames only.
std::vector<RigCommand> SetRigCommands(RigDialect dialect, std::string_view megahertz, std::string_view mode,
                                       uint8_t rigAddress, uint8_t pcAddress);

// WriteHexText's reading: the bytes named by each pair of hexadecimal digits (either case); nothing
// for an odd length or a character that is no hexadecimal digit. "" gives an empty vector.
std::optional<std::string> BytesOfHexText(std::string_view text);

// An ICOM frame as the companion program takes it: "ICOM_MODE_" or "ICOM_FREQ_", every byte as
// two upper-case hexadecimal digits, "\r".
std::string CompanionFrameText(const RigCommand& command);

}  // namespace tarnwick
