// CP932 conversion on the Windows code-page API (the Windows side of cp932_iconv.cpp). The API
// converts a whole range or refuses it without saying where, so a whole input is tried first and
// only a refused one is narrowed down by halves to its convertible start.
#include <windows.h>

#include <string>
#include <string_view>

#include "platform/cp932_backend.h"

namespace tarnwick::platform {
namespace {

constexpr UINT kCp932 = 932;

// The longest start of `count` units that `convertRange(begin, end)` accepts. convertRange
// appends the conversion of [begin, end) to the output and returns true, or appends nothing and
// returns false; it is asked only for ranges that begin where an accepted one ended, so the
// output grows in order. A range ending inside a character is refused although the character is
// fine, so a refused probe is tried again with up to `maxCharUnits - 1` more units.
template <typename ConvertRange>
size_t LongestConvertibleStart(size_t count, size_t maxCharUnits, ConvertRange convertRange) {
  if (convertRange(0, count)) return count;
  // [0, good) is converted and ends on a character boundary; what cannot be converted starts
  // at or after `good` and before `bad`.
  size_t good = 0;
  size_t bad = count;
  while (bad - good > 1) {
    const size_t mid = good + (bad - good) / 2;
    size_t reached = 0;
    for (size_t end = mid; reached == 0 && end < mid + maxCharUnits && end <= count; ++end) {
      if (convertRange(good, end)) reached = end;
    }
    if (reached != 0) {
      good = reached;
    } else {
      bad = mid;
    }
  }
  return good;
}

bool ToWide(UINT codePage, DWORD flags, std::string_view bytes, std::wstring& wide) {
  wide.clear();
  if (bytes.empty()) return true;
  const int size = static_cast<int>(bytes.size());
  int n = MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
  if (n <= 0) return false;
  wide.resize(static_cast<size_t>(n));
  return MultiByteToWideChar(codePage, flags, bytes.data(), size, wide.data(), n) == n;
}

void AppendAsUtf8(std::wstring_view wide, std::string& out) {
  if (wide.empty()) return;
  const int size = static_cast<int>(wide.size());
  int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  const size_t at = out.size();
  out.resize(at + static_cast<size_t>(n));
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, out.data() + at, n, nullptr, nullptr);
}

// Best-fit mappings are switched off and the default character is watched, so that a character
// the code page lacks is refused instead of silently approximated or written as "?".
// Characters the code page's own table lacks but the POSIX conversion (glibc's CP932) writes as a
// JIS X 0208 character, given as the character the table holds for that code: both sides give the
// same bytes.
wchar_t AsTableCharacter(wchar_t c) {
  switch (c) {
    case 0x301C: return 0xFF5E;  // WAVE DASH as "～" (81 60)
    case 0x2016: return 0x2225;  // DOUBLE VERTICAL LINE as "∥" (81 61)
    case 0x2212: return 0xFF0D;  // MINUS SIGN as "－" (81 7C)
    case 0x00A2: return 0xFFE0;  // "¢" (81 91)
    case 0x00A3: return 0xFFE1;  // "£" (81 92)
    case 0x00AC: return 0xFFE2;  // "¬" (81 CA)
    case 0x2014: return 0x2015;  // EM DASH as the horizontal bar (81 5C)
    default: return c;
  }
}

bool AppendAsCp932(std::wstring_view original, std::string& out) {
  if (original.empty()) return true;
  std::wstring wide(original);
  for (wchar_t& c : wide) c = AsTableCharacter(c);
  const size_t at = out.size();
  out.resize(at + 2 * wide.size());
  BOOL usedDefault = FALSE;
  int n = WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), out.data() + at,
                              static_cast<int>(2 * wide.size()), nullptr, &usedDefault);
  if (n <= 0 || usedDefault) {
    out.resize(at);
    return false;
  }
  out.resize(at + static_cast<size_t>(n));
  return true;
}

}  // namespace

size_t ConvertUtf8ToCp932(std::string_view utf8, std::string& out) {
  // Without MB_ERR_INVALID_CHARS the system writes U+FFFD for ill-formed UTF-8 and goes on; the
  // code page lacks U+FFFD, so the first one ends the convertible start in any case.
  std::wstring wide;
  if (!ToWide(CP_UTF8, 0, utf8, wide)) return 0;
  const std::wstring_view decoded = std::wstring_view(wide).substr(0, wide.find(L'\xFFFD'));
  // A surrogate pair is refused as a whole (the code page has nothing outside the BMP), so a
  // probe may end anywhere.
  const size_t units = LongestConvertibleStart(decoded.size(), 1, [&](size_t begin, size_t end) {
    return AppendAsCp932(decoded.substr(begin, end - begin), out);
  });
  if (units == wide.size()) return utf8.size();
  if (units == 0) return 0;
  // The UTF-16 start came from well-formed UTF-8, which has one spelling: written back, it is
  // as long as the input bytes it came from.
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(units), nullptr, 0, nullptr, nullptr);
  return static_cast<size_t>(bytes);
}

size_t ConvertCp932ToUtf8(std::string_view cp932, std::string& out) {
  // MB_ERR_INVALID_CHARS: without it an unassigned code or a lone lead byte would come back as
  // the code page's default character U+30FB "・", indistinguishable from a real one.
  std::wstring wide;
  return LongestConvertibleStart(cp932.size(), 2, [&](size_t begin, size_t end) {
    if (!ToWide(kCp932, MB_ERR_INVALID_CHARS, cp932.substr(begin, end - begin), wide)) return false;
    AppendAsUtf8(wide, out);
    return true;
  });
}

}  // namespace tarnwick::platform
