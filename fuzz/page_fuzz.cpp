// A fetched spot page on its way to the log: body decoding, entity decoding, the page split and
// the spot pass with the default templates.
//  - The decoded page holds no control character but TAB and the CR LF line ends.
//  - Every spot line begins with the start word and stays within the spot-line limit.
//  - No control character but TAB reaches a log line (the log goes to the window, the mail and a
//    telnet terminal), and no slot is longer than its limit.
//
// Input: a control byte, the start and end words (or the designed ones), a short list, then the
// page body. The first-QSO check answers from the control byte, so that spots are logged even
// where the list's words do not occur.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "acquire/page_decoding.h"
#include "extract/notification_text.h"
#include "extract/page_split.h"
#include "extract/spot_pass.h"
#include "extract/template_extraction.h"
#include "fuzz_check.h"
#include "text/text_utils.h"

namespace {

using namespace tarnwick;

class AnswerCheck : public FirstQsoCheck {
 public:
  explicit AnswerCheck(bool answer) : answer_(answer) {}
  bool IsFirstQso(const FirstQsoQuery&) override { return answer_; }

 private:
  bool answer_;
};

bool NoControlButTab(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && byte != '\t') || byte == 0x7F) return false;
  }
  return true;
}

bool OnlyCrLfLineEnds(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\r') {
      if (i + 1 == text.size() || text[i + 1] != '\n') return false;
      ++i;
    } else if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  const uint8_t control = provider.ConsumeIntegral<uint8_t>();
  std::string startWord = "<LineStart>";
  std::string endWord = "</LineEnd>";
  if (control & 1) {
    startWord = provider.ConsumeRandomLengthString(16);
    endWord = provider.ConsumeRandomLengthString(16);
  }
  const std::string listText = provider.ConsumeRandomLengthString(64);
  const std::string body = provider.ConsumeRemainingBytesAsString();

  const std::string page = DecodePageBody(body);
  FUZZ_CHECK(OnlyCrLfLineEnds(page));
  const std::string decoded = DecodeEntities(page);
  const SplitPageResult split =
      SplitPage(decoded, startWord, endWord, (control & 2) ? KeepPageLines::Yes : KeepPageLines::No);
  for (const std::string& line : split.SpotLines) {
    FUZZ_CHECK(line.starts_with(startWord));
    FUZZ_CHECK(line.size() <= kSpotLineByteLimit);
  }

  SpotPassInput input;
  input.url = 1 + (control >> 2) % 3;
  input.SpotLines = split.SpotLines;
  input.lists[0] = MemoLines(listText);
  input.lists[1] = {"a", "e", "j", "0", "1", "7", "?"};
  const std::vector<ExtractionRule> rules = ParseExtractionTemplate(input.extractionTemplate);
  for (const std::string& line : split.SpotLines) {
    const SpotFields fields = ExtractSlots(line, rules);
    for (const std::string& slot : fields.slotTexts) FUZZ_CHECK(slot.size() <= 4 * kSlotCharacterLimit);
  }
  input.recordVerdicts = (control & 32) != 0;
  AnswerCheck check((control & 16) != 0);
  const SpotPassResult result = ProcessSpotLines(input, check);
  for (const std::string& logLine : result.newLogLines) FUZZ_CHECK(NoControlButTab(logLine));
  // Every spot offered gets its verdict, and a long line's start kept to show stays short.
  if (input.recordVerdicts) FUZZ_CHECK(result.verdicts.size() == split.SpotLines.size());
  for (const std::string& start : split.skippedLineStarts) FUZZ_CHECK(start.size() <= kSkippedLineStartBytes);
  return 0;
}
