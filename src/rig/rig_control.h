#pragma once
// Direct rig control: the spot's frequency and mode sent to the radio as CAT commands, over the
// rig's own serial port, to Hamlib's rigctld over TCP, or, for an ICOM radio driven by the
// companion program, as text datagrams to that program. The dialect's row (rig_dialects.h) names
// the frame builder and the way; RigControl picks the driver for it (RigDriver) and hands it the
// commands, which the driver writes with its waits as timers, so the user-interface thread never
// sleeps. Given its settings by Configure. Owned by the application object; user-interface thread
// only.
#include <QObject>
#include <QString>
#include <optional>
#include <string>

#include "rig/paced_rig_driver.h"
#include "rig/rig_dialects.h"
#include "rig/rig_settings.h"
#include "rig/rigctld_rig_driver.h"
#include "rig/serial_rig_driver.h"

namespace tarnwick {

class CompanionSender;

// ICOM frames handed to the companion program as "ICOM_MODE_…\r" / "ICOM_FREQ_…\r".
class CompanionRigDriver final : public PacedRigDriver {
  Q_OBJECT
 public:
  explicit CompanionRigDriver(CompanionSender& sender, QObject* parent = nullptr)
      : PacedRigDriver(parent), sender_(sender) {}

 protected:
  bool Write(const RigCommand& command) override;

 private:
  CompanionSender& sender_;
};

class RigControl : public QObject {
  Q_OBJECT
 public:
  explicit RigControl(CompanionSender& companion, QObject* parent = nullptr);
  ~RigControl() override;

  // The running settings, at start and after every change. When they changed, an open port that
  // no longer fits them (direct control off, now through the companion, another dialect, port,
  // speed or device) is closed, and the port is opened if wanted (but not at the first call, at
  // start: the first tick opens it); rigctld's connection likewise goes when it no longer fits
  // (another address or dialect, control off or through the companion).
  void Configure(const RigSettings& settings);
  // The port opened for the settings when direct control is on, not through the companion and the
  // dialect goes by serial port; a failure is reported by openFailed.
  void OpenIfWanted();
  void Close();
  bool PortOpen() const { return serial_.IsOpen(); }
  const RigSettings& CurrentSettings() const { return settings_; }
  // The last failure of the way to the radio (the port would not open, rigctld failed), in a few
  // words and in full; kept until the settings change, the port opens or a later transfer through
  // rigctld goes through. For the status line.
  struct Failure {
    QString words;
    QString message;
  };
  const std::optional<Failure>& LastFailure() const { return failure_; }
  SerialRigDriver& Serial() { return serial_; }

  // SetRig: the dialect's commands for `megahertz` and `mode`, queued for its driver behind those
  // not yet written. With no driver for them (control off, the port closed, a stored dialect
  // number no row has), nothing is sent.
  void SetRig(double megahertz, const std::string& mode);
  bool Busy() const { return serial_.Busy() || companion_.Busy() || rigctld_.Busy(); }
  // Frames for the companion not yet sent (they go paced, one every few milliseconds).
  bool CompanionFramesPending() const { return companion_.Busy(); }

 signals:
  void openFailed(const QString& message);
  // A transfer through rigctld failed; the text is for the status field.
  void statusText(const QString& message);
  // Every queued command has been written (or skipped).
  void idle();
  // The port opened or closed, a failure came or went, or the settings changed.
  void stateChanged();
  // Every frame queued for the companion has been sent.
  void companionFramesSent();

 private:
  RigDriver* DriverFor(const RigDialectRow& dialect);

  void Failed(const QString& words, const QString& message, bool rigctld);

  RigSettings settings_;
  bool configured_ = false;
  std::optional<Failure> failure_;
  bool rigctldFailure_ = false;   // failure_ came from rigctld: a later transfer may clear it
  bool failedInTransfer_ = false;  // since the last SetRig
  SerialRigDriver serial_;
  CompanionRigDriver companion_;
  RigctldRigDriver rigctld_;
};

}  // namespace tarnwick
