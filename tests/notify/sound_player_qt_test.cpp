#include <gtest/gtest.h>

#include <QSoundEffect>

#include "acquire/fetch_test_support.h"
#include "notify/qt_sound_output.h"
#include "notify/sound_player.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

class RecordingOutput : public SoundOutput {
 public:
  explicit RecordingOutput(std::vector<std::string>& calls) : calls_(calls) {}
  void Play(const fs::path& file) override { calls_.push_back("play " + file.string()); }
  void Stop() override { calls_.push_back("stop"); }
  void Beep() override { calls_.push_back("beep"); }

 private:
  std::vector<std::string>& calls_;
};

fs::path ProgramFolder() {
  return fs::path(TARNWICK_EXE).parent_path();
}

// The default name "chimes.wav" finds the sound the build puts beside the program.
TEST(SoundPlayer, DefaultNameFindsTheShippedSound) {
  std::vector<std::string> calls;
  SoundPlayer player(std::make_unique<RecordingOutput>(calls), DefaultSoundSearchFolders(ProgramFolder()));
  player.btnSoundTestClick(QStringLiteral("chimes.wav"));
  EXPECT_EQ(calls, (std::vector<std::string>{"stop", "play " + (ProgramFolder() / "chimes.wav").string()}));
}

// Without an audio device Qt's player must still take every call without harm.
TEST(SoundPlayer, QtOutputWithoutAudioDevice) {
  int beeps = 0;
  QtSoundOutput output([&] { ++beeps; });
  const fs::path chimes = fs::path(TARNWICK_SOURCE_DIR) / "assets" / "sounds" / "chimes.wav";
  output.Play(chimes);
  output.Play(chimes);
  output.Stop();
  output.Beep();
  EXPECT_EQ(beeps, 1);
  // Let Qt's loader thread finish with the sample: a sound effect torn down while its file is
  // still loading leaves Qt's sample cache objects behind at exit.
  auto* effect = output.findChild<QSoundEffect*>();
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(test::WaitUntil([&] { return effect->status() != QSoundEffect::Loading; }));
}

}  // namespace
}  // namespace tarnwick
