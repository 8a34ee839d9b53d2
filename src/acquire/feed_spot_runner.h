#pragma once
// The live feeds beside the page patrols: up to two ClusterFeed connections whose spots go through
// the same spot pass as a page's (the three lists, the first-QSO check, the log and flood control)
// one at a time, the moment they arrive. A wanted new spot goes on top of the log at once; its
// alerts are the stream's (sound at most every 10 s, one mail a minute with the lines collected).
// Patrols never wait for a feed, nor a feed for a patrol: each spot is one short pass on the
// user-interface thread.
#include <QObject>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "acquire/cluster_feed.h"
#include "acquire/patrol_cycle.h"
#include "app/settings.h"

namespace tarnwick {

class AlertDispatcher;

class FeedSpotRunner : public QObject {
  Q_OBJECT
 public:
  static constexpr int kFeedCount = 2;

  // `host` gives the pass's input and takes its result, as for a page cycle; `alerts` gets the
  // stream's alerts; `settings` reads the running settings.
  FeedSpotRunner(PatrolCycleHost& host, AlertDispatcher& alerts, std::function<const Settings&()> settings,
                 QObject* parent = nullptr);
  ~FeedSpotRunner() override;

  void SetFirstQsoCheck(FirstQsoCheck* check) { firstQso_ = check; }
  // Connects, reconnects or stops each feed as the running settings say.
  void ApplySettings();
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

  PatrolCycleHost& host_;
  AlertDispatcher& alerts_;
  std::function<const Settings&()> settings_;
  std::function<std::int64_t()> clock_;
  FirstQsoCheck* firstQso_ = nullptr;
  NoFirstQsoCheck noFirstQso_;
  std::array<std::unique_ptr<ClusterFeed>, kFeedCount> feeds_;
  QTimer countdown_;
  quint64 spotsOffered_ = 0;
  quint64 spotsLogged_ = 0;
};

}  // namespace tarnwick
