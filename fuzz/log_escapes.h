#pragma once
// The logs the stored form of the log carries: backslashes only as the typed escapes "\r" and
// "\n" of the notification template, and no "$" (the reader parks doubled escapes as "r$r$r" and
// "n$n$n"). Shared by the targets whose properties hold over such logs only.
#include <cstddef>
#include <string_view>

inline bool TypedEscapesOnly(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '$') return false;
    if (text[i] == '\\' && (i + 1 == text.size() || (text[i + 1] != 'r' && text[i + 1] != 'n'))) return false;
  }
  return true;
}
