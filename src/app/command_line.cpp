#include "app/command_line.h"

#include <cstdint>

#include "text/text_utils.h"

namespace tarnwick {
namespace {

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

}  // namespace

TelnetOptions ParseCommandLine(const std::vector<std::string>& arguments) {
  constexpr std::string_view kTelnet = "/telnet=";
  constexpr std::string_view kPass = "/pass=";
  TelnetOptions options;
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
    } else if (lower.starts_with(kPass)) {
      options.password = std::string(Trim(std::string_view(argument).substr(kPass.size())));
    }
  }
  return options;
}

}  // namespace tarnwick
