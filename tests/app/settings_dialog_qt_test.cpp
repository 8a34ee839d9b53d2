// The settings dialog in the real program (offscreen): filled from the running settings whenever it
// is shown, applied whenever it closes, with the rules for slot numbers, counts, addresses, the
// key table and the band masks; the folder selection by browsing and dropping; a hover hint on
// every control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "acquire/fetch_test_support.h"
#include "app/application_test_support.h"
#include "app/language_choice.h"
#include "app/settings_dialog.h"
#include "settings/settings_store.h"
#include "logbook/adif_first_qso_check.h"
#include "rig/rig_control.h"
#include "rig/rig_dialects.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

class SettingsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QApplication::setQuitOnLastWindowClosed(false);
    ini = folder.path().toStdString() + "/tarnwick.ini";
    std::ofstream(ini, std::ios::binary) << "[First]\r\nKEY_DATA=NOKEY\r\nNEW_STNS=12\r\n";
    window = test::StartApplication(QStringList{"tarnwick"}, ini, folder.path().toStdString() + "/secret.key");
    window->StopTimer();
    dialog().showMessage = [this](const QString& text) { messages << text; };
  }
  TForm2& dialog() { return window.app->SettingsDialog(); }
  template <class T>
  T* Find(const char* name) {
    auto* control = dialog().findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  // Shown and closed as the user does it: the dialog opens, and is closed from the event loop.
  void OpenAndClose(const std::function<void()>& edit = {}) {
    window.app->ShowSettingsDialog();
    ASSERT_TRUE(dialog().isVisible());
    if (edit) edit();
    dialog().close();
    ASSERT_FALSE(dialog().isVisible());
  }
  const Settings& running() { return window.app->Store().Value(); }

  QTemporaryDir folder;
  std::string ini;
  test::StartedApplication window;
  QStringList messages;
};

// Enter in an edit presses a dialog's default button, and every push button of a dialog is one
// unless told otherwise (List 1's "参照" opened the ADIF file chooser).
TEST_F(SettingsDialogTest, EnterInAnEditPressesNoButton) {
  window.app->ShowSettingsDialog();
  for (QPushButton* button : dialog().findChildren<QPushButton*>()) {
    EXPECT_FALSE(button->autoDefault() || button->isDefault()) << button->objectName().toStdString();
  }
  // While it is open: the ADIF code field shows "CNTY" whole.
  auto* code = Find<QLineEdit>("Edit_AdifCode_1");
  EXPECT_GT(code->width(), code->fontMetrics().horizontalAdvance(code->text()) + 8) << code->width();
  dialog().close();
}

// The call-free box shows only with CODE ticked; the controls below it stay where they were.
TEST_F(SettingsDialogTest, TickingCodeMovesNoControlOfTheList) {
  window.app->ShowSettingsDialog();
  for (const auto& [code, callFree, below] : {std::tuple{"CheckBox16", "CheckBox19", "CheckBox1"},
                                              std::tuple{"CheckBox17", "CheckBox20", "CheckBox7"},
                                              std::tuple{"CheckBox18", "CheckBox21", "CheckBox11"}}) {
    auto* codeBox = Find<QCheckBox>(code);
    auto* belowBox = Find<QCheckBox>(below);
    codeBox->setChecked(false);
    QApplication::processEvents();
    const QPoint before = belowBox->mapTo(&dialog(), QPoint(0, 0));
    codeBox->setChecked(true);
    QApplication::processEvents();
    EXPECT_TRUE(Find<QCheckBox>(callFree)->isVisibleTo(&dialog())) << code;
    EXPECT_EQ(belowBox->mapTo(&dialog(), QPoint(0, 0)), before) << code;
  }
  dialog().close();
}

TEST_F(SettingsDialogTest, ClosingAppliesWhatItShowsWithTheRulesForNumbers) {
  struct Case {
    const char* control;
    const char* typed;
    std::function<int(const Settings&)> value;
    int expected;
  };
  const Case cases[] = {
      {"Edit30", "0", [](const Settings& s) { return s.httpRoles[kRoleDate]; }, 2},
      {"Edit31", "21", [](const Settings& s) { return s.httpRoles[kRoleTime]; }, 3},
      {"Edit13", "", [](const Settings& s) { return s.httpRoles[kRoleCall]; }, 4},
      {"Edit33", "ab", [](const Settings& s) { return s.httpRoles[kRoleRmks]; }, 10},
      {"Edit7", "09", [](const Settings& s) { return s.httpRoles[kRoleFreq]; }, 9},
      {"Edit26", "500", [](const Settings& s) { return s.newStations; }, 200},
      {"Edit26", "0", [](const Settings& s) { return s.newStations; }, 1},
      {"Edit27", "90", [](const Settings& s) { return s.timeoverMin; }, 90},
      {"Edit18", "94", [](const Settings& s) { return s.rigId; }, 0x94},
      {"Edit18", "ZZ", [](const Settings& s) { return s.rigId; }, 0},
      {"Edit34", "FE", [](const Settings& s) { return s.pcId; }, 0x50},  // would break every frame: kept
  };
  for (const Case& c : cases) {
    OpenAndClose([&] { Find<QLineEdit>(c.control)->setText(QString::fromUtf8(c.typed)); });
    EXPECT_EQ(c.value(running()), c.expected) << c.control << " '" << c.typed << "'";
  }
  // The count shows as typed after the limit; the slot numbers with two digits.
  OpenAndClose();
  EXPECT_EQ(Find<QLineEdit>("Edit26")->text(), "1");
  EXPECT_EQ(Find<QLineEdit>("Edit30")->text(), "02");
  EXPECT_EQ(Find<QLineEdit>("Edit18")->text(), "00");
}

