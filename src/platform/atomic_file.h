#pragma once
// Replacing a file's whole content so that a reader sees the old file or the new one, never half
// of either: the content goes to a temporary file in the same folder, is flushed to the disk and
// then renamed over the target. posix/atomic_file.cpp, win32/atomic_file.cpp.
#include <filesystem>
#include <string_view>

namespace tarnwick::platform {

// False when any step fails; the target is then unchanged and no temporary file is left.
bool ReplaceFileContent(const std::filesystem::path& target, std::string_view content);

}  // namespace tarnwick::platform
