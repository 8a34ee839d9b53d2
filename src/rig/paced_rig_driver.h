#pragma once
// A driver that writes its commands one after the other with waits as timers: a short wait before
// each write (the serial port drops what the radio sent first) and the command's own wait after
// it, the radio's time to take it. A command that fails is given up and the next one still tried,
// so a queue for a radio that went away ends by itself. User-interface thread only.
#include <deque>
#include <vector>

#include "rig/rig_driver.h"

namespace tarnwick {

class PacedRigDriver : public RigDriver {
  Q_OBJECT
 public:
  using RigDriver::RigDriver;

  void Send(std::vector<RigCommand> commands) override;
  bool Busy() const override { return !queue_.empty(); }

 protected:
  // Before the wait that precedes each write.
  virtual void PrepareWrite() {}
  // Writes one command; false when it could not be written whole.
  virtual bool Write(const RigCommand& command) = 0;

 private:
  void WriteNext();

  std::deque<RigCommand> queue_;
  bool writing_ = false;
};

}  // namespace tarnwick
