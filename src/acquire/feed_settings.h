#pragma once
// What one live spot feed is set to (sections Cluster1, Cluster2), and the feeds together as the
// feed runner is handed them.
#include <array>
#include <string>

namespace tarnwick {

// One live spot feed: a DX cluster or the skimmer network over telnet.
struct FeedSettings {
  bool on = false;
  std::string host;
  int port = 7300;
  std::string call;                                // answers the login prompt
  std::string password;                            // plain in memory only; stored protected; sent only when asked for
  std::array<bool, 3> lists = {true, true, true};  // the lists that judge this feed's spots
  int minSnr = 0;  // skimmer spots below this signal-to-noise ratio (dB) are passed over

  bool operator==(const FeedSettings&) const = default;
};

struct FeedsSettings {
  std::array<FeedSettings, 2> feeds;

  bool operator==(const FeedsSettings&) const = default;
};

}  // namespace tarnwick
