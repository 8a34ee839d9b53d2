// The reading of rigctld's replies from a connection (any bytes, in any pieces, awaited or not),
// checked against a plain model of the rule:
//  - A reply ends at its first "RPRT n" line with that code, when that line ends within
//    kReplyLimit bytes of the reply; bytes after it in the same read are unasked.
//  - A reply that runs past kReplyLimit bytes before its report line is too long.
//  - Bytes while no reply is awaited are unasked.
//  - What is kept never exceeds kReplyLimit, and nothing is kept or awaited after an outcome.
// Input: a sequence of operations: 0 awaits a reply, 1 resets, anything else reads a piece (its
// bytes, repeated a number of times so that the limit is reached from small inputs).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_check.h"
#include "rig/rigctld_commands.h"

namespace {

using namespace tarnwick;
using Outcome = RigctldReplyReader::Outcome;

// The rule restated on the whole reply so far.
class ReplyModel {
 public:
  void Await() {
    reply_.clear();
    scanned_ = 0;
    awaiting_ = true;
  }
  void Reset() {
    reply_.clear();
    scanned_ = 0;
    awaiting_ = false;
  }
  Outcome Take(const std::string& bytes) {
    if (bytes.empty()) return {};
    if (!awaiting_) return Finish({Outcome::Kind::Unasked});
    reply_ += bytes;
    // Lines are looked at once each: scanned_ is where the unfinished line starts.
    for (size_t end; (end = reply_.find('\n', scanned_)) != std::string::npos;) {
      const std::optional<int> code = RigctldReportCode(std::string_view(reply_).substr(scanned_, end + 1 - scanned_));
      scanned_ = end + 1;
      if (!code) continue;
      if (scanned_ > RigctldReplyReader::kReplyLimit) return Finish({Outcome::Kind::TooLong});
      if (scanned_ < reply_.size()) return Finish({Outcome::Kind::Unasked});
      return Finish({Outcome::Kind::Reported, *code});
    }
    if (reply_.size() > RigctldReplyReader::kReplyLimit) return Finish({Outcome::Kind::TooLong});
    return {};
  }

 private:
  Outcome Finish(Outcome outcome) {
    Reset();
    return outcome;
  }
  std::string reply_;
  size_t scanned_ = 0;
  bool awaiting_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  RigctldReplyReader reader;
  ReplyModel model;
  while (input.remaining_bytes() > 0) {
    const uint8_t operation = input.ConsumeIntegral<uint8_t>();
    if (operation == 0) {
      reader.Await();
      model.Await();
    } else if (operation == 1) {
      reader.Reset();
      model.Reset();
    } else {
      const auto repeat = input.ConsumeIntegralInRange<size_t>(1, operation < 128 ? 1 : 2048);
      const std::string piece = input.ConsumeRandomLengthString(64);
      std::string bytes;
      bytes.reserve(repeat * piece.size());
      for (size_t i = 0; i < repeat; ++i) bytes += piece;
      const bool wasAwaiting = reader.Awaiting();
      const Outcome outcome = reader.Take(bytes);
      FUZZ_CHECK(outcome == model.Take(bytes));
      if (outcome.kind == Outcome::Kind::Reported) FUZZ_CHECK(wasAwaiting);
      if (outcome.kind != Outcome::Kind::Pending) FUZZ_CHECK(!reader.Awaiting() && reader.Kept() == 0);
    }
    FUZZ_CHECK(reader.Kept() <= RigctldReplyReader::kReplyLimit);
  }
  return 0;
}
