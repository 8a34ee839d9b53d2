#include "acquire/cluster_feed.h"

#include <QElapsedTimer>
#include <algorithm>

#include "acquire/page_decoding.h"
#include "text/cp932.h"
#include "text/shown_text.h"
#include "text/text_utils.h"

namespace tarnwick {

namespace {

constexpr unsigned char kIac = 0xFF;
constexpr unsigned char kSb = 0xFA;
constexpr unsigned char kSe = 0xF0;
constexpr unsigned char kWill = 0xFB;

constexpr const char* kClosed = UI_TEXT_NOOP("ClusterFeed", "切断されました");
constexpr const char* kSilent = UI_TEXT_NOOP("ClusterFeed", "応答がありません");

// Our words for the errors a user can act on; Qt's own text (in Qt's language) for the rest.
ClusterFeed::Error ErrorOf(QAbstractSocket::SocketError error, const QString& systemText) {
  switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
      return {UI_TEXT_NOOP("ClusterFeed", "接続を拒否されました"), {}};
    case QAbstractSocket::HostNotFoundError:
      return {UI_TEXT_NOOP("ClusterFeed", "ホストが見つかりません"), {}};
    case QAbstractSocket::RemoteHostClosedError:
      return {kClosed, {}};
    case QAbstractSocket::SocketTimeoutError:
      return {kSilent, {}};
    default:
      return {nullptr, systemText};
  }
}

bool Holds(const std::string& text, std::string_view word) {
  return AsciiLower(text).find(word) != std::string::npos;
}

}  // namespace

ClusterFeed::ClusterFeed(QObject* parent) : QObject(parent) {
  for (QTimer* timer : {&retryTimer_, &promptTimer_, &loginTimer_, &readTimer_, &answerTimer_}) {
    timer->setSingleShot(true);
  }
  socket_.setReadBufferSize(kReadBufferLimit);
  connect(&socket_, &QTcpSocket::connected, this, &ClusterFeed::OnConnected);
  connect(&socket_, &QTcpSocket::disconnected, this, &ClusterFeed::OnDisconnected);
  connect(&socket_, &QTcpSocket::errorOccurred, this, &ClusterFeed::OnError);
  connect(&socket_, &QTcpSocket::readyRead, this, &ClusterFeed::ReadSome);
  connect(&readTimer_, &QTimer::timeout, this, &ClusterFeed::ReadSome);
  connect(&retryTimer_, &QTimer::timeout, this, &ClusterFeed::Connect);
  connect(&idleTimer_, &QTimer::timeout, this, [this] {
    // Before the login an empty line would be taken for the answer to the prompt.
    if (socket_.state() == QAbstractSocket::ConnectedState && callSent_) Send("\r\n");
  });
  connect(&promptTimer_, &QTimer::timeout, this, [this] {
    if (!callSent_ && !pending_.empty()) AnswerLogin();
  });
  connect(&loginTimer_, &QTimer::timeout, this, [this] {
    if (socket_.state() != QAbstractSocket::ConnectedState) {
      ScheduleRetry({kSilent, {}});
    } else if (!callSent_) {
      AnswerLogin();
    }
  });
  // A node that took the call and says nothing would stand "接続中" for ever.
  connect(&answerTimer_, &QTimer::timeout, this, [this] { ScheduleRetry({kSilent, {}}); });
}

ClusterFeed::~ClusterFeed() {
  started_ = false;
  socket_.abort();
}

void ClusterFeed::Start(const FeedConnectionSettings& settings) {
  if (started_ && settings == settings_) return;
  Stop();
  settings_ = settings;
  retryDelayMs_ = timing_.firstRetryMs;
  if (Trim(settings_.host).empty() || settings_.port < 1 || settings_.port > 65535 || Trim(settings_.call).empty()) {
    lastError_ = {UI_TEXT_NOOP("ClusterFeed", "ホスト・ポート・コールサインを設定してください"), {}};
    emit stateChanged();
    return;
  }
  started_ = true;
  Connect();
}

