/*
 * Turns a UTF-8 path into the system's ANSI code page by way of UTF-16, since Windows has no
 * direct conversion. Each step measures first, then fills a string of exactly that size.
 */
#include <windows.h>

#include <string>

#include "platform/narrow_path.h"

namespace tarnwick::platform {

std::string NarrowPathText(std::string_view utf8Path) {
  if (utf8Path.empty()) return {};
  const int wideLength =
      MultiByteToWideChar(CP_UTF8, 0, utf8Path.data(), static_cast<int>(utf8Path.size()), nullptr, 0);
  if (wideLength <= 0) return {};
  std::wstring wide(static_cast<size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8Path.data(), static_cast<int>(utf8Path.size()), wide.data(), wideLength);
  // A character the code page lacks is replaced by a default or similar one, so the result may not
  // name the same file.
  const int narrowLength = WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  if (narrowLength <= 0) return {};
  std::string narrow(static_cast<size_t>(narrowLength), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, narrow.data(), narrowLength, nullptr, nullptr);
  return narrow;
}

}  // namespace tarnwick::platform
