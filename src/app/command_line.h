#pragma once
// The command-line options of the telnet server. Option names are matched without regard to
// ASCII letter case; every other argument is ignored; a later argument overrides an earlier one.
//   /telnet=on       port 23
//   /telnet=off      server off (port 0)
//   /telnet=<n>      port n: a leading decimal number of the trimmed text (none reads as 0),
//                    clamped to 32 bits, of which the low 16 bits are used (70000 -> 4464)
//   /pass=<text>     login password, trimmed, letter case kept
#include <cstdint>
#include <string>
#include <vector>

namespace tarnwick {

struct TelnetOptions {
  uint16_t port = 0;
  std::string password;
};

// `arguments` starts with the program path, as argv does.
TelnetOptions ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace tarnwick
