/*
 * Turns an executable's path into a lock name, kept readable while it fits and hashed once it is
 * too long.
 */
#include "app/instance_lock_name.h"

#include <cstdint>
#include <cstdio>

namespace tarnwick {

std::string InstanceLockName(std::string_view executablePath, size_t maxLength) {
  constexpr std::string_view kPrefix = "tarnwickInstanceLock";
  std::string name(kPrefix);
  for (char c : executablePath) name.push_back(c == '\\' || c == ':' || c == '.' || c == '/' ? '_' : c);
  if (name.size() <= maxLength) return name;
  // FNV-1a, 64 bits: stable across builds and platforms, unlike std::hash.
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  // 20 prefix characters and 16 hex digits make 36 in all; maxLength is not consulted again.
  return std::string(kPrefix) + hex;
}

}  // namespace tarnwick
