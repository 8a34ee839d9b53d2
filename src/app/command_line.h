#pragma once
// The command-line options of the telnet server. Option names are matched without regard to
// ASCII letter case; every other argument is ignored; a later argument overrides an earlier one.
//   /telnet=on       port 23
//   /telnet=off      server off (port 0)
//   /telnet=<n>      port n: a leading decimal number of the trimmed text (none reads as 0),
//                    clamped to 32 bits, of which the low 16 bits are used (70000 -> 4464)
//   /pass=<text>     login password, trimmed, letter case kept
// Without "/pass=" the password comes from the environment variable TARNWICK_TELNET_PASS,
// trimmed likewise, which never shows in the process's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

struct TelnetOptions {
  uint16_t port = 0;
  std::string password;
};

inline constexpr const char* kTelnetPasswordVariable = "TARNWICK_TELNET_PASS";

// `arguments` starts with the program path, as argv does. `environmentPassword`: the value of
// TARNWICK_TELNET_PASS, if it is set.
TelnetOptions ParseCommandLine(const std::vector<std::string>& arguments,
                               std::optional<std::string_view> environmentPassword = std::nullopt);

// The value of TARNWICK_TELNET_PASS in this process's environment, if it is set.
std::optional<std::string_view> TelnetPasswordFromEnvironment();

// Overwrites the password of every "/pass=" argument with "x", in place, as database clients
// do: every local user can read a process's command line (/proc/<pid>/cmdline, ps) for as long
// as it runs. Call it once the arguments have been copied out; the length stays visible.
void ScrubPasswordArguments(int argc, char* argv[]);

}  // namespace tarnwick
