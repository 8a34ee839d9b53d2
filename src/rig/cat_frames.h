#pragma once
// The commands that set a radio's mode and frequency over its serial port, in the five serial
// dialects the program speaks. Only the bytes and texts are built here; writing them to the port
// (and waiting after each) is the driver's. Plain functions; thread-safe.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rig/rig_command.h"

namespace tarnwick {

// One frame builder (RigFrameBuilder) per serial dialect; the dialect table (rig_dialects.h) names
// which dialect uses which. Each gives the mode command (when the mode is in the dialect's table),
// then the frequency command (when the frequency is finite, not negative and fits the dialect's
// command). Mode names are matched exactly, case included; "SSB" (and ICOM's "SSB0" to "SSB2")
// means the lower sideband below 8 MHz and the upper one from 8 MHz.
//   ICOM      CI-V frames FE FE <rig> <pc> 06|05 <data> FD, written as bytes, 10 ms after each
//   YAESU1    five-byte commands as hexadecimal text (mode opcode 07, frequency 01), 30 ms after each
//   YAESU2    five-byte commands as hexadecimal text (mode opcode 0C, frequency 0A), 30 ms after each
//   YAESU3    text commands "MD<digit>;" and "FA<11 digits of Hz>;", 30 ms after each
//   KENWOOD1  as YAESU3
std::vector<RigCommand> IcomCommands(double megahertz, std::string_view mode, uint8_t rigAddress, uint8_t pcAddress);
std::vector<RigCommand> Yaesu1Commands(double megahertz, std::string_view mode, uint8_t rigAddress, uint8_t pcAddress);
std::vector<RigCommand> Yaesu2Commands(double megahertz, std::string_view mode, uint8_t rigAddress, uint8_t pcAddress);
std::vector<RigCommand> Yaesu3Commands(double megahertz, std::string_view mode, uint8_t rigAddress, uint8_t pcAddress);
std::vector<RigCommand> Kenwood1Commands(double megahertz, std::string_view mode, uint8_t rigAddress,
                                         uint8_t pcAddress);

// WriteHexText's reading: the bytes named by each pair of hexadecimal digits (either case); nothing
// for an odd length or a character that is no hexadecimal digit. "" gives an empty vector.
std::optional<std::string> BytesOfHexText(std::string_view text);

// An ICOM frame as the companion program takes it: "ICOM_MODE_" or "ICOM_FREQ_", every byte as
// two upper-case hexadecimal digits, "\r".
std::string CompanionFrameText(const RigCommand& command);

}  // namespace tarnwick
