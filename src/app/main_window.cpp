#include "app/main_window.h"

#include <vector>

#include "ui_main_window.h"

namespace tarnwick {

QString BuildCaptionBase() {
  return QStringLiteral(" Tarnwick ") + QStringLiteral("v3.04") + QStringLiteral("       ") +
         QStringLiteral("(C) Tarnwick 開発チーム  本ソフトは hamlog50.dll を使用しています");
}

TForm1::TForm1(QStringList arguments, std::filesystem::path settingsPath, QWidget* parent)
    : QMainWindow(parent),
      ui_(std::make_unique<Ui::TForm1>()),
      arguments_(std::move(arguments)),
      settingsPath_(std::move(settingsPath)) {
  ui_->setupUi(this);
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
  std::vector<std::string> arguments;
  for (const QString& argument : arguments_) arguments.push_back(argument.toStdString());
  telnet_ = ParseCommandLine(arguments);
  captionBase_ = BuildCaptionBase();
  setWindowTitle(captionBase_);
}

void TForm1::BringToFront() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

}  // namespace tarnwick
