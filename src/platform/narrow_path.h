#pragma once
// A path as a library of 8-bit texts takes it: the logbook program's library opens its database by
// a narrow path. Windows: the ANSI code page (CP932 on a Japanese system); POSIX: the UTF-8 bytes
// the file system uses. Characters the code page lacks become "?", so such a path opens nothing.
#include <string>
#include <string_view>

namespace tarnwick::platform {

std::string NarrowPathText(std::string_view utf8Path);

}  // namespace tarnwick::platform
