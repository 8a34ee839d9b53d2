#pragma once
// The logbook program's function library, "hamlog50.dll" in a logbook folder, bound for one check.
// All 57 entry points are looked up by name, in the library's documented order; a library lacking
// any one of them counts as not loaded, even though the check calls seven. The library is released
// when the object goes, so a check that returns early never leaves it loaded.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "logbook/logbook_database.h"
#include "platform/calling_convention.h"
#include "platform/dynamic_library.h"

namespace tarnwick {

// The 57 entry points in binding order.
const std::array<const char*, 57>& LogbookLibraryEntryPoints();

class HamlogLibrary final : public LogbookDatabase {
 public:
  // The library of `folder` (a path ending in a separator, UTF-8), or null when the folder is empty
  // or its library cannot be loaded or lacks an entry point.
  static std::unique_ptr<HamlogLibrary> Load(const std::string& folder);

  int32_t Version() override;
  void SetShare(int32_t share) override;
  int32_t Open(QsoRecordArea& area, const std::string& name) override;
  int32_t Seek(QsoRecordArea& area, const std::string& key, int32_t index) override;
  int32_t Skip(QsoRecordArea& area, int32_t index) override;
  int32_t Band(const std::string& megahertz) override;
  void Close(QsoRecordArea& area) override;
  std::string TextAt(uint32_t address, size_t limit) const override;

 private:
  // C linkage, 32-bit integers and pointers, the library's calling convention.
  using GetThdllVersionFn = int32_t(TARNWICK_WINAPI*)();
  using SetDbsShareFn = int32_t(TARNWICK_WINAPI*)(int32_t);
  using HamlogOpenFn = int32_t(TARNWICK_WINAPI*)(int32_t, void*, const char*, int32_t);
  using ThwSeekFn = int32_t(TARNWICK_WINAPI*)(void*, const char*, int32_t);
  using ThwSkipFn = int32_t(TARNWICK_WINAPI*)(void*, int32_t, int32_t);
  using FreqPCheckFn = int32_t(TARNWICK_WINAPI*)(const char*);
  using HamlogCloseFn = int32_t(TARNWICK_WINAPI*)(void*, int32_t);

  explicit HamlogLibrary(std::unique_ptr<platform::DynamicLibrary> library);

  std::unique_ptr<platform::DynamicLibrary> library_;
  GetThdllVersionFn getThdllVersion_ = nullptr;
  SetDbsShareFn setDbsShare_ = nullptr;
  HamlogOpenFn hamlogOpen_ = nullptr;
  ThwSeekFn thwSeek_ = nullptr;
  ThwSkipFn thwSkip_ = nullptr;
  FreqPCheckFn freqPCheck_ = nullptr;
  HamlogCloseFn hamlogClose_ = nullptr;
};

// Loads HamlogLibrary for each check.
class HamlogLibraryLoader final : public LogbookLibraryLoader {
 public:
  std::unique_ptr<LogbookDatabase> Load(const std::string& folder) override { return HamlogLibrary::Load(folder); }
};

}  // namespace tarnwick
