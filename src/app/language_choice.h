#pragma once
// The language of the windows: Japanese, the program's first language and the source of every
// text, or English from the translation built into the program (translations/tarnwick_en.ts).
// [Window] Language says "ja", "en" or "auto" (anything else counts as "auto"): the system's
// language, Japanese for a Japanese desktop and English for any other. Chosen once at start,
// before the first window is made: a change in the dialog applies at the next start.
//
// Only the windows change: telnet replies, mail, the settings file and the log lines are the same
// in every language, since files, peers and habits rely on them.
//
// Lives on the user-interface thread.
#include <QStringList>
#include <QTranslator>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tarnwick {

enum class UiLanguage { Japanese, English };

// The language for the stored setting and the system's languages in order of preference
// (QLocale::system().uiLanguages(): "ja-JP", "en-US", ...).
UiLanguage ChooseUiLanguage(std::string_view setting, const QStringList& systemLanguages);

// [Window] Language of the settings file at `path`; "auto" when the file or the key is missing.
std::string StoredUiLanguage(const std::filesystem::path& path);

// Puts `language` in place for every text of the windows and of the core (shown_text.h), with Qt's
// own texts (standard buttons and dialogs) in that language where Qt's translations are installed;
// the destructor goes back to the source texts.
class UiLanguageInstaller {
 public:
  explicit UiLanguageInstaller(UiLanguage language);
  ~UiLanguageInstaller();
  UiLanguageInstaller(const UiLanguageInstaller&) = delete;
  UiLanguageInstaller& operator=(const UiLanguageInstaller&) = delete;

  UiLanguage Language() const { return language_; }

 private:
  UiLanguage language_;
  std::unique_ptr<QTranslator> program_;
  std::unique_ptr<QTranslator> qt_;
};

}  // namespace tarnwick
