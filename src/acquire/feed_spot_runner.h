#pragma once
// The live feeds, a spot source of the intake beside the page patrols: up to two ClusterFeed
// connections whose spots go through the intake (the three lists, the first-QSO check, flood
// control, the log) the moment they arrive. Spots that arrive in one turn of the event loop are
// one batch: they are logged together and the views are rebuilt once, so a flood of spots costs
// one refresh, not one per spot. Their alerts are the stream's (sound at most every 10 s, one mail
// a minute with the lines collected). Patrols never wait for a feed, nor a feed for a patrol.
//
// Owned by the application object; user-interface thread only.
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "acquire/cluster_feed.h"
#include "acquire/feed_settings.h"
#include "intake/spot_intake.h"

namespace tarnwick {

// A feed spot's fields with its UTC time in the machine's local time (ClusterNamedFields).
NamedSpotFields FeedSpotFields(const ClusterSpot& spot, std::int64_t utcNowSeconds);

class FeedSpotRunner : public QObject {
  Q_OBJECT
 public:
  static constexpr int kFeedCount = 2;

  explicit FeedSpotRunner(SpotIntake& intake, QObject* parent = nullptr);
  ~FeedSpotRunner() override;

  // Connects, reconnects or stops each feed as `settings` say; a feed whose settings did not
  // change is left as it is.
  void Configure(const FeedsSettings& settings);
  void StopAll();

  ClusterFeed& Feed(int n) { return *feeds_.at(static_cast<size_t>(n - 1)); }
  // "F1 ログイン済 14:02" per feed that is switched on or has something to say.
  QStringList StateLines() const;
  // Spots taken from the feeds and logged since the start.
  quint64 SpotsOffered() const { return spotsOffered_; }
  quint64 SpotsLogged() const { return spotsLogged_; }

  // Now in seconds since 1970 (UTC); the clock of the machine unless a test sets one.
  void SetClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }

 signals:
  void statesChanged();
  // New lines logged from feed n, top first.
  void spotsLogged(int feed, const std::vector<std::string>& lines);

 private:
  void OfferSpot(int feed, const ClusterSpot& spot);
  void TakeArrived();

  SpotIntake& intake_;
  FeedsSettings settings_;
  bool configured_ = false;
  std::function<std::int64_t()> clock_;
  std::array<std::unique_ptr<ClusterFeed>, kFeedCount> feeds_;
  QTimer countdown_;
  // Spots arrived in this turn of the event loop, per feed, and the one batch they go into.
  std::array<std::vector<NamedSpotFields>, kFeedCount> arrived_;
  bool takePending_ = false;
  SpotBatch batch_{AlertPace::Stream};
  quint64 spotsOffered_ = 0;
  quint64 spotsLogged_ = 0;
};

}  // namespace tarnwick
