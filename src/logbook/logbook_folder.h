#pragma once
// A logbook folder: the HAMLOG installation a list is tied to. It is accepted when it holds the
// database, its master file and the function library. Names are matched without regard to ASCII
// letter case, as on the logging program's own system: a folder copied from it keeps whatever case
// its files were given there.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

inline constexpr std::string_view kLogbookDatabaseFile = "hamlog.hdb";
inline constexpr std::string_view kLogbookMasterFile = "hamlog.mst";
inline constexpr std::string_view kLogbookLibraryFileName = "hamlog50.dll";

// A UTF-8 folder text as a path.
std::filesystem::path PathFromUtf8(std::string_view utf8);

// The file of `folder` named `name` (ASCII letter case aside), or nothing.
std::optional<std::filesystem::path> FindFileIgnoringCase(const std::filesystem::path& folder, std::string_view name);

struct LogbookFolderFiles {
  bool database = false;
  bool master = false;
  bool library = false;
  bool Complete() const { return database && master && library; }
};

// CheckFolderFiles: which of the three files `folder` holds.
LogbookFolderFiles CheckFolderFiles(std::string_view folderUtf8);

// The message for a folder that lacks some: "以下のファイルが不足しています     \n" and a line for each
// missing file, in the order database, master, library.
std::string MissingFilesMessage(const LogbookFolderFiles& files);

}  // namespace tarnwick
