#include "platform/desktop_windows.h"

namespace tarnwick::platform {

namespace {

// No logging program of that kind runs here: nothing is found, so nothing is ever sent.
class NoDesktopWindows final : public DesktopWindows {
 public:
  bool Available() const override { return false; }
  std::vector<LogbookWindow> FindLogbookWindows() override { return {}; }
  std::intptr_t SendCopyData(WindowId, uint32_t, const std::string&) override { return 0; }
  void BringToFront(WindowId) override {}
  bool HoldModifiers(WindowId, bool, bool, bool) override { return false; }
  void PostKeyDown(int) override {}
  void ReleaseModifiers() override {}
  std::optional<WindowRect> NormalRect(WindowId) override { return std::nullopt; }
  void SetCursorPosition(int, int) override {}
  WindowId FindWindowByTitle(const std::function<bool(std::string_view)>&) override { return 0; }
};

}  // namespace

std::unique_ptr<DesktopWindows> MakeDesktopWindows() {
  return std::make_unique<NoDesktopWindows>();
}

}  // namespace tarnwick::platform
