#pragma once
// Direct rig control: the spot's frequency and mode sent to the radio as CAT commands, over the
// rig's own serial port, to Hamlib's rigctld over TCP, or, for an ICOM radio driven by the
// companion program, as text datagrams to that program. One driver per way (RigDriver); RigControl builds the commands (cat_frames.h),
// picks the driver and writes them one after the other with their waits as timers, so the
// user-interface thread never sleeps. Owned by the application object; user-interface thread only.
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTcpSocket>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settings/settings_views.h"
#include "rig/cat_frames.h"

namespace tarnwick {

class CompanionSender;

// One way to the radio.
class RigDriver {
 public:
  virtual ~RigDriver() = default;
  // Before the short wait that precedes a write (the serial port drops what the radio sent).
  virtual void PrepareWrite() {}
  // Writes one command; false when it could not be written whole.
  virtual bool Write(const RigCommand& command) = 0;
};

// The rig's serial port: 8 data bits, no parity, one stop bit for ICOM and two for the others, no
// flow control, DTR and RTS raised. Whatever the radio sends back is read and dropped.
class SerialRigDriver final : public QObject, public RigDriver {
  Q_OBJECT
 public:
  explicit SerialRigDriver(QObject* parent = nullptr);
  ~SerialRigDriver() override;

  // OpenRigPort; nothing when it opened (or was open), else the message for the user.
  std::optional<QString> Open(const RigSettings& settings);
  // CloseRigPort: RTS and DTR lowered, pending data discarded, closed.
  void Close();
  bool IsOpen() const { return port_.isOpen(); }
  // The system's handle of the open port (its line settings can be read through it).
  auto PortHandle() const { return port_.handle(); }

  void PrepareWrite() override;
  bool Write(const RigCommand& command) override;
  // WriteHexText and WriteBytes: false, with nothing written, when the port is closed or the text
  // is no even run of hexadecimal digits; else whether every byte went out.
  bool WriteHexText(std::string_view text);
  bool WriteBytes(std::string_view bytes);

 private:
  QSerialPort port_;
};

// ICOM frames handed to the companion program as "ICOM_MODE_…\r" / "ICOM_FREQ_…\r".
class CompanionRigDriver final : public RigDriver {
 public:
  explicit CompanionRigDriver(CompanionSender& sender) : sender_(sender) {}
  bool Write(const RigCommand& command) override;

 private:
  CompanionSender& sender_;
};

// Hamlib's rigctld (rigctld_commands.h): one TCP connection, made at the first transfer and kept;
// the lines are written one at a time, each waiting at most kReplyTimeout for its "RPRT" reply
// (the connection likewise). A refused connection, a silent daemon or an error reply drops what
// is still queued and is reported once by `failed`; the next transfer connects again. A connection
// that rigctld closes while a line waits is made again once per transfer.
class HamlibRigClient final : public QObject {
  Q_OBJECT
 public:
  static constexpr std::chrono::milliseconds kReplyTimeout{2000};
  explicit HamlibRigClient(QObject* parent = nullptr);

  // Queues `lines` for rigctld at host:port (a different address closes the old connection first).
  void Send(const std::string& host, int port, const std::vector<std::string>& lines);
  void Close();
  bool Busy() const { return !queue_.empty(); }

 signals:
  void failed(const QString& message);
  // Every queued line has been answered, or the rest was dropped.
  void idle();

 private:
  void Connect();
  void WriteNext();
  void ReadReplies();
  void Fail(const QString& message);
  QString Address() const;

  QTcpSocket socket_;
  QTimer replyTimer_;
  std::deque<std::string> queue_;
  std::string host_;
  int port_ = 0;
  bool awaitingReply_ = false;
  bool reconnected_ = false;  // this transfer has connected again once already
  QByteArray received_;
};

class RigControl : public QObject {
  Q_OBJECT
 public:
  RigControl(std::function<RigSettings()> settings, CompanionSender& companion, QObject* parent = nullptr);
  ~RigControl() override;

  // The port opened for the running settings when direct control is on and not through the
  // companion; a failure is reported by openFailed. The settings it opened with are kept.
  void OpenIfWanted();
  // After the settings dialog: the port is closed when direct control was off before, now goes
  // through the companion, or its use, dialect, port or speed changed; then opened if wanted.
  void SettingsApplied();
  void Close();
  bool PortOpen() const { return serial_.IsOpen(); }
  SerialRigDriver& Serial() { return serial_; }

  // SetRig: the commands for `megahertz` and `mode` in the dialect of the running settings, queued
  // behind those not yet written. With the port closed and no companion route, nothing is sent.
  void SetRig(const std::string& megahertz, const std::string& mode);
  bool Busy() const { return !queue_.empty() || hamlib_.Busy(); }
  HamlibRigClient& Hamlib() { return hamlib_; }

 signals:
  void openFailed(const QString& message);
  // A transfer through rigctld failed; the text is for the status field.
  void statusText(const QString& message);
  // Every queued command has been written (or skipped).
  void idle();

 private:
  struct Queued {
    RigCommand command;
    RigDriver* driver;
  };
  void WriteNext();

  std::function<RigSettings()> settings_;
  SerialRigDriver serial_;
  CompanionRigDriver companion_;
  HamlibRigClient hamlib_;
  std::optional<RigSettings> openedWith_;
  std::deque<Queued> queue_;
  bool writing_ = false;
};

}  // namespace tarnwick
