/*
 * Turns a sound name into a file, checks from its headers that it is a WAV file of an accepted
 * format, and then plays it or beeps. SoundSearchFolders builds the ordered folder list,
 * FindSoundFile takes the first regular file from it, and IsPlayableWave walks the RIFF chunks
 * before a path reaches the SoundOutput. A name that is not found and a file that fails the check
 * end in the same beep. SoundAlert holds only a reference to its output, which must outlive it.
 */
#include "notify/sound_alert.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace tarnwick {
namespace {

// Built least significant byte first, so the result does not depend on the machine's byte order.
// Reading through unsigned char keeps a byte of 0x80 or more from being sign-extended: the bytes
// 00 80 00 00 give 32768.
std::uint32_t Little32(const char* bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
}
std::uint16_t Little16(const char* bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

// The error_code overload makes a path that cannot be examined count as no file instead of
// throwing.
bool IsRegularFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// What the "fmt " chunk says; Qt's WAV reader and the common players take these forms.
bool IsPlayableFormat(const char* fmt, std::uint32_t size) {
  // `size` is the length the chunk declares, which may exceed the 40 bytes the caller has read.
  if (size < 16) return false;
  std::uint16_t format = Little16(fmt);
  const std::uint16_t channels = Little16(fmt + 2);
  const std::uint32_t sampleRate = Little32(fmt + 4);
  const std::uint16_t blockAlign = Little16(fmt + 12);
  const std::uint16_t bits = Little16(fmt + 14);
  constexpr std::uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
  if (format == kExtensible) {
    // The real format is the first two bytes of the sub-format GUID (offset 24).
    if (size < 40) return false;
    format = Little16(fmt + 24);
  }
  if (channels == 0 || sampleRate == 0 || blockAlign == 0) return false;
  if (format == kPcm) return bits == 8 || bits == 16 || bits == 24 || bits == 32;
  if (format == kFloat) return bits == 32;
  return false;
}

}  // namespace

std::vector<std::filesystem::path> SoundSearchFolders(const std::filesystem::path& programFolder,
                                                      std::string_view dataHome, std::string_view dataDirs,
                                                      std::string_view home) {
  std::vector<std::filesystem::path> folders;
  if (!programFolder.empty()) folders.push_back(programFolder);
  std::filesystem::path userData = dataHome.empty() ? std::filesystem::path() : std::filesystem::path(dataHome);
  if (userData.empty() && !home.empty()) userData = std::filesystem::path(home) / ".local" / "share";
  // A relative dataHome is dropped here without falling back to the default under `home`, which
  // stands in only for an empty one.
  if (userData.is_absolute()) folders.push_back(userData / "sounds");
  if (dataDirs.empty()) dataDirs = "/usr/local/share:/usr/share";
  size_t start = 0;
  // Each pass takes the text up to the next colon or the end: "/a:/b" gives /a from 0 and /b from
  // 3, then start is 6 and the loop ends. Empty entries are not absolute, so they add nothing.
  while (start <= dataDirs.size()) {
    size_t colon = dataDirs.find(':', start);
    if (colon == std::string_view::npos) colon = dataDirs.size();
    const std::filesystem::path folder(dataDirs.substr(start, colon - start));
    if (folder.is_absolute()) folders.push_back(folder / "sounds");
    start = colon + 1;
  }
  return folders;
}

std::optional<std::filesystem::path> FindSoundFile(std::string_view name,
                                                   const std::vector<std::filesystem::path>& searchFolders) {
  if (name.empty()) return std::nullopt;
  const std::filesystem::path path(name);
  if (path.is_absolute()) {
    if (IsRegularFile(path)) return path;
    return std::nullopt;
  }
  for (const std::filesystem::path& folder : searchFolders) {
    std::filesystem::path candidate = folder / path;
    if (IsRegularFile(candidate)) return candidate;
  }
  return std::nullopt;
}

bool IsPlayableWave(std::istream& file) {
  std::array<char, 12> riff{};
  if (!file.read(riff.data(), riff.size())) return false;
  if (std::string_view(riff.data(), 4) != "RIFF" || std::string_view(riff.data() + 8, 4) != "WAVE") return false;
  bool formatOk = false;
  for (;;) {
    std::array<char, 8> header{};
    // Running out of chunks before "data" ends here, also when a declared size led past the end of
    // the file.
    if (!file.read(header.data(), header.size())) return false;
    const std::string_view id(header.data(), 4);
    const std::uint32_t size = Little32(header.data() + 4);
    if (id == "fmt ") {
      std::array<char, 40> fmt{};
      const std::uint32_t wanted = size < fmt.size() ? size : static_cast<std::uint32_t>(fmt.size());
      if (!file.read(fmt.data(), wanted)) return false;
      formatOk = IsPlayableFormat(fmt.data(), size);
      if (!formatOk) return false;
      // Skips the unread rest and the pad byte of an odd chunk, so that the next read starts on a
      // header: size 18 skips nothing, size 41 skips 1 + 1 = 2.
      file.seekg(static_cast<std::streamoff>(size - wanted + (size & 1u)), std::ios::cur);
    } else if (id == "data") {
      // A "data" chunk that comes before "fmt " is refused, because formatOk is still false.
      if (!formatOk || size == 0) return false;
      // The declared size may be wrong in files written by a stream; one byte of sound will do.
      char first;
      return static_cast<bool>(file.read(&first, 1));
    } else {
      // Chunks are padded to an even size (RIFF).
      file.seekg(static_cast<std::streamoff>(size) + (size & 1u), std::ios::cur);
    }
    if (!file) return false;
  }
}

bool IsPlayableWave(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return stream && IsPlayableWave(stream);
}

SoundAlert::SoundAlert(SoundOutput& output, std::vector<std::filesystem::path> searchFolders)
    : output_(output), searchFolders_(std::move(searchFolders)) {}

void SoundAlert::btnSoundTestClick(std::string_view fileName) {
  if (fileName.empty()) return;
  const std::optional<std::filesystem::path> file = FindSoundFile(fileName, searchFolders_);
  // Stopping before the check means that a beep, too, replaces the sound that was playing.
  output_.Stop();
  if (file && IsPlayableWave(*file)) {
    output_.Play(*file);
  } else {
    output_.Beep();
  }
}

}  // namespace tarnwick