void ClusterFeed::Stop() {
  started_ = false;
  for (QTimer* timer : {&retryTimer_, &idleTimer_, &promptTimer_, &loginTimer_, &readTimer_, &answerTimer_}) {
    timer->stop();
  }
  socket_.abort();
  lastError_ = {};
  SetState(State::Off);
}

void ClusterFeed::Connect() {
  if (!started_) return;
  callSent_ = false;
  passwordSent_ = false;
  loginConfirmed_ = false;
  spotSeen_ = false;
  pending_.clear();
  droppingLine_ = false;
  telnetSkip_ = 0;
  SetState(State::Connecting);
  // Also bounds a connection attempt that is never answered.
  loginTimer_.start(timing_.loginWaitMs);
  socket_.connectToHost(QString::fromStdString(std::string(Trim(settings_.host))),
                        static_cast<quint16>(settings_.port));
}

void ClusterFeed::OnConnected() {
  socket_.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
  socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
  idleTimer_.start(timing_.idleMs);
  loginTimer_.start(timing_.loginWaitMs);
}

void ClusterFeed::OnDisconnected() {
  if (!started_ || retryTimer_.isActive()) return;
  ScheduleRetry(lastError_.Empty() || state_ == State::LoggedIn ? Error{kClosed, {}} : lastError_);
}

void ClusterFeed::OnError() {
  if (!started_ || retryTimer_.isActive()) return;
  ScheduleRetry(ErrorOf(socket_.error(), socket_.errorString()));
}

void ClusterFeed::ScheduleRetry(const Error& error) {
  lastError_ = error;
  for (QTimer* timer : {&idleTimer_, &promptTimer_, &loginTimer_, &readTimer_, &answerTimer_}) timer->stop();
  // The timer first: aborting a connected socket reports the disconnection at once.
  retryTimer_.start(retryDelayMs_);
  retryClock_.start();
  retryDelayMs_ = std::min(retryDelayMs_ * 2, timing_.maxRetryMs);
  socket_.abort();
  SetState(State::Waiting);
}

void ClusterFeed::ReadSome() {
  if (socket_.state() != QAbstractSocket::ConnectedState) return;
  idleTimer_.start(timing_.idleMs);
  // A turn is bounded by bytes and by time, in small reads, so a flood of spots leaves the window
  // and the telnet server their turns however slow the machine.
  qint64 budget = kReadSlice;
  QElapsedTimer turn;
  turn.start();
  char buffer[4 * 1024];
  while (budget > 0 && socket_.bytesAvailable() > 0 && !turn.hasExpired(kReadTurnMs)) {
    const qint64 got = socket_.read(buffer, std::min<qint64>(budget, sizeof buffer));
    if (got <= 0) break;
    budget -= got;
    for (qint64 i = 0; i < got; ++i) {
      const auto byte = static_cast<unsigned char>(buffer[i]);
      // Telnet negotiation: IAC IAC is a data byte; IAC WILL/WONT/DO/DONT take one byte more;
      // IAC SB runs to IAC SE. Nothing is answered: a cluster talks plain lines either way.
      if (telnetSkip_ == 1) {
        telnetSkip_ = 0;
        if (byte == kIac) {
          pending_ += static_cast<char>(byte);
        } else if (byte == kSb) {
          telnetSkip_ = 3;
        } else if (byte >= kWill) {
          telnetSkip_ = 2;
        }
        continue;
      }
      if (telnetSkip_ == 2) {
        telnetSkip_ = 0;
        continue;
      }
      if (telnetSkip_ == 3 || telnetSkip_ == 4) {
        telnetSkip_ = byte == kIac ? 4 : (telnetSkip_ == 4 && byte == kSe ? 0 : 3);
        continue;
      }
      if (byte == kIac) {
        telnetSkip_ = 1;
        continue;
      }
      // CR and LF each end a line, so CR LF, LF CR, LF and a lone CR all do; the empty line
      // between the two bytes of a pair (or of a blank line) is nothing.
      if (byte == '\n' || byte == '\r') {
        if (droppingLine_) {
          droppingLine_ = false;
        } else if (!pending_.empty()) {
          std::string line = std::move(pending_);
          pending_.clear();
          TakeLine(std::move(line));
          if (!started_ || socket_.state() != QAbstractSocket::ConnectedState) return;
        }
        continue;
      }
      if (droppingLine_) continue;
      pending_ += static_cast<char>(byte);
      if (pending_.size() > kLineLimit) {
        pending_.clear();
        droppingLine_ = true;
        ++linesDropped_;
      }
    }
  }
  if (!pending_.empty()) {
    const std::string text = DecodeFeedLine(pending_);
    if (!callSent_) {
      CheckPrompt(text, true);
    } else {
      CheckPasswordPrompt(text);
    }
  }
  // More waiting: the next slice after the window has had its turn.
  if (socket_.bytesAvailable() > 0) readTimer_.start(0);
}

