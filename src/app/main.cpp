// Program entry: one copy per executable file, then the application object and the event loop.
// Exit code 0 after a normal run, 1 when a copy started from the same file is already running.
#include <QApplication>

#include "app/application.h"
#include "app/main_window.h"
#include "app/settings_path.h"
#include "app/single_instance.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TARNWICK"));

  const QString executable = QCoreApplication::applicationFilePath();
  tarnwick::SingleInstance instance(executable);
  if (!instance.Acquire()) return 1;

  tarnwick::Application tarnwick({QCoreApplication::arguments(), tarnwick::SettingsPathFor(executable.toStdString()),
                                  nullptr, {}});
  tarnwick::TForm1& mainWindow = tarnwick.MainWindow();
  QObject::connect(&instance, &tarnwick::SingleInstance::raiseRequested, &mainWindow, &tarnwick::TForm1::BringToFront);
  // Whatever other window is still open, closing the main window ends the program.
  QObject::connect(&mainWindow, &tarnwick::TForm1::closeCompleted, &application, &QApplication::quit,
                   Qt::QueuedConnection);
  mainWindow.show();
  return QApplication::exec();
}
