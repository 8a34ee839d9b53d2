// The windows in both languages: in English no window shows a Japanese text, in Japanese none shows
// an English sentence, and in both every control of every window keeps its caption whole and
// apart from its neighbours.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <optional>
#include <set>

#include "app/application.h"
#include "app/application_test_support.h"
#include "app/window_layout_check.h"
#include "app/language_choice.h"
#include "app/main_window.h"
#include "app/settings_dialog.h"
#include "intake/spot_intake.h"
#include "intake/spot_list_model.h"
#include "intake/spot_list_window.h"
#include "notify/mail_status_window.h"
#include "patrol/patrol_window.h"
#include "patrol/patrol_windows.h"
#include "text/shown_text.h"

namespace tarnwick {
namespace {

TEST(UiLanguageChoice, TheSettingDecidesElseTheDesktopsFirstLanguage) {
  struct Case {
    const char* setting;
    QStringList system;
    UiLanguage expected;
  };
  const std::vector<Case> cases = {
      {"auto", {"ja-JP"}, UiLanguage::Japanese},
      {"auto", {"ja"}, UiLanguage::Japanese},
      {"auto", {"en-US", "ja-JP"}, UiLanguage::English},
      {"auto", {"de-DE"}, UiLanguage::English},
      {"auto", {}, UiLanguage::English},
      {"ja", {"en-US"}, UiLanguage::Japanese},
      {"EN", {"ja-JP"}, UiLanguage::English},
      {"fr", {"ja-JP"}, UiLanguage::Japanese},  // unknown: as "auto"
      {"", {"en-GB"}, UiLanguage::English},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseUiLanguage(c.setting, c.system), c.expected) << c.setting << " " << c.system.join(',').toStdString();
  }
}

TEST(UiLanguageChoice, TheStoredKeyIsReadAndAMissingFileIsAuto) {
  QTemporaryDir folder;
  const std::filesystem::path path = std::filesystem::path(folder.path().toStdString()) / "tarnwick.ini";
  EXPECT_EQ(StoredUiLanguage(path), "auto");
  test::WriteSettingsFile(path, "[Window]\r\nLanguage=en\r\n");
  EXPECT_EQ(StoredUiLanguage(path), "en");
}

// One text a window shows, and where.
struct ShownText {
  QString where;
  QString text;
};

bool IsDataControl(const QWidget& control) {
  // What the user typed or the program logged: lists, templates, the log, settings values.
  return qobject_cast<const QLineEdit*>(&control) || qobject_cast<const QPlainTextEdit*>(&control);
}

// Every text of `window` and its controls, menus and table headers.
std::vector<ShownText> TextsOf(QWidget& window) {
  std::vector<ShownText> texts;
  QList<QWidget*> widgets = window.findChildren<QWidget*>();
  widgets.prepend(&window);
  for (QWidget* widget : widgets) {
    const QString where = QString::fromLatin1(widget->metaObject()->className()) + ' ' + widget->objectName();
    auto add = [&](const QString& what, const QString& text) {
      if (!text.trimmed().isEmpty()) texts.push_back({where + ' ' + what, text});
    };
    add("toolTip", widget->toolTip());
    if (widget->isWindow()) add("windowTitle", widget->windowTitle());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) add("text", button->text());
    if (auto* label = qobject_cast<QLabel*>(widget)) add("text", label->text());
    if (auto* group = qobject_cast<QGroupBox*>(widget)) add("title", group->title());
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) add("placeholder", edit->placeholderText());
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
      for (int tab = 0; tab < tabs->count(); ++tab) {
        add("tab", tabs->tabText(tab));
        add("tabToolTip", tabs->tabToolTip(tab));
      }
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && !combo->isEditable()) {
      for (int item = 0; item < combo->count(); ++item) add("item", combo->itemText(item));
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
      for (int column = 0; column < view->model()->columnCount(); ++column) {
        add("header", view->model()->headerData(column, Qt::Horizontal).toString());
        add("headerToolTip", view->model()->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString());
      }
    }
    QList<QAction*> actions = widget->actions();
    if (auto* menu = qobject_cast<QMenu*>(widget)) actions << menu->actions();
    for (QAction* action : actions) {
      add("action", action->text());
      if (action->toolTip() != action->text().remove('&')) add("actionToolTip", action->toolTip());
    }
  }
  return texts;
}

