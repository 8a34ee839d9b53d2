// The sound output on a system with a WAV player of its own (Windows: PlaySound), so that the
// program there needs no multimedia library.
#include <utility>

#include "notify/sound_player.h"
#include "platform/wave_player.h"

namespace tarnwick {

namespace {

class PlatformSoundOutput final : public SoundOutput {
 public:
  explicit PlatformSoundOutput(std::function<void()> beep) : beep_(std::move(beep)) {}
  ~PlatformSoundOutput() override { platform::StopWave(); }

  void Play(const std::filesystem::path& file) override {
    // A file the system cannot play gives the default sound, as with the Qt output.
    if (!platform::PlayWaveFile(file)) Beep();
  }
  void Stop() override { platform::StopWave(); }
  void Beep() override {
    if (beep_) beep_();
  }

 private:
  std::function<void()> beep_;
};

}  // namespace

std::unique_ptr<SoundOutput> MakeSystemSoundOutput(std::function<void()> beep) {
  return std::make_unique<PlatformSoundOutput>(std::move(beep));
}

}  // namespace tarnwick
