#pragma once
// The settings file as text lines: sections in square brackets, "key=value" lines below them.
// Names match without regard to ASCII letter case; the first section and the first key of a
// name win, as with the Windows profile functions the file format comes from.
//
// The file is CP932. Each line is decoded on its own (CR and LF never occur inside a CP932
// character) and values are handed out as UTF-8, so escapes are undone on characters and never
// on raw bytes, where 0x5C may be the trail byte of "ソ". Lines that are not written are kept
// byte for byte, including keys this program does not know.
//
// One IniFile is one read of the file; writes change the lines in memory and Save() replaces the
// file as a whole, so a failed save never leaves half a file. Owned by one thread at a time.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// A save that could not be carried out. what() is "<path> に書き込めません".
class IniWriteError : public std::runtime_error {
 public:
  explicit IniWriteError(const std::string& path);
};

class IniFile {
 public:
  // Longest ordinary value handed out, in CP932 bytes, as the profile functions cut it.
  static constexpr size_t kValueLimit = 2047;

  IniFile() = default;
  explicit IniFile(std::string_view cp932Content);

  // Reads the file; a missing or unreadable file gives an empty IniFile whose Exists() is false.
  static IniFile Load(const std::filesystem::path& path);

  bool Exists() const { return exists_; }
  // Length of the file as read, in bytes (the limit of the long texts is one less).
  size_t FileLength() const { return fileLength_; }

  // The value of a key as found: blanks at both ends removed, then one pair of matching quotes
  // (double or single) around the whole value removed, then cut to `limitBytes` of CP932.
  std::optional<std::string> Read(std::string_view section, std::string_view key,
                                  size_t limitBytes = kValueLimit) const;

  std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  // Decimal with an optional "-", or hexadecimal after "0x" (32 bits, so 0xFF000005 is
  // -16777211); anything else, or a number beyond 32 bits, gives the default.
  int ReadInt(std::string_view section, std::string_view key, int defaultValue) const;
  // An int; any value other than 0 is true.
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

  // Replaces the key's line in place, or adds it after the last entry of its section, or adds
  // the section at the end of the file. A line break inside the value would start a new line
  // of the file, so CR and LF are written as blanks.
  void Write(std::string_view section, std::string_view key, std::string_view value);
  void WriteInt(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  // The value enclosed in double quotes, so its outer blanks survive reading.
  void WriteQuoted(std::string_view section, std::string_view key, std::string_view value);
  // A text that reads back as written: plain where reading keeps it as it is, quoted where
  // reading would change it (outer blanks, or one pair of matching quotes around it), so that
  // "<td> " and "\"Name\"" survive while ordinary values keep the plain form of older files.
  void WriteText(std::string_view section, std::string_view key, std::string_view value);

  // The file content as CP932 bytes.
  std::string Serialize() const;

  // Replaces the file's content with Serialize() by platform::ReplaceFileContent: through a
  // symbolic link, never over a read-only file, in place where the folder takes no new file.
  // Throws IniWriteError when the content could not be written.
  void Save(const std::filesystem::path& path) const;

 private:
  enum class LineKind { kOther, kSection, kKey };
  struct Line {
    std::string bytes;  // as read (CP932), without the line end
    std::string text;   // decoded
    std::string end;    // "\r\n", "\n" or "" for a last line without a line end
    bool changed = false;
    // What the line is and its section or key name in ASCII lower case, found once: every
    // read and write of the ~300 settings would otherwise parse the whole file again.
    LineKind kind = LineKind::kOther;
    std::string name;
  };
  static Line MakeLine(std::string bytes, std::string text, std::string end, bool changed);
  void IndexSections();
  std::optional<size_t> FindSection(std::string_view section) const;
  // Index of the key's line within the section starting at line `sectionLine`.
  std::optional<size_t> FindKey(size_t sectionLine, std::string_view key) const;
  size_t SectionEnd(size_t sectionLine) const;

  std::vector<Line> lines_;
  std::vector<size_t> sectionLines_;  // indexes of the section header lines, ascending
  bool exists_ = false;
  size_t fileLength_ = 0;
};

// Parses a whole text as a 32-bit int by the rules of IniFile::ReadInt.
std::optional<int> ParseIniInt(std::string_view text);

}  // namespace tarnwick
