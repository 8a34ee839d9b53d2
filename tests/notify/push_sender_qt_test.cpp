// The push channel against a real HTTP server on 127.0.0.1 (push_test_support.h), driven from the
// event loop as the alert dispatcher drives it.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslSocket>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "acquire/fetch_test_support.h"
#include "notify/push_sender.h"
#include "notify/push_test_support.h"

namespace tarnwick {
namespace {

using namespace std::chrono_literals;
using test::HttpResponse;
using test::RecordedRequest;
using test::RecordingHttpServer;
using test::WaitUntil;

constexpr char kToken[] = "tk_s3cret-Token";

// Short enough for the tests, long enough for a loaded machine.
PushOptions ShortOptions() {
  PushOptions options;
  options.connectTimeout = 3s;
  // The silent-server test measures this limit and expects its result after 1400 ms at the
  // earliest, so the two have to be changed together.
  options.totalTimeout = 1500ms;
  return options;
}

// The results of one sender, in the order they came.
class Watched {
 public:
  // The slot captures this, so a Watched has to stay where it was built. The connection ends when
  // the sender is destroyed.
  explicit Watched(PushOptions options = ShortOptions()) : sender(std::make_unique<PushSender>(std::move(options))) {
    QObject::connect(sender.get(), &PushSender::pushFinished, [this](bool delivered, const std::string& reason) {
      results.push_back({delivered, reason});
    });
  }
  // Pushes and waits for its result.
  std::pair<bool, std::string> PushAndWait(const std::string& url, const std::string& token, PushMessage message) {
    // Counted before the push, so that results of earlier pushes on the same sender don't end the
    // wait.
    const size_t before = results.size();
    sender->Push(url, token, std::move(message));
    // The 20 s lie far above the limits in ShortOptions, so "(no result)" means that the sender
    // never reported, not that the push timed out.
    if (!WaitUntil([&] { return results.size() > before; }, 20s)) return {false, "(no result)"};
    return results.back();
  }

