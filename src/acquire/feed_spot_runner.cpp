#include "acquire/feed_spot_runner.h"

#include <QDateTime>

#include "notify/alert_dispatcher.h"

namespace tarnwick {

FeedSpotRunner::FeedSpotRunner(PatrolCycleHost& host, AlertDispatcher& alerts,
                               std::function<const Settings&()> settings, QObject* parent)
    : QObject(parent), host_(host), alerts_(alerts), settings_(std::move(settings)) {
  clock_ = [] { return QDateTime::currentSecsSinceEpoch(); };
  for (int n = 1; n <= kFeedCount; ++n) {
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

void FeedSpotRunner::ApplySettings() {
  const Settings& settings = settings_();
  for (size_t i = 0; i < feeds_.size(); ++i) {
    const FeedSettings& feed = settings.feeds[i];
    if (!feed.on) {
      if (feeds_[i]->CurrentState() != ClusterFeed::State::Off || !feeds_[i]->LastError().isEmpty()) feeds_[i]->Stop();
      continue;
    }
    feeds_[i]->Start({feed.host, feed.port, feed.call, feed.password});
  }
}

void FeedSpotRunner::StopAll() {
  for (const auto& feed : feeds_) feed->Stop();
}

QStringList FeedSpotRunner::StateLines() const {
  QStringList lines;
  const Settings& settings = settings_();
  for (size_t i = 0; i < feeds_.size(); ++i) {
    if (!settings.feeds[i].on && feeds_[i]->CurrentState() == ClusterFeed::State::Off &&
        feeds_[i]->LastError().isEmpty()) {
      continue;
    }
    lines << QStringLiteral("F%1 %2").arg(i + 1).arg(feeds_[i]->StateText());
  }
  return lines;
}

void FeedSpotRunner::OfferSpot(int feed, const ClusterSpot& spot) {
  const Settings& settings = settings_();
  const FeedSettings& feedSettings = settings.feeds.at(static_cast<size_t>(feed - 1));
  // A skimmer hears weak signals no one can work; the user sets how strong is worth an alert.
  if (spot.skimmer && spot.snr && *spot.snr < feedSettings.minSnr) return;
  ++spotsOffered_;
  SpotPassInput input = host_.SpotPassInputFor(1);
  input.listsTakingPart = feedSettings.lists;
  input.spotFields.push_back(ClusterSpotFields(spot, input.roles, clock_(), settings.tz));
  const SpotPassResult result = ProcessSpotLines(input, firstQso_ ? *firstQso_ : noFirstQso_);
  if (!result.Logged() && !result.welcomeRemoved) return;
  host_.ApplySpotPass(result);
  host_.TrimLogAndRefreshViews();
  if (!result.Logged()) return;
  spotsLogged_ += result.newLogLines.size();
  alerts_.StreamAlertsDue(result.newLogLines, result.SubjectAddition);
  emit spotsLogged(feed, result.newLogLines);
}

}  // namespace tarnwick
