// The "..." button's file dialog of the sound alert, offscreen.
#include "notify/sound_file_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QWidget>
#include <fstream>

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

QFileDialog* OpenDialog(QWidget& parent) {
  const auto dialogs = parent.findChildren<QFileDialog*>();
  return dialogs.size() == 1 ? dialogs.front() : nullptr;
}

// The dialog offers WAV files and all files and proposes the current name where it is found; a
// confirmed choice hands over the full path, a cancelled one nothing.
TEST(SoundFileDialog, OffersWaveFilesAndHandsOverTheChosenPath) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const fs::path bell = fs::path(folder.path().toStdString()) / "bell.wav";
  std::ofstream(bell) << "RIFF";
  const std::vector<fs::path> searchFolders = {fs::path(folder.path().toStdString())};
  QWidget parent;
  QStringList chosen;

  OpenSoundFileDialog(&parent, QStringLiteral("bell.wav"), searchFolders, [&](const QString& file) { chosen.append(file); });
  QFileDialog* dialog = OpenDialog(parent);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->nameFilters(), QStringList({"WAVファイル (*.wav)", "すべてのファイル (*)"}));
  EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
  dialog->reject();
  QApplication::processEvents();
  EXPECT_TRUE(chosen.isEmpty());

  OpenSoundFileDialog(&parent, QStringLiteral("bell.wav"), searchFolders, [&](const QString& file) { chosen.append(file); });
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
