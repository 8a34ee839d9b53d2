#pragma once
// The sound alert: plays the WAV file named in edtSound, in the background, on every alert and
// on the "test" button.
//
// - An empty name plays nothing (and leaves a sound that is playing alone).
// - A full path is used as it stands. Any other name ("chimes.wav", "sounds/bell.wav") is looked
//   for in the search folders in order, the first that holds it wins: the program's own folder,
//   where the build puts the shipped chimes.wav so that the default name works out of the box,
//   then the freedesktop sound folders $XDG_DATA_HOME/sounds and each $XDG_DATA_DIRS/sounds,
//   where desktop sound themes keep their files.
// - A name that is not found, or a file that is not a WAV file the player can play, gives the
//   system's default alert sound instead. Nothing is reported.
// - A new call stops what is playing first, so a second alert starts the sound from its beginning.
//
// User-interface thread; the output plays in the background and the call returns at once.
#include <filesystem>
#include <istream>
#include <optional>
#include <string_view>
#include <vector>

namespace tarnwick {

// Whatever makes the sound. Play returns at once; the sound goes on in the background.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual void Play(const std::filesystem::path& file) = 0;
  virtual void Stop() = 0;
  // The system's default alert sound.
  virtual void Beep() = 0;
};

// The folders a name without a full path is looked for in: `programFolder`, then the
// freedesktop ones. `dataHome` and `dataDirs` are the values of XDG_DATA_HOME and XDG_DATA_DIRS
// (":"-separated); empty ones take the freedesktop defaults, `home`/.local/share and
// /usr/local/share:/usr/share. Relative entries are ignored, as the XDG base directories
// require.
std::vector<std::filesystem::path> SoundSearchFolders(const std::filesystem::path& programFolder,
                                                      std::string_view dataHome, std::string_view dataDirs,
                                                      std::string_view home);

// The file a sound name stands for: a full path when it exists, else the first search folder
// holding the name. Nothing when no regular file is found.
std::optional<std::filesystem::path> FindSoundFile(std::string_view name,
                                                   const std::vector<std::filesystem::path>& searchFolders);

// True for a RIFF/WAVE file with a "fmt " chunk describing PCM (8, 16, 24 or 32 bits), 32-bit
// IEEE float or WAVE_FORMAT_EXTENSIBLE audio, and a "data" chunk that is not empty. Only the
// chunk headers are read.
bool IsPlayableWave(std::istream& file);
bool IsPlayableWave(const std::filesystem::path& file);

class SoundAlert {
 public:
  SoundAlert(SoundOutput& output, std::vector<std::filesystem::path> searchFolders);

  // Plays `fileName` (the text of edtSound, UTF-8) as described above; returns at once.
  void btnSoundTestClick(std::string_view fileName);

  const std::vector<std::filesystem::path>& SearchFolders() const { return searchFolders_; }

 private:
  SoundOutput& output_;
  std::vector<std::filesystem::path> searchFolders_;
};

}  // namespace tarnwick
