/*
 * Works through a planned list of transfer steps one at a time, with `next_` as the position. The
 * loop can pause in two places, before a companion datagram while rig frames are still pending and
 * around the rig key's timers, and both resume by calling Continue again. Steps hand results on
 * through members: the window lookup fills `windows_`, each field sent there leaves its answer in
 * `reply_`, and finishing a list uses that answer as the window to bring forward.
 * `lastTransferWindow_` keeps that window for the settling step after a clear.
 */
#include "logbook/transfer_runner.h"

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <utility>

#include "text/cp932.h"
#include "text/shown_text.h"
#include "text/text_utils.h"

namespace tarnwick {

namespace {

constexpr auto kBeforeKey = std::chrono::milliseconds(50);
constexpr auto kAfterKey = std::chrono::milliseconds(100);

bool IsCompanionTitle(std::string_view title) {
  // The prefix includes its trailing blank, and one of the states must also occur: "Kelvane -
  // LOAD" matches, a bare "Kelvane" does not.
  if (!title.starts_with("Kelvane ")) return false;
  for (std::string_view state : {"- OPERATE", "- CONFIG", "- VOICE CQ", "- LOAD", "- SAVE"}) {
    if (title.find(state) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

TransferRunner::TransferRunner(platform::DesktopWindows& desktop, Hooks hooks, QObject* parent)
    : QObject(parent), desktop_(desktop), hooks_(std::move(hooks)) {}

TransferRunner::~TransferRunner() {
  // Modifiers still held for a key not yet released are let go.
  if (busy_) desktop_.ReleaseModifiers();
}

bool TransferRunner::Run(std::vector<TransferStep> steps) {
  if (busy_) return false;
  busy_ = true;
  steps_ = std::move(steps);
  next_ = 0;
  lastTransferWindow_ = 0;
  // If no step has to wait, `finished` is emitted in here, before Run returns true.
  Continue();
  return true;
}

void TransferRunner::Continue() {
  while (next_ < steps_.size()) {
    // The step is only looked at, `next_` stays put, so the same datagram is tried again on
    // resuming. Without the hook nothing waits.
    if (std::holds_alternative<CompanionStep>(steps_[next_]) && hooks_.companionFramesPending &&
        hooks_.companionFramesPending()) {
      waitingForFrames_ = true;
      return;  // resumed by CompanionFramesSent
    }
    // Advanced before the step runs, so that a resume from the rig key's timers goes on with the
    // following step.
    const TransferStep& step = steps_[next_++];
    if (const auto* finish = std::get_if<FinishListStep>(&step)) {
      if (!Execute(*finish)) return;  // resumed by the rig key's timers
      continue;
    }
    std::visit(
        [this](const auto& s) {
          if constexpr (!std::is_same_v<std::decay_t<decltype(s)>, FinishListStep>) Execute(s);
        },
        step);
  }
  // Cleared before the signal, so a slot on `finished` can already start the next transfer.
  busy_ = false;
  steps_.clear();
  emit finished();
}

void TransferRunner::CompanionFramesSent() {
  // A call while no datagram is waiting must do nothing: Continue would otherwise run later steps
  // in the middle of the rig key's waits.
  if (!std::exchange(waitingForFrames_, false)) return;
  Continue();
}

void TransferRunner::Execute(const FindWindowsStep& step) {
  // Handles of the previous transfer are dropped first; if the desktop is unavailable all three
  // stay 0 and every field step is skipped.
  windows_ = {};
  if (!desktop_.Available()) {
    if (!toldUnavailable_) {
      toldUnavailable_ = true;
      const std::string text = UiText("TransferRunner", "HAMLOG 転送: このシステムには HAMLOG の入力画面がありません");
      emit statusText(QString::fromStdString(text));
    }
    return;
  }
  for (const platform::LogbookWindow& found : desktop_.FindLogbookWindows()) {
    for (size_t k = 0; k < 3; ++k) {
      if (found.folder == step.folders[k]) windows_[k] = found.window;  // a later match overwrites
    }
  }
}

void TransferRunner::Execute(const FieldStep& step) {
  const bool anyWindow = std::any_of(windows_.begin(), windows_.end(), [](platform::WindowId w) { return w != 0; });
  if (!anyWindow || step.list < 1 || step.list > 3) return;
  const platform::WindowId window = windows_[static_cast<size_t>(step.list - 1)];
  if (window == 0) return;
  const std::string text = Utf8ToCp932(step.text);
  // The limit of 255 counts CP932 bytes, hence the cut after the conversion. Each field overwrites
  // `reply_`, so the last one sent decides how the list is finished.
  reply_ = desktop_.SendCopyData(window, step.code, std::string(CutCp932BytesAt(text, 255)));
}

bool TransferRunner::Execute(const FinishListStep& step) {
  if (step.directRig && hooks_.setRigDirectly) hooks_.setRigDirectly(step.rigMegahertz, step.rigMode);
  // Zero means no window took the list's fields: nothing is brought forward and no key is pressed.
  if (reply_ != 0) {
    const auto window = static_cast<platform::WindowId>(reply_);
    desktop_.BringToFront(window);
    lastTransferWindow_ = window;
    if (step.pressRigKey && desktop_.HoldModifiers(window, step.ctrl, step.shift, step.alt)) {
      // The step is captured by value, because `steps_` may be gone by the time the inner timer
      // has run. Both timers are bound to this object and do not fire after its destruction.
      QTimer::singleShot(kBeforeKey, this, [this, step, window] {
        desktop_.PostKeyDown(step.keyCode);
        QTimer::singleShot(kAfterKey, this, [this, step, window] {
          desktop_.ReleaseModifiers();
          AfterRigKey(step, window);
          Continue();
        });
      });
      return false;
    }
    AfterRigKey(step, window);
    return true;
  }
  AfterRigKey(step, 0);
  return true;
}

void TransferRunner::AfterRigKey(const FinishListStep& step, platform::WindowId window) {
  if (window != 0 && step.focusToLogbook && !step.patrolWindowVisible && step.moveMouse) PointerToCentre(window);
  // Reset for the next list, which would otherwise finish on this list's window if none of its own
  // fields could be sent.
  reply_ = 0;
  // Comes down to this: the program's own window returns unless the focus goes to the logbook and
  // no patrol window is visible.
  if ((!step.focusToLogbook && !step.patrolWindowVisible) || step.patrolWindowVisible) ReturnToOwnWindow();
}

void TransferRunner::Execute(const CompanionStep& step) {
  if (hooks_.sendToCompanion) hooks_.sendToCompanion(step.text);
}

void TransferRunner::Execute(const FocusCompanionStep& step) {
  const platform::WindowId companion = desktop_.FindWindowByTitle(IsCompanionTitle);
  if (companion == 0 || step.patrolWindowVisible) return;
  if (step.focusToLogbook) {
    desktop_.BringToFront(companion);
    if (step.moveMouse) {
      if (const auto rect = desktop_.NormalRect(companion)) desktop_.SetCursorPosition(rect->left + 60, rect->top + 180);
    }
  } else {
    ReturnToOwnWindow();
  }
}

void TransferRunner::Execute(const SettleAfterClearStep& step) {
  // Still 0 when no list's window answered during this run.
  if (lastTransferWindow_ == 0 || !step.focusToLogbook) {
    ReturnToOwnWindow();
    return;
  }
  desktop_.BringToFront(lastTransferWindow_);
  if (step.moveMouse) PointerToCentre(lastTransferWindow_);
}

void TransferRunner::PointerToCentre(platform::WindowId window) {
  if (const auto rect = desktop_.NormalRect(window)) {
    desktop_.SetCursorPosition((rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2);
  }
}

void TransferRunner::ReturnToOwnWindow() {
  if (hooks_.bringReturnWindowToFront) hooks_.bringReturnWindowToFront();
}

}  // namespace tarnwick