void ClusterFeed::TakeLine(std::string bytes) {
  ++linesRead_;
  const std::string text = DecodeFeedLine(bytes);
  if (!callSent_) {
    CheckPrompt(text, false);
  } else {
    answerTimer_.stop();
    if (!loginConfirmed_) {
      // The server spoke after the call: logged in, and the next drop starts the delays anew.
      loginConfirmed_ = true;
      loggedInAt_ = QTime::currentTime();
      retryDelayMs_ = timing_.firstRetryMs;
      lastError_ = {};
      SetState(State::LoggedIn);
    }
  }
  emit lineReceived(text);
  if (std::optional<ClusterSpot> spot = ParseClusterLine(text)) {
    // Spots flow: the login is over.
    if (callSent_) spotSeen_ = true;
    emit spotReceived(*spot);
  }
}

void ClusterFeed::CheckPrompt(const std::string& text, bool unfinished) {
  if (callSent_) return;
  if (Holds(text, "login") || Holds(text, "call")) {
    AnswerLogin();
  } else if (unfinished && !Trim(text).empty()) {
    promptTimer_.start(timing_.promptPauseMs);
  }
}

void ClusterFeed::CheckPasswordPrompt(const std::string& unfinishedText) {
  // Once spots flow, or long after the call, a line holding the word is talk, not a prompt.
  const bool inLogin = callSent_ && !spotSeen_ && callClock_.isValid() && callClock_.elapsed() < timing_.loginWaitMs;
  if (!inLogin || passwordSent_ || !Holds(unfinishedText, "password")) return;
  passwordSent_ = true;
  pending_.clear();  // answered: the server's next words start a line of their own
  if (!settings_.password.empty()) Send(settings_.password + "\r\n");
}

void ClusterFeed::AnswerLogin() {
  if (callSent_) return;
  callSent_ = true;
  promptTimer_.stop();
  loginTimer_.stop();
  callClock_.start();
  answerTimer_.start(timing_.answerWaitMs);
  // What stood unfinished was the prompt: the server's next words start a line of their own.
  pending_.clear();
  Send(std::string(Trim(settings_.call)) + "\r\n");
}

void ClusterFeed::Send(const std::string& text) { socket_.write(QByteArray::fromStdString(Utf8ToCp932(text))); }

void ClusterFeed::SetState(State state) {
  state_ = state;
  emit stateChanged();
}

QString ClusterFeed::Error::Text() const {
  return source != nullptr ? QString::fromStdString(UiText("ClusterFeed", source)) : systemText;
}

QString ClusterFeed::StateText() const {
  QString text;
  switch (state_) {
    case State::Off:
      text = QString::fromStdString(UiText("ClusterFeed", "停止"));
      break;
    case State::Connecting:
      text = QString::fromStdString(UiText("ClusterFeed", "接続中"));
      break;
    case State::LoggedIn: {
      const std::string at = loggedInAt_.toString(QStringLiteral("HH:mm")).toStdString();
      return QString::fromStdString(UiFill(UiText("ClusterFeed", "ログイン済 %1"), {at}));
    }
    case State::Waiting: {
      const int seconds = (std::max(retryTimer_.remainingTime(), 0) + 999) / 1000;
      text = QString::fromStdString(UiFill(UiText("ClusterFeed", "再接続 %1秒後"), {std::to_string(seconds)}));
      break;
    }
  }
  if (!lastError_.Empty()) text += QStringLiteral(" (%1)").arg(lastError_.Text());
  return text;
}

}  // namespace tarnwick
