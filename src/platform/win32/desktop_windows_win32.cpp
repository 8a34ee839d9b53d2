/*
 * Drives another program's windows through Win32: finds them by class name or title, sends them
 * WM_COPYDATA texts and posts key presses with modifiers to their edit control. Both searches pass
 * a pointer to a local result through the LPARAM of EnumWindows, which works because the
 * enumeration ends before that call returns. HoldModifiers, PostKeyDown and ReleaseModifiers
 * belong together in that order and share the edit control, thread id and key tables kept in the
 * object, so one hold must be released before the next begins.
 */
#include <windows.h>

#include <string>

#include "platform/desktop_windows.h"

namespace tarnwick::platform {

namespace {

std::string Utf8Of(const wchar_t* text, int length) {
  if (length <= 0) return {};
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), bytes, nullptr, nullptr);
  return utf8;
}

HWND Handle(WindowId window) { return reinterpret_cast<HWND>(window); }

// The folder of the program file of the process that owns `window`, with a trailing backslash.
std::string ProgramFolderOf(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_VM_READ, FALSE, processId);
  if (process == nullptr) return {};
  wchar_t path[MAX_PATH * 4];
  // Counted in characters, not bytes; on success the call replaces it with the length of the path
  // without its terminator.
  DWORD length = static_cast<DWORD>(sizeof path / sizeof path[0]);
  std::string folder;
  if (QueryFullProcessImageNameW(process, 0, path, &length) != 0) {
    std::wstring full(path, length);
    const size_t slash = full.find_last_of(L"\\/");
    // The slash itself is kept: in C:\Log\x.exe it is found at index 6, so the first 7 characters,
    // C:\Log\, are taken.
    if (slash != std::wstring::npos) folder = Utf8Of(full.c_str(), static_cast<int>(slash + 1));
  }
  CloseHandle(process);  // released on every path
  return folder;
}

// Enumeration callbacks: the system calls them with its own convention (stdcall on 32 bits).
BOOL CALLBACK CollectLogbookWindow(HWND window, LPARAM param) {
  wchar_t className[64];
  const int length = GetClassNameW(window, className, 64);
  if (length == 6 && std::wstring(className, 6) == L"TThwin") {
    reinterpret_cast<std::vector<LogbookWindow>*>(param)->push_back(
        {reinterpret_cast<WindowId>(window), ProgramFolderOf(window)});
  }
  return TRUE;  // always to the end
}

struct TitleSearch {
  const std::function<bool(std::string_view)>* matches;
  HWND found;
};

BOOL CALLBACK FirstWithTitle(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<TitleSearch*>(param);
  // Room for 250 characters and the terminator; a longer title is cut before it is matched.
  wchar_t title[251];
  const int length = GetWindowTextW(window, title, 251);
  if ((*search->matches)(Utf8Of(title, length))) {
    search->found = window;
    return FALSE;  // the first one
  }
  return TRUE;
}

class Win32DesktopWindows final : public DesktopWindows {
 public:
  bool Available() const override { return true; }

  std::vector<LogbookWindow> FindLogbookWindows() override {
    std::vector<LogbookWindow> found;
    EnumWindows(CollectLogbookWindow,
        reinterpret_cast<LPARAM>(&found));
    return found;
  }

  std::intptr_t SendCopyData(WindowId window, uint32_t code, const std::string& cp932Text) override {
    std::string buffer = cp932Text;  // zero-terminated copy, as the program reads it
    COPYDATASTRUCT data{};
    data.dwData = code;
    data.cbData = static_cast<DWORD>(cp932Text.size());
    data.lpData = buffer.data();
    DWORD_PTR reply = 0;
    // A hung logging program must not hold the patrols and the remote control: after five seconds
    // the message counts as unanswered.
    if (SendMessageTimeoutW(Handle(window), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                            5000, &reply) == 0) {
      // A reply of zero looks the same to the caller as no answer.
      return 0;
    }
    return static_cast<std::intptr_t>(reply);
  }

  void BringToFront(WindowId window) override { SetForegroundWindow(Handle(window)); }

  // A posted WM_KEYDOWN does not say which modifiers are down; the receiver looks them up in its
  // own thread's key table. Attaching this thread to the edit control's thread makes both share
  // one table, so the bits set here are seen there. Without a TEdit directly under the window
  // nothing is changed, and the two methods below do nothing.
  bool HoldModifiers(WindowId window, bool ctrl, bool shift, bool alt) override {
    edit_ = FindWindowExW(Handle(window), nullptr, L"TEdit", nullptr);
    if (edit_ == nullptr) return false;
    target_ = GetWindowThreadProcessId(edit_, nullptr);
    attached_ = AttachThreadInput(GetCurrentThreadId(), target_, TRUE) != 0;
    GetKeyboardState(state_);
    // Taken before any bit is set, because ReleaseModifiers puts these three bytes back.
    saved_[0] = state_[VK_CONTROL];
    saved_[1] = state_[VK_SHIFT];
    saved_[2] = state_[VK_MENU];
    // The high bit marks a key as down; the low toggle bit stays as it was, so 0x01 becomes 0x81.
    if (ctrl) state_[VK_CONTROL] |= 0x80;
    if (shift) state_[VK_SHIFT] |= 0x80;
    if (alt) state_[VK_MENU] |= 0x80;
    SetKeyboardState(state_);
    return true;
  }

  void PostKeyDown(int keyCode) override {
    if (edit_ != nullptr) PostMessageW(edit_, WM_KEYDOWN, static_cast<WPARAM>(keyCode), 0);
  }

  void ReleaseModifiers() override {
    if (edit_ == nullptr) return;
    // Read afresh, so that other keys that changed during the hold keep their present state.
    GetKeyboardState(state_);
    state_[VK_CONTROL] = saved_[0];
    state_[VK_SHIFT] = saved_[1];
    state_[VK_MENU] = saved_[2];
    SetKeyboardState(state_);
    // Detached last: the table written above must still be the shared one.
    if (attached_) AttachThreadInput(GetCurrentThreadId(), target_, FALSE);
    edit_ = nullptr;
    attached_ = false;
  }

  std::optional<WindowRect> NormalRect(WindowId window) override {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (GetWindowPlacement(Handle(window), &placement) == 0) return std::nullopt;
    // The restored position, even while the window is minimised or maximised.
    const RECT& r = placement.rcNormalPosition;
    return WindowRect{r.left, r.top, r.right, r.bottom};
  }

  void SetCursorPosition(int x, int y) override { SetCursorPos(x, y); }

  WindowId FindWindowByTitle(const std::function<bool(std::string_view)>& matches) override {
    TitleSearch search{&matches, nullptr};
    EnumWindows(FirstWithTitle,
        reinterpret_cast<LPARAM>(&search));
    return reinterpret_cast<WindowId>(search.found);
  }

 private:
  HWND edit_ = nullptr;
  DWORD target_ = 0;
  bool attached_ = false;
  BYTE state_[256] = {};
  BYTE saved_[3] = {};
};

}  // namespace

std::unique_ptr<DesktopWindows> MakeDesktopWindows() {
  return std::make_unique<Win32DesktopWindows>();
}

}  // namespace tarnwick::platform
