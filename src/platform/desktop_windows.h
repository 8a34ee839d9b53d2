#pragma once
// The other programs' windows on the desktop, as the transfer to the logging program and the
// companion program reach them: the logging program's input windows (class "TThwin") with the
// folder of their program file, copy-data messages to them, the rig key pressed into their first
// edit, bringing a window to the front and placing the mouse pointer.
//
// Windows (win32/desktop_windows_win32.cpp) has these programs; other systems have no such windows
// (posix/desktop_windows_none.cpp): nothing is found there and nothing is sent.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::platform {

// A top-level window of another program; 0 is none.
using WindowId = std::uintptr_t;

struct LogbookWindow {
  WindowId window = 0;
  std::string folder;  // the folder of its program file, UTF-8, ending in a separator
};

struct WindowRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

class DesktopWindows {
 public:
  virtual ~DesktopWindows() = default;

  // Whether this system can have the logging program's windows at all.
  virtual bool Available() const = 0;
  // Every top-level window of class exactly "TThwin", in the order of the window list.
  virtual std::vector<LogbookWindow> FindLogbookWindows() = 0;
  // One WM_COPYDATA message (sender 0) with `code` and the zero-terminated `cp932Text`; the reply.
  // A window that does not answer within about five seconds, or has gone, replies 0.
  virtual std::intptr_t SendCopyData(WindowId window, uint32_t code, const std::string& cp932Text) = 0;
  virtual void BringToFront(WindowId window) = 0;
  // The rig key, in three calls with the caller's waits between them: the modifiers are marked
  // pressed for the thread of the window's first "TEdit" child (false, and nothing held, when it
  // has none), the key-down is posted to that child, and the modifiers are restored.
  virtual bool HoldModifiers(WindowId window, bool ctrl, bool shift, bool alt) = 0;
  virtual void PostKeyDown(int keyCode) = 0;
  virtual void ReleaseModifiers() = 0;
  // The window's normal (restored) rectangle in screen coordinates.
  virtual std::optional<WindowRect> NormalRect(WindowId window) = 0;
  virtual void SetCursorPosition(int x, int y) = 0;
  // The first top-level window whose title (up to 250 characters, UTF-8) `matches`.
  virtual WindowId FindWindowByTitle(const std::function<bool(std::string_view title)>& matches) = 0;
};

std::unique_ptr<DesktopWindows> MakeDesktopWindows();

}  // namespace tarnwick::platform
