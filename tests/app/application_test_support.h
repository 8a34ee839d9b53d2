#pragma once
// The program as a test starts it: the application object with its settings file and password
// key in a test folder, seen from its main window (`->` reaches TForm1, `app` everything else).
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "app/application.h"
#include "app/main_window.h"
#include "platform/secret_protection.h"
#include "text/cp932.h"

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

// A settings file as the program stores it: `utf8Text` in CP932, line ends as given.
inline void WriteSettingsFile(const std::filesystem::path& path, std::string_view utf8Text) {
  std::ofstream(path, std::ios::binary) << Utf8ToCp932(utf8Text);
}

// Sections of a test's settings file that more than one test needs alike.
namespace ini {

// No sound and no mail: a test that logs spots alerts nobody.
inline constexpr std::string_view kNoAlerts = "[Alert]\r\nAlert=0\r\n[Mail]\r\nOn=0\r\n";

// URL 1 is `url`.
inline std::string FirstUrl(const std::string& url) { return "[Inet]\r\nUrl1=" + url + "\r\n"; }

// Mail on, to a local SMTP server on `port`, from and to addresses of the tests.
inline std::string MailThrough(quint16 port) {
  return "[Mail]\r\nOn=1\r\nSmtp=127.0.0.1\r\nPort=" + std::to_string(port) +
         "\r\nTo=op@example.jp\r\nFrom=tarnwick@example.jp\r\n";
}

}  // namespace ini

}  // namespace tarnwick::test
