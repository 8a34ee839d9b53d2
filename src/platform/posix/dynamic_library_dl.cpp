#include <dlfcn.h>

#include "platform/dynamic_library.h"

namespace tarnwick::platform {

DynamicLibrary::DynamicLibrary(const std::filesystem::path& file) {
  std::error_code failed;
  const std::filesystem::path absolute = std::filesystem::absolute(file, failed);
  if (failed) {
    error_ = failed.message();
    return;
  }
  // RTLD_LOCAL: the library's names stay its own; RTLD_NOW: a missing dependency fails here.
  handle_ = dlopen(absolute.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* reason = dlerror();
    error_ = reason != nullptr ? reason : "cannot load " + absolute.string();
  }
}

DynamicLibrary::~DynamicLibrary() {
  if (handle_ != nullptr) dlclose(handle_);
}

void* DynamicLibrary::Symbol(const char* name) const {
  return handle_ != nullptr ? dlsym(handle_, name) : nullptr;
}

}  // namespace tarnwick::platform
