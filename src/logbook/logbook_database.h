#pragma once
// The logbook program's QSO database as the first-QSO check uses it: the record area its library
// fills, and the seven calls the check makes. The runtime binds them to the program's library
// (hamlog_library.h); tests give small fakes. Every text here is CP932, as the library keeps it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tarnwick {

// The buffer the library writes the current record into. Offsets and widths are the library's;
// the fields are unaligned, so every field is read with memcpy.
class QsoRecordArea {
 public:
  static constexpr size_t kSize = 3927;
  static constexpr size_t kCallOffset = 0;       // zero-terminated text
  static constexpr size_t kCodeOffset = 37;      // zero-terminated text
  static constexpr size_t kFrequencyOffset = 825;  // 32-bit address of a text
  static constexpr size_t kModeOffset = 829;       // 32-bit address of a text
  static constexpr size_t kRemarks1Offset = 841;   // 32-bit address of a text
  static constexpr size_t kRemarks2Offset = 845;   // 32-bit address of a text
  static constexpr size_t kNumberOffset = 1753;    // signed 32-bit

  void Clear() { bytes_.fill(0); }
  unsigned char* Data() { return bytes_.data(); }
  const unsigned char* Data() const { return bytes_.data(); }

  // The zero-terminated text at `offset`, read no further than `end` (the next field's offset):
  // a field without a terminator in its room gives the whole room.
  std::string TextField(size_t offset, size_t end) const;
  // The 32-bit address at `offset`. The library belongs to a 32-bit program: its addresses are 32
  // bits wide on every build, and a library serving a 64-bit build keeps its texts below 4 GB.
  uint32_t AddressField(size_t offset) const;
  int32_t NumberField(size_t offset) const;

 private:
  std::array<unsigned char, kSize> bytes_{};
};

// The seven calls, as the library offers them.
class LogbookDatabase {
 public:
  // Indexes of THW_seek and THW_skip.
  static constexpr int32_t kCallIndex = 16;
  static constexpr int32_t kCodeIndex = 17;

  virtual ~LogbookDatabase() = default;
  virtual int32_t Version() = 0;                                                      // GetThdllVersion
  virtual void SetShare(int32_t share) = 0;                                           // SetDbsShare
  virtual int32_t Open(QsoRecordArea& area, const std::string& name) = 0;             // HamlogOpen(0, area, name, 1); 0 = opened
  virtual int32_t Seek(QsoRecordArea& area, const std::string& key, int32_t index) = 0;  // THW_seek; 0 = found
  virtual int32_t Skip(QsoRecordArea& area, int32_t index) = 0;                       // THW_skip(area, 1, index); 0 = next
  virtual int32_t Band(const std::string& megahertz) = 0;                             // FreqPCheck
  virtual void Close(QsoRecordArea& area) = 0;                                        // HamlogClose(area, 0)
  // The zero-terminated text the library keeps at `address`, at most `limit` bytes of it; empty for
  // the null address.
  virtual std::string TextAt(uint32_t address, size_t limit) const = 0;
};

// Loads the library of a logbook folder for one check; the library is released when the returned
// object goes. Null when the folder holds no usable library (missing, not a library, an entry
// point missing).
class LogbookLibraryLoader {
 public:
  virtual ~LogbookLibraryLoader() = default;
  virtual std::unique_ptr<LogbookDatabase> Load(const std::string& folder) = 0;
};

// One record as the check reads it from the area.
struct QsoRecord {
  std::string call;
  std::string code;
  std::string frequency;
  std::string mode;
  std::string remarks1;
  std::string remarks2;
  int32_t number = 0;
};

// The longest text read behind an address of the record area: a record key is at most 1039 bytes.
inline constexpr size_t kRecordTextLimit = 1039;

QsoRecord ReadQsoRecord(const QsoRecordArea& area, const LogbookDatabase& database);

}  // namespace tarnwick
