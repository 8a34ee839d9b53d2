#include "acquire/patrol_cycle.h"

#include <QTimer>

#include "acquire/fetch_worker.h"
#include "extract/page_split.h"
#include "text/text_utils.h"

namespace tarnwick {

PatrolRunner::PatrolRunner(PatrolCycleHost& host, TMyThread1& worker, SpotIntake& intake, QObject* parent)
    : QObject(parent), host_(host), worker_(worker), intake_(intake) {
  connect(&worker_, &TMyThread1::FetchFinished, this, &PatrolRunner::OnFetchFinished);
}

PatrolRunner::~PatrolRunner() = default;

void PatrolRunner::RequestCycle(int n, std::function<void()> done) {
  if (n < 1 || n > 3) return;
  queue_.push_back({n, std::move(done)});
  if (!Busy()) StartNext();
}

void PatrolRunner::RequestPatrol(std::function<void()> done) {
  queue_.push_back({0, std::move(done)});
  if (!Busy()) StartNext();
}

void PatrolRunner::StartNext() {
  while (!Busy() && !queue_.empty()) {
    running_ = std::make_unique<Running>();
    running_->request = std::move(queue_.front());
    queue_.pop_front();
    if (running_->request.url != 0) {
      running_->urls = {running_->request.url};
    } else {
      for (int n = 1; n <= 3; ++n) {
        if (host_.UrlPatrolEnabled(n)) running_->urls.push_back(n);
      }
      batchPatrol_ = true;
    }
    if (running_->urls.empty()) {
      FinishRunning();
      continue;
    }
    StartCycle(running_->urls.front());
  }
}

void PatrolRunner::StartCycle(int n) {
  running_->urls.erase(running_->urls.begin());
  running_->currentUrl = n;
  autoPatrolArmed_ = false;
  host_.SetCheckButtonEnabled(n, false);
  host_.ResetPatrolProgress();
  host_.NormalizeLists();
  // Blanks pasted around an address would make it no URL at all, while the scheduler, which
  // trims, still counts the URL as one to patrol.
  worker_.StartFetch(std::string(Trim(host_.UrlText(n))));
}

void PatrolRunner::OnFetchFinished() {
  if (!running_ || running_->currentUrl == 0) return;
  const int n = running_->currentUrl;
  CycleReport report;
  report.fetch = worker_.Outcome();
  // A failed fetch is an empty page: it finds no spot lines and ends the cycle normally.
  std::vector<std::string> spotLines;
  {
    // Each form of a page of megabytes is let go as soon as the next one stands, and all of them
    // before the spot pass.
    const std::string page =
        DecodeEntities(worker_.Status() == TMyThread1::kStatusAnswered ? worker_.TakeResponse() : std::string());
    SplitPageResult split = SplitPage(page, host_.StartWord(), host_.EndWord());
    spotLines = std::move(split.SpotLines);
    report.skippedSpotLines = split.skippedSpotLines;
    intake_.NoteLinesTooLong(UrlSource(n), split.skippedLineStarts);
  }
  report.spotLines = spotLines.size();
  const size_t logged = intake_.TakePageLines(running_->batch, n, std::move(spotLines)).size();
  running_->newLines += static_cast<int>(logged);
  report.newLines = logged;
  emit cycleReported(n, report);
  FinishCycle(static_cast<int>(logged));
}

void PatrolRunner::FinishCycle(int newLines) {
  const int n = running_->currentUrl;
  // A scheduled patrol raises the alerts once, for all its cycles, when it ends.
  if (!batchPatrol_) CloseBatch();
  host_.SetCheckButtonEnabled(n, true);
  // Armed exactly when an interval is chosen now, so an interval picked during the cycle counts.
  autoPatrolArmed_ = host_.IntervalChosen();
  running_->currentUrl = 0;
  emit cycleFinished(n, newLines);

  if (!running_->urls.empty()) {
    StartCycle(running_->urls.front());
    return;
  }
  FinishRunning();
  // Later requests start from the event loop, after the callers of this one have been told.
  if (!queue_.empty()) QTimer::singleShot(0, this, &PatrolRunner::StartNext);
}

void PatrolRunner::FinishRunning() {
  const bool patrol = running_->request.url == 0;
  if (patrol) {
    batchPatrol_ = false;
    for (int n = 1; n <= 3; ++n) host_.SetCheckButtonEnabled(n, true);
    CloseBatch();
  }
  std::unique_ptr<Running> finished = std::move(running_);
  if (finished->request.done) finished->request.done();
  if (patrol) emit patrolFinished(finished->newLines);
}

void PatrolRunner::CloseBatch() {
  if (running_->batch.NewLines().empty()) return;
  newLineCount_ = static_cast<int>(running_->batch.NewLines().size());
  intake_.Close(running_->batch);
}

}  // namespace tarnwick
