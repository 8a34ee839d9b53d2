// CP932 conversion on glibc iconv. The code page must be named "CP932": glibc's "SHIFT_JIS" is
// strict JIS X 0208 and rejects "～" (U+FF5E), "①" and "髙", and maps 0x5C/0x7E to ¥/‾.
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

#include "text/cp932_backend.h"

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

  // Converts the whole input; `skipInvalid` says how many input bytes one bad character takes.
  template <typename SkipFn>
  std::string Run(std::string_view input, SkipFn skipInvalid) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    out.reserve(input.size() * 2 + 4);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[4096];
    while (inLeft > 0) {
      char* outPtr = buffer;
      size_t outLeft = sizeof buffer;
      size_t rc = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
      out.append(buffer, static_cast<size_t>(outPtr - buffer));
      if (rc != static_cast<size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      // EILSEQ (not in the code page, or malformed) or EINVAL (cut off at the end): one "?".
      size_t skip = errno == EINVAL ? inLeft : skipInvalid(reinterpret_cast<const unsigned char*>(in), inLeft);
      in += skip;
      inLeft -= skip;
      out.push_back('?');
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t cd_;
};

// Length of the UTF-8 character that starts at `p`, or 1 for a byte that starts none.
size_t Utf8SequenceLength(const unsigned char* p, size_t left) {
  size_t length = 1;
  if (p[0] >= 0xC2 && p[0] <= 0xDF) length = 2;
  else if (p[0] >= 0xE0 && p[0] <= 0xEF) length = 3;
  else if (p[0] >= 0xF0 && p[0] <= 0xF4) length = 4;
  if (length > left) return 1;
  for (size_t i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 1;
  }
  return length;
}

// A lead byte followed by a possible trail byte is one unassigned character; anything else is
// one stray byte.
size_t Cp932SequenceLength(const unsigned char* p, size_t left) {
  bool lead = (p[0] >= 0x81 && p[0] <= 0x9F) || (p[0] >= 0xE0 && p[0] <= 0xFC);
  if (lead && left >= 2 && p[1] >= 0x40 && p[1] <= 0xFC && p[1] != 0x7F) return 2;
  return 1;
}

}  // namespace

std::string ConvertUtf8ToCp932(std::string_view utf8) {
  thread_local Converter converter("CP932", "UTF-8");
  return converter.Run(utf8, Utf8SequenceLength);
}

std::string ConvertCp932ToUtf8(std::string_view cp932) {
  thread_local Converter converter("UTF-8", "CP932");
  return converter.Run(cp932, Cp932SequenceLength);
}

bool IsCp932DoubleByte(char32_t cp) {
  char utf8[4];
  size_t n;
  if (cp < 0x800) {
    utf8[0] = static_cast<char>(0xC0 | (cp >> 6));
    utf8[1] = static_cast<char>(0x80 | (cp & 0x3F));
    n = 2;
  } else {
    utf8[0] = static_cast<char>(0xE0 | (cp >> 12));
    utf8[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    utf8[2] = static_cast<char>(0x80 | (cp & 0x3F));
    n = 3;
  }
  std::string converted = ConvertUtf8ToCp932(std::string_view(utf8, n));
  return converted.size() == 2;
}

}  // namespace tarnwick::platform
