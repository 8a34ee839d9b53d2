#pragma once
// TMyThread1, the fetch worker: the program's only second thread. It performs one HTTP or HTTPS
// GET per request on behalf of the patrol cycle and hands back the page text, so that the
// user-interface thread never blocks in the network.
//
// Threads and ownership:
// - The object is a QObject of the user-interface thread: it is created and destroyed there, and
//   StartFetch(), Terminate() and the readers are called there. FetchFinished is emitted there.
// - The worker thread is started by the constructor and runs Execute(): it sleeps on a condition
//   variable between fetches (costing nothing while idle), takes one request, fetches and
//   decodes on its own thread and sleeps again. It touches nothing of the object but the
//   FetchRequest, under the mutex, and the HTTP client.
// - The FetchRequest is the handshake of the two threads; its fields are guarded by one mutex,
//   which gives every hand-over release/acquire ordering:
//     UI thread:     url = URL; request = true
//     worker:        response = ""; busy = true            (the request is taken)
//     UI thread:     request = false                       (acknowledged, as a queued call)
//     worker:        fetch; status, response; busy = false (the response is complete)
//     UI thread:     FetchFinished: read Status(), Outcome() and Response()
//   The worker starts fetching only after the acknowledgement, so one request is served exactly
//   once. The acknowledgement and FetchFinished travel through the UI thread's event loop, so the
//   cycle waits for a fetch as an event-driven continuation, never by blocking.
// - Terminate() (and the destructor) cancels a running transfer at once and joins the thread; a
//   request still open then ends as a failed fetch, so no cycle is left waiting.
// - The acknowledgement needs the UI thread's event loop to run, as it always does in the program.
#include <QObject>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "acquire/http_client.h"

namespace tarnwick {

// The state the patrol cycle and the fetch worker share.
struct FetchRequest {
  std::string url;       // written by the cycle before it sets `request`
  bool request = false;  // set by the cycle to ask; cleared by it once the worker has taken it
  bool busy = false;     // set by the worker when it takes the request, cleared when it is done
  std::string response;  // the page text (UTF-8, passed through CP932); empty unless status is 200
  int status = 0;        // 200 after the server answered (any HTTP status), 400 after a failure
  FetchOutcome outcome;  // how the fetch ended: the HTTP status, or why it failed
};

class TMyThread1 : public QObject {
  Q_OBJECT
 public:
  static constexpr int kStatusAnswered = 200;
  static constexpr int kStatusFailed = 400;

  explicit TMyThread1(FetchOptions options = {}, QObject* parent = nullptr);
  // Terminate(): a fetch still running is cancelled and the thread joined.
  ~TMyThread1() override;
  TMyThread1(const TMyThread1&) = delete;
  TMyThread1& operator=(const TMyThread1&) = delete;

  // Asks for a GET of `url`, exactly as typed in the URL edit (an empty or malformed one simply
  // fails). FetchFinished follows on every path, also after Terminate(), when it reports a failed
  // fetch at once. Only one fetch may be outstanding: a second request before FetchFinished is
  // an error of the caller and throws std::logic_error.
  void StartFetch(std::string url);

  // The handshake state, read under the mutex.
  bool IsRequested() const;
  bool IsBusy() const;
  // After FetchFinished: kStatusAnswered or kStatusFailed, and the page text (empty on failure).
  int Status() const;
  std::string Response() const;
  // The page text, moved out: the cycle takes it once, so a page of megabytes is neither copied
  // nor kept until the next fetch.
  std::string TakeResponse();
  // After FetchFinished: why the fetch failed, or the HTTP status of the page.
  FetchOutcome Outcome() const;

  // Cancels a running transfer, stops the thread and joins it. Later requests fail at once.
  // Called by the window's close handler; idempotent.
  void Terminate();

 signals:
  // Busy has been cleared: the response and status of the last request are complete.
  void FetchFinished();

 private:
  void Execute();
  // The cycle's acknowledgement of a taken request, run on the UI thread.
  void ClearRequest();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  FetchRequest state_;
  bool terminated_ = false;
  HttpClient client_;
  std::thread thread_;  // last: started after everything it uses exists
};

}  // namespace tarnwick
