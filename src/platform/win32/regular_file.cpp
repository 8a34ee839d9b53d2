#include "platform/regular_file.h"

#include <windows.h>

#include <algorithm>

namespace tarnwick::platform {
namespace {

constexpr DWORD kPieceBytes = 1 << 20;

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

RegularFileRead ReadRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes, std::string& content,
                                const std::atomic<bool>* stop) {
  content.clear();
  // Shared for writing too: the logging program may hold its log open while it runs. Without
  // FILE_FLAG_BACKUP_SEMANTICS a folder is not opened at all.
  const Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) return RegularFileRead::CannotOpen;
  // A pipe, a console or a device such as NUL is no disk file.
  if (GetFileType(file.get()) != FILE_TYPE_DISK) return RegularFileRead::NotRegularFile;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.get(), &info)) return RegularFileRead::CannotOpen;
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return RegularFileRead::NotRegularFile;
  const std::uint64_t size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  if (size > maxBytes) return RegularFileRead::TooLarge;
  content.reserve(static_cast<size_t>(size));
  // One piece at a time into a buffer of its own, so the content grows past the size seen only
  // when the file grows while it is read; one byte past the limit tells that it grew too far.
  std::string piece(kPieceBytes, '\0');
  for (;;) {
    if (stop != nullptr && stop->load()) return RegularFileRead::Stopped;
    const DWORD want = static_cast<DWORD>(std::min<std::uint64_t>(kPieceBytes, maxBytes - content.size() + 1));
    DWORD got = 0;
    if (!ReadFile(file.get(), piece.data(), want, &got, nullptr)) {
      content.clear();
      return RegularFileRead::ReadFailed;
    }
    if (got == 0) return RegularFileRead::Read;
    content.append(piece.data(), got);
    if (content.size() > maxBytes) {
      content.clear();
      return RegularFileRead::TooLarge;
    }
  }
}

}  // namespace tarnwick::platform
