#pragma once
// The patrol runner, the page source of the intake: one patrol cycle (fetch one URL, split the page,
// hand its spot lines to the intake) and the scheduled patrol (the cycles of URL 1, 2, 3 in one
// batch of the intake, so with one set of alerts).
//
// Lives on the user-interface thread; the only other thread is the fetch worker, reached through
// TMyThread1's request and its FetchFinished signal. A cycle is an event-driven continuation:
//   start (button off, lists normalised, fetch requested) -> FetchFinished -> spot lines to the
//   intake -> report (cycleReported) -> batch closed (alerts, views) -> end (button on, armed
//   state settled)
// and returns to the event loop while the page is fetched, so the window, the timers and the
// telnet server keep working.
//
// The runner raises no alert and touches no log itself: a cycle's or a patrol's spots go into one
// batch of the intake (spot_intake.h), which logs them and raises the batch's alerts when the
// runner closes it.
//
// One runner owns "a cycle or a patrol is running". Every request for a cycle or a patrol that
// arrives meanwhile (a check-URL button, the scheduler, a telnet command) waits in a first-in,
// first-out queue and runs, with its own alerts, once the running work has ended: there is one
// fetch request and one pair of page line lists, and a running cycle must not be disturbed.
#include <QObject>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "acquire/cycle_report.h"
#include "intake/spot_intake.h"

namespace tarnwick {

class TMyThread1;

// What a cycle reads from and does to the main window; an adapter beside TForm1 implements it
// with the window's controls and the spot log.
class PatrolCycleHost {
 public:
  virtual ~PatrolCycleHost() = default;
  // The text of edtURLn exactly as typed; the cycle fetches it without blanks at either end.
  virtual std::string UrlText(int n) const = 0;
  // chkURLn: URL n takes part in a scheduled patrol.
  virtual bool UrlPatrolEnabled(int n) const = 0;
  virtual std::string StartWord() const = 0;
  virtual std::string EndWord() const = 0;
  // btnChkUrln.
  virtual void SetCheckButtonEnabled(int n, bool enabled) = 0;
  // PatrolTicks and ProgressBar1 back to 0: the next interval counts from this cycle.
  virtual void ResetPatrolProgress() = 0;
  // The three list memos normalised: TABs to spaces, characters as CP932 gives them back.
  virtual void NormalizeLists() = 0;
  // An interval button other than "Off" is selected.
  virtual bool IntervalChosen() const = 0;
};

class PatrolRunner : public QObject {
  Q_OBJECT
 public:
  PatrolRunner(PatrolCycleHost& host, TMyThread1& worker, SpotIntake& intake, QObject* parent = nullptr);
  ~PatrolRunner() override;

  // One cycle of URL n (1..3) with its own alerts; `done` runs when it has ended.
  void RequestCycle(int n, std::function<void()> done = {});
  // A scheduled patrol: the cycles of every URL whose patrol box is ticked, in the order 1, 2, 3,
  // then one sound, one mail, one trim and one refresh for all their new lines.
  void RequestPatrol(std::function<void()> done = {});

  // A cycle or a patrol is running.
  bool Busy() const { return running_ != nullptr; }
  size_t QueuedRequests() const { return queue_.size(); }

  // Set by the interval buttons; a cycle clears it while it runs (the scheduler does not count
  // meanwhile) and at its end it is armed exactly when an interval is chosen.
  bool AutoPatrolArmed() const { return autoPatrolArmed_; }
  void SetAutoPatrolArmed(bool armed) { autoPatrolArmed_ = armed; }
  // True only while a scheduled patrol runs its cycles.
  bool BatchPatrol() const { return batchPatrol_; }

  // What the last cycle or patrol that logged something handed to the mail.
  int NewLineCount() const { return newLineCount_; }

 signals:
  // How the fetch of URL n ended and what its page gave, once per cycle, before cycleFinished.
  void cycleReported(int n, const CycleReport& report);
  void cycleFinished(int n, int newLines);
  void patrolFinished(int newLines);

 private:
  struct Request {
    int url = 0;  // 1..3 for a cycle, 0 for a patrol
    std::function<void()> done;
  };
  struct Running {
    Request request;
    std::vector<int> urls;  // still to fetch
    int currentUrl = 0;
    // The intake's batch: one cycle, or every cycle of a scheduled patrol.
    SpotBatch batch{AlertPace::Batch};
    int newLines = 0;
  };

  void StartNext();
  void StartCycle(int n);
  void OnFetchFinished();
  void FinishCycle(int newLines);
  void FinishRunning();
  void CloseBatch();

  PatrolCycleHost& host_;
  TMyThread1& worker_;
  SpotIntake& intake_;
  std::deque<Request> queue_;
  std::unique_ptr<Running> running_;
  bool autoPatrolArmed_ = false;
  bool batchPatrol_ = false;
  int newLineCount_ = 0;
};

}  // namespace tarnwick