TEST_F(SettingsDialogTest, FlagsMasksRadioGroupsAndTheKeySurviveASaveAndARestart) {
  EXPECT_EQ(running().keyData, "NOKEY");
  OpenAndClose([&] {
    EXPECT_EQ(Find<QComboBox>("ComboBox1")->currentText(), "HOME");  // unknown: shown as HOME
    Find<QCheckBox>("CheckBox4")->setChecked(true);                   // List 1: conditions on
    Find<QCheckBox>("CheckBox16")->setChecked(true);                  // CODE
    Find<QCheckBox>("CheckBox19")->setChecked(true);                  // call-free
    Find<QCheckBox>("CheckBox16")->setChecked(false);                 // CODE off again: hidden, kept
    Find<QCheckBox>("CheckBox60")->setChecked(false);                 // List1's 7 MHz box (bit 3)
    Find<QCheckBox>("CheckBox101")->setChecked(false);                // List3's "他" (bit 14)
    Find<QLineEdit>("Edit23")->setText("RTTY=USB");
  });
  EXPECT_FALSE(Find<QCheckBox>("CheckBox19")->isVisibleTo(&dialog()));
  EXPECT_EQ(running().keyData, "HOME");
  EXPECT_TRUE(running().logbook[0].use);
  EXPECT_TRUE(running().logbook[0].any);
  EXPECT_FALSE(running().logbook[0].code);
  EXPECT_EQ(running().logbook[0].rigFreq, 0x7FFF & ~(1 << 3));
  EXPECT_EQ(running().logbook[2].rigFreq, 0x3FFF);
  EXPECT_EQ(running().logbook[0].modeConv, "RTTY=USB");
  ASSERT_EQ(window->SaveSettings(), true);

  // A restart reads them back into the dialog.
  window = {};
  window = test::StartApplication(QStringList{"tarnwick"}, ini, folder.path().toStdString() + "/secret.key");
  window->StopTimer();
  dialog().showMessage = [this](const QString& text) { messages << text; };
  OpenAndClose([&] {
    EXPECT_TRUE(Find<QCheckBox>("CheckBox4")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("CheckBox19")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("CheckBox60")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("CheckBox61")->isChecked());
    EXPECT_EQ(Find<QLineEdit>("Edit23")->text(), "RTTY=USB");
  });
}

// Filled at every showing: values set elsewhere since the last time (a reload, a patrol window's
// menu) are shown, and closing writes back what was shown.
TEST_F(SettingsDialogTest, ItShowsTheRunningValuesEveryTime) {
  OpenAndClose();
  Settings edited = running();
  edited.newStations = 45;
  window.app->Store().Apply(edited);
  OpenAndClose([&] { EXPECT_EQ(Find<QLineEdit>("Edit26")->text(), "45"); });
  EXPECT_EQ(running().newStations, 45);
}

TEST_F(SettingsDialogTest, ClosingOpensTheRigPortWhenDirectControlIsOn) {
  Settings edited = running();
  edited.rigUse = true;
  edited.rigDevice = "/nonexistent/ttyUSB7";
  window.app->Store().Apply(edited);  // switched on: the port is tried at once
  ASSERT_TRUE(test::WaitUntil([&] { return window->findChild<QMessageBox*>("rigPortBox") != nullptr; },
                              std::chrono::seconds(2)));
  delete window->findChild<QMessageBox*>("rigPortBox");
  // Closing the dialog without a change tries the closed port again (and it fails again, for the
  // missing device, which its box says).
  OpenAndClose();
  EXPECT_TRUE(test::WaitUntil([&] { return window->findChild<QMessageBox*>("rigPortBox") != nullptr; },
                              std::chrono::seconds(2)));
}

