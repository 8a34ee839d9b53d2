#pragma once
// The sound output through Qt Multimedia, where the system has no WAV player of its own to call.
// User-interface thread only.
#include <QObject>
#include <filesystem>
#include <functional>

#include "notify/sound_alert.h"

class QSoundEffect;

namespace tarnwick {

// QSoundEffect plays in the background. Without an audio device it still claims to play and
// never reports an error; where a device refuses the file, the default sound is given instead.
class QtSoundOutput : public QObject, public SoundOutput {
  Q_OBJECT
 public:
  // `beep` gives the system's default alert sound.
  explicit QtSoundOutput(std::function<void()> beep, QObject* parent = nullptr);
  ~QtSoundOutput() override;

  void Play(const std::filesystem::path& file) override;
  void Stop() override;
  void Beep() override;

 private:
  std::function<void()> beep_;
  QSoundEffect* effect_ = nullptr;  // made on the first Play: creating it opens the audio system
  bool playRequested_ = false;
};

}  // namespace tarnwick
