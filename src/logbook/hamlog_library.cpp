/*
 * Binds the logbook program's library at run time and passes the calls of the database interface
 * on to it. Load finds the file, loads it and proves that every listed entry point exists before
 * it builds the object, whose constructor then fetches the few that are called. The function
 * pointers are valid only while the object holds the library. Texts of a record stay in the
 * library's memory until TextAt copies them out.
 */
#include "logbook/hamlog_library.h"

#include <cstring>
#include <filesystem>

#include "logbook/logbook_folder.h"
#include "platform/narrow_path.h"

namespace tarnwick {

namespace {

template <typename Function>
Function EntryPoint(const platform::DynamicLibrary& library, const char* name) {
  // The cast is unchecked: the function type named by the caller must match the library's real
  // signature and calling convention.
  return reinterpret_cast<Function>(library.Symbol(name));
}

}  // namespace

const std::array<const char*, 57>& LogbookLibraryEntryPoints() {
  static const std::array<const char*, 57> kNames = {
      "GetThdllVersion", "THW_idxrmv",  "FreqPCheck", "Wget_bit",   "Wput_bit",    "ChosonCheck", "Get_lupdate",
      "THW_zap",         "T_Open",      "T_Puts",     "T_GetDbs",   "T_Gets",      "JStrStr",     "DateTimeSort",
      "MasterSort",      "CopyFromMAS", "dbf_rcount", "dbf_recno",  "dbf_write2",  "DB_append",   "dbf_write",
      "dbf_packwk",      "dbf_create",  "dbf_open",   "dbf_close",  "dbf_read",    "dbf_delete",  "dbf_rsize",
      "THW_read",        "THW_readv",   "THW_skip",   "THW_seek",   "THW_top",     "THW_btm",     "THW_update",
      "THW_append",      "THW_flush",   "Idx_ReadKey", "idx_open",  "idx_close",   "idx_search",  "idx_next",
      "idx_back",        "idx_top",     "idx_bottom", "MakeIndex",  "QSL_Rcv",     "QSL_Send",    "StrToLong",
      "HamlogOpen",      "HamlogClose", "Han2ZenStr", "SetDbsShare", "isPortable", "DbsDbrOpen",  "DbsDbrClose",
      "DbsDbrRead"};
  return kNames;
}

std::unique_ptr<HamlogLibrary> HamlogLibrary::Load(const std::string& folder) {
  // No library is searched for by its bare name: an empty folder loads nothing.
  if (folder.empty()) return nullptr;
  // The file name is matched without regard to ASCII case, so "HAMLOG50.DLL" is found too.
  const std::optional<std::filesystem::path> file = FindFileIgnoringCase(PathFromUtf8(folder), kLogbookLibraryFileName);
  if (!file) return nullptr;
  auto library = std::make_unique<platform::DynamicLibrary>(*file);
  if (!library->Loaded()) return nullptr;
  for (const char* name : LogbookLibraryEntryPoints()) {
    // Checking here lets the constructor store its pointers without testing them for null.
    if (library->Symbol(name) == nullptr) return nullptr;  // released with `library`
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<HamlogLibrary>(new HamlogLibrary(std::move(library)));
}

// Reads through the member `library_`, because the parameter is empty once it has been moved from.
HamlogLibrary::HamlogLibrary(std::unique_ptr<platform::DynamicLibrary> library) : library_(std::move(library)) {
  getThdllVersion_ = EntryPoint<GetThdllVersionFn>(*library_, "GetThdllVersion");
  setDbsShare_ = EntryPoint<SetDbsShareFn>(*library_, "SetDbsShare");
  hamlogOpen_ = EntryPoint<HamlogOpenFn>(*library_, "HamlogOpen");
  thwSeek_ = EntryPoint<ThwSeekFn>(*library_, "THW_seek");
  thwSkip_ = EntryPoint<ThwSkipFn>(*library_, "THW_skip");
  freqPCheck_ = EntryPoint<FreqPCheckFn>(*library_, "FreqPCheck");
  hamlogClose_ = EntryPoint<HamlogCloseFn>(*library_, "HamlogClose");
}

int32_t HamlogLibrary::Version() { return getThdllVersion_(); }

void HamlogLibrary::SetShare(int32_t share) { setDbsShare_(share); }

int32_t HamlogLibrary::Open(QsoRecordArea& area, const std::string& name) {
  // Held in a local so that the pointer passed below stays valid for the whole call.
  const std::string path = platform::NarrowPathText(name);
  return hamlogOpen_(0, area.Data(), path.c_str(), 1);
}

int32_t HamlogLibrary::Seek(QsoRecordArea& area, const std::string& key, int32_t index) {
  return thwSeek_(area.Data(), key.c_str(), index);
}

// The fixed 1 is the step: one record onward in the given index.
int32_t HamlogLibrary::Skip(QsoRecordArea& area, int32_t index) { return thwSkip_(area.Data(), 1, index); }

int32_t HamlogLibrary::Band(const std::string& megahertz) { return freqPCheck_(megahertz.c_str()); }

void HamlogLibrary::Close(QsoRecordArea& area) { hamlogClose_(area.Data(), 0); }

// The library keeps the texts of the current record in its own memory and writes their 32-bit
// addresses into the area; they are read where they stand, up to their terminator or `limit`.
std::string HamlogLibrary::TextAt(uint32_t address, size_t limit) const {
  if (address == 0) return {};
  // The address is widened without a sign, so on a 64-bit build one above 2 GB still points below
  // 4 GB.
  const auto* text = reinterpret_cast<const char*>(static_cast<uintptr_t>(address));
  // memchr looks at no more than `limit` bytes; without a terminator among them, exactly `limit`
  // bytes are copied.
  const void* terminator = std::memchr(text, 0, limit);
  return std::string(text, terminator != nullptr ? static_cast<size_t>(static_cast<const char*>(terminator) - text)
                                                 : limit);
}

}  // namespace tarnwick
