/*
 * Decodes the raw record area into a QsoRecord. The call, code and number stand in the area
 * itself, while the other texts are reached through 32-bit addresses that the database object
 * resolves. The result owns its strings, so it stays valid when the next Seek or Skip overwrites
 * the area.
 */
#include "logbook/logbook_database.h"

#include <algorithm>
#include <cstring>

namespace tarnwick {

std::string QsoRecordArea::TextField(size_t offset, size_t end) const {
  // Keeps the read inside the buffer whatever offsets are passed; an empty or reversed range gives
  // an empty text.
  end = std::min(end, kSize);
  if (offset >= end) return {};
  const auto* begin = reinterpret_cast<const char*>(bytes_.data() + offset);
  const void* terminator = std::memchr(begin, 0, end - offset);
  const size_t length = terminator != nullptr ? static_cast<size_t>(static_cast<const char*>(terminator) - begin)
                                              : end - offset;
  return std::string(begin, length);
}

uint32_t QsoRecordArea::AddressField(size_t offset) const {
  uint32_t address = 0;
  // A field that would not fit in the area reads as 0, which TextAt takes as no text.
  if (offset + sizeof address <= kSize) std::memcpy(&address, bytes_.data() + offset, sizeof address);
  return address;
}

int32_t QsoRecordArea::NumberField(size_t offset) const {
  int32_t number = 0;
  if (offset + sizeof number <= kSize) std::memcpy(&number, bytes_.data() + offset, sizeof number);
  return number;
}

QsoRecord ReadQsoRecord(const QsoRecordArea& area, const LogbookDatabase& database) {
  using A = QsoRecordArea;
  QsoRecord record;
  // The call has bytes 0 to 36, so without a terminator it is 37 bytes long.
  record.call = area.TextField(A::kCallOffset, A::kCodeOffset);
  record.code = area.TextField(A::kCodeOffset, A::kFrequencyOffset);
  record.frequency = database.TextAt(area.AddressField(A::kFrequencyOffset), kRecordTextLimit);
  record.mode = database.TextAt(area.AddressField(A::kModeOffset), kRecordTextLimit);
  record.remarks1 = database.TextAt(area.AddressField(A::kRemarks1Offset), kRecordTextLimit);
  record.remarks2 = database.TextAt(area.AddressField(A::kRemarks2Offset), kRecordTextLimit);
  record.number = area.NumberField(A::kNumberOffset);
  return record;
}

}  // namespace tarnwick