// The ADIF log of a list and rigctld's address: shown, applied, and acted on when the dialog closes
// (the named log is read at once; the Hamlib dialect takes an address in place of a port).
TEST_F(SettingsDialogTest, TheAdifLogAndTheRigctldAddressAreAppliedAndUsed) {
  const std::string adif = folder.path().toStdString() + "/ログ.adi";
  std::ofstream(adif, std::ios::binary) << "<CALL:6>JA1ABC<EOR>";
  OpenAndClose([&] {
    EXPECT_EQ(Find<QLineEdit>("Edit_AdifCode_2")->text(), "CNTY");
    EXPECT_EQ(Find<QLineEdit>("Edit_RigctldHost")->text(), "127.0.0.1");
    EXPECT_EQ(Find<QLineEdit>("Edit_RigctldPort")->text(), "4532");
    EXPECT_FALSE(Find<QLineEdit>("Edit_RigctldPort")->isEnabled());
    Find<QCheckBox>("CheckBox8")->setChecked(true);  // List 2: conditions on
    Find<QLineEdit>("Edit_AdifFile_2")->setText(QString::fromStdString(adif));
    Find<QLineEdit>("Edit_AdifCode_2")->setText("STATE");
    Find<QComboBox>("ComboBox2")->setCurrentIndex(5);
    EXPECT_EQ(Find<QComboBox>("ComboBox2")->currentText(), "Hamlib");
    EXPECT_FALSE(Find<QComboBox>("ComboBox3")->isEnabled());
    EXPECT_FALSE(Find<QComboBox>("ComboBox4")->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>("Edit_RigctldHost")->isEnabled());
    Find<QLineEdit>("Edit_RigctldPort")->setText("14532");
  });
  EXPECT_EQ(running().logbook[1].adifFile, adif);
  EXPECT_EQ(running().logbook[1].adifCodeField, "STATE");
  EXPECT_EQ(running().logbook[0].adifFile, "");
  EXPECT_EQ(running().rigMaker, 5);
  EXPECT_EQ(running().rigPort, 14532);
  EXPECT_TRUE(test::WaitUntil([&] { return window.app->AdifFirstQso().Indexed(adif, "STATE"); }));

  // Dropped on list 3's box, the log is that list's ADIF file, with no word about HAMLOG's files.
  OpenAndClose([&] { EXPECT_TRUE(dialog().AcceptDroppedFolder(3, {QString::fromStdString(adif)})); });
  EXPECT_EQ(running().logbook[2].adifFile, adif);
  EXPECT_EQ(running().logbook[2].hamlogFolder, "");
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// The Notify page and the language choice are applied when the dialog closes, and shown again.
TEST_F(SettingsDialogTest, TheAlertChannelsAndTheLanguageAreAppliedAndShownAgain) {
  OpenAndClose([&] {
    EXPECT_FALSE(Find<QCheckBox>("chkDesktopNotify")->isChecked());  // off until chosen
    EXPECT_EQ(Find<QLineEdit>("edtPushGap")->text(), "10");
    EXPECT_EQ(Find<QComboBox>("ComboBox_Language")->currentIndex(), 0);  // auto
    Find<QCheckBox>("chkDesktopNotify")->setChecked(true);
    Find<QLineEdit>("edtDesktopGap")->setText("30");
    Find<QCheckBox>("chkPush")->setChecked(true);
    Find<QLineEdit>("edtPushUrl")->setText(" https://ntfy.example.org/ja1zzz ");
    Find<QComboBox>("ComboBox_PushFormat")->setCurrentIndex(1);
    Find<QLineEdit>("edtPushToken")->setText("tk_1");
    Find<QComboBox>("ComboBox_Language")->setCurrentIndex(2);
  });
  EXPECT_TRUE(running().notify.desktop);
  EXPECT_EQ(running().notify.desktopGapSeconds, 30);
  EXPECT_TRUE(running().notify.push);
  EXPECT_EQ(running().notify.pushFormat, "JSON");
  EXPECT_EQ(running().notify.pushToken, "tk_1");
  EXPECT_EQ(running().language, "en");
  OpenAndClose([&] {
    EXPECT_EQ(Find<QComboBox>("ComboBox_PushFormat")->currentText(), "JSON");
    EXPECT_EQ(Find<QComboBox>("ComboBox_Language")->currentText(), "English");
    EXPECT_EQ(Find<QLineEdit>("edtPushToken")->echoMode(), QLineEdit::Password);
  });
  ASSERT_FALSE(window.app->Store().Save());
  EXPECT_EQ(StoredUiLanguage(ini), "en");
}

// The maker list is the dialect table: its names in the table's order, every item stored as its
// row's number and shown again from it; a number no row has shows the first item, as before.
TEST_F(SettingsDialogTest, TheMakerListMapsItsItemsToStoredNumbersThroughTheDialectTable) {
  const auto dialects = RigDialects();
  OpenAndClose([&] {
    auto* makers = Find<QComboBox>("ComboBox2");
    ASSERT_EQ(makers->count(), static_cast<int>(dialects.size()));
    for (int item = 0; item < makers->count(); ++item) {
      EXPECT_EQ(makers->itemText(item).toStdString(), dialects[static_cast<size_t>(item)].name);
    }
  });
  for (int item = 0; item < static_cast<int>(dialects.size()); ++item) {
    const RigDialectRow& dialect = dialects[static_cast<size_t>(item)];
    OpenAndClose([&] { Find<QComboBox>("ComboBox2")->setCurrentIndex(item); });
    EXPECT_EQ(running().rigMaker, dialect.storedMaker) << dialect.name;
    OpenAndClose([&] { EXPECT_EQ(Find<QComboBox>("ComboBox2")->currentIndex(), item) << dialect.name; });
  }
  Settings unknown = running();
  unknown.rigMaker = 99;
  window.app->Store().Apply(unknown);
  OpenAndClose([&] { EXPECT_EQ(Find<QComboBox>("ComboBox2")->currentIndex(), 0); });
  EXPECT_EQ(running().rigMaker, dialects[0].storedMaker);
}

// The usage page tells the user to read the hint under the mouse for every item, so a control
// added without one breaks that promise.
TEST_F(SettingsDialogTest, EveryControlHasAHoverHint) {
  QStringList without;
  int controls = 0;
  for (QWidget* widget : dialog().findChildren<QWidget*>()) {
    if (!qobject_cast<QCheckBox*>(widget) && !qobject_cast<QLineEdit*>(widget) && !qobject_cast<QComboBox*>(widget) &&
        !qobject_cast<QRadioButton*>(widget) && !qobject_cast<QPushButton*>(widget)) {
      continue;
    }
    ++controls;
    if (widget->toolTip().trimmed().isEmpty()) {
      without << QStringLiteral("%1 (%2)").arg(widget->objectName(), widget->metaObject()->className());
    }
  }
  EXPECT_GT(controls, 0);
  EXPECT_TRUE(without.isEmpty()) << without.join(", ").toStdString();
}

TEST_F(SettingsDialogTest, AFolderIsTakenByBrowsingOrDroppingWhenItHoldsTheThreeFiles) {
  QTemporaryDir hamlog;
  const fs::path root(hamlog.path().toStdString());
  std::ofstream(root / "hamlog.hdb");
  std::ofstream(root / "hamlog50.dll");
  std::ofstream(root / "Hamlog.exe");
  // Only hamlog.mst missing: exactly one line names it.
  EXPECT_FALSE(dialog().AcceptDroppedFolder(1, {QString::fromStdString(root.string())}));
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], QStringLiteral("以下のファイルが不足しています     \n\n       Hamlog.mst"));
  std::ofstream(root / "hamlog.mst");

  // A link to the program file gives the folder that holds the file.
  fs::create_symlink(root / "Hamlog.exe", fs::path(folder.path().toStdString()) / "HAMLOG");
  EXPECT_TRUE(dialog().AcceptDroppedFolder(2, {folder.path() + "/HAMLOG", QStringLiteral("/ignored")}));
  EXPECT_EQ(Find<QLineEdit>("Edit_HamlogFolder_2")->text().toStdString(), root.string() + "/");
  // A folder is used as it is.
  EXPECT_TRUE(dialog().AcceptDroppedFolder(3, {QString::fromStdString(root.string())}));
  EXPECT_EQ(Find<QLineEdit>("Edit_HamlogFolder_3")->text().toStdString(), root.string() + "/");
  // A dangling link is refused with the missing-files message; a relative path is refused without
  // testing the working folder.
  fs::create_symlink(root / "gone.exe", fs::path(folder.path().toStdString()) / "dangling");
  messages.clear();
  EXPECT_FALSE(dialog().AcceptDroppedFolder(1, {folder.path() + "/dangling"}));
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], QStringLiteral("以下のファイルが不足しています     \n\n       Hamlog.hdb\n       Hamlog.mst\n"
                                        "       Hamlog50.dll"));
  messages.clear();
  EXPECT_FALSE(dialog().AcceptDroppedFolder(1, {QStringLiteral("hamlog.hdb")}));
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_TRUE(Find<QLineEdit>("Edit_HamlogFolder_1")->text().isEmpty());
  // A folder dropped while the dialog is open becomes the running one when it closes.
  OpenAndClose([&] { EXPECT_TRUE(dialog().AcceptDroppedFolder(2, {folder.path() + "/HAMLOG"})); });
  EXPECT_EQ(running().logbook[1].hamlogFolder, root.string() + "/");
}

}  // namespace
}  // namespace tarnwick
