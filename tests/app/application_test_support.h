#pragma once
// The program as a test starts it: the application object with its settings file and password
// key in a test folder, seen from its main window (`->` reaches TForm1, `app` everything else).
#include <QStringList>
#include <filesystem>
#include <memory>

#include "app/application.h"
#include "app/main_window.h"
#include "platform/secret_protection.h"

namespace tarnwick::test {

struct StartedApplication {
  std::unique_ptr<Application> app;

  TForm1* get() const { return &app->MainWindow(); }
  TForm1* operator->() const { return get(); }
  TForm1& operator*() const { return *get(); }
};

inline StartedApplication StartApplication(QStringList arguments, std::filesystem::path settingsPath,
                                           const std::filesystem::path& keyFile,
                                           std::unique_ptr<platform::DesktopWindows> desktop = nullptr) {
  ApplicationOptions options;
  options.desktop = std::move(desktop);
  options.arguments = std::move(arguments);
  options.settingsPath = std::move(settingsPath);
  options.protection = platform::MakeKeyFileSecretProtection(keyFile);
  return {std::make_unique<Application>(std::move(options))};
}

}  // namespace tarnwick::test
