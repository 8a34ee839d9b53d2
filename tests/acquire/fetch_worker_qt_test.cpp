#include <gtest/gtest.h>

#include <QSslSocket>
#include <future>
#include <stdexcept>
#include <thread>

#include "acquire/fetch_test_support.h"
#include "acquire/fetch_worker.h"

namespace tarnwick {
namespace {

using namespace std::chrono_literals;
using test::Fetch;
using test::HeldPort;
using test::HttpResponse;
using test::LocalHttpServer;
using test::Outcome;
using test::Redirect;
using test::WaitUntil;
using Behaviour = LocalHttpServer::Behaviour;

// GoogleTest builds a new fixture for each test, so routes, recorded requests and counters start
// empty and request counts can be compared exactly.
class FetchWorkerTest : public ::testing::Test {
 protected:
  // A proxy from the environment must not sit between the tests and their own server.
  static void SetUpTestSuite() { qputenv("no_proxy", "127.0.0.1"); }

  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test waits on a server that
    // is not there.
    ASSERT_TRUE(server.IsListening());
    server.Answer("/page", HttpResponse(200, "<p>JA1ABC\n7,012.0</p>\n"));
  }

  // The text expected for /page. The server sends bare LF line ends and the worker hands them over
  // as CR LF, so the two strings differ on purpose.
  static constexpr char kPageText[] = "<p>JA1ABC\r\n7,012.0</p>\r\n";
  LocalHttpServer server;
};

TEST_F(FetchWorkerTest, HandsOverWhatTheServerSentAsPageText) {
  FetchOptions options;
  // The same size as the /full body: a page of exactly 4096 bytes is still accepted, while the
  // next test shows 4097 failing.
  options.maxBodyBytes = 4096;
  const QByteArray fullBody(4096, 'x');
  struct Case {
    QByteArray path;
    QByteArray reply;
    std::string text;
    int httpStatus = 200;
  };
  // Line ends: a lone CR or LF becomes CR LF, and an existing CR LF is not doubled. A leading byte
  // order mark is dropped. The emoji becomes one "?", as do the cut-off sequence E3 81 and the
  // stray FF. The /controls body is given its length of 32 because it holds a NUL, at which a
  // plain C string would end.
  const Case cases[] = {
      {"/page", {}, kPageText},
      {"/missing", HttpResponse(404, "<h1>Not Found</h1>"), "<h1>Not Found</h1>", 404},
      {"/broken", HttpResponse(500, "<h1>Internal Server Error</h1>\r\n"), "<h1>Internal Server Error</h1>\r\n", 500},
      {"/bom", HttpResponse(200, "\xEF\xBB\xBF<p>JA1ABC\n7,012.0</p>\n"), kPageText},
      {"/japanese", HttpResponse(200, "<td>東京都練馬区</td>\r<td>ﾀﾞｲﾎﾟｰﾙ ～ 😀</td>"),
       "<td>東京都練馬区</td>\r\n<td>ﾀﾞｲﾎﾟｰﾙ ～ ?</td>"},
      {"/invalid", HttpResponse(200, "JA1ABC \xE3\x81 7,012.0\xFF"), "JA1ABC ? 7,012.0?"},
      // Terminal controls of a page never reach the log, the mail or the telnet client.
      {"/controls", HttpResponse(200, QByteArray("<td>JA1ABC\x1B[2J\x1B]0;x\x07\0\x08\x7F\tCW</td>\n", 32)),
       "<td>JA1ABC[2J]0;x\tCW</td>\r\n"},
      {"/close-delimited", HttpResponse(200, "<p>to the end</p>", {}, false), "<p>to the end</p>"},
      {"/full", HttpResponse(200, fullBody), fullBody.toStdString()},
      {"/moved", Redirect("/page"), kPageText},
      {"/moved-twice", Redirect(QByteArray::fromStdString(server.Url("/moved"))), kPageText},
  };
  for (const Case& c : cases) {
    // An empty reply marks a path that SetUp already serves. All routes are set before the first
    // fetch because redirects lead from one to another: /moved-twice to /moved to /page.
    if (!c.reply.isEmpty()) server.Answer(c.path, c.reply);
  }

  // One worker serves every case, so text left over from one page would show up in the next
  // comparison.
  TMyThread1 worker(options);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const Outcome outcome = Fetch(worker, server.Url(c.path.toStdString()));
    ASSERT_TRUE(outcome.finished);
    // Error pages count as answered too: the status says that a response came, and httpStatus says
    // which, such as 404 for /missing.
    EXPECT_EQ(outcome.status, TMyThread1::kStatusAnswered);
    EXPECT_EQ(outcome.response, c.text);
    EXPECT_TRUE(outcome.fetch.Answered());
    EXPECT_EQ(outcome.fetch.httpStatus, c.httpStatus);
    // Both flags are already down when FetchFinished has been handled, so the caller may start the
    // next fetch from there.
    EXPECT_FALSE(worker.IsBusy());
    EXPECT_FALSE(worker.IsRequested());
  }
}

