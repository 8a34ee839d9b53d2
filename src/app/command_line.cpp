#include "app/command_line.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "text/text_utils.h"

namespace tarnwick {
namespace {

constexpr std::string_view kTelnet = "/telnet=";
constexpr std::string_view kPass = "/pass=";

// The leading number of a text: optional sign, then digits, clamped to the signed 32-bit range.
int32_t LeadingNumber(std::string_view text) {
  size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  int64_t value = 0;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
    value = value * 10 + (text[pos] - '0');
    if (value > INT64_C(0x80000000)) value = INT64_C(0x80000000);
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

// The argument sets the password: it begins with "/pass=" in any letter case. (No "/telnet="
// form begins so, so the order of the tests in ParseCommandLine does not matter here.)
bool IsPasswordArgument(std::string_view argument) {
  return StartsWithIgnoreAsciiCase(argument, kPass);
}

}  // namespace

TelnetOptions ParseCommandLine(const std::vector<std::string>& arguments,
                               std::optional<std::string_view> environmentPassword) {
  TelnetOptions options;
  bool passwordGiven = false;
  for (const std::string& argument : arguments) {
    std::string lower = AsciiLower(argument);
    std::string_view trimmed = Trim(lower);
    if (trimmed == "/telnet=on") {
      options.port = 23;
    } else if (trimmed == "/telnet=off") {
      options.port = 0;
    } else if (lower.starts_with(kTelnet)) {
      int32_t number = LeadingNumber(Trim(std::string_view(argument).substr(kTelnet.size())));
      options.port = static_cast<uint16_t>(static_cast<uint32_t>(number) & 0xFFFF);
    } else if (IsPasswordArgument(argument)) {
      options.password = std::string(Trim(std::string_view(argument).substr(kPass.size())));
      passwordGiven = true;
    }
  }
  if (!passwordGiven && environmentPassword) options.password = std::string(Trim(*environmentPassword));
  return options;
}

std::optional<std::string_view> TelnetPasswordFromEnvironment() {
  const char* value = std::getenv(kTelnetPasswordVariable);
  if (!value) return std::nullopt;
  return std::string_view(value);
}

void ScrubPasswordArguments(int argc, char* argv[]) {
  for (int i = 0; i < argc; ++i) {
    if (!argv[i] || !IsPasswordArgument(argv[i])) continue;
    char* password = argv[i] + kPass.size();
    std::memset(password, 'x', std::strlen(password));
  }
}

}  // namespace tarnwick
