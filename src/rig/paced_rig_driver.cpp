#include "rig/paced_rig_driver.h"

#include <QTimer>
#include <chrono>

namespace tarnwick {

namespace {
// The wait between dropping the radio's input and writing a command.
constexpr auto kBeforeWrite = std::chrono::milliseconds(10);
}  // namespace

void PacedRigDriver::Send(std::vector<RigCommand> commands) {
  for (RigCommand& command : commands) queue_.push_back(std::move(command));
  if (!writing_) WriteNext();
}

void PacedRigDriver::WriteNext() {
  if (queue_.empty()) {
    writing_ = false;
    emit idle();
    return;
  }
  writing_ = true;
  PrepareWrite();
  QTimer::singleShot(kBeforeWrite, this, [this] {
    if (queue_.empty()) return;
    const RigCommand next = queue_.front();
    // A command that fails is given up; the next one is still tried.
    Write(next);
    QTimer::singleShot(next.waitAfter, this, [this] {
      if (!queue_.empty()) queue_.pop_front();
      WriteNext();
    });
  });
}

}  // namespace tarnwick
