#pragma once
// The sound alert on the desktop: Qt Multimedia plays the WAV file, QApplication::beep() is the
// system's default alert sound, and the file-open dialog picks the file.
//
// User-interface thread only. The main window keeps one SoundPlayer and calls
// btnSoundTestClick with the text of edtSound, btnSoundFileClick for its "..." button.
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "notify/sound_alert.h"

class QSoundEffect;
class QWidget;

namespace tarnwick {

// QSoundEffect plays in the background. Without an audio device it still claims to play and
// never reports an error; where a device refuses the file, the default sound is given instead.
class QtSoundOutput : public QObject, public SoundOutput {
  Q_OBJECT
 public:
  explicit QtSoundOutput(QObject* parent = nullptr);
  ~QtSoundOutput() override;

  void Play(const std::filesystem::path& file) override;
  void Stop() override;
  void Beep() override;

 private:
  QSoundEffect* effect_ = nullptr;  // made on the first Play: creating it opens the audio system
  bool playRequested_ = false;
};

// The search folders of this process: the folder of the executable, then the freedesktop sound
// folders from the environment (see SoundSearchFolders).
std::vector<std::filesystem::path> DefaultSoundSearchFolders();
std::vector<std::filesystem::path> DefaultSoundSearchFolders(const std::filesystem::path& programFolder);

class SoundPlayer {
 public:
  // `output` null: a QtSoundOutput. Empty `searchFolders`: DefaultSoundSearchFolders().
  explicit SoundPlayer(std::unique_ptr<SoundOutput> output = nullptr,
                       std::vector<std::filesystem::path> searchFolders = {});
  ~SoundPlayer();

  // Plays the file named by edtSound; returns at once.
  void btnSoundTestClick(const QString& fileName);

  // Opens the file-open dialog (not modal) on "Wave files (*.wav)" and "All files (*)", proposing
  // `currentName` (found where btnSoundTestClick would find it). When the user confirms,
  // `chosen` receives the full path of the file; when the user cancels, nothing happens.
  void btnSoundFileClick(QWidget* parent, const QString& currentName, std::function<void(const QString&)> chosen);

 private:
  std::unique_ptr<SoundOutput> output_;
  SoundAlert alert_;
};

}  // namespace tarnwick
