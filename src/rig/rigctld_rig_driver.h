#pragma once
// Hamlib's rigctld as a driver (rigctld_commands.h): one TCP connection, made at the first
// transfer and kept; the lines are written one at a time, each waiting at most kReplyTimeout for
// its "RPRT" reply (the connection likewise). A refused connection, a silent daemon or an error
// reply drops what is still queued and is reported once by `failed`; the next transfer connects
// again. A connection that rigctld closes while a line waits is made again once per transfer.
// A reply longer than RigctldReplyReader::kReplyLimit, or bytes that arrive while no reply is
// awaited, drop the connection (reported when a transfer was running): such a peer is no rigctld.
// User-interface thread only.
#include <QTcpSocket>
#include <QTimer>
#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "rig/rig_driver.h"
#include "rig/rigctld_commands.h"

namespace tarnwick {

class RigctldRigDriver final : public RigDriver {
  Q_OBJECT
 public:
  static constexpr std::chrono::milliseconds kReplyTimeout{2000};
  explicit RigctldRigDriver(QObject* parent = nullptr);

  // Where rigctld listens; a different address closes the connection to the old one first.
  void SetAddress(const std::string& host, int port);
  void Send(std::vector<RigCommand> commands) override;
  // A few words of the last failure ("応答なし"), in the user's language, for the status line.
  const QString& FailureWords() const { return failureWords_; }
  bool Busy() const override { return !queue_.empty(); }
  // Drops what is queued and closes the connection.
  void Close();

 private:
  void Connect();
  void WriteNext();
  void ReadReplies();
  void Fail(const QString& words, const QString& message);
  void FailToConnect();
  QString Address() const;

  QTcpSocket socket_;
  QTimer replyTimer_;
  std::deque<std::string> queue_;
  std::string host_;
  int port_ = 0;
  bool reconnected_ = false;  // this transfer has connected again once already
  RigctldReplyReader replies_;
  QString failureWords_;
};

}  // namespace tarnwick
