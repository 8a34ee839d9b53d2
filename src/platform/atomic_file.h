#pragma once
// Replacing a file's whole content so that a reader sees the old file or the new one, never half
// of either: the content goes to a temporary file in the same folder, is flushed to the disk and
// then takes the old file's place. posix/atomic_file.cpp, win32/atomic_file.cpp.
//
// - A target that is a symbolic link (or a chain of them) keeps its link: the file it ends at is
//   replaced, in that file's folder, the same way.
// - A read-only target is refused: one the user may not write, or one without the owner's write
//   permission (the read-only attribute on Windows), which holds for an administrator too. The
//   rename alone would replace it, because replacing asks the folder, not the file.
// - A writable target in a folder that takes no new file (the user may write the file but not the
//   folder) is rewritten in place and flushed. That path is NOT atomic: a crash or a failing disk
//   in the middle of it may leave a mix of the old and the new content. A folder that takes no new
//   file because the disk is full is no such folder: that save fails and the old file stays.
#include <filesystem>
#include <string_view>

namespace tarnwick::platform {

// False when the content could not be written; the target is then unchanged (but see the
// in-place path above) and no temporary file is left.
bool ReplaceFileContent(const std::filesystem::path& target, std::string_view content);

}  // namespace tarnwick::platform
