// CP932 conversion on the Windows code-page API (the Windows side of cp932_iconv.cpp).
#include <windows.h>

#include <string>

#include "text/cp932_backend.h"

namespace tarnwick::platform {
namespace {

std::wstring ToWide(UINT codePage, std::string_view text) {
  if (text.empty()) return {};
  int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

std::string FromWide(UINT codePage, const std::wstring& wide) {
  if (wide.empty()) return {};
  // For CP932 the system writes the default character "?" for what it cannot hold; best-fit
  // mappings are switched off so that, as on POSIX, nothing is silently approximated.
  DWORD flags = codePage == 932 ? WC_NO_BEST_FIT_CHARS : 0;
  const char* defaultChar = codePage == 932 ? "?" : nullptr;
  int n = WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                              defaultChar, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), out.data(), n, defaultChar,
                      nullptr);
  return out;
}

}  // namespace

std::string ConvertUtf8ToCp932(std::string_view utf8) { return FromWide(932, ToWide(CP_UTF8, utf8)); }

std::string ConvertCp932ToUtf8(std::string_view cp932) {
  std::wstring wide = ToWide(932, cp932);
  std::string utf8 = FromWide(CP_UTF8, wide);
  return utf8;
}

bool IsCp932DoubleByte(char32_t cp) {
  if (cp > 0xFFFF) return false;
  wchar_t w = static_cast<wchar_t>(cp);
  char out[4];
  BOOL usedDefault = FALSE;
  int n = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, &w, 1, out, sizeof out, nullptr, &usedDefault);
  return n == 2 && !usedDefault;
}

}  // namespace tarnwick::platform
