#pragma once
// The desktop side of the sound alert: the system's default alert sound and the file-open dialog
// of the "..." button beside edtSound. Both need Qt Widgets, so they live with the windows.
// User-interface thread only.
#include <QString>
#include <filesystem>
#include <functional>
#include <vector>

class QWidget;

namespace tarnwick {

// The desktop's default alert sound (QApplication::beep).
void DesktopBeep();

// Opens the file-open dialog (not modal) on "Wave files (*.wav)" and "All files (*)", proposing
// `currentName` where the sound alert would find it among `searchFolders`. When the user
// confirms, `chosen` receives the full path of the file; when the user cancels, nothing happens.
void OpenSoundFileDialog(QWidget* parent, const QString& currentName,
                         const std::vector<std::filesystem::path>& searchFolders,
                         std::function<void(const QString&)> chosen);

}  // namespace tarnwick
