#pragma once
// The name of the lock that lets one copy of the program run per executable file:
// "tarnwickInstanceLock" + the executable's full path with "\", ":", "." and "/" turned into "_"
// (C:\Tools\App\x.exe gives tarnwickInstanceLockC__Tools_App_x_exe). A name longer than a local
// socket can carry is shortened to the prefix and a fixed-length hash of the full name.
#include <cstddef>
#include <string>
#include <string_view>

namespace tarnwick {

inline constexpr size_t kMaxInstanceLockNameLength = 80;

std::string InstanceLockName(std::string_view executablePath, size_t maxLength = kMaxInstanceLockNameLength);

// Length of the shortened form.
inline constexpr size_t kHashedInstanceLockNameLength = 36;

}  // namespace tarnwick
