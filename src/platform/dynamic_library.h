#pragma once
// A shared library loaded from a file for as long as the object lives: the logbook program's
// library is loaded for one check and released on every path out of it, which this object's
// lifetime guarantees. POSIX: dlopen (posix/dynamic_library_dl.cpp); Windows: LoadLibraryW
// (win32/dynamic_library_win32.cpp).
//
// The file is always loaded by an absolute path: a bare name would make the system search its own
// folders (and the library search path) and load whatever file of that name it finds there.
#include <filesystem>
#include <string>

namespace tarnwick::platform {

class DynamicLibrary {
 public:
  // Loads `file`; a relative path is taken from the current folder. Loaded() tells whether it worked.
  explicit DynamicLibrary(const std::filesystem::path& file);
  ~DynamicLibrary();
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;

  bool Loaded() const { return handle_ != nullptr; }
  // Why the file could not be loaded (the system's words); empty when it was.
  const std::string& Error() const { return error_; }
  // The address of the exported symbol `name`, or null when the library has none of that name.
  void* Symbol(const char* name) const;

 private:
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace tarnwick::platform
