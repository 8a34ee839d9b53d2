// Program entry: one copy per executable file, then the application object and the event loop.
// Exit code 0 after a normal run, 1 when a copy started from the same file is already running (that
// copy's window is brought to the front, and the second start says so).
#include <QApplication>
#include <QLocale>
#include <cstdio>

#include "app/application.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "settings/settings_path.h"
#include "app/single_instance.h"
#include "app/language_choice.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TARNWICK"));
  // The arguments are copied first: QCoreApplication::arguments() reads argv again each time, so
  // after the scrub it would give the password as "x"s. Then the telnet password goes from the
  // process's command line, which every local user can read while the program runs.
  QStringList arguments = QCoreApplication::arguments();
  tarnwick::ScrubPasswordArguments(argc, argv);

  const QString executable = QCoreApplication::applicationFilePath();
  tarnwick::SingleInstance instance(executable);
  if (!instance.Acquire()) {
    std::fputs("Tarnwick is already running; its window was brought to the front\n", stderr);
    return 1;
  }

  const std::filesystem::path settingsPath = tarnwick::SettingsPathFor(executable.toStdString());
  // Before the first window is made: its texts are looked up as it is built.
  const tarnwick::UiLanguageInstaller language(tarnwick::ChooseUiLanguage(
      tarnwick::StoredUiLanguage(settingsPath), QLocale::system().uiLanguages()));
  tarnwick::Application tarnwick({std::move(arguments), settingsPath, nullptr, nullptr, {}, nullptr});
  tarnwick::TForm1& mainWindow = tarnwick.MainWindow();
  QObject::connect(&instance, &tarnwick::SingleInstance::raiseRequested, &mainWindow, &tarnwick::TForm1::BringToFront);
  // Whatever other window is still open, closing the main window ends the program.
  QObject::connect(&mainWindow, &tarnwick::TForm1::closeCompleted, &application, &QApplication::quit,
                   Qt::QueuedConnection);
  mainWindow.show();
  return QApplication::exec();
}
