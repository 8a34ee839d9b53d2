// An ADIF log (any bytes, as a user's export may hold anything), read into records and indexed, then
// asked about a spot.
//  - Every field's name and data lie within the input; there are no more records than tags, and
//    the index holds no more contacts than records and no more call signs than contacts.
//  - A call sign of the log is never a first QSO when no condition is asked (a call that folds to
//    nothing is no first QSO either); answers to the same question agree.
// Input: the code field's name, the spot's fields and the settings, then the log.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "logbook/adif_log.h"
#include "text/text_utils.h"

namespace {

using namespace tarnwick;

bool Within(std::string_view part, std::string_view whole) {
  return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string codeField = input.ConsumeRandomLengthString(8);
  CurrentSpotFields spot{input.ConsumeRandomLengthString(12), input.ConsumeRandomLengthString(12),
                         input.ConsumeRandomLengthString(8), input.ConsumeRandomLengthString(8)};
  ListLogbookSettings settings;
  settings.use = true;
  settings.band = input.ConsumeBool();
  settings.mode = input.ConsumeBool();
  settings.code = input.ConsumeBool();
  settings.any = input.ConsumeBool();
  const std::string log = input.ConsumeRemainingBytesAsString();
  const std::string_view file(log);

  size_t records = 0;
  std::string loggedCall;  // the call of the first record that has one, as the index takes it
  ReadAdifRecords(file, [&](std::span<const AdifField> fields) {
    ++records;
    FUZZ_CHECK(!fields.empty());
    std::string call;
    bool hasCall = false;
    for (const AdifField& field : fields) {
      FUZZ_CHECK(Within(field.name, file) && Within(field.data, file));
      if (EqualsIgnoreAsciiCase(field.name, "CALL")) {
        call = std::string(field.data);
        hasCall = true;
      }
    }
    if (hasCall && loggedCall.empty()) loggedCall = call;
  });
  FUZZ_CHECK(records <= static_cast<size_t>(std::count(log.begin(), log.end(), '<')));

  const AdifLogIndex index = AdifLogIndex::Build(file, codeField);
  FUZZ_CHECK(index.ContactCount() <= records);
  FUZZ_CHECK(index.CallCount() <= index.ContactCount());

  const FirstQsoQuery query{1, spot, settings};
  FUZZ_CHECK(index.IsFirstQso(query) == index.IsFirstQso(query));
  if (!loggedCall.empty()) {
    ListLogbookSettings plain;
    plain.use = true;
    FUZZ_CHECK(!index.IsFirstQso({1, {loggedCall, spot.frequency, "CW", spot.code}, plain}));
  }
  return 0;
}
