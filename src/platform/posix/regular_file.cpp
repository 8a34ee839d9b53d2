#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tarnwick::platform {
namespace {

constexpr size_t kPieceBytes = 1 << 20;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

RegularFileRead ReadRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes, std::string& content,
                                const std::atomic<bool>* stop) {
  content.clear();
  // O_NONBLOCK: opening a FIFO for reading otherwise waits for a writer.
  const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) return RegularFileRead::CannotOpen;
  struct stat info {};
  if (fstat(file.get(), &info) != 0) return RegularFileRead::CannotOpen;
  if (!S_ISREG(info.st_mode)) return RegularFileRead::NotRegularFile;
  if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > maxBytes) return RegularFileRead::TooLarge;
  content.reserve(static_cast<size_t>(info.st_size));
  // A regular file never blocks a read. One piece at a time into a buffer of its own, so the
  // content grows past the size seen only when the file grows while it is read; one byte past the
  // limit tells that it grew too far.
  std::string piece(kPieceBytes, '\0');
  for (;;) {
    if (stop != nullptr && stop->load()) return RegularFileRead::Stopped;
    const size_t want = static_cast<size_t>(std::min<std::uint64_t>(kPieceBytes, maxBytes - content.size() + 1));
    const ssize_t got = read(file.get(), piece.data(), want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      content.clear();
      return RegularFileRead::ReadFailed;
    }
    if (got == 0) return RegularFileRead::Read;
    content.append(piece.data(), static_cast<size_t>(got));
    if (content.size() > maxBytes) {
      content.clear();
      return RegularFileRead::TooLarge;
    }
  }
}

}  // namespace tarnwick::platform
