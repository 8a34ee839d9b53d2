#pragma once
#include <filesystem>

namespace tarnwick {

// The settings file lives beside the executable: its full path with the extension replaced by
// ".ini" (build/tarnwick -> build/tarnwick.ini, C:\Tools\x.exe -> C:\Tools\x.ini).
inline std::filesystem::path SettingsPathFor(std::filesystem::path executable) {
  return executable.replace_extension(".ini");
}

}  // namespace tarnwick
