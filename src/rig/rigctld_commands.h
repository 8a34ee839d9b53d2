#pragma once
// The commands that tune a radio through Hamlib's rig daemon rigctld, the sixth rig dialect
// (RigDirect Maker=5). rigctld speaks a line protocol over TCP; every set command is answered by
// one line "RPRT n", 0 for success and a negative Hamlib error code otherwise:
//   M USB 0\n      -> RPRT 0\n     mode and passband in Hz (0: the radio's default for the mode)
//   F 14025000\n   -> RPRT 0\n     frequency in Hz
//   f\n            -> 14025000\n   (read back; used by the tests)
// Plain functions; thread-safe.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

inline constexpr int kHamlibMaker = 5;  // the item of the maker list

// Hamlib's name of one of our modes: CW, FM, AM, RTTY as they are; USB and LSB, and SSB as LSB
// below 8 MHz and USB from 8 MHz (the rule of the ICOM table); PKTUSB for the data modes FT8, FT4
// and PSK. Names are matched exactly, case included; nothing for any other mode.
std::optional<std::string_view> RigctldMode(std::string_view mode, double megahertz);

// The lines (each ending in "\n") for a spot: the mode command when the mode is known, then the
// frequency command when `megahertz` (read by LeadingMegahertz) is a finite, non-negative number.
std::vector<std::string> RigctldCommands(std::string_view megahertz, std::string_view mode);

// The code of a reply line "RPRT n" (blanks and line end around it ignored); nothing for any other line.
std::optional<int> RigctldReportCode(std::string_view line);

}  // namespace tarnwick
