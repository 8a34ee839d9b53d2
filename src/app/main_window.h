#pragma once
// TForm1, the main window. Owns the running settings (most are the state of its own controls)
// and runs the start routine FormCreate and the shutdown FormClose. User-interface thread only.
#include <QMainWindow>
#include <QStringList>
#include <filesystem>
#include <memory>

#include "app/command_line.h"

namespace Ui {
class TForm1;
}

namespace tarnwick {

class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  TForm1(QStringList arguments, std::filesystem::path settingsPath, QWidget* parent = nullptr);
  ~TForm1() override;

  // The start routine; run once at creation and again by a settings reload.
  void FormCreate();

  const QString& CaptionBase() const { return captionBase_; }
  const TelnetOptions& Telnet() const { return telnet_; }
  const std::filesystem::path& SettingsPath() const { return settingsPath_; }

  // Brings the window to the top when a second start of the program asks for it.
  void BringToFront();

 private:
  std::unique_ptr<Ui::TForm1> ui_;
  QStringList arguments_;
  std::filesystem::path settingsPath_;
  TelnetOptions telnet_;
  QString captionBase_;
};

// " Tarnwick v3.04" followed by seven spaces and the notice naming the rights holder.
QString BuildCaptionBase();

}  // namespace tarnwick
