#include "platform/atomic_file.h"

#include <windows.h>

#include <string>
#include <vector>

namespace tarnwick::platform {
namespace {

// The file a symbolic link (or junction) ends at, as the system resolves it when opening; the
// path itself when it is no link or does not exist yet.
std::wstring FinalTarget(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return path;
  HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return path;
  std::wstring resolved;
  DWORD length = GetFinalPathNameByHandleW(handle, nullptr, 0, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length > 0) {
    std::vector<wchar_t> buffer(length + 1);
    DWORD written = GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                              FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (written > 0 && written < buffer.size()) resolved.assign(buffer.data(), written);
  }
  CloseHandle(handle);
  return resolved.empty() ? path : resolved;
}

bool WriteAll(HANDLE file, std::string_view content) {
  DWORD written = 0;
  return WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
         written == content.size();
}

// Not atomic; used only where the folder takes no new file. The old bytes are overwritten before
// the rest is cut off, so a content no longer than the old one needs no new space.
bool RewriteInPlace(const std::wstring& path, std::string_view content) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = WriteAll(file, content) && SetEndOfFile(file) && FlushFileBuffers(file);
  return CloseHandle(file) && ok;
}

}  // namespace

bool ReplaceFileContent(const std::filesystem::path& target, std::string_view content) {
  const std::wstring file = FinalTarget(target.wstring());
  const DWORD attributes = GetFileAttributesW(file.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  // Checked before anything is written, so that the in-place path below refuses it alike.
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) return false;

  // A name of its own for every save (process, time, attempt), made only when no such file
  // exists: two programs saving beside each other, or a file left by a crash, never meet.
  std::wstring temporary;
  HANDLE handle = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 16 && handle == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = file + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount64()) +
                L"-" + std::to_wstring(attempt) + L".tmp";
    handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (handle == INVALID_HANDLE_VALUE) {
    // Only a folder that refuses new files is worked around: on a full disk, rewriting in place
    // would leave the file half new, half gone.
    const bool folderRefuses = GetLastError() == ERROR_ACCESS_DENIED;
    return folderRefuses && exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && RewriteInPlace(file, content);
  }
  bool ok = WriteAll(handle, content) && FlushFileBuffers(handle);
  ok = CloseHandle(handle) && ok;
  // ReplaceFileW keeps the old file's attributes and security; it needs an existing file.
  if (ok && exists) {
    ok = ReplaceFileW(file.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
  } else if (ok) {
    ok = MoveFileExW(temporary.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  }
  if (!ok) DeleteFileW(temporary.c_str());
  return ok;
}

}  // namespace tarnwick::platform
