#pragma once
// TForm2, the settings dialog: the first-QSO conditions of the three lists and the settings of the
// transfer, the rig, the companion and the slot numbers. It has no OK or Cancel: whatever it shows
// when it closes becomes the running setting (SettingsStore::Apply, whose `applied` reopens the
// rig's port when the rules ask for it).
//
// The controls are filled from the running settings every time the dialog is shown, and read back
// when it closes, through the settings rows' dialog-control names; the few controls that stand for
// a value in another form (radio groups, band masks, the key table, hexadecimal addresses, counts
// with limits) are handled by name here.
// User-interface thread only.
#include <QDialog>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>

#include "settings/settings.h"

namespace Ui {
class TForm2;
}

namespace tarnwick {

class SettingsStore;

class TForm2 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm2(SettingsStore& settings, QWidget* parent = nullptr);
  ~TForm2() override;

  // Fill: every control from the running settings.
  void FormCreate();
  // Apply: every control into the running settings.
  void FormClose();

  // BrowseLogbookFolder: the folder chooser for list `list`.
  void BrowseLogbookFolder(int list);
  // BrowseAdifFile: the file chooser for list `list`'s ADIF log.
  void BrowseAdifFile(int list);
  // AcceptDroppedFolder: the first of `paths` dropped on list `list`'s group box. A folder is used
  // as it is, a file by the folder that holds it, a shortcut by its target; a shortcut that
  // cannot be resolved, or a relative path, is refused. An ".adi" file is taken as the list's ADIF
  // log instead. Whether the folder (or the log) was taken.
  bool AcceptDroppedFolder(int list, const QStringList& paths);
  // CheckFolderFiles with its message box; whether the folder holds the three files.
  bool CheckFolderFiles(const std::filesystem::path& folder);

  // The missing-files box is shown through this (tests replace it); it gets the text.
  std::function<void(const QString&)> showMessage;

 signals:
  // The test buttons of the alert channels, after the dialog's settings were applied.
  void desktopTestRequested();
  void pushTestRequested();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CheckBox106Click();
  void UpdateCallFreeBoxes();
  void SetFolder(int list, const std::filesystem::path& folder);

  SettingsStore& settings_;
  std::unique_ptr<Ui::TForm2> ui_;
};

}  // namespace tarnwick