TEST_F(FetchWorkerTest, FailedFetchIsAnEmptyPageAndTheNextOneIsServed) {
  // Changes one limit and leaves the others at their defaults, so that a case ends by the limit it
  // is about.
  auto with = [](auto change) {
    FetchOptions options;
    change(options);
    return options;
  };
  const FetchOptions defaults;
  // Both ports stay held until the test ends; released earlier, a port could be taken by another
  // program and answer differently.
  const HeldPort refusing(HeldPort::Kind::Refusing);
  const HeldPort unanswered(HeldPort::Kind::Unanswered);
  server.Answer("/to-ftp", Redirect(QByteArray::fromStdString(server.Url("/page", "ftp"))));
  server.Answer("/to-file", Redirect("file:///etc/hostname"));
  server.Answer("/loop", Redirect("/loop"));
  // One byte over the limit of 4096, with a Content-Length that says so. The streamed page below
  // has no length, so its excess shows only as the body arrives.
  server.Answer("/declared-too-big", HttpResponse(200, QByteArray(4097, 'x')));
  server.Answer("/streamed-too-big", HttpResponse(200, QByteArray(4097, 'x'), {}, false));
  server.SetRoute("/silent", {Behaviour::Silent, {}});
  // 400 bytes would take ten seconds: complete, unless the overall limit ends the fetch first.
  server.SetRoute("/trickle", {Behaviour::Trickle, "HTTP/1.1 200 OK\r\nContent-Length: 400\r\n\r\n", 400});

  struct Case {
    const char* name;
    std::string url;
    FetchOptions options;
    FetchFailure failure;
  };
  const auto limited = with([](auto& o) { o.maxBodyBytes = 4096; });
  // Each time-out case meets a different limit: no connection is made, a connection stays silent,
  // or bytes keep coming too slowly. At one byte every 25 ms, the trickling server gets about
  // twenty of its 400 bytes out before the 500 ms are over.
  const Case cases[] = {
      {"nobody listens", refusing.Url("/page"), defaults, FetchFailure::ConnectionRefused},
      {"empty URL", "", defaults, FetchFailure::AddressRefused},
      {"not a URL", "JA1ABC 7,012.0", defaults, FetchFailure::AddressRefused},
      {"another scheme", server.Url("/page", "ftp"), defaults, FetchFailure::AddressRefused},
      {"a local file", "file:///etc/hostname", defaults, FetchFailure::AddressRefused},
      {"redirect to another scheme", server.Url("/to-ftp"), defaults, FetchFailure::AddressRefused},
      {"redirect to a local file", server.Url("/to-file"), defaults, FetchFailure::AddressRefused},
      {"redirect loop", server.Url("/loop"), defaults, FetchFailure::TooManyRedirects},
      {"declared body over the limit", server.Url("/declared-too-big"), limited, FetchFailure::PageTooLarge},
      {"streamed body over the limit", server.Url("/streamed-too-big"), limited, FetchFailure::PageTooLarge},
      {"no connection", unanswered.Url("/page"), with([](auto& o) { o.connectTimeout = 300ms; }),
       FetchFailure::TimedOut},
      {"server never answers", server.Url("/silent"), with([](auto& o) { o.responseTimeout = 300ms; }),
       FetchFailure::TimedOut},
      {"server trickles", server.Url("/trickle"), with([](auto& o) { o.totalTimeout = 500ms; }),
       FetchFailure::TimedOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The limits are handed over at construction, so each case needs its own worker.
    TMyThread1 worker(c.options);
    // Fills the response first. Otherwise the empty page expected after the failure could simply
    // be the worker's initial state.
    const Outcome first = Fetch(worker, server.Url("/page"));
    ASSERT_EQ(first.response, kPageText);

    const Outcome failed = Fetch(worker, c.url);
    ASSERT_TRUE(failed.finished);
    EXPECT_EQ(failed.status, TMyThread1::kStatusFailed);
    EXPECT_EQ(failed.response, "");
    EXPECT_EQ(failed.fetch.failure, c.failure) << failed.fetch.detail;

    // The same worker must recover: neither the failure nor an aborted transfer may spoil the
    // fetch that follows.
    const Outcome next = Fetch(worker, server.Url("/page"));
    ASSERT_TRUE(next.finished);
    EXPECT_EQ(next.status, TMyThread1::kStatusAnswered);
    EXPECT_EQ(next.response, kPageText);
  }
  // The first request and ten redirects; the eleventh is not followed.
  EXPECT_EQ(server.RequestCount("/loop"), 11);
  // A fetch that timed out is not tried again by the worker.
  EXPECT_EQ(server.RequestCount("/trickle"), 1);
}

TEST_F(FetchWorkerTest, EachRequestGetsItsOwnBody) {
  server.Answer("/first", HttpResponse(200, "first page"));
  server.Answer("/second", HttpResponse(200, "second page"));
  const HeldPort refusing(HeldPort::Kind::Refusing);
  TMyThread1 worker;
  EXPECT_EQ(Fetch(worker, server.Url("/first")).response, "first page");
  EXPECT_EQ(Fetch(worker, server.Url("/second")).response, "second page");
  const Outcome failed = Fetch(worker, refusing.Url("/first"));
  EXPECT_EQ(failed.status, TMyThread1::kStatusFailed);
  EXPECT_EQ(failed.response, "");
  EXPECT_EQ(Fetch(worker, server.Url("/first")).response, "first page");
  // The refused fetch is missing from the list because it went to another port; the three others
  // arrived once each and in order.
  EXPECT_EQ(server.Requests(), (QList<QByteArray>{"/first", "/second", "/first"}));
}

TEST_F(FetchWorkerTest, HandshakeServesOneRequestAtATimeExactlyOnce) {
  // The reply is held back until Release, which gives the test a fetch that is under way for as
  // long as it needs.
  server.SetRoute("/held", {Behaviour::Hold, HttpResponse(200, "held page")});
  TMyThread1 worker;
  ASSERT_EQ(Fetch(worker, server.Url("/page")).response, kPageText);

  int finished = 0;
  // A counter instead of a flag, so that a signal sent twice would not pass as one.
  QObject::connect(&worker, &TMyThread1::FetchFinished, [&] { ++finished; });
  worker.StartFetch(server.Url("/held"));
  // Only the user-interface thread acknowledges, and it has not been back in its loop yet.
  EXPECT_TRUE(worker.IsRequested());
  // Running the loop does two jobs: it lets the worker's request be acknowledged and lets the
  // server read it.
  ASSERT_TRUE(WaitUntil([&] { return server.RequestCount("/held") == 1; }));

  // Requested drops once the request is taken, while busy stays up until the fetch has finished.
  EXPECT_FALSE(worker.IsRequested());
  EXPECT_TRUE(worker.IsBusy());
  EXPECT_EQ(worker.Response(), "") << "the previous page is cleared when a request is taken";
  // A second request during a fetch is rejected by an exception, not queued. The held fetch goes
  // on undisturbed.
  EXPECT_THROW(worker.StartFetch(server.Url("/page")), std::logic_error);

  server.Release();
  ASSERT_TRUE(WaitUntil([&] { return finished == 1; }));
  EXPECT_FALSE(worker.IsBusy());
  EXPECT_FALSE(worker.IsRequested());
  EXPECT_EQ(worker.Status(), TMyThread1::kStatusAnswered);
  EXPECT_EQ(worker.Response(), "held page");
  // The single /page entry is the opening fetch; the rejected request left no trace.
  EXPECT_EQ(server.Requests(), (QList<QByteArray>{"/page", "/held"}));
}

TEST_F(FetchWorkerTest, TerminateCancelsARunningFetchAndJoins) {
  server.SetRoute("/silent", {Behaviour::Silent, {}});
  FetchOptions patient;
  // Far longer than the 60 second wait below, so only Terminate can end this fetch in time.
  patient.connectTimeout = patient.responseTimeout = patient.totalTimeout = 10min;
  // On the heap so that the failure branch can give up ownership and leave the object to the stuck
  // thread.
  auto worker = std::make_unique<TMyThread1>(patient);
  int finished = 0;
  QObject::connect(worker.get(), &TMyThread1::FetchFinished, [&] { ++finished; });
  worker->StartFetch(server.Url("/silent"));
  ASSERT_TRUE(WaitUntil([&] { return server.RequestCount("/silent") == 1; }));

  // On a helper thread only so that a Terminate that hangs fails the test instead of stalling it.
  std::promise<void> terminated;
  std::future<void> done = terminated.get_future();
  std::thread closer([&] {
    worker->Terminate();
    terminated.set_value();
  });
  // This wait blocks the test thread without running its event loop, so Terminate has to return
  // without help from that loop.
  if (done.wait_for(60s) != std::future_status::ready) {
    // Destroying a thread that is still joinable would end the whole test program, so it is
    // detached before FAIL leaves the function.
    closer.detach();
    worker.release();  // still in use by the stuck thread
    FAIL() << "Terminate did not return during a fetch";
  }
  closer.join();

  // The transfer was dropped, not left to its limits, and ends as a failed fetch.
  EXPECT_TRUE(WaitUntil([&] { return server.ClosedByPeer() == 1; }));
  // FetchFinished still arrives after Terminate, once the event loop runs again, so a waiting
  // cycle is not left hanging.
  ASSERT_TRUE(WaitUntil([&] { return finished == 1; }));
  EXPECT_EQ(worker->Status(), TMyThread1::kStatusFailed);
  EXPECT_FALSE(worker->IsBusy());

  // A cycle that still asks after the close gets its empty page instead of waiting forever.
  worker->StartFetch(server.Url("/page"));
  ASSERT_TRUE(WaitUntil([&] { return finished == 2; }));
  EXPECT_EQ(worker->Status(), TMyThread1::kStatusFailed);
  EXPECT_EQ(worker->Response(), "");
  // The late request was answered with a failure by the worker itself and never reached the
  // server.
  EXPECT_EQ(server.RequestCount("/page"), 0);
  // Destroys the worker after Terminate has already run, while the counter its signal writes to
  // still exists.
  worker.reset();
}

TEST_F(FetchWorkerTest, RequestLeftOpenAtTerminateEndsAsAFailedFetch) {
  TMyThread1 worker;
  int finished = 0;
  QObject::connect(&worker, &TMyThread1::FetchFinished, [&] { ++finished; });
  // Without a return to the event loop in between, the request is never acknowledged.
  worker.StartFetch(server.Url("/page"));
  // Called while the request is still open, unlike the test above, where the server had already
  // received it.
  worker.Terminate();
  ASSERT_TRUE(WaitUntil([&] { return finished == 1; }));
  EXPECT_EQ(worker.Status(), TMyThread1::kStatusFailed);
  EXPECT_EQ(worker.Response(), "");
  EXPECT_FALSE(worker.IsBusy());
  EXPECT_FALSE(worker.IsRequested());
  // Checked after the loop has run, so a request sent late would have had the chance to arrive.
  EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(FetchWorkerTest, HttpsRefusesACertificateTheSystemDoesNotTrust) {
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "Qt has no TLS backend for the test server";
  LocalHttpServer secure(test::TlsServerWithFixtureCertificate());
  ASSERT_TRUE(secure.IsListening());
  secure.Answer("/page", HttpResponse(200, "<p>secure page</p>"));

  // Default options, so the certificate is checked against what the system trusts.
  TMyThread1 systemTrust;
  const Outcome refused = Fetch(systemTrust, secure.Url("/page", "https"));
  ASSERT_TRUE(refused.finished);
  EXPECT_EQ(refused.status, TMyThread1::kStatusFailed);
  EXPECT_EQ(refused.response, "");
  EXPECT_EQ(refused.fetch.failure, FetchFailure::CertificateRefused) << refused.fetch.detail;
  // The refusal comes during the TLS handshake, before any HTTP request is sent, so the path never
  // reaches the server.
  EXPECT_TRUE(secure.Requests().isEmpty());

  // The same server with its certificate trusted: the refusal above was the certificate check.
  FetchOptions trusting;
  // The fixture certificate is named as its own authority, which is the only difference from the
  // worker that refused it.
  trusting.certificateAuthorityFile = test::kFixtureCertificate;
  TMyThread1 trusted(trusting);
  const Outcome accepted = Fetch(trusted, secure.Url("/page", "https"));
  EXPECT_EQ(accepted.status, TMyThread1::kStatusAnswered);
  EXPECT_EQ(accepted.response, "<p>secure page</p>");
}

}  // namespace
}  // namespace tarnwick
