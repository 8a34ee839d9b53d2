#pragma once
// Every spot every source delivered, with its verdict: the last kKeptPerSource of each source, so
// a feed in full flow cannot push a page's spots out. Plain data; the intake owns the one journal
// and the spot window reads it on the user-interface thread.
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "extract/spot_verdict.h"

namespace tarnwick {

struct JournalEntry {
  uint64_t sequence = 0;  // across every source, in the order of arrival
  std::int64_t arrivalSeconds = 0;  // when it arrived (seconds since the epoch, local wall clock)
  SpotSource source = SpotSource::Url1;
  SpotVerdict verdict;
};

class SpotJournal {
 public:
  static constexpr size_t kKeptPerSource = 3000;

  // The verdicts of one take of `source`, oldest first (or, `newestFirst`, as a page lists its
  // spots); the oldest beyond the bound go.
  void Add(SpotSource source, std::int64_t arrivalSeconds, std::vector<SpotVerdict> verdicts,
           bool newestFirst = false);
  // One source's entries, oldest first.
  const std::deque<JournalEntry>& Of(SpotSource source) const { return sources_[Index(source)]; }
  // How many entries `source` ever received: with Of().size(), what a view learns of what was
  // added and dropped since it last looked.
  uint64_t Received(SpotSource source) const { return received_[Index(source)]; }
  size_t Size() const;
  void Clear();

 private:
  static size_t Index(SpotSource source) { return static_cast<size_t>(source) % kSpotSourceCount; }

  std::array<std::deque<JournalEntry>, kSpotSourceCount> sources_;
  std::array<uint64_t, kSpotSourceCount> received_ = {};
  uint64_t nextSequence_ = 1;
};

}  // namespace tarnwick
