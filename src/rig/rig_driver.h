#pragma once
// One way to the radio, one class per backend (the serial port, the companion program, Hamlib's
// rigctld). RigControl picks the driver named by the dialect's row and hands it one transfer's
// commands at a time; the driver writes them in order at its own pace, never blocking the
// user-interface thread for long. User-interface thread only.
#include <QObject>
#include <QString>
#include <vector>

#include "rig/rig_command.h"

namespace tarnwick {

class RigDriver : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // Queues one transfer's commands behind those not yet written.
  virtual void Send(std::vector<RigCommand> commands) = 0;
  // Commands are queued or being written.
  virtual bool Busy() const = 0;

 signals:
  // Every queued command has been written (or given up, or dropped after a failure).
  void idle();
  // A transfer failed in a way the status field tells; once per failure.
  void failed(const QString& message);
};

}  // namespace tarnwick
