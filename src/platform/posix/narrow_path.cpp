/*
 * Hands back the path's UTF-8 bytes unchanged, as a new string.
 */
#include "platform/narrow_path.h"

namespace tarnwick::platform {

std::string NarrowPathText(std::string_view utf8Path) {
  return std::string(utf8Path);
}

}  // namespace tarnwick::platform
