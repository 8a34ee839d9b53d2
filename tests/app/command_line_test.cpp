/*
 * Checks how the telnet port and password are taken from the argument list, and how passwords are
 * then wiped from the argument memory. The parser cases run from a table, once without and once
 * with a password from the environment. The scrub test shows the order the two calls need: parse
 * first, then overwrite, because the overwritten text is no longer the password.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {
namespace {

struct CommandLineCase {
  std::vector<std::string> arguments;
  uint16_t port;
  std::string password;
};

TEST(CommandLine, TelnetOptions) {
  // When an option is repeated the last one wins. A number is cut to 16 bits after the clamp:
  // 70000 - 65536 = 4464, and -1 becomes 65535.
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

// An empty /PASS= still counts as given and keeps the environment out, while "-pass=x" is no
// option and lets it in.
TEST(CommandLine, PasswordFromTheEnvironmentOnlyWithoutPassOption) {
  const struct {
    std::vector<std::string> arguments;
    std::optional<std::string_view> environment;
    std::string password;
  } cases[] = {
      {{"tarnwick", "/telnet=on"}, " Env Word ", "Env Word"},
      {{"tarnwick", "/telnet=on"}, std::nullopt, ""},
      {{"tarnwick", "/pass=AbC"}, "env", "AbC"},
      {{"tarnwick", "/PASS="}, "env", ""},  // given, though empty
      {{"tarnwick", "-pass=x"}, "env", "env"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseCommandLine(c.arguments, c.environment).password, c.password) << c.arguments.back();
  }
}

// Only the password leaves the process's argument memory; the arguments keep their places and
// lengths, so the rest of the command line reads as before.
TEST(CommandLine, ScrubOverwritesEveryPasswordInPlace) {
  const std::vector<std::string> given = {"/opt/tarnwick", "/telnet=2323", "/PASS= Secret ",      "pass=keep",
                                          "/pass=",        "/Pass=second", " /pass=leading-space"};
  // The blanks around the word are overwritten too: " Secret " is eight characters, so eight x.
  const std::vector<std::string> scrubbed = {"/opt/tarnwick", "/telnet=2323", "/PASS=xxxxxxxx",      "pass=keep",
                                             "/pass=",        "/Pass=xxxxxx", " /pass=leading-space"};
  // A copy, because the scrub writes into the strings and `given` is needed for the messages.
  std::vector<std::string> storage = given;
  std::vector<char*> argv;
  for (std::string& argument : storage) argv.push_back(argument.data());
  // argv ends with a null pointer, as main receives it.
  argv.push_back(nullptr);
  const TelnetOptions before = ParseCommandLine(storage);

  ScrubPasswordArguments(static_cast<int>(given.size()), argv.data());
  for (size_t i = 0; i < given.size(); ++i) EXPECT_STREQ(argv[i], scrubbed[i].c_str()) << given[i];
  EXPECT_EQ(before.password, "second");
  EXPECT_EQ(before.port, 2323);
}

}  // namespace
}  // namespace tarnwick
