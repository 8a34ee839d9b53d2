#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace tarnwick::platform {

bool ReplaceFileContent(const std::filesystem::path& target, std::string_view content) {
  std::string temporary = target.string() + ".XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  // The new file keeps the old one's permissions (mkstemp creates 0600).
  struct stat old {};
  mode_t mode = 0644;
  if (stat(target.c_str(), &old) == 0) mode = old.st_mode & 07777;
  bool ok = fchmod(fd, mode) == 0;
  for (size_t written = 0; ok && written < content.size();) {
    ssize_t n = write(fd, content.data() + written, content.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else written += static_cast<size_t>(n);
  }
  ok = ok && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}

}  // namespace tarnwick::platform
