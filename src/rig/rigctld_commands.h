#pragma once
// The commands that tune a radio through Hamlib's rig daemon rigctld (the "Hamlib" dialect of the
// dialect table, rig_dialects.h). rigctld speaks a line protocol over TCP; every set command is answered by
// one line "RPRT n", 0 for success and a negative Hamlib error code otherwise:
//   M USB 0\n      -> RPRT 0\n     mode and passband in Hz (0: the radio's default for the mode)
//   F 14025000\n   -> RPRT 0\n     frequency in Hz
//   f\n            -> 14025000\n   (read back; used by the tests)
// Plain functions; thread-safe.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rig/rig_command.h"

namespace tarnwick {

// Hamlib's name of one of our modes: CW, FM, AM, RTTY as they are; USB and LSB, and SSB as LSB
// below 8 MHz and USB from 8 MHz (the rule of the ICOM table); PKTUSB for the data modes FT8, FT4
// and PSK. Names are matched exactly, case included; nothing for any other mode.
std::optional<std::string_view> RigctldMode(std::string_view mode, double megahertz);

// The rigctld dialect's frame builder: the lines (each ending in "\n", no wait after them: rigctld
// answers each) for a spot: the mode command when the mode is known, then the frequency command
// when `megahertz` is a finite, non-negative number below a terahertz. The addresses are not used:
// rigctld knows its radio.
std::vector<RigCommand> RigctldCommands(double megahertz, std::string_view mode, uint8_t rigAddress,
                                        uint8_t pcAddress);

// The code of a reply line "RPRT n" (blanks and line end around it ignored); nothing for any other line.
std::optional<int> RigctldReportCode(std::string_view line);

// Reads rigctld's replies from one connection as its bytes arrive. One line is written at a time
// and its reply awaited (Await); the reply ends with its "RPRT n" line, and the lines before it
// (extended replies echo the command first) are passed over. rigctld says nothing unasked, so
// bytes while no reply is awaited, also bytes after the report line in the same read, mean the
// peer is no rigctld, or a broken one: the connection is to be dropped. A reply that runs past
// kReplyLimit bytes without its report line likewise: a peer streaming bytes without a line end
// must not grow the program.
// Plain data; owned by one driver.
class RigctldReplyReader {
 public:
  // "RPRT -11\n" is the longest reply of a set command; 64 KB leaves room for any extended one.
  static constexpr size_t kReplyLimit = 64 * 1024;

  struct Outcome {
    enum class Kind {
      Pending,   // the reply has not ended yet (or nothing arrived)
      Reported,  // the reply ended: `code` is its RPRT code; nothing is awaited any more
      TooLong,   // the reply passed kReplyLimit bytes: drop the connection
      Unasked,   // bytes arrived while no reply was awaited: drop the connection
    };
    Kind kind = Kind::Pending;
    int code = 0;
    bool operator==(const Outcome&) const = default;
  };

  // A line has been written: its reply is awaited from here.
  void Await();
  // The connection is gone (or new): nothing awaited, nothing kept.
  void Reset();
  bool Awaiting() const { return awaiting_; }
  // The bytes of the reply's unfinished line that are kept; never more than kReplyLimit.
  size_t Kept() const { return line_.size(); }

  // Takes the bytes of one read. After TooLong or Unasked the reader is reset.
  Outcome Take(std::string_view bytes);

 private:
  std::string line_;       // the unfinished line of the awaited reply
  size_t replyBytes_ = 0;  // bytes of the awaited reply so far, its passed-over lines included
  bool awaiting_ = false;
};

}  // namespace tarnwick
