// CP932 conversion on glibc iconv. The code page must be named "CP932": glibc's "SHIFT_JIS" is
// strict JIS X 0208 and rejects "～" (U+FF5E), "①" and "髙", and maps 0x5C/0x7E to ¥/‾.
#include <iconv.h>

#include <cerrno>
#include <stdexcept>

#include "platform/cp932_backend.h"

namespace tarnwick::platform {
namespace {

// One descriptor per direction and thread: iconv_t keeps shift state and is not thread-safe.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert to CP932");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // iconv stops with EILSEQ before what it cannot convert and with EINVAL before a sequence cut
  // off at the end; either way the input pointer marks the convertible start.
  size_t Run(std::string_view input, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    // Through a fixed buffer, so that a caller converting what follows each stop pays for what
    // is converted only, not for the rest of its input.
    char buffer[4096];
    while (inLeft > 0) {
      char* outPtr = buffer;
      size_t outLeft = sizeof buffer;
      size_t rc = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
      out.append(buffer, static_cast<size_t>(outPtr - buffer));
      if (rc == static_cast<size_t>(-1) && errno != E2BIG) break;
    }
    return input.size() - inLeft;
  }

 private:
  iconv_t cd_;
};

}  // namespace

size_t ConvertUtf8ToCp932(std::string_view utf8, std::string& out) {
  thread_local Converter converter("CP932", "UTF-8");
  return converter.Run(utf8, out);
}

size_t ConvertCp932ToUtf8(std::string_view cp932, std::string& out) {
  thread_local Converter converter("UTF-8", "CP932");
  return converter.Run(cp932, out);
}

}  // namespace tarnwick::platform