  // Held by pointer so that a test can destroy the sender while results lives on to be checked.
  std::unique_ptr<PushSender> sender;
  std::vector<std::pair<bool, std::string>> results;
};

// The line break in the call tries to start a header of its own, and the remarks hold what JSON
// has to escape, next to Japanese text that has to survive the trip.
AlertedSpot HostileSpot() {
  AlertedSpot spot;
  spot.date = "24/05/01";
  spot.time = "09:41";
  spot.call = "JA1ABC\r\nX-Evil: 1";
  spot.frequency = "7,025.0";
  spot.mode = "CW";
  spot.code = "4101";
  spot.remarks = "東京都 \"599\" \\ TU";
  spot.source = "URL1";
  spot.claimedBy = {"List1"};
  return spot;
}

// Date, code and remarks stay empty, and the frequency is no number, so the JSON document must
// give it as null.
AlertedSpot PlainSpot() {
  AlertedSpot spot;
  spot.time = "09:40";
  spot.call = "JH2XYZ";
  spot.frequency = "14.07x";
  spot.mode = "FT8";
  spot.source = "F1";
  spot.claimedBy = {"1'st QSO"};
  return spot;
}

// The title is plain ASCII and goes out unencoded, which lets the redirect test compare it as
// readable text. Each call builds the same message, so a test can call it again for the expected
// body.
PushMessage Small() {
  return BuildPushMessage(PushFormat::Ntfy, {PlainSpot()}, "");
}

TEST(PushSender, NtfyPostsTheMessageWithItsHeadersAndTheToken) {
  RecordingHttpServer server;
  ASSERT_TRUE(server.IsListening());
  server.Answer("/tarnwick-alerts", HttpResponse(200, R"({"id":"x1"})"));
  const PushMessage message =
      BuildPushMessage(PushFormat::Ntfy, {HostileSpot(), PlainSpot()}, "https://example.jp/spots?list=1");
  Watched watched;

  EXPECT_EQ(watched.PushAndWait(server.Url("/tarnwick-alerts"), kToken, message), std::make_pair(true, std::string()));
  ASSERT_EQ(server.Requests().size(), 1);
  const RecordedRequest& request = server.Requests().front();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/tarnwick-alerts");
  EXPECT_EQ(request.headers.value("authorization"), QByteArray("Bearer ") + kToken);
  EXPECT_EQ(request.headers.value("content-type"), "text/plain; charset=utf-8");
  for (const auto& [name, value] : message.headers) {
    // Names are looked up in lower case in the recorded request, whatever case the message used.
    EXPECT_EQ(request.headers.value(QByteArray::fromStdString(name).toLower()), QByteArray::fromStdString(value))
        << name;
  }
  EXPECT_TRUE(request.headers.value("title").startsWith("=?UTF-8?B?"));  // "… ほか 1 件"
  EXPECT_EQ(request.headers.value("click"), "https://example.jp/spots?list=1");
  EXPECT_FALSE(request.headers.contains("x-evil"));
  // Expect: 100-continue would have the sender wait for an interim answer before it sends the
  // body.
  EXPECT_FALSE(request.headers.contains("expect"));
  EXPECT_EQ(request.body.toStdString(), message.body);
  EXPECT_EQ(request.body, "JA1ABC  X-Evil: 1 7,025.0 CW List1 09:41 URL1\nJH2XYZ 14.07x FT8 1'st QSO 09:40 F1");
}

TEST(PushSender, JsonPostsOneDocumentThatParses) {
  RecordingHttpServer server;
  // A 204 has no body, and the push still counts as delivered.
  server.Answer("/hook", HttpResponse(204, ""));
  Watched watched;

  EXPECT_TRUE(
      watched.PushAndWait(server.Url("/hook"), "", BuildPushMessage(PushFormat::Json, {HostileSpot(), PlainSpot()}, ""))
          .first);
  ASSERT_EQ(server.Requests().size(), 1);
  const RecordedRequest& request = server.Requests().front();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.headers.value("content-type"), "application/json");
  EXPECT_FALSE(request.headers.contains("authorization"));  // no token, no header
  EXPECT_FALSE(request.headers.contains("title"));
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << request.body.toStdString();
  const QJsonObject root = document.object();
  EXPECT_EQ(root.value("app").toString(), "Tarnwick");
  // Unlike the ntfy title, the JSON text keeps the line break: it travels escaped and parsing
  // gives it back.
  EXPECT_EQ(root.value("text").toString(), QString::fromUtf8("JA1ABC\r\nX-Evil: 1 7,025.0 CW List1 … ほか 1 件"));
  EXPECT_EQ(root.value("count").toInt(), 2);
  const QJsonArray spots = root.value("spots").toArray();
  ASSERT_EQ(spots.size(), 2);
  const QJsonObject first = spots[0].toObject();
  EXPECT_EQ(first.value("call").toString(), "JA1ABC\r\nX-Evil: 1");
  EXPECT_EQ(first.value("remarks").toString(), QString::fromUtf8("東京都 \"599\" \\ TU"));
  // The type is checked first, so that a frequency sent as a quoted string is told apart from a
  // number.
  EXPECT_TRUE(first.value("frequency_khz").isDouble());
  EXPECT_EQ(first.value("frequency_khz").toDouble(), 7025.0);
  EXPECT_EQ(first.value("lists").toArray(), QJsonArray({"List1"}));
  const QJsonObject second = spots[1].toObject();
  EXPECT_TRUE(second.value("frequency_khz").isNull());
  EXPECT_EQ(second.value("date").toString(), "");
  EXPECT_EQ(second.value("lists").toArray(), QJsonArray({"1'st QSO"}));
}

// Every way a push ends, each with a sender of its own.
TEST(PushSender, OutcomesAndTheirReasons) {
  RecordingHttpServer server;
  server.Answer("/ok", HttpResponse(200, "ok"));
  server.Answer("/no-content", HttpResponse(204, ""));
  // An answer far beyond what is read of it still says the push arrived.
  server.Answer("/chatty", HttpResponse(200, QByteArray(1024 * 1024, 'x')));
  server.Answer("/broken", HttpResponse(500, "oops"));
  server.Answer("/forbidden", HttpResponse(403, "no"));
  server.Answer("/to-ftp", test::Redirect("ftp://127.0.0.1/x"));
  server.Answer("/loop", test::Redirect("/loop"));
  test::HeldPort refusing;
  const bool tls = QSslSocket::supportsSsl();
  // Without a TLS backend a plain server stands here, so the object exists either way; the cases
  // that use it are added further down when TLS is there.
  RecordingHttpServer tlsServer(tls ? test::TlsServerWithFixtureCertificate() : std::make_unique<QTcpServer>());
  tlsServer.Answer("/ok", HttpResponse(200, "ok"));
  // Differs from the other options in the certificate file alone, so the two TLS cases show that
  // trust in the certificate decides the outcome.
  PushOptions trusting = ShortOptions();
  trusting.certificateAuthorityFile = test::kFixtureCertificate;

  struct Case {
    const char* name;
    std::string url;
    PushOptions options;
    bool delivered;
    std::string reason;
  };
  // An answer outside the 2xx range is reported by its number. An address that can't be used gives
  // "URL が不正" (invalid URL), whether it was passed in or came from a redirect, while one of blanks
  // alone counts as not set.
  std::vector<Case> cases = {
      {"200", server.Url("/ok"), ShortOptions(), true, ""},
      {"204", server.Url("/no-content"), ShortOptions(), true, ""},
      {"200 with a megabyte", server.Url("/chatty"), ShortOptions(), true, ""},
      {"500", server.Url("/broken"), ShortOptions(), false, "HTTP 500"},
      {"403", server.Url("/forbidden"), ShortOptions(), false, "HTTP 403"},
      {"unknown topic", server.Url("/nobody"), ShortOptions(), false, "HTTP 404"},
      {"nobody listens", refusing.Url("/ok"), ShortOptions(), false, "接続拒否"},
      {"not http", "ftp://127.0.0.1/x", ShortOptions(), false, "URL が不正"},
      {"no scheme", "127.0.0.1:" + std::to_string(server.Port()) + "/ok", ShortOptions(), false, "URL が不正"},
      {"a line break in the address", server.Url("/ok\r\nX-Evil: 1"), ShortOptions(), false, "URL が不正"},
      {"no address", "  ", ShortOptions(), false, "URL が設定されていません"},
      {"redirected to ftp", server.Url("/to-ftp"), ShortOptions(), false, "URL が不正"},
      {"redirect loop", server.Url("/loop"), ShortOptions(), false, "リダイレクトが多すぎます"},
  };
  if (tls) {
    cases.push_back(
        {"TLS, untrusted certificate", tlsServer.Url("/ok", "https"), ShortOptions(), false, "TLS 証明書を拒否"});
    cases.push_back({"TLS, trusted certificate", tlsServer.Url("/ok", "https"), trusting, true, ""});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh sender for each case keeps a failure from touching the next one, and the count below
    // shows that no push reports twice.
    Watched watched(c.options);
    EXPECT_EQ(watched.PushAndWait(c.url, kToken, Small()), std::make_pair(c.delivered, c.reason));
    EXPECT_EQ(watched.results.size(), 1u);
  }
  // The first request comes on top of the redirects followed: with a limit of 3 the server would
  // see 4 requests.
  EXPECT_EQ(server.RequestCount("/loop"), ShortOptions().maxRedirects + 1);
  // The TLS cases ask for the same path on tlsServer, which keeps a count of its own.
  EXPECT_EQ(server.RequestCount("/ok"), 1);  // the "200" case; the address with a line break went nowhere
  // GTEST_SKIP leaves the test at once, so it comes last, after the cases that need no TLS have
  // been checked.
  if (!tls) GTEST_SKIP() << "no TLS backend in Qt: the TLS cases were left out";
}

TEST(PushSender, SilentServerTimesOutAndTheNextPushStillGoes) {
  RecordingHttpServer server;
  server.Silent("/silent");
  server.Answer("/ok", HttpResponse(200, "ok"));
  Watched watched;

  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(watched.PushAndWait(server.Url("/silent"), kToken, Small()),
            std::make_pair(false, std::string("タイムアウト")));
  // The lower bound shows that the push waited for its 1500 ms limit, with 100 ms of leeway. The
  // upper one shows that this limit ended it and not the 20 s of PushAndWait.
  EXPECT_GE(clock.elapsed(), 1400);
  EXPECT_LT(clock.elapsed(), 10000);
  // The same sender is used again, so a push that timed out must have made way for the next.
  EXPECT_TRUE(watched.PushAndWait(server.Url("/ok"), kToken, Small()).first);
  // One request means that a timed-out push is not tried again.
  EXPECT_EQ(server.RequestCount("/silent"), 1);
  EXPECT_EQ(server.RequestCount("/ok"), 1);
}

// Every redirect keeps the POST and its body; on the same host and port the token goes along.
TEST(PushSender, RedirectOnTheSameHostKeepsPostBodyAndToken) {
  // Many clients turn a POST into a GET on 301, 302 and 303. Here that would lose the message, so
  // all five codes must behave alike.
  for (int code : {301, 302, 303, 307, 308}) {
    SCOPED_TRACE(code);
    RecordingHttpServer server;
    // The Location is relative and has to be resolved against the address that was asked.
    server.Answer("/old", HttpResponse(code, "moved", "Location: /new\r\n"));
    server.Answer("/new", HttpResponse(200, "ok"));
    Watched watched;

    EXPECT_TRUE(watched.PushAndWait(server.Url("/old"), kToken, Small()).first);
    ASSERT_EQ(server.Requests().size(), 2);
    for (const RecordedRequest& request : server.Requests()) {
      EXPECT_EQ(request.method, "POST") << request.path.toStdString();
      EXPECT_EQ(request.body.toStdString(), Small().body);
      EXPECT_EQ(request.headers.value("authorization"), QByteArray("Bearer ") + kToken);
      EXPECT_EQ(request.headers.value("title"), "JH2XYZ 14.07x FT8 1'st QSO");
    }
    EXPECT_EQ(server.Requests()[1].path, "/new");
    WaitUntil([] { return false; }, 100ms);  // a second result would have come by now
    EXPECT_EQ(watched.results.size(), 1u);
  }
}

// A redirect to another host, or to another port of the same one, is followed without the token.
TEST(PushSender, RedirectToAnotherHostLeavesTheTokenBehind) {
  for (const std::string host : {"localhost", "127.0.0.1"}) {
    SCOPED_TRACE(host);
    RecordingHttpServer first;
    RecordingHttpServer second;
    first.Answer(
        "/topic",
        HttpResponse(307, "moved",
                     QByteArray::fromStdString("Location: " + second.Url("/elsewhere", "http", host) + "\r\n")));
    second.Answer("/elsewhere", HttpResponse(200, "ok"));
    Watched watched;

    EXPECT_TRUE(watched.PushAndWait(first.Url("/topic"), kToken, Small()).first);
    ASSERT_EQ(first.Requests().size(), 1);
    EXPECT_EQ(first.Requests()[0].headers.value("authorization"), QByteArray("Bearer ") + kToken);
    ASSERT_EQ(second.Requests().size(), 1);
    const RecordedRequest& request = second.Requests()[0];
    EXPECT_EQ(request.method, "POST");
    // The message itself still has to reach the new host in full; it is the token that stays
    // behind.
    EXPECT_EQ(request.body.toStdString(), Small().body);
    EXPECT_FALSE(request.headers.contains("authorization"));
    // The raw lines are searched too, which would find the token under any other header name.
    for (const QByteArray& line : request.headerLines) EXPECT_FALSE(line.contains(kToken)) << line.toStdString();
  }
}

TEST(PushSender, OnePushAtATimeFourWaitTheFifthIsDropped) {
  RecordingHttpServer server;
  server.Hold("/held", HttpResponse(200, "ok"));
  server.Answer("/ok", HttpResponse(200, "ok"));
  // The default limits are used because the held push must not time out while the queue is being
  // filled.
  Watched watched(PushOptions{});

  watched.sender->Push(server.Url("/held"), kToken, Small());
  // Once the server has the request, the first push is under way and no longer takes a waiting
  // place, so exactly kMaxWaiting more fit.
  ASSERT_TRUE(WaitUntil([&] { return server.RequestCount("/held") == 1; }));
  for (size_t i = 0; i < PushSender::kMaxWaiting; ++i) watched.sender->Push(server.Url("/ok"), kToken, Small());
  EXPECT_EQ(watched.sender->Waiting(), PushSender::kMaxWaiting);
  watched.sender->Push(server.Url("/ok"), kToken, Small());
  EXPECT_TRUE(watched.results.empty());  // never inside the call
  ASSERT_TRUE(WaitUntil([&] { return watched.results.size() == 1; }));
  // The dropped push was the last one made but reports first. Its text, "4 pushes are already
  // waiting to be sent", names the limit, so a change to kMaxWaiting changes it here too.
  EXPECT_EQ(watched.results[0], std::make_pair(false, std::string("すでに 4 件のプッシュが送信待ちです")));
  // While the first push is held, none of the waiting ones may start.
  EXPECT_EQ(server.RequestCount("/ok"), 0);

  server.Release();
  // One result for the dropped push, one for the held push and one for each that waited: 1 + 1 + 4
  // = 6.
  ASSERT_TRUE(WaitUntil([&] { return watched.results.size() == 1 + 1 + PushSender::kMaxWaiting; }));
  // Starts at 1 to pass over the dropped push; the others must all have been delivered.
  for (size_t i = 1; i < watched.results.size(); ++i)
    EXPECT_TRUE(watched.results[i].first) << watched.results[i].second;
  EXPECT_EQ(server.RequestCount("/ok"), static_cast<int>(PushSender::kMaxWaiting));
  EXPECT_FALSE(watched.sender->Pushing());
}

TEST(PushSender, DestroyedDuringAPushReturnsQuicklyAndDropsTheWaiting) {
  RecordingHttpServer server;
  server.Silent("/silent");
  server.Answer("/ok", HttpResponse(200, "ok"));
  Watched watched(PushOptions{});  // 30 s of patience

  watched.sender->Push(server.Url("/silent"), kToken, Small());
  watched.sender->Push(server.Url("/ok"), kToken, Small());
  // The request has to be with the server first, so that the sender is destroyed in the middle of
  // an exchange and not before it began.
  ASSERT_TRUE(WaitUntil([&] { return server.RequestCount("/silent") == 1; }));
  QElapsedTimer clock;
  clock.start();
  // The destructor has to break off the running push: waiting for its time limit would take far
  // longer than the 2 s allowed below.
  watched.sender.reset();
  EXPECT_LT(clock.elapsed(), 2000);
  // The condition never holds, so this waits the full 200 ms and gives a late result or a request
  // from the queue the chance to show up.
  WaitUntil([] { return false; }, 200ms);
  // Neither the push that was broken off nor the one that waited reports anything, not even a
  // failure.
  EXPECT_TRUE(watched.results.empty());
  EXPECT_EQ(server.RequestCount("/ok"), 0);
}

}  // namespace
}  // namespace tarnwick
