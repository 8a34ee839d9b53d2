#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QWidget>
#include <fstream>

#include "acquire/fetch_test_support.h"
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
  QtSoundOutput output;
  const fs::path chimes = fs::path(TARNWICK_SOURCE_DIR) / "assets" / "sounds" / "chimes.wav";
  output.Play(chimes);
  output.Play(chimes);
  output.Stop();
  output.Beep();
  // Let Qt's loader thread finish with the sample: a sound effect torn down while its file is
  // still loading leaves Qt's sample cache objects behind at exit.
  auto* effect = output.findChild<QSoundEffect*>();
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(test::WaitUntil([&] { return effect->status() != QSoundEffect::Loading; }));
}

QFileDialog* OpenDialog(QWidget& parent) {
  const auto dialogs = parent.findChildren<QFileDialog*>();
  return dialogs.size() == 1 ? dialogs.front() : nullptr;
}

// The dialog offers WAV files and all files and proposes the current name where it is found; a
// confirmed choice hands over the full path, a cancelled one nothing.
TEST(SoundPlayer, FileDialog) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const fs::path bell = fs::path(folder.path().toStdString()) / "bell.wav";
  std::ofstream(bell) << "RIFF";
  std::vector<std::string> calls;
  SoundPlayer player(std::make_unique<RecordingOutput>(calls), {fs::path(folder.path().toStdString())});
  QWidget parent;
  QStringList chosen;

  player.btnSoundFileClick(&parent, QStringLiteral("bell.wav"), [&](const QString& file) { chosen.append(file); });
  QFileDialog* dialog = OpenDialog(parent);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->nameFilters(), QStringList({"Wave files (*.wav)", "All files (*)"}));
  EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
  dialog->reject();
  QApplication::processEvents();
  EXPECT_TRUE(chosen.isEmpty());

  player.btnSoundFileClick(&parent, QStringLiteral("bell.wav"), [&](const QString& file) { chosen.append(file); });
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  dialog = OpenDialog(parent);
  ASSERT_NE(dialog, nullptr);
  dialog->selectFile(QString::fromStdString(bell.string()));
  QMetaObject::invokeMethod(dialog, &QDialog::accept);
  QApplication::processEvents();
  EXPECT_EQ(chosen, QStringList({QString::fromStdString(bell.string())}));
}

}  // namespace
}  // namespace tarnwick
