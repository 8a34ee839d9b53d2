#include "acquire/fetch_worker.h"

#include <QMetaObject>
#include <QtGlobal>
#include <exception>
#include <stdexcept>
#include <utility>

#include "acquire/page_decoding.h"

namespace tarnwick {

TMyThread1::TMyThread1(FetchOptions options, QObject* parent)
    : QObject(parent), client_(std::move(options)), thread_([this] { Execute(); }) {}

TMyThread1::~TMyThread1() {
  Terminate();
}

void TMyThread1::StartFetch(std::string url) {
  {
    std::lock_guard lock(mutex_);
    if (state_.request || state_.busy) throw std::logic_error("a fetch is already outstanding");
    state_.url = std::move(url);
    if (terminated_) {
      // Nobody will serve it any more; the cycle still gets its (empty) page.
      state_.response.clear();
      state_.status = kStatusFailed;
      state_.outcome = FailedFetch(FetchFailure::Cancelled);
      QMetaObject::invokeMethod(this, &TMyThread1::FetchFinished, Qt::QueuedConnection);
      return;
    }
    state_.request = true;
  }
  wake_.notify_one();
}

bool TMyThread1::IsRequested() const {
  std::lock_guard lock(mutex_);
  return state_.request;
}

bool TMyThread1::IsBusy() const {
  std::lock_guard lock(mutex_);
  return state_.busy;
}

int TMyThread1::Status() const {
  std::lock_guard lock(mutex_);
  return state_.status;
}

std::string TMyThread1::Response() const {
  std::lock_guard lock(mutex_);
  return state_.response;
}

std::string TMyThread1::TakeResponse() {
  std::lock_guard lock(mutex_);
  return std::exchange(state_.response, {});
}

FetchOutcome TMyThread1::Outcome() const {
  std::lock_guard lock(mutex_);
  return state_.outcome;
}

void TMyThread1::Terminate() {
  {
    std::lock_guard lock(mutex_);
    terminated_ = true;
  }
  wake_.notify_all();
  client_.Cancel();
  if (thread_.joinable()) thread_.join();
}

void TMyThread1::ClearRequest() {
  {
    std::lock_guard lock(mutex_);
    state_.request = false;
  }
  wake_.notify_all();
}

void TMyThread1::Execute() {
  std::unique_lock lock(mutex_);
  // Called with the lock held: the response is complete, so busy ends and the cycle is told.
  auto finish = [this](int status, std::string response, FetchOutcome outcome) {
    state_.status = status;
    state_.response = std::move(response);
    state_.outcome = std::move(outcome);
    state_.busy = false;
    QMetaObject::invokeMethod(this, &TMyThread1::FetchFinished, Qt::QueuedConnection);
  };
  for (;;) {
    wake_.wait(lock, [this] { return terminated_ || state_.request; });
    if (terminated_) break;
    state_.response.clear();
    state_.busy = true;
    // Posted events are dropped with their receiver, so this never outlives the object.
    QMetaObject::invokeMethod(
        this, [this] { ClearRequest(); }, Qt::QueuedConnection);
    wake_.wait(lock, [this] { return terminated_ || !state_.request; });
    if (terminated_) break;
    const std::string url = state_.url;
    lock.unlock();

    int status = kStatusFailed;
    std::string response;
    FetchOutcome outcome;
    try {
      HttpResult result = client_.Get(url);
      outcome = std::move(result.outcome);
      if (result.body) {
        response = DecodePageBody(*result.body);
        status = kStatusAnswered;
      }
    } catch (const std::exception& error) {
      // A fault of the set-up, not of the server: reported, and the cycle still ends normally.
      qWarning("Fetch of %s failed: %s", url.c_str(), error.what());
      response.clear();
      status = kStatusFailed;
      outcome = FailedFetch(FetchFailure::Other, error.what());
    }

    lock.lock();
    finish(status, std::move(response), std::move(outcome));
  }
  // A request the thread can no longer serve ends as a failed fetch, so no cycle waits forever.
  if (state_.request || state_.busy) {
    state_.request = false;
    finish(kStatusFailed, {}, FailedFetch(FetchFailure::Cancelled));
  }
}

}  // namespace tarnwick
