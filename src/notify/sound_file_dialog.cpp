/*
 * Beeps, and lets the user pick a sound file in a dialog that returns control before the user has
 * answered, so the choice comes back through `chosen` and not as a return value.
 */
#include "notify/sound_file_dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>

#include "notify/sound_alert.h"

namespace tarnwick {

void DesktopBeep() {
  QApplication::beep();
}

void OpenSoundFileDialog(QWidget* parent, const QString& currentName,
                         const std::vector<std::filesystem::path>& searchFolders,
                         std::function<void(const QString&)> chosen) {
  const QString filters = QCoreApplication::translate("tarnwick::SoundFileDialog", "WAVファイル (*.wav)") +
                          QStringLiteral(";;") +
                          QCoreApplication::translate("tarnwick::SoundFileDialog", "すべてのファイル (*)");
  auto* dialog = new QFileDialog(parent, QString(), QString(), filters);
  // The dialog outlives this call on the heap; this attribute frees it once it closes, and the
  // stored `chosen` goes with it.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  // A bare name opens the dialog where the sound is actually found.
  const auto found = FindSoundFile(currentName.toStdString(), searchFolders);
  // When the search finds nothing, the text as typed is proposed.
  dialog->selectFile(found ? QString::fromStdString(found->string()) : currentName);
  QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                   [chosen = std::move(chosen)](const QString& file) { chosen(QDir::toNativeSeparators(file)); });
  dialog->open();
}

}  // namespace tarnwick
