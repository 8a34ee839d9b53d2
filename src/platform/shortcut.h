#pragma once
// What a dropped shortcut points at: on Windows a shell link (.lnk) resolved by the shell's link
// object; on POSIX a symbolic link, followed to its final target. Nothing when it cannot be
// resolved.
#include <filesystem>
#include <optional>

namespace tarnwick::platform {

// Whether `path` is a shortcut of this system (a .lnk file on Windows, a symbolic link on POSIX).
bool IsShortcut(const std::filesystem::path& path);
std::optional<std::filesystem::path> ResolveShortcut(const std::filesystem::path& shortcut);

}  // namespace tarnwick::platform
