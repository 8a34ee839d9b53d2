#pragma once
// How long an address must wait before it may try the telnet password again. After a failed
// login, new connections from that address are refused for a delay that starts at `first` and
// doubles with every further failure up to `longest`; a successful login from it forgets its
// failures. Other addresses are never held back. With the server's 1 s and 60 s:
//   failures in a row   1    2    3    4    5     6     7 and more
//   refused for         1 s  2 s  4 s  8 s  16 s  32 s  60 s
// so a guesser gets seven tries in the first two minutes and one a minute after that, where it
// had ten a second.
//
// An address is the text the server makes of the peer (an IPv4 address in dotted form). At most
// kRememberedAddresses are kept; a new one pushes out the one whose wait ended longest ago.
//
// Plain data; the time comes from the caller. User-interface thread.
#include <chrono>
#include <cstddef>
#include <map>
#include <string>

namespace tarnwick {

class TelnetLoginDelay {
 public:
  using Clock = std::chrono::steady_clock;
  using Duration = std::chrono::milliseconds;

  static constexpr size_t kRememberedAddresses = 4096;

  explicit TelnetLoginDelay(Duration first = std::chrono::seconds(1), Duration longest = std::chrono::seconds(60))
      : first_(first), longest_(longest) {}

  // Connections from `address` are refused at `now`.
  bool Refused(const std::string& address, Clock::time_point now) const;
  // A login from `address` failed at `now`.
  void Failed(const std::string& address, Clock::time_point now);
  // A login from `address` succeeded.
  void Succeeded(const std::string& address) { records_.erase(address); }

  // The wait after `failures` failed logins in a row; none for 0.
  Duration DelayAfter(int failures) const;

 private:
  struct Record {
    int failures = 0;
    Clock::time_point refusedUntil;
  };

  Duration first_;
  Duration longest_;
  std::map<std::string, Record> records_;
};

}  // namespace tarnwick
