#pragma once
// Where the companion program Kelvane listens, as the settings hold it.
#include <string>

namespace tarnwick {

// An address or host name, and a decimal port.
struct CompanionAddress {
  std::string address;
  std::string port;

  bool operator==(const CompanionAddress&) const = default;
};

}  // namespace tarnwick
