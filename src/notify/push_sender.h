#pragma once
// The push channel: a PushMessage POSTed over HTTP(S) to a phone or chat service (an ntfy topic,
// a web hook), with libcurl, without ever blocking the user-interface thread.
//
// PushSender is a QObject of the user-interface thread. Push() returns at once; the POST runs on
// a short-lived std::thread of its own, one push at a time, and its result comes back as
// pushFinished on the user-interface thread. A push asked for while another runs waits for it
// (at most kMaxWaiting wait; a further one is dropped and reported as failed). Every Push() ends
// in exactly one pushFinished, also a dropped one, and never inside the call to Push() itself (a
// dropped one's may come before those of the pushes it waited behind).
// A failure is never retried: the alert dispatcher's next batch simply pushes again.
//
// delivered: the server answered 2xx, after any redirects. Otherwise the reason is short and in
// the user's language, for the status line: "HTTP 500", "タイムアウト", "接続拒否",
// "ホストが見つかりません", "TLS 証明書を拒否", "URL が不正" (not http:// or https://),
// or libcurl's own words for the rest.
//
// Security: the bearer token goes as "Authorization: Bearer" through libcurl's own bearer
// authentication, which sends it to the host of the address only: a redirect to another host or
// port is followed without it. Requests and redirects speak http and https only, with the
// system's certificate checks. The token is never logged nor put in a reason (libcurl's verbose
// trace stays off), and the address is not shown either, as a topic URL may be a secret itself.
// The response body is read and thrown away, at most 64 KB of it.
//
// Every wait is bounded (PushOptions). Destroying the sender ends a running push within about a
// second and drops waiting ones, without a signal for either; destroy it with deleteLater() when
// that happens from a slot of its own signal.
#include <QObject>
#include <atomic>
#include <chrono>
#include <deque>
#include <string>
#include <thread>

#include "notify/push_message.h"

namespace tarnwick {

struct PushOptions {
  // From the start of each connection (name lookup, TCP, TLS handshake) until it stands.
  std::chrono::milliseconds connectTimeout{std::chrono::seconds(10)};
  // The whole push, redirects included.
  std::chrono::milliseconds totalTimeout{std::chrono::seconds(30)};
  int maxRedirects = 5;
  // PEM file of the certificate authorities to trust instead of the system's; empty for the
  // system's store, which is what the program uses.
  std::string certificateAuthorityFile;
};

struct PushResult {
  bool delivered = false;
  // Why not, in the user's language (libcurl's words as they come).
  std::string reason;
};

// One POST on the calling thread. `cancelled` set from another thread ends it within about a
// second. Never throws for a failure of the network or the server.
PushResult PostPush(const std::string& url, const std::string& bearerToken, const PushMessage& message,
                    const PushOptions& options, const std::atomic<bool>& cancelled);

class PushSender : public QObject {
  Q_OBJECT
 public:
  static constexpr size_t kMaxWaiting = 4;

  explicit PushSender(PushOptions options = {}, QObject* parent = nullptr);
  ~PushSender() override;
  PushSender(const PushSender&) = delete;
  PushSender& operator=(const PushSender&) = delete;

  // Posts `message` to `url` (http or https), with "Authorization: Bearer <bearerToken>" unless
  // the token is empty. Returns at once.
  void Push(const std::string& url, const std::string& bearerToken, PushMessage message);

  // A push is running.
  bool Pushing() const { return pushing_; }
  size_t Waiting() const { return waiting_.size(); }

 signals:
  void pushFinished(bool delivered, const std::string& reason);

 private:
  struct Job {
    std::string url;
    std::string bearerToken;
    PushMessage message;
  };

  void StartNext();
  void Finished(const PushResult& result);

  PushOptions options_;
  std::deque<Job> waiting_;
  bool pushing_ = false;
  std::atomic<bool> cancelled_{false};
  std::thread thread_;
};

}  // namespace tarnwick
