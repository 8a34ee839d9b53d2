#include "app/command_line.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

struct CommandLineCase {
  std::vector<std::string> arguments;
  uint16_t port;
  std::string password;
};

TEST(CommandLine, TelnetOptions) {
  const CommandLineCase cases[] = {
      {{"tarnwick"}, 0, ""},
      {{"tarnwick", "/TELNET=ON"}, 23, ""},
      {{"tarnwick", " /telnet=on "}, 23, ""},
      {{"tarnwick", "/telnet=2323"}, 2323, ""},
      {{"tarnwick", "/Telnet= 2323xyz"}, 2323, ""},
      {{"tarnwick", "/telnet=abc"}, 0, ""},
      {{"tarnwick", "/telnet=70000"}, 4464, ""},
      {{"tarnwick", "/telnet=-1"}, 65535, ""},
      {{"tarnwick", "/telnet=99999999999"}, 65535, ""},  // clamped to 2147483647 first
      {{"tarnwick", "/telnet=on", "/telnet=off"}, 0, ""},
      {{"tarnwick", "/telnet=off", "/telnet=on"}, 23, ""},
      {{"tarnwick", "/pass=AbC"}, 0, "AbC"},
      {{"tarnwick", "/PASS=  secret word "}, 0, "secret word"},
      {{"tarnwick", "/pass=first", "/pass="}, 0, ""},
      {{"tarnwick", "telnet=23", "-pass=x", "/passwd"}, 0, ""},
  };
  for (const auto& c : cases) {
    TelnetOptions options = ParseCommandLine(c.arguments);
    EXPECT_EQ(options.port, c.port) << c.arguments.back();
    EXPECT_EQ(options.password, c.password) << c.arguments.back();
  }
}

}  // namespace
}  // namespace tarnwick
