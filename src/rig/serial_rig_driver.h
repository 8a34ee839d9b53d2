#pragma once
// The rig's serial port: the line settings of the dialect's row (rig_dialects.h) at the speed of
// the settings, no flow control, DTR and RTS raised. Whatever the radio sends back is dropped
// before each command. User-interface thread only.
#include <QString>
#include <optional>
#include <string_view>

#include "platform/serial_port.h"
#include "rig/paced_rig_driver.h"
#include "rig/rig_dialects.h"
#include "rig/rig_settings.h"

namespace tarnwick {

class SerialRigDriver final : public PacedRigDriver {
  Q_OBJECT
 public:
  explicit SerialRigDriver(QObject* parent = nullptr);
  ~SerialRigDriver() override;

  // OpenRigPort: the port of `settings` with `line`; nothing when it opened (or was open), else
  // the message for the user.
  std::optional<QString> Open(const RigSettings& settings, const SerialLine& line);
  // CloseRigPort: RTS and DTR lowered, pending data discarded, closed.
  void Close();
  bool IsOpen() const { return port_.IsOpen(); }
  // The system's handle of the open port (its line settings can be read through it).
  std::intptr_t PortHandle() const { return port_.NativeHandle(); }

  // WriteHexText and WriteBytes: false, with nothing written, when the port is closed or the text
  // is no even run of hexadecimal digits; else whether every byte went out.
  bool WriteHexText(std::string_view text);
  bool WriteBytes(std::string_view bytes);

 protected:
  void PrepareWrite() override;
  bool Write(const RigCommand& command) override;

 private:
  platform::SerialPort port_;
};

}  // namespace tarnwick
