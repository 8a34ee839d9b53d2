#pragma once
// One live spot feed: a telnet connection to a DX cluster or to the skimmer network that logs in
// with the operator's call and hands on every spot line it reads. On the user-interface thread,
// driven by the socket's signals and timers; it never blocks.
//
// Login: the call sign answers the first prompt — a line or an unfinished line holding "login"
// or "call", or any unfinished line the server leaves standing for a second. A "password" prompt
// that follows is answered with the password when one is set, but only during the login (after
// the call, before the first spot and within loginWaitMs of the call) and only when it stands
// unfinished, as a prompt does: after the login any talk line relayed by the node can hold the
// word. When no prompt has come after loginWaitMs, the call is sent anyway; when no line has come
// within answerWaitMs of the call, the link is closed and tried again.
// Lines end at CR LF, LF, LF CR or a lone CR; the empty line between two of them is nothing.
// Keeping the link: TCP keepalive, and an empty line when nothing has arrived for idleMs. When the
// link drops or the host cannot be reached, the next attempt follows after a delay that doubles
// from firstRetryMs up to maxRetryMs and starts again from firstRetryMs after a login.
// Bounded: telnet option negotiation is skipped, a line longer than kLineLimit bytes is dropped,
// and the socket buffers at most kReadBufferLimit bytes (the server waits while more is unread);
// each turn of the event loop reads at most kReadSlice bytes for at most kReadTurnMs, so a flood
// never holds the window.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTime>
#include <QTimer>
#include <string>

#include "acquire/cluster_line.h"

namespace tarnwick {

struct FeedConnectionSettings {
  std::string host;
  int port = 7300;
  std::string call;
  std::string password;
  bool operator==(const FeedConnectionSettings&) const = default;
};

class ClusterFeed : public QObject {
  Q_OBJECT
 public:
  static constexpr size_t kLineLimit = 1000;
  static constexpr qint64 kReadBufferLimit = 1 << 20;
  static constexpr qint64 kReadSlice = 64 * 1024;
  static constexpr qint64 kReadTurnMs = 4;

  struct Timing {
    int firstRetryMs = 5000;
    int maxRetryMs = 5 * 60 * 1000;
    int idleMs = 10 * 60 * 1000;
    int promptPauseMs = 1000;
    int loginWaitMs = 30 * 1000;
    int answerWaitMs = 60 * 1000;
  };

  enum class State { Off, Connecting, LoggedIn, Waiting };

  // Why the feed is not logged in: one of our texts, kept as its source so that it is put in the
  // user's language where shown, or the socket's own text when ours say nothing.
  struct Error {
    const char* source = nullptr;
    QString systemText;
    bool Empty() const { return source == nullptr && systemText.isEmpty(); }
    QString Text() const;
  };

  explicit ClusterFeed(QObject* parent = nullptr);
  ~ClusterFeed() override;

  void SetTiming(const Timing& timing) { timing_ = timing; }

  // Connects with these settings (a running connection with other settings is dropped first;
  // with the same ones it goes on).
  void Start(const FeedConnectionSettings& settings);
  // Closes the connection and stops every attempt.
  void Stop();

  State CurrentState() const { return state_; }
  // "接続中", "ログイン済 14:02", "再接続 30秒後", "停止"; the last error follows in brackets. In the
  // user's language, made when asked: the telnet "R" reply asks under SourceTextsOnly.
  QString StateText() const;
  QString LastError() const { return lastError_.Text(); }
  // The delay before the next attempt, as it stands.
  int RetryDelayMs() const { return retryDelayMs_; }
  // Lines read and dropped (too long) since the start.
  quint64 LinesRead() const { return linesRead_; }
  quint64 LinesDropped() const { return linesDropped_; }

 signals:
  // A spot line, parsed.
  void spotReceived(const ClusterSpot& spot);
  // Every line as text (after decoding), spots included.
  void lineReceived(const std::string& line);
  void stateChanged();

 private:
  void Connect();
  void OnConnected();
  void OnDisconnected();
  void OnError();
  void ReadSome();
  void TakeLine(std::string bytes);
  void CheckPrompt(const std::string& text, bool unfinished);
  void AnswerLogin();
  void CheckPasswordPrompt(const std::string& unfinishedText);
  void Send(const std::string& text);
  void ScheduleRetry(const Error& error);
  void SetState(State state);

  FeedConnectionSettings settings_;
  bool started_ = false;
  Timing timing_;
  QTcpSocket socket_;
  QTimer retryTimer_;
  QTimer idleTimer_;
  QTimer promptTimer_;
  QTimer loginTimer_;
  QTimer readTimer_;
  QTimer answerTimer_;
  QElapsedTimer retryClock_;
  QElapsedTimer callClock_;
  State state_ = State::Off;
  Error lastError_;
  QTime loggedInAt_;
  int retryDelayMs_ = 0;
  bool callSent_ = false;
  bool passwordSent_ = false;
  bool loginConfirmed_ = false;
  bool spotSeen_ = false;
  std::string pending_;      // the unfinished line
  bool droppingLine_ = false;  // inside a line over the limit
  int telnetSkip_ = 0;       // bytes of an option negotiation still to skip
  quint64 linesRead_ = 0;
  quint64 linesDropped_ = 0;
};

}  // namespace tarnwick