// The program in a test folder, in one language, with every window it has open.
class WindowsInALanguage : public ::testing::TestWithParam<UiLanguage> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    QApplication::setQuitOnLastWindowClosed(false);
    language_.emplace(GetParam());
    const std::filesystem::path folder(folder_.path().toStdString());
    test::WriteSettingsFile(folder / "tarnwick.ini", test::ini::kNoAlerts);
    app_ = test::StartApplication({QStringLiteral("tarnwick")}, folder / "tarnwick.ini", folder / "secret.key");
    app_->show();
    app_.app->ShowSettingsDialog();
    app_.app->MailStatusWindow().show();
    for (int number = 1; number <= 3; ++number) app_.app->Patrol().Window(number).show();
    // Spots with verdicts of several kinds for the spot window: claimed by list 3's words (its
    // example entries), a repeat of it, and one no list wants.
    SpotBatch batch(AlertPace::Stream);
    NamedSpotFields wanted{"26/12/15", "09:41", "JA1ZZA", "7,025.0", "CW", "", "", "599", "JA1ABC"};
    NamedSpotFields unwanted{"26/12/15", "09:42", "W1AW", "14,025.0", "CW", "", "", "tnx", "K1TTT"};
    app_.app->Intake().TakeSpots(batch, SpotSource::Feed1, {true, true, true}, {wanted, unwanted});
    app_.app->Intake().TakeSpots(batch, SpotSource::Feed2, {true, true, true}, {wanted});
    app_.app->Intake().Close(batch);
    app_.app->ShowSpotList();
    QApplication::processEvents();
  }
  void TearDown() override {
    for (QWidget* window : Windows()) window->close();
    app_.app.reset();
    language_.reset();
  }

  std::vector<QWidget*> Windows() {
    std::vector<QWidget*> windows = {app_.get(), &app_.app->SettingsDialog(), &app_.app->MailStatusWindow(),
                                     &app_.app->SpotList()};
    for (int number = 1; number <= 3; ++number) windows.push_back(&app_.app->Patrol().Window(number));
    return windows;
  }

  // The texts of every window, the dialog's pages and the main window's menus included, and the
  // spot window's verdicts.
  std::vector<ShownText> AllTexts() {
    std::vector<ShownText> texts;
    const QAbstractItemModel& spots = *app_.app->SpotList().Table()->model();
    EXPECT_EQ(spots.rowCount(), 3);
    for (int row = 0; row < spots.rowCount(); ++row) {
      const QModelIndex verdict = spots.index(row, SpotListModel::Verdict);
      texts.push_back({QStringLiteral("verdict"), verdict.data().toString()});
      texts.push_back({QStringLiteral("verdict toolTip"), verdict.data(Qt::ToolTipRole).toString()});
    }
    for (QWidget* window : Windows()) {
      for (ShownText& text : TextsOf(*window)) {
        if (auto* control = window->findChild<QWidget*>(text.where.section(' ', 1, 1));
            control != nullptr && IsDataControl(*control) && !text.where.endsWith("toolTip") &&
            !text.where.endsWith("placeholder")) {
          continue;
        }
        texts.push_back(std::move(text));
      }
    }
    return texts;
  }

  QTemporaryDir folder_;
  std::optional<UiLanguageInstaller> language_;
  test::StartedApplication app_;
};

// Japanese script: kana (full- and half-width), ideographs, full-width forms and Japanese
// punctuation.
const QRegularExpression kJapanese(QStringLiteral("[\\x{3000}-\\x{30FF}\\x{3400}-\\x{9FFF}\\x{FF01}-\\x{FF9F}]"));
const QRegularExpression kQuoted(QStringLiteral("\"[^\"]*\""));
// An English phrase: two words, one of them in lower case (names and acronyms such as "Config",
// "URL1" or "1'st QSO" are the same in both languages, and a Japanese text may hold them).
const QRegularExpression kEnglishPhrase(QStringLiteral("\\b[A-Za-z]+[ -]+[a-z]{2,}\\b|\\b[a-z]{2,}[ -]+[A-Za-z]+\\b"));

// Names the Japanese window shows as they are: a button, a program, a menu entry.
const std::set<QString> kNamesInBothLanguages = {"1'st QSO", "Hamlib rigctld", "LogALL new"};

TEST_P(WindowsInALanguage, EveryTextIsInTheWindowsLanguage) {
  const std::vector<ShownText> texts = AllTexts();
  ASSERT_GT(texts.size(), 400u);
  for (const ShownText& shown : texts) {
    if (GetParam() == UiLanguage::English) {
      // A Japanese text in quotes is one the program writes as it is (the roadside-station prefix)
      // or a name in the logging program's Japanese window.
      // A language is offered by its own name.
      if (shown.text == QStringLiteral("日本語")) continue;
      QString unquoted = shown.text;
      unquoted.remove(kQuoted);
      EXPECT_FALSE(unquoted.contains(kJapanese)) << shown.where.toStdString() << ": " << shown.text.toStdString();
    } else if (!shown.text.contains(kJapanese) && !kNamesInBothLanguages.count(shown.text)) {
      EXPECT_FALSE(shown.text.contains(kEnglishPhrase)) << shown.where.toStdString() << ": " << shown.text.toStdString();
    }
  }
}

TEST_P(WindowsInALanguage, EveryControlOfEveryWindowKeepsItsCaptionWhole) {
  const std::string language = GetParam() == UiLanguage::English ? "en" : "ja";
  TForm1& main = *app_.get();
  main.resize(main.minimumSize());
  test::ExpectControlsUsable(main, language + " main window, config shown");
  main.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(false);
  test::ExpectControlsUsable(main, language + " main window, config hidden");
  main.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(true);

  TForm2& dialog = app_.app->SettingsDialog();
  auto* pages = dialog.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
  for (int page = 0; page < pages->count(); ++page) {
    pages->setCurrentIndex(page);
    test::ExpectControlsUsable(dialog, language + " dialog page " + pages->tabText(page).toStdString());
  }
  test::ExpectControlsUsable(app_.app->MailStatusWindow(), language + " mail status");
  test::ExpectControlsUsable(app_.app->Patrol().Window(1), language + " patrol window");
  test::ExpectControlsUsable(app_.app->SpotList(), language + " spot window");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, WindowsInALanguage,
                         ::testing::Values(UiLanguage::Japanese, UiLanguage::English),
                         [](const ::testing::TestParamInfo<UiLanguage>& info) {
                           return std::string(info.param == UiLanguage::English ? "English" : "Japanese");
                         });

}  // namespace
}  // namespace tarnwick
