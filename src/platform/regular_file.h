#pragma once
// Reading a file the user names as input (a log export, a table), safely whatever the name points
// at: the path is opened once, without blocking (a FIFO with no writer would otherwise hold the
// open for ever), and only a regular file on disk is read — a folder, a FIFO, a device such as
// /dev/zero or a console is refused by looking at the open handle, so nothing can swap the file
// between a look and the open. The content is read in pieces and never past `maxBytes`.
// posix/regular_file.cpp, win32/regular_file.cpp.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

namespace tarnwick::platform {

enum class RegularFileRead {
  Read,            // `content` holds the whole file
  CannotOpen,      // missing, no permission, or the open failed otherwise
  NotRegularFile,  // a folder, FIFO, device, socket…
  TooLarge,        // larger than `maxBytes` (also when it grew past it while being read)
  ReadFailed,      // an error of the system while reading
  Stopped,         // `stop` was set between two pieces
};

// May throw std::bad_alloc when the content does not fit in memory. `stop`, when given, is
// looked at between pieces (of 1 MB), so a reading can be ended early.
RegularFileRead ReadRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes, std::string& content,
                                const std::atomic<bool>* stop = nullptr);

}  // namespace tarnwick::platform
