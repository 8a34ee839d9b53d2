#include <system_error>

#include "platform/shortcut.h"

namespace tarnwick::platform {

bool IsShortcut(const std::filesystem::path& path) {
  std::error_code failed;
  return std::filesystem::is_symlink(path, failed);
}

std::optional<std::filesystem::path> ResolveShortcut(const std::filesystem::path& shortcut) {
  std::error_code failed;
  // A dangling link, or a loop, resolves to nothing.
  std::filesystem::path target = std::filesystem::canonical(shortcut, failed);
  if (failed) return std::nullopt;
  return target;
}

}  // namespace tarnwick::platform
