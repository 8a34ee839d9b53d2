#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

namespace tarnwick::platform {
namespace {

namespace fs = std::filesystem;

// The kernel's own limit of links followed in one path (SYMLOOP_MAX on Linux).
constexpr int kMaxLinkHops = 40;

// The path a chain of symbolic links ends at; the path itself when it is no link (or does not
// exist). A relative link counts from the folder holding it. Nothing for a loop.
std::optional<fs::path> FinalTarget(const fs::path& path) {
  fs::path current = path;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(current, error))) return current;
    fs::path next = fs::read_symlink(current, error);
    if (error) return std::nullopt;
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return std::nullopt;
}

bool WriteAll(int fd, std::string_view content) {
  for (size_t written = 0; written < content.size();) {
    ssize_t n = write(fd, content.data() + written, content.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<size_t>(n);
  }
  return true;
}

// The old bytes are overwritten before the rest is cut off, so a content no longer than the old
// one needs no new space on a full disk.
bool RewriteInPlace(const fs::path& path, std::string_view content) {
  int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, content) && ftruncate(fd, static_cast<off_t>(content.size())) == 0 && fsync(fd) == 0;
  return close(fd) == 0 && ok;
}

}  // namespace

bool ReplaceFileContent(const fs::path& target, std::string_view content) {
  const std::optional<fs::path> file = FinalTarget(target);
  if (!file) return false;
  struct stat old {};
  const bool exists = stat(file->c_str(), &old) == 0;
  // Root may write any file, so the owner's write permission is checked as well: it is how the
  // user marks a file read-only.
  if (exists && ((old.st_mode & S_IWUSR) == 0 || faccessat(AT_FDCWD, file->c_str(), W_OK, AT_EACCESS) != 0)) {
    return false;
  }

  std::string temporary = file->string() + ".XXXXXX";
  int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    // Only a folder that refuses new files is worked around. When there is no room for a new file
    // (ENOSPC, EDQUOT) there is seldom room for the new content either, and rewriting in place
    // would then leave the file half new, half gone.
    const bool folderRefuses = errno == EACCES || errno == EPERM;
    return folderRefuses && exists && S_ISREG(old.st_mode) && RewriteInPlace(*file, content);
  }
  // The new file keeps the old one's permissions (mkostemp creates 0600).
  bool ok = fchmod(fd, exists ? old.st_mode & 07777 : 0644) == 0;
  ok = ok && WriteAll(fd, content) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temporary.c_str(), file->c_str()) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}

}  // namespace tarnwick::platform
