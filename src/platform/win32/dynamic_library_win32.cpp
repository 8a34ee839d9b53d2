/*
 * Loads a library for the lifetime of one object. The constructor leaves either a module in
 * handle_ or a message in error_, and does not throw for a failed load; lookups and the destructor
 * then go by handle_.
 */
#include <windows.h>

#include "platform/dynamic_library.h"

namespace tarnwick::platform {

DynamicLibrary::DynamicLibrary(const std::filesystem::path& file) {
  std::error_code failed;
  const std::filesystem::path absolute = std::filesystem::absolute(file, failed);
  if (failed) {
    error_ = failed.message();
    return;
  }
  // With an absolute path, the library's own folder is searched first for its dependencies.
  HMODULE module = LoadLibraryExW(absolute.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) {
    error_ = "cannot load " + absolute.string() + " (error " + std::to_string(GetLastError()) + ")";
    return;
  }
  handle_ = reinterpret_cast<void*>(module);
}

DynamicLibrary::~DynamicLibrary() {
  if (handle_ != nullptr) FreeLibrary(reinterpret_cast<HMODULE>(handle_));
}

// Null both when nothing was loaded and when the library exports no such name. An address obtained
// here must not be used after this object is destroyed, which releases the module.
void* DynamicLibrary::Symbol(const char* name) const {
  if (handle_ == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(handle_), name));
}

}  // namespace tarnwick::platform
