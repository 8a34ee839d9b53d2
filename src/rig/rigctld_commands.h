#pragma once
// The commands that tune a radio through Hamlib's rig daemon rigctld (the "Hamlib" dialect of the
// dialect table, rig_dialects.h). rigctld speaks a line protocol over TCP; every set command is answered by
// one line "RPRT n", 0 for success and a negative Hamlib error code otherwise:
//   M USB 0\n      -> RPRT 0\n     mode and passband in Hz (0: the radio's default for the mode)
//   F 14025000\n   -> RPRT 0\n     frequency in Hz
//   f\n            -> 14025000\n   (read back; used by the tests)
// Plain functions; thread-safe.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rig/rig_command.h"

namespace tarnwick {

// Hamlib's name of one of our modes: CW, FM, AM, RTTY as they are; USB and LSB, and SSB as LSB
// below 8 MHz and USB from 8 MHz (the rule of the ICOM table); PKTUSB for the data modes FT8, FT4
// and PSK. Names are matched exactly, case included; nothing for any other mode.
std::optional<std::string_view> RigctldMode(std::string_view mode, double megahertz);

// The rigctld dialect's frame builder: the lines (each ending in "\n", no wait after them: rigctld
// answers each) for a spot: the mode command when the mode is known, then the frequency command
// when `megahertz` is a finite, non-negative number below a terahertz. The addresses are not used:
// rigctld knows its radio.
std::vector<RigCommand> RigctldCommands(double megahertz, std::string_view mode, uint8_t rigAddress,
                                        uint8_t pcAddress);

// The code of a reply line "RPRT n" (blanks and line end around it ignored); nothing for any other line.
std::optional<int> RigctldReportCode(std::string_view line);

}  // namespace tarnwick
