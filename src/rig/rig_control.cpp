/*
 * Routes each tuning request to one of three drivers and merges their results into one status. A
 * request looks up the dialect row by its stored number, picks the driver from the row and the
 * current settings, builds the commands and queues them there. Failures come back as signals and
 * are kept for the status line. Settings must be configured first, since both the port opening and
 * the driver choice read them.
 */
#include "rig/rig_control.h"

#include <utility>

#include "companion/companion_sender.h"
#include "rig/cat_frames.h"
#include "text/shown_text.h"

namespace tarnwick {

bool CompanionRigDriver::Write(const RigCommand& command) {
  return sender_.Send(CompanionFrameText(command));
}

RigControl::RigControl(CompanionSender& companion, QObject* parent) : QObject(parent), companion_(companion) {
  for (RigDriver* driver : std::initializer_list<RigDriver*>{&serial_, &companion_, &rigctld_}) {
    connect(driver, &RigDriver::failed, this, &RigControl::statusText);
    connect(driver, &RigDriver::failed, this, [this, driver](const QString& message) {
      const bool rigctld = driver == &rigctld_;
      Failed(rigctld ? rigctld_.FailureWords() : QString::fromStdString(UiText("RigControl", "失敗")), message,
             rigctld);
    });
    // One driver going idle is not enough: the others may still hold commands, so the signal is
    // passed on only when all three are done.
    connect(driver, &RigDriver::idle, this, [this] {
      if (Busy()) return;
      // A transfer through rigctld went through: its earlier failure is over.
      if (!failedInTransfer_ && failure_ && rigctldFailure_) {
        failure_.reset();
        emit stateChanged();
      }
      emit idle();
    });
  }
  connect(&companion_, &RigDriver::idle, this, &RigControl::companionFramesSent);
}

RigControl::~RigControl() = default;

void RigControl::Configure(const RigSettings& settings) {
  if (configured_ && settings == settings_) return;
  const bool atStart = !std::exchange(configured_, true);
  const RigSettings before = std::exchange(settings_, settings);
  // Only what the open port depends on counts: a change of rigId or host alone leaves it open.
  const bool portFits = settings.use && !settings.viaCompanion && settings.maker == before.maker &&
                        settings.com == before.com && settings.bps == before.bps && settings.device == before.device;
  if (!portFits) serial_.Close();
  if (!settings.use || settings.viaCompanion || settings.maker != before.maker) rigctld_.Close();
  rigctld_.SetAddress(settings.host, settings.port);
  failure_.reset();
  emit stateChanged();
  // At start the port waits for the first tick; a change later (the dialog, a remote command, a
  // reload) opens it at once when it is wanted and not open.
  if (!atStart) OpenIfWanted();
}

void RigControl::OpenIfWanted() {
  const RigDialectRow* dialect = FindDialectByMaker(settings_.maker);
  if (serial_.IsOpen() || !settings_.use || settings_.viaCompanion || dialect == nullptr ||
      dialect->route != RigRoute::SerialPort) {
    return;
  }
  if (const std::optional<QString> failure = serial_.Open(settings_, dialect->line)) {
    // The driver's message ends in padding blanks; the status gets it trimmed, openFailed gets it
    // whole.
    Failed(QString::fromStdString(UiText("RigControl", "開けません")), failure->trimmed(), false);
    emit openFailed(*failure);
    return;
  }
  failure_.reset();
  emit stateChanged();
}

void RigControl::Close() {
  serial_.Close();
  rigctld_.Close();
  emit stateChanged();
}

void RigControl::Failed(const QString& words, const QString& message, bool rigctld) {
  failure_ = Failure{words, message};
  rigctldFailure_ = rigctld;
  failedInTransfer_ = true;
  emit stateChanged();
}

RigDriver* RigControl::DriverFor(const RigDialectRow& dialect) {
  // The companion drives the radio itself: with it ticked nothing goes to the port or to rigctld.
  if (settings_.viaCompanion) return dialect.companionCanDrive ? &companion_ : nullptr;
  switch (dialect.route) {
    case RigRoute::SerialPort:
      // Never opened, or the open failed: silently without rig control.
      return serial_.IsOpen() ? &serial_ : nullptr;
    case RigRoute::Rigctld:
      return settings_.use ? &rigctld_ : nullptr;
  }
  return nullptr;
}

void RigControl::SetRig(double megahertz, const std::string& mode) {
  const RigDialectRow* dialect = FindDialectByMaker(settings_.maker);
  if (dialect == nullptr) return;
  RigDriver* driver = DriverFor(*dialect);
  if (driver == nullptr) return;
  // Cleared before Send, which can fail before it returns, for example when rigctld's port number
  // is out of range.
  failedInTransfer_ = false;
  // Only the low byte of each address is passed on: a stored 300 becomes 44.
  driver->Send(dialect->buildCommands(megahertz, mode, static_cast<uint8_t>(settings_.rigId & 0xFF),
                                      static_cast<uint8_t>(settings_.pcId & 0xFF)));
}

}  // namespace tarnwick
