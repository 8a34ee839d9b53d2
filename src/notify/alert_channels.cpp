/*
 * Passes new spots to a desktop notification and an HTTP push, each through a gate of its own that
 * limits how often it fires. SpotsAlerted offers a batch to the gates of the channels switched on;
 * a gate releases at once or when its timer ends, and its signal leads to Notify or Push. The test
 * methods call those two directly and leave the gates untouched. Notify also remembers which log
 * line belongs to which notification key, so that an action answered later can still be turned
 * into a transfer request.
 */
#include "notify/alert_channels.h"

#include <QDateTime>
#include <algorithm>

#include "notify/desktop_notifier.h"
#include "notify/push_message.h"
#include "notify/push_sender.h"
#include "text/shown_text.h"

namespace tarnwick {

namespace {

// Notifications whose action can still be answered.
constexpr size_t kRememberedNotes = 32;

// `logLine` is not set here; Notify offers the transfer action only for a spot with a non-empty
// one.
AlertedSpot TestSpot() {
  const QDateTime now = QDateTime::currentDateTime();
  AlertedSpot spot;
  spot.date = now.toString(QStringLiteral("yy/MM/dd")).toStdString();
  spot.time = now.toString(QStringLiteral("hh:mm")).toStdString();
  spot.call = "TEST";
  spot.frequency = "7,025.0";
  spot.mode = "CW";
  spot.remarks = UiText("AlertChannels", "Tarnwick の通知テスト");
  spot.source = "URL1";
  spot.claimedBy = {"List1"};
  return spot;
}

}  // namespace

AlertGate::AlertGate(QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  // A coarse timer may fire a little early; the gap is a promise to the user.
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] {
    // Measured again because the gap may have been lengthened while the timer ran: raised from 10
    // s to 30 s, a timeout at 10 s waits another 20 s. A gate that has never released counts its
    // gap as over.
    const auto sinceLast = std::chrono::milliseconds(lastRelease_.isValid() ? lastRelease_.elapsed() : gap_.count());
    if (sinceLast < gap_) {
      timer_.start(gap_ - sinceLast);
    } else {
      Release();
    }
  });
}

void AlertGate::Offer(const std::vector<AlertedSpot>& spots) {
  if (spots.empty()) return;
  // The whole batch goes in front, which keeps newest first across batches and lets the cut below
  // drop the oldest.
  held_.insert(held_.begin(), spots.begin(), spots.end());
  // Counted before the cut: 990 held and 30 offered leave 1000 spots but a total of 1020.
  heldTotal_ += spots.size();
  // A flood keeps its newest spots; the count still says how many came.
  if (held_.size() > kHeldLimit) held_.resize(kHeldLimit);
  // The running timer will release these spots together with the ones already waiting.
  if (timer_.isActive()) return;
  const auto sinceLast = std::chrono::milliseconds(lastRelease_.isValid() ? lastRelease_.elapsed() : gap_.count());
  if (sinceLast >= gap_) {
    Release();
  } else {
    // Only the rest of the gap is waited: with a gap of 10 s and a release 4 s ago, 6 s.
    timer_.start(gap_ - sinceLast);
  }
}

// `lastRelease_` is kept, so switching a channel off and on again does not shorten the gap.
void AlertGate::Clear() {
  timer_.stop();
  held_.clear();
  heldTotal_ = 0;
}

void AlertGate::Release() {
  if (held_.empty()) return;
  // Copied out, and the gate emptied and its gap started, before the signal: a slot that offers
  // spots again then begins a new collection.
  const std::vector<AlertedSpot> spots(held_.begin(), held_.end());
  const size_t total = heldTotal_;
  held_.clear();
  heldTotal_ = 0;
  lastRelease_.start();
  emit released(spots, total);
}

AlertChannels::AlertChannels(DesktopNotifier* desktop, PushSender* push, QObject* parent)
    : QObject(parent), desktop_(desktop), push_(push) {
  Configure(settings_);
  connect(&desktopGate_, &AlertGate::released, this, &AlertChannels::Notify);
  // The total is dropped here; a push is built from the spots the gate kept.
  connect(&pushGate_, &AlertGate::released, this,
          [this](const std::vector<AlertedSpot>& spots, size_t) { Push(spots); });
  if (desktop_ != nullptr) {
    connect(desktop_, &DesktopNotifier::transferInvoked, this, [this](int key) {
      // A key that has already fallen out of `noteLines_` finds nothing, and its action is
      // ignored.
      const auto note = std::find_if(noteLines_.begin(), noteLines_.end(), [key](const auto& n) { return n.first == key; });
      if (note != noteLines_.end() && !note->second.empty()) emit transferRequested(note->second);
    });
    connect(desktop_, &DesktopNotifier::clicked, this, [this](int) { emit raiseRequested(); });
    connect(desktop_, &DesktopNotifier::shown, this, [this](int) {
      // Rearms the message, so a service that fails again later is reported once more.
      unavailableSaid_ = false;
      emit desktopShown();
    });
    connect(desktop_, &DesktopNotifier::unavailable, this, [this](const QString& why) {
      if (unavailableSaid_) return;
      unavailableSaid_ = true;
      emit desktopUnavailable(why);
    });
  }
  if (push_ != nullptr) connect(push_, &PushSender::pushFinished, this, &AlertChannels::pushFinished);
}

AlertChannels::~AlertChannels() = default;

void AlertChannels::Configure(const NotifySettings& settings) {
  settings_ = settings;
  // Zero or negative settings become 1 s. A timer already running is not restarted, so a shorter
  // gap takes effect after its timeout.
  desktopGate_.SetGap(std::chrono::seconds(std::max(1, settings.desktopGapSeconds)));
  pushGate_.SetGap(std::chrono::seconds(std::max(1, settings.pushGapSeconds)));
  if (!settings.desktop) desktopGate_.Clear();
  if (!settings.push) pushGate_.Clear();
}

void AlertChannels::SpotsAlerted(const std::vector<AlertedSpot>& spots) {
  if (settings_.desktop && desktop_ != nullptr) desktopGate_.Offer(spots);
  if (settings_.push && push_ != nullptr) pushGate_.Offer(spots);
}

void AlertChannels::TestDesktop() { Notify({TestSpot()}, 1); }

void AlertChannels::TestPush() { Push({TestSpot()}); }

void AlertChannels::Notify(const std::vector<AlertedSpot>& spots, size_t total) {
  if (desktop_ == nullptr || spots.empty()) return;
  DesktopNote note;
  note.key = nextKey_++;
  note.title = QString::fromStdString(UiText("AlertChannels", "Tarnwick 新着スポット"));
  note.body = QString::fromStdString(AlertedSpotsSummary(spots, total));
  note.transferAction = !spots.front().logLine.empty();
  // Stored before Show, so the line can be found as soon as the action is answered. Notes without
  // a line take a place too; the 33rd pushes out the oldest.
  noteLines_.emplace_back(note.key, spots.front().logLine);
  if (noteLines_.size() > kRememberedNotes) noteLines_.pop_front();
  desktop_->Show(note);
}

void AlertChannels::Push(const std::vector<AlertedSpot>& spots) {
  if (push_ == nullptr || spots.empty()) return;
  // One address for the whole push, that of the newest spot's source; empty when no lookup was
  // set.
  const std::string click = pageAddressOf_ ? pageAddressOf_(spots.front().source) : std::string();
  push_->Push(settings_.pushUrl, settings_.pushToken,
              BuildPushMessage(ParsePushFormat(settings_.pushFormat), spots, click));
}

}  // namespace tarnwick
