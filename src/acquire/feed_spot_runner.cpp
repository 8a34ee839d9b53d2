/*
 * Carries spots from the telnet feeds to the intake. Configure starts the feeds; each spot signal
 * then lands in OfferSpot, which turns weak skimmer spots away and queues the rest in arrived_,
 * and a zero timer runs TakeArrived once to hand both queues over as one batch and announce what
 * was logged. The queues and takePending_ have no lock, so everything must run on one thread.
 */
#include "acquire/feed_spot_runner.h"

#include <QDateTime>

namespace tarnwick {

NamedSpotFields FeedSpotFields(const ClusterSpot& spot, std::int64_t utcNowSeconds) {
  // The machine's own clock, which the caption, the log and the age limit read too, at the moment
  // of the spot (a summer-time change between then and now moves it as it moved the clock).
  const std::int64_t spotted = ClusterSpotUtcSeconds(spot, utcNowSeconds);
  const std::int64_t localSecondsAhead = QDateTime::fromSecsSinceEpoch(spotted).offsetFromUtc();
  return ClusterNamedFields(spot, utcNowSeconds, localSecondsAhead);
}

FeedSpotRunner::FeedSpotRunner(SpotIntake& intake, QObject* parent) : QObject(parent), intake_(intake) {
  clock_ = [] { return QDateTime::currentSecsSinceEpoch(); };
  for (int n = 1; n <= kFeedCount; ++n) {
    // The feed has two owners, the unique_ptr and the Qt parent. The members go first, and a
    // deleted child leaves its parent, so it is deleted once.
    auto feed = std::make_unique<ClusterFeed>(this);
    connect(feed.get(), &ClusterFeed::spotReceived, this, [this, n](const ClusterSpot& spot) { OfferSpot(n, spot); });
    connect(feed.get(), &ClusterFeed::stateChanged, this, &FeedSpotRunner::statesChanged);
    feeds_[static_cast<size_t>(n - 1)] = std::move(feed);
  }
  // The "再接続 30秒後" countdown moves once a second while a feed waits.
  countdown_.setInterval(1000);
  connect(&countdown_, &QTimer::timeout, this, [this] {
    for (const auto& feed : feeds_) {
      if (feed->CurrentState() == ClusterFeed::State::Waiting) {
        emit statesChanged();
        return;
      }
    }
  });
  countdown_.start();
}

FeedSpotRunner::~FeedSpotRunner() = default;

void FeedSpotRunner::Configure(const FeedsSettings& settings) {
  const FeedsSettings before = settings_;
  const bool first = !configured_;
  settings_ = settings;
  configured_ = true;
  for (size_t i = 0; i < feeds_.size(); ++i) {
    const FeedSettings& feed = settings_.feeds[i];
    // Any difference counts, so for a feed that is on, a changed list or minSnr also calls Start
    // again. The first call passes over no feed, even one equal to the defaults.
    if (!first && feed == before.feeds[i]) continue;
    if (!feed.on) {
      if (feeds_[i]->CurrentState() != ClusterFeed::State::Off || !feeds_[i]->LastError().isEmpty()) feeds_[i]->Stop();
      continue;
    }
    feeds_[i]->Start({feed.host, feed.port, feed.call, feed.password});
  }
}

// settings_ is kept, so a later Configure with equal settings leaves the feeds stopped.
void FeedSpotRunner::StopAll() {
  for (const auto& feed : feeds_) feed->Stop();
}

QStringList FeedSpotRunner::StateLines() const {
  QStringList lines;
  for (size_t i = 0; i < feeds_.size(); ++i) {
    if (!settings_.feeds[i].on && feeds_[i]->CurrentState() == ClusterFeed::State::Off &&
        feeds_[i]->LastError().isEmpty()) {
      continue;
    }
    lines << QStringLiteral("F%1 %2").arg(i + 1).arg(feeds_[i]->StateText());
  }
  return lines;
}

void FeedSpotRunner::OfferSpot(int feed, const ClusterSpot& spot) {
  // A ratio equal to minSnr passes, and so does a skimmer spot without one.
  const FeedSettings& feedSettings = settings_.feeds.at(static_cast<size_t>(feed - 1));
  // A skimmer hears weak signals no one can work; the user sets how strong is worth an alert.
  if (spot.skimmer && spot.snr && *spot.snr < feedSettings.minSnr) {
    intake_.NoteBelowSnrFloor(FeedSource(feed), FeedSpotFields(spot, clock_()), *spot.snr, feedSettings.minSnr);
    return;
  }
  ++spotsOffered_;
  arrived_[static_cast<size_t>(feed - 1)].push_back(FeedSpotFields(spot, clock_()));
  if (takePending_) return;
  takePending_ = true;
  QTimer::singleShot(0, this, &FeedSpotRunner::TakeArrived);
}

void FeedSpotRunner::TakeArrived() {
  // Cleared first, so a spot that arrives during the work below schedules a take of its own.
  takePending_ = false;
  std::array<std::vector<std::string>, kFeedCount> logged;
  for (size_t i = 0; i < arrived_.size(); ++i) {
    std::vector<NamedSpotFields> spots = std::move(arrived_[i]);
    arrived_[i].clear();
    logged[i] = intake_.TakeSpots(batch_, FeedSource(static_cast<int>(i + 1)), settings_.feeds[i].lists, spots);
  }
  // Closed once, after both feeds and before the signals, so receivers find the batch complete.
  intake_.Close(batch_);
  for (size_t i = 0; i < logged.size(); ++i) {
    if (logged[i].empty()) continue;
    spotsLogged_ += logged[i].size();
    emit spotsLogged(static_cast<int>(i + 1), logged[i]);
  }
}

}  // namespace tarnwick
