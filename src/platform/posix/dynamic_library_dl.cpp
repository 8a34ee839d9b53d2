#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "platform/dynamic_library.h"

namespace tarnwick::platform {
namespace {

// The loader maps a library's segments without looking at the file's length, and touching a page
// past the end of the file kills the process with SIGBUS. A library file cut short (an update of
// the logbook program stopped halfway) is therefore refused here, before dlopen sees it: every
// loadable segment must lie within the file. Files that are no ELF file of this process's class
// are left to dlopen, which refuses them itself.
constexpr unsigned char kNativeClass = __ELF_NATIVE_CLASS == 64 ? ELFCLASS64 : ELFCLASS32;

std::string SegmentsOutsideFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::error_code failed;
  const auto size = std::filesystem::file_size(file, failed);
  ElfW(Ehdr) header{};
  if (!in || failed || !in.read(reinterpret_cast<char*>(&header), sizeof header)) return {};
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != kNativeClass ||
      header.e_phentsize != sizeof(ElfW(Phdr))) {
    return {};
  }
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  const auto tableBytes = static_cast<std::streamsize>(segments.size() * sizeof(ElfW(Phdr)));
  if (!in.seekg(static_cast<std::streamoff>(header.e_phoff)) ||
      !in.read(reinterpret_cast<char*>(segments.data()), tableBytes)) {
    return {};  // dlopen says "cannot read file data"
  }
  for (const ElfW(Phdr)& segment : segments) {
    if (segment.p_type == PT_LOAD && (segment.p_offset > size || segment.p_filesz > size - segment.p_offset)) {
      return file.string() + ": file too short for its loadable segments";
    }
  }
  return {};
}

}  // namespace

DynamicLibrary::DynamicLibrary(const std::filesystem::path& file) {
  std::error_code failed;
  const std::filesystem::path absolute = std::filesystem::absolute(file, failed);
  if (failed) {
    error_ = failed.message();
    return;
  }
  error_ = SegmentsOutsideFile(absolute);
  if (!error_.empty()) return;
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
