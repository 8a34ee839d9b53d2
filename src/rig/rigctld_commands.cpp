/*
 * Turns a spot into rigctld's command lines and picks the report code out of the bytes that come
 * back. RigctldCommands gets its mode word from RigctldMode. On the way back, Take gathers bytes
 * in line_ until a line is complete and lets RigctldReportCode decide whether it ends the reply.
 * Await has to come before each reply's bytes, or Take answers Unasked.
 */
#include "rig/rigctld_commands.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "text/text_utils.h"

namespace tarnwick {

namespace {
constexpr double kSidebandSwitchMHz = 8.0;
}  // namespace

std::optional<std::string_view> RigctldMode(std::string_view mode, double megahertz) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kModes = {{
      {"CW", "CW"},
      {"USB", "USB"},
      {"LSB", "LSB"},
      {"FM", "FM"},
      {"AM", "AM"},
      {"RTTY", "RTTY"},
      {"FT8", "PKTUSB"},
      {"FT4", "PKTUSB"},
      {"PSK", "PKTUSB"},
      {"SSB", {}},
  }};
  // The empty name marks SSB, whose sideband follows the frequency: 7.1 gives LSB, 14.2 and
  // exactly 8.0 give USB.
  for (const auto& [ours, hamlib] : kModes) {
    if (mode != ours) continue;
    if (hamlib.empty()) return megahertz < kSidebandSwitchMHz ? "LSB" : "USB";
    return hamlib;
  }
  return std::nullopt;
}

std::vector<RigCommand> RigctldCommands(double megahertz, std::string_view mode, uint8_t, uint8_t) {
  std::vector<RigCommand> commands;
  if (const auto hamlibMode = RigctldMode(mode, megahertz)) {
    commands.push_back({RigCommand::Kind::Mode, "M " + std::string(*hamlibMode) + " 0\n"});
  }
  // Rounded because the product can land a fraction below the whole hertz, which the integer cast
  // would cut off.
  const double hertz = std::round(megahertz * 1000000.0);
  // Hamlib keeps frequencies as doubles too, but nothing above the terahertz is a radio's.
  if (std::isfinite(hertz) && hertz >= 0.0 && hertz < 1e12) {
    commands.push_back({RigCommand::Kind::Frequency, "F " + std::to_string(static_cast<long long>(hertz)) + "\n"});
  }
  return commands;
}

std::optional<int> RigctldReportCode(std::string_view line) {
  line = Trim(line);
  if (!line.starts_with("RPRT ")) return std::nullopt;
  const std::string_view number = Trim(line.substr(5));
  int code = 0;
  const auto [end, failed] = std::from_chars(number.data(), number.data() + number.size(), code);
  // The whole rest must be the number: "RPRT -11" gives -11, "RPRT 0 x" gives nothing.
  if (failed != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return code;
}

void RigctldReplyReader::Await() {
  line_.clear();
  replyBytes_ = 0;
  awaiting_ = true;
}

void RigctldReplyReader::Reset() {
  line_.clear();
  replyBytes_ = 0;
  awaiting_ = false;
}

RigctldReplyReader::Outcome RigctldReplyReader::Take(std::string_view bytes) {
  using Kind = Outcome::Kind;
  while (!bytes.empty()) {
    if (!awaiting_) {
      Reset();
      return {Kind::Unasked};
    }
    const size_t lineEnd = bytes.find('\n');
    const size_t taken = lineEnd == std::string_view::npos ? bytes.size() : lineEnd + 1;
    // Tested before appending, so replyBytes_ never passes the limit and the subtraction cannot
    // wrap.
    if (taken > kReplyLimit - replyBytes_) {
      Reset();
      return {Kind::TooLong};
    }
    replyBytes_ += taken;
    line_.append(bytes.substr(0, taken));
    bytes.remove_prefix(taken);
    // The partial line stays for the next call: "RP" is Pending, then "RT 0\n" reports 0.
    if (lineEnd == std::string_view::npos) break;
    const std::optional<int> code = RigctldReportCode(line_);
    line_.clear();
    if (!code) continue;  // not the report line
    awaiting_ = false;
    replyBytes_ = 0;
    if (!bytes.empty()) {
      Reset();
      return {Kind::Unasked};
    }
    return {Kind::Reported, *code};
  }
  return {Kind::Pending};
}

}  // namespace tarnwick
