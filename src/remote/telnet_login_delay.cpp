/*
 * Failed turns an address's failure count into a deadline that Refused compares with the caller's
 * time; a passed deadline leaves the count in place, so the next failure still lengthens the wait.
 */
#include "remote/telnet_login_delay.h"

#include <algorithm>

namespace tarnwick {

bool TelnetLoginDelay::Refused(const std::string& address, Clock::time_point now) const {
  const auto found = records_.find(address);
  return found != records_.end() && now < found->second.refusedUntil;
}

void TelnetLoginDelay::Failed(const std::string& address, Clock::time_point now) {
  // An address already on record replaces its own entry, so it pushes nobody out.
  if (!records_.contains(address) && records_.size() >= kRememberedAddresses) {
    const auto stalest = std::min_element(records_.begin(), records_.end(), [](const auto& a, const auto& b) {
      return a.second.refusedUntil < b.second.refusedUntil;
    });
    records_.erase(stalest);
  }
  Record& record = records_[address];
  // The cap keeps the count from overflowing.
  if (record.failures < 1000) ++record.failures;
  record.refusedUntil = now + DelayAfter(record.failures);
}

TelnetLoginDelay::Duration TelnetLoginDelay::DelayAfter(int failures) const {
  if (failures <= 0) return Duration::zero();
  Duration delay = first_;
  // Stopping at longest_ bounds the doubling: with 1 s and 60 s, seven failures reach 64 s, cut to
  // 60 s below.
  for (int i = 1; i < failures && delay < longest_; ++i) delay *= 2;
  return std::min(delay, longest_);
}

}  // namespace tarnwick
