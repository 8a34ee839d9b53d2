// The logbook library's record area, as the library fills it, read by the first-QSO walk.
// The library is outside code: a call or code field may lack its terminator, an address may point
// nowhere, a number may be anything, and the records may come in any order.
//  - Every text read from the area stays within its field or its limit.
//  - The walk ends, asks no more records than the database holds, and closes the database once
//    on every path on which it was opened.
// Input: the conditions and the spot, then records, each either raw area bytes or its fields.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "logbook/first_qso.h"
#include "logbook/logbook_database.h"

namespace {

using namespace tarnwick;
using A = QsoRecordArea;

struct Logbook {
  int32_t version = kLowestLogbookLibraryVersion;
  int32_t openResult = 0;
  std::vector<A> records;
  std::map<uint32_t, std::string> memory;  // the library's texts by address
  size_t current = 0;
  int opens = 0;
  int closes = 0;
  size_t steps = 0;
};

class FakeDatabase : public LogbookDatabase {
 public:
  explicit FakeDatabase(Logbook& logbook) : logbook_(logbook) {}
  int32_t Version() override { return logbook_.version; }
  void SetShare(int32_t) override {}
  int32_t Open(A&, const std::string&) override {
    if (logbook_.openResult == 0) ++logbook_.opens;
    return logbook_.openResult;
  }
  int32_t Seek(A& area, const std::string& key, int32_t) override {
    FUZZ_CHECK(!key.empty() && key.size() <= 12);
    logbook_.current = 0;
    return Show(area);
  }
  int32_t Skip(A& area, int32_t) override {
    ++logbook_.steps;
    FUZZ_CHECK(logbook_.steps <= logbook_.records.size());
    ++logbook_.current;
    return Show(area);
  }
  int32_t Band(const std::string& megahertz) override { return static_cast<int32_t>(megahertz.size() % 4); }
  void Close(A&) override { ++logbook_.closes; }
  std::string TextAt(uint32_t address, size_t limit) const override {
    const auto found = logbook_.memory.find(address);
    if (found == logbook_.memory.end()) return {};
    const std::string& text = found->second;
    return text.substr(0, std::min({limit, text.size(), text.find('\0')}));
  }

 private:
  int32_t Show(A& area) {
    if (logbook_.current >= logbook_.records.size()) return 1;
    area = logbook_.records[logbook_.current];
    return 0;
  }
  Logbook& logbook_;
};

class FakeLoader : public LogbookLibraryLoader {
 public:
  explicit FakeLoader(Logbook& logbook) : logbook_(logbook) {}
  std::unique_ptr<LogbookDatabase> Load(const std::string&) override {
    return std::make_unique<FakeDatabase>(logbook_);
  }

 private:
  Logbook& logbook_;
};

void PutText(A& area, size_t offset, size_t room, const std::string& text) {
  std::memcpy(area.Data() + offset, text.data(), std::min(room, text.size()));
}

void PutNumber(A& area, size_t offset, uint32_t value) { std::memcpy(area.Data() + offset, &value, sizeof value); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  ListLogbookSettings settings;
  settings.use = true;
  settings.hamlogFolder = "/logbook/";
  const uint8_t flags = provider.ConsumeIntegral<uint8_t>();
  settings.any = flags & 1;
  settings.num = flags & 2;
  settings.band = flags & 4;
  settings.mode = flags & 8;
  settings.code = flags & 16;
  settings.numLow = provider.ConsumeRandomLengthString(12);
  settings.numHigh = provider.ConsumeRandomLengthString(12);
  CurrentSpotFields spot;
  spot.call = provider.ConsumeRandomLengthString(16);
  spot.frequency = provider.ConsumeRandomLengthString(12);
  spot.mode = provider.ConsumeRandomLengthString(6);
  spot.code = provider.ConsumeRandomLengthString(12);

  Logbook logbook;
  if (flags & 32) logbook.version = provider.ConsumeIntegral<int32_t>();
  if (flags & 64) logbook.openResult = provider.ConsumeIntegral<int32_t>();
  uint32_t nextAddress = 0x1000;
  while (logbook.records.size() < 16 && provider.remaining_bytes() > 0) {
    A area;
    if (provider.ConsumeBool()) {
      const std::vector<uint8_t> raw = provider.ConsumeBytes<uint8_t>(provider.ConsumeIntegralInRange<size_t>(0, A::kSize));
      if (!raw.empty()) std::memcpy(area.Data(), raw.data(), raw.size());
    } else {
      PutText(area, A::kCallOffset, A::kCodeOffset - A::kCallOffset, provider.ConsumeRandomLengthString(40));
      PutText(area, A::kCodeOffset, A::kFrequencyOffset - A::kCodeOffset, provider.ConsumeRandomLengthString(16));
      for (const size_t offset : {A::kFrequencyOffset, A::kModeOffset, A::kRemarks1Offset, A::kRemarks2Offset}) {
        if (provider.ConsumeBool()) {
          logbook.memory[nextAddress] = provider.ConsumeRandomLengthString(1100);
          PutNumber(area, offset, nextAddress++);
        } else {
          PutNumber(area, offset, provider.ConsumeIntegral<uint32_t>());
        }
      }
      PutNumber(area, A::kNumberOffset, provider.ConsumeIntegral<uint32_t>());
    }
    logbook.records.push_back(area);
  }

  const FakeDatabase reader(logbook);
  for (const A& area : logbook.records) {
    const QsoRecord record = ReadQsoRecord(area, reader);
    FUZZ_CHECK(record.call.size() <= A::kCodeOffset - A::kCallOffset);
    FUZZ_CHECK(record.code.size() <= A::kFrequencyOffset - A::kCodeOffset);
    for (const std::string* text : {&record.frequency, &record.mode, &record.remarks1, &record.remarks2}) {
      FUZZ_CHECK(text->size() <= kRecordTextLimit);
    }
  }

  FakeLoader loader(logbook);
  for (int list = 1; list <= 3; ++list) {
    const int remarksSelection = (flags >> 6) + list - 1;
    logbook.steps = 0;
    (void)CheckFirstQso({list, spot, settings, remarksSelection}, loader);
    FUZZ_CHECK(logbook.opens == logbook.closes);
  }
  return 0;
}
