// The CAT commands built from a spot's frequency (read from its text) and mode text (both from a
// spot page) by every dialect's frame builder, and the reading of hexadecimal command text.
//  - At most a mode command, then a frequency command.
//  - An ICOM frame is FE FE, the two addresses, the command byte, data, FD, with no FD inside; its
//    frequency data is BCD and reads back as the frequency the text gives, to the hertz.
//  - A YAESU1/YAESU2 command is ten hexadecimal digits (five bytes); a text command ends in ";"; a
//    rigctld command is one line.
//  - The companion's frame text writes every byte of the frame as two hexadecimal digits.
//  - BytesOfHexText reads any text as its pairs of digits, or refuses it.
// Input: the dialect's row, the two addresses, the mode text, then the frequency text.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "spot/band_plan.h"
#include "rig/cat_frames.h"
#include "rig/rig_dialects.h"

namespace {

using namespace tarnwick;

bool HexDigits(std::string_view text) {
  return text.find_first_not_of("0123456789ABCDEFabcdef") == std::string_view::npos;
}

void CheckIcomFrame(const RigCommand& command, uint8_t rig, uint8_t pc, double megahertz) {
  const std::string& frame = command.text;
  FUZZ_CHECK(frame.size() >= 6);
  FUZZ_CHECK(frame[0] == '\xFE' && frame[1] == '\xFE');
  FUZZ_CHECK(static_cast<uint8_t>(frame[2]) == rig && static_cast<uint8_t>(frame[3]) == pc);
  FUZZ_CHECK(frame.back() == '\xFD');
  FUZZ_CHECK(frame.find('\xFD', 4) == frame.size() - 1);
  if (command.kind == RigCommand::Kind::Frequency) {
    FUZZ_CHECK(frame[4] == '\x05' && frame.size() == 11);
    double hertz = 0;
    double scale = 1;
    for (size_t i = 5; i < 10; ++i) {
      const auto byte = static_cast<uint8_t>(frame[i]);
      FUZZ_CHECK((byte >> 4) <= 9 && (byte & 0x0F) <= 9);
      hertz += scale * ((byte & 0x0F) + 10 * (byte >> 4));
      scale *= 100;
    }
    FUZZ_CHECK(std::fabs(hertz - std::nearbyint(megahertz * 1000000.0)) <= 1.0);
  }
  const std::string companion = CompanionFrameText(command);
  FUZZ_CHECK(companion.size() == 10 + 2 * frame.size() + 1 && companion.back() == '\r');
  FUZZ_CHECK(companion.starts_with(command.kind == RigCommand::Kind::Mode ? "ICOM_MODE_" : "ICOM_FREQ_"));
  FUZZ_CHECK(BytesOfHexText(companion.substr(10, 2 * frame.size())) == frame);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  const RigDialectRow& row = RigDialects()[provider.ConsumeIntegralInRange<size_t>(0, RigDialects().size() - 1)];
  const RigDialect dialect = row.dialect;
  const auto rig = provider.ConsumeIntegral<uint8_t>();
  const auto pc = provider.ConsumeIntegral<uint8_t>();
  const std::string mode = provider.ConsumeRandomLengthString(8);
  const std::string megahertzText = provider.ConsumeRemainingBytesAsString();
  const double megahertz = LeadingMegahertz(megahertzText) + 0.0;

  const std::vector<RigCommand> commands = row.buildCommands(megahertz, mode, rig, pc);
  FUZZ_CHECK(commands.size() <= 2);
  if (commands.size() == 2) {
    FUZZ_CHECK(commands[0].kind == RigCommand::Kind::Mode && commands[1].kind == RigCommand::Kind::Frequency);
  }
  for (const RigCommand& command : commands) {
    FUZZ_CHECK(command.hexText == (dialect == RigDialect::Yaesu1 || dialect == RigDialect::Yaesu2));
    switch (dialect) {
      case RigDialect::Icom:
        CheckIcomFrame(command, rig, pc, megahertz);
        break;
      case RigDialect::Yaesu1:
      case RigDialect::Yaesu2: {
        FUZZ_CHECK(command.text.size() == 10 && HexDigits(command.text));
        const std::optional<std::string> bytes = BytesOfHexText(command.text);
        FUZZ_CHECK(bytes && bytes->size() == 5);
        break;
      }
      case RigDialect::Hamlib:
        FUZZ_CHECK(!command.text.empty() && command.text.find('\n') == command.text.size() - 1);
        break;
      default:
        FUZZ_CHECK(!command.text.empty() && command.text.back() == ';');
        break;
    }
  }

  const std::optional<std::string> bytes = BytesOfHexText(megahertzText);
  FUZZ_CHECK(bytes.has_value() == (megahertzText.size() % 2 == 0 && HexDigits(megahertzText)));
  if (bytes) FUZZ_CHECK(bytes->size() * 2 == megahertzText.size());
  return 0;
}
