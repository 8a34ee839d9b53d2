#include "app/language_choice.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include "settings/ini_file.h"
#include "text/text_utils.h"
#include "text/shown_text.h"

namespace tarnwick {

namespace {

std::string TranslatedByQt(const char* context, const char* source) {
  return QCoreApplication::translate(context, source).toStdString();
}

}  // namespace

UiLanguage ChooseUiLanguage(std::string_view setting, const QStringList& systemLanguages) {
  if (EqualsIgnoreAsciiCase(setting, "ja")) return UiLanguage::Japanese;
  if (EqualsIgnoreAsciiCase(setting, "en")) return UiLanguage::English;
  // The first language of the desktop decides; a Japanese second choice does not.
  if (!systemLanguages.isEmpty() && systemLanguages.first().startsWith(QLatin1String("ja"), Qt::CaseInsensitive)) {
    return UiLanguage::Japanese;
  }
  return UiLanguage::English;
}

std::string StoredUiLanguage(const std::filesystem::path& path) {
  return IniFile::Load(path).ReadString("Window", "Language", "auto");
}

UiLanguageInstaller::UiLanguageInstaller(UiLanguage language) : language_(language) {
  const QString qtTranslations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (language == UiLanguage::English) {
    program_ = std::make_unique<QTranslator>();
    // Built into the program; a build without it would show Japanese, which the tests catch.
    if (program_->load(QStringLiteral(":/i18n/tarnwick_en.qm"))) {
      QCoreApplication::installTranslator(program_.get());
    } else {
      program_.reset();
    }
  } else {
    // Qt's texts are English in Qt itself; Japanese ones come with Qt's translations, where
    // installed (Debian: qt6-translations-l10n).
    qt_ = std::make_unique<QTranslator>();
    if (qt_->load(QStringLiteral("qtbase_ja"), qtTranslations)) {
      QCoreApplication::installTranslator(qt_.get());
    } else {
      qt_.reset();
    }
  }
  if (program_) InstallUiTranslator(&TranslatedByQt);
}

UiLanguageInstaller::~UiLanguageInstaller() {
  InstallUiTranslator(nullptr);
  if (program_) QCoreApplication::removeTranslator(program_.get());
  if (qt_) QCoreApplication::removeTranslator(qt_.get());
}

}  // namespace tarnwick
