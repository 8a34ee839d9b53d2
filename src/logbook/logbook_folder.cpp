/*
 * Looks for the three logbook files in a folder and words the message for those it lacks.
 * CheckFolderFiles makes a path of the folder text once, then runs one search per file; an empty
 * text leaves all three as missing without a look at the disk. File system errors count as nothing
 * found.
 */
#include "logbook/logbook_folder.h"

#include <system_error>

#include "text/shown_text.h"
#include "text/text_utils.h"

namespace tarnwick {

std::filesystem::path PathFromUtf8(std::string_view utf8) {
  // char8_t marks the bytes as UTF-8; on Windows a plain char path would be read in the system's
  // code page.
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::optional<std::filesystem::path> FindFileIgnoringCase(const std::filesystem::path& folder, std::string_view name) {
  std::error_code failed;
  const std::filesystem::path exact = folder / PathFromUtf8(name);
  if (std::filesystem::is_regular_file(exact, failed)) return exact;
  // Passing `failed` keeps the scan from throwing. The constructor also resets what the exact
  // probe left there.
  for (std::filesystem::directory_iterator entry(folder, failed), end; !failed && entry != end; entry.increment(failed)) {
    const std::u8string entryName = entry->path().filename().u8string();
    if (EqualsIgnoreAsciiCase(std::string_view(reinterpret_cast<const char*>(entryName.data()), entryName.size()), name) &&
        entry->is_regular_file(failed)) {
      return entry->path();
    }
  }
  return std::nullopt;
}

LogbookFolderFiles CheckFolderFiles(std::string_view folderUtf8) {
  LogbookFolderFiles files;
  if (folderUtf8.empty()) return files;
  const std::filesystem::path folder = PathFromUtf8(folderUtf8);
  files.database = FindFileIgnoringCase(folder, kLogbookDatabaseFile).has_value();
  files.master = FindFileIgnoringCase(folder, kLogbookMasterFile).has_value();
  files.library = FindFileIgnoringCase(folder, kLogbookLibraryFileName).has_value();
  return files;
}

std::string MissingFilesMessage(const LogbookFolderFiles& files) {
  std::string message = UiText("LogbookFolder", "以下のファイルが不足しています     ") + "\n";
  if (!files.database) message += "\n       Hamlog.hdb";
  if (!files.master) message += "\n       Hamlog.mst";
  if (!files.library) message += "\n       Hamlog50.dll";
  return message;
}

}  // namespace tarnwick
