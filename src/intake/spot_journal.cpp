/*
 * Keeps a bounded queue of verdicts per source, numbered in one sequence across the sources.
 */
#include "intake/spot_journal.h"

namespace tarnwick {

void SpotJournal::Add(SpotSource source, std::int64_t arrivalSeconds, std::vector<SpotVerdict> verdicts,
                      bool newestFirst) {
  std::deque<JournalEntry>& entries = sources_[Index(source)];
  for (size_t i = 0; i < verdicts.size(); ++i) {
    SpotVerdict& verdict = verdicts[newestFirst ? verdicts.size() - 1 - i : i];
    entries.push_back({nextSequence_++, arrivalSeconds, source, std::move(verdict)});
    ++received_[Index(source)];
    if (entries.size() > kKeptPerSource) entries.pop_front();
  }
}

size_t SpotJournal::Size() const {
  size_t size = 0;
  for (const auto& entries : sources_) size += entries.size();
  return size;
}

void SpotJournal::Clear() {
  // The counters run on: a table's Sync() subtracts its last Received() value, which a reset would
  // make larger than the new one.
  for (auto& entries : sources_) entries.clear();
}

}  // namespace tarnwick
