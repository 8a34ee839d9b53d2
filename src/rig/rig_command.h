#pragma once
// One command for a radio as a frame builder makes it (cat_frames.h, rigctld_commands.h) and a
// driver writes it. Plain data.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

struct RigCommand {
  enum class Kind { Mode, Frequency };
  Kind kind = Kind::Mode;
  // The bytes to write (an ICOM frame, a text command, a rigctld line), or, with hexText, the
  // command as hexadecimal text that the serial driver turns into its bytes (YAESU1/YAESU2).
  std::string text;
  bool hexText = false;
  std::chrono::milliseconds waitAfter{};  // the radio's time to take it before the next one
};

// A dialect's frame builder: the commands that set the radio to `mode` and `megahertz`, in the
// order they are written. The addresses are the CI-V ones; dialects without addresses ignore them.
using RigFrameBuilder = std::vector<RigCommand> (*)(double megahertz, std::string_view mode, uint8_t rigAddress,
                                                    uint8_t pcAddress);

}  // namespace tarnwick
