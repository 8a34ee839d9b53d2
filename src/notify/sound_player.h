#pragma once
// The sound alert: the system's sound output plays the WAV file; the system's default alert sound
// is given by the window layer (the desktop's beep needs Qt Widgets, which this layer does not link).
//
// User-interface thread only. The application keeps one SoundPlayer; the alert dispatcher calls
// btnSoundTestClick with the text of edtSound. The file dialog of the "..." button lives with the
// windows (notify/sound_file_dialog.h) and asks SearchFolders() where a bare name is found.
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "notify/sound_alert.h"

namespace tarnwick {

// The system's sound output: Qt Multimedia, or on Windows the system's own WAV player (so the
// program there needs no multimedia library). `beep` gives the system's default alert sound, which
// stands in for a file that cannot be played.
std::unique_ptr<SoundOutput> MakeSystemSoundOutput(std::function<void()> beep);

// The search folders of this process: the folder of the executable, then the freedesktop sound
// folders from the environment (see SoundSearchFolders).
std::vector<std::filesystem::path> DefaultSoundSearchFolders();
std::vector<std::filesystem::path> DefaultSoundSearchFolders(const std::filesystem::path& programFolder);

class SoundPlayer {
 public:
  // Empty `searchFolders`: DefaultSoundSearchFolders().
  explicit SoundPlayer(std::unique_ptr<SoundOutput> output, std::vector<std::filesystem::path> searchFolders = {});
  ~SoundPlayer();

  // Plays the file named by edtSound; returns at once.
  void btnSoundTestClick(const QString& fileName);

  // Where a bare file name is looked for, in order.
  const std::vector<std::filesystem::path>& SearchFolders() const { return alert_.SearchFolders(); }

 private:
  std::unique_ptr<SoundOutput> output_;
  SoundAlert alert_;
};

}  // namespace tarnwick
