#pragma once
// Carries out a planned transfer (transfer.h) on the desktop: the logging program's windows are
// looked up, the fields sent, the rig key pressed with its modifiers held, the focus and the mouse
// settled, the companion told. The waits around the rig key (50 ms before the key, 100 ms after it)
// are timers, so the user-interface thread never sleeps; while a transfer runs, no second one
// starts, so no key is pressed while another transfer's modifiers are held.
// Owned by the application object; user-interface thread only.
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "logbook/transfer.h"
#include "platform/desktop_windows.h"

namespace tarnwick {

class TransferRunner : public QObject {
  Q_OBJECT
 public:
  struct Hooks {
    // ReturnWindow to the front: the program's window the operator last used.
    std::function<void()> bringReturnWindowToFront;
    // SendToCompanion; whether a datagram went.
    std::function<bool(std::string_view utf8Text)> sendToCompanion;
    // The rig set over its own port (direct rig control), when there is such a link.
    std::function<void(double megahertz, const std::string& mode)> setRigDirectly;
    // Whether frames for the rig still wait to go to the companion (an ICOM radio driven through
    // it). The companion hears them first, right after "CLR": a datagram of the transfer waits
    // until they have gone (CompanionFramesSent), as the companion may tune the radio before it
    // hears the call.
    std::function<bool()> companionFramesPending;
  };

  TransferRunner(platform::DesktopWindows& desktop, Hooks hooks, QObject* parent = nullptr);
  ~TransferRunner() override;

  // Starts the steps; false, with nothing done, while an earlier transfer is still running.
  bool Run(std::vector<TransferStep> steps);
  bool Busy() const { return busy_; }
  // The rig's frames to the companion have gone: a transfer whose datagrams waited for them goes on.
  void CompanionFramesSent();

 signals:
  void finished();
  // Said once: this system has no logging-program windows to type into.
  void statusText(const QString& text);

 private:
  void Continue();
  void Execute(const FindWindowsStep& step);
  void Execute(const FieldStep& step);
  // False when it waits for the rig key's timers and resumes by itself.
  bool Execute(const FinishListStep& step);
  void Execute(const CompanionStep& step);
  void Execute(const FocusCompanionStep& step);
  void Execute(const SettleAfterClearStep& step);
  void AfterRigKey(const FinishListStep& step, platform::WindowId window);
  void PointerToCentre(platform::WindowId window);
  void ReturnToOwnWindow();

  platform::DesktopWindows& desktop_;
  Hooks hooks_;
  std::vector<TransferStep> steps_;
  size_t next_ = 0;
  bool busy_ = false;
  bool waitingForFrames_ = false;
  bool toldUnavailable_ = false;
  std::array<platform::WindowId, 3> windows_ = {};  // LogbookWindows
  std::intptr_t reply_ = 0;                          // TransferReply
  platform::WindowId lastTransferWindow_ = 0;        // LastTransferWindow
};

}  // namespace tarnwick
