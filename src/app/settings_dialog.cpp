#include "app/settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <algorithm>
#include <array>

#include "settings/settings_rows.h"
#include "settings/settings_store.h"
#include "logbook/logbook_folder.h"
#include "logbook/logbook_settings.h"
#include "platform/shortcut.h"
#include "rig/rig_dialects.h"
#include "text/text_utils.h"
#include "ui_settings_dialog.h"

namespace tarnwick {

namespace {

constexpr std::array<int, kRoleCount> kSlotDefaults = {2, 3, 4, 5, 6, 7, 8, 10};

// The decimal (or hexadecimal) number at the start of a text, 0 without one.
int LeadingNumber(const QString& text, int base) {
  const QString trimmed = text.trimmed();
  qsizetype end = 0;
  const auto isDigit = [base](QChar c) {
    return base == 16 ? (c.isDigit() || (c.toUpper() >= 'A' && c.toUpper() <= 'F')) : c.isDigit();
  };
  while (end < trimmed.size() && isDigit(trimmed[end]) && end < 9) ++end;
  bool ok = false;
  const int value = trimmed.left(end).toInt(&ok, base);
  return ok ? value : 0;
}

// The first box of each list's band row; bits 0..13 are this box and the thirteen after it.
constexpr std::array<int, 3> kFirstBandBox = {57, 71, 85};
constexpr std::array<int, 3> kOtherBandBox = {99, 100, 101};

QString BandBoxName(int list, int bit) {
  const int number = bit < 14 ? kFirstBandBox[static_cast<size_t>(list)] + bit : kOtherBandBox[static_cast<size_t>(list)];
  return QStringLiteral("CheckBox%1").arg(number);
}

}  // namespace

TForm2::TForm2(SettingsStore& settings, QWidget* parent)
    : QDialog(parent), settings_(settings), ui_(std::make_unique<Ui::TForm2>()) {
  ui_->setupUi(this);
  setModal(true);
  showMessage = [this](const QString& text) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Tarnwick"), text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("dialogMessageBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Not hidden behind the windows that stay on top; window-modal without a loop of its own.
    box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box->open();
  };
  ui_->PageControl1->setCurrentIndex(0);
  // The ADIF code field edit shows a field name whole ("CNTY" showed as "NTY").
  for (int list = 1; list <= 3; ++list) {
    auto* code = findChild<QLineEdit*>(QStringLiteral("Edit_AdifCode_%1").arg(list));
    code->setMinimumWidth(code->fontMetrics().horizontalAdvance(QStringLiteral("CNTY_MM")) + 12);
  }
  // No button answers Enter in an edit: a dialog's first button would be its default and open a
  // file chooser the user did not ask for.
  for (QPushButton* button : findChildren<QPushButton*>()) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  for (const KeyTableEntry& key : KeyTable()) ui_->ComboBox1->addItem(QString::fromUtf8(key.name.data(), static_cast<qsizetype>(key.name.size())));
  // The maker list is the dialect table; each item carries its stored Maker number, so the file's
  // numbers never depend on the order of the list.
  for (const RigDialectRow& dialect : RigDialects()) {
    ui_->ComboBox2->addItem(QString::fromUtf8(dialect.name.data(), static_cast<qsizetype>(dialect.name.size())),
                            dialect.storedMaker);
  }

  // Typing limits are validators: a maximum length would also cut a longer text set from the file.
  const auto limit = [this](const char* name, int characters) {
    if (auto* edit = findChild<QLineEdit*>(QString::fromLatin1(name))) {
      edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^.{0,%1}$").arg(characters)), edit));
    }
  };
  for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"}) limit(name, 9);
  limit("Edit26", 3);
  limit("Edit27", 4);
  for (const char* name : {"Edit28", "Edit29", "Edit19", "Edit15", "Edit16", "Edit17", "Edit20", "Edit32", "Edit30",
                           "Edit31", "Edit13", "Edit7", "Edit8", "Edit12", "Edit14", "Edit33", "Edit18", "Edit34"}) {
    limit(name, 2);
  }

  for (QCheckBox* code : {ui_->CheckBox16, ui_->CheckBox17, ui_->CheckBox18}) {
    connect(code, &QCheckBox::toggled, this, &TForm2::UpdateCallFreeBoxes);
  }
  // A hidden call-free box keeps its place, so ticking CODE does not move the list's controls.
  for (QCheckBox* callFree : {ui_->CheckBox19, ui_->CheckBox20, ui_->CheckBox21}) {
    QSizePolicy policy = callFree->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    callFree->setSizePolicy(policy);
  }
  connect(ui_->CheckBox106, &QCheckBox::toggled, this, &TForm2::CheckBox106Click);
  connect(ui_->ComboBox2, &QComboBox::currentIndexChanged, this, &TForm2::CheckBox106Click);
  // A test shows what the dialog holds now, as closing it would apply.
  connect(ui_->btnDesktopTest, &QPushButton::clicked, this, [this] {
    FormClose();
    emit desktopTestRequested();
  });
  connect(ui_->btnPushTest, &QPushButton::clicked, this, [this] {
    FormClose();
    emit pushTestRequested();
  });
  connect(ui_->Button1, &QPushButton::clicked, this, [this] { BrowseLogbookFolder(1); });
  connect(ui_->Button2, &QPushButton::clicked, this, [this] { BrowseLogbookFolder(2); });
  connect(ui_->Button3, &QPushButton::clicked, this, [this] { BrowseLogbookFolder(3); });
  for (int list = 1; list <= 3; ++list) {
    auto* button = findChild<QPushButton*>(QStringLiteral("Button_AdifFile_%1").arg(list));
    connect(button, &QPushButton::clicked, this, [this, list] { BrowseAdifFile(list); });
  }
  for (QGroupBox* box : {ui_->GroupBox1, ui_->GroupBox2, ui_->GroupBox3}) {
    box->setAcceptDrops(true);
    box->installEventFilter(this);
  }
}

TForm2::~TForm2() = default;

void TForm2::showEvent(QShowEvent* event) {
  // Filled at every showing: a reload over telnet or a count set from a patrol window's menu since
  // the last time must not be undone by closing the dialog.
  FormCreate();
  ui_->PageControl1->setCurrentIndex(ui_->PageControl1->currentIndex());
  QDialog::showEvent(event);
}

void TForm2::done(int result) {
  FormClose();
  QDialog::done(result);
}

void TForm2::FormCreate() {
  const Settings& s = settings_.Synced();
  for (const SettingsRow& row : SettingsRows()) {
    if (row.dialogControl.empty()) continue;
    QWidget* control = findChild<QWidget*>(QString::fromStdString(row.dialogControl));
    if (control == nullptr) continue;
    if (const auto* flag = std::get_if<BoolRow>(&row.value)) {
      if (auto* box = qobject_cast<QCheckBox*>(control)) box->setChecked(flag->field.Get(s));
    } else if (const auto* text = std::get_if<TextRow>(&row.value)) {
      if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(QString::fromStdString(text->field.Get(s)));
    } else if (const auto* number = std::get_if<IntRow>(&row.value)) {
      const int value = number->field.Get(s);
      if (control == ui_->ComboBox2) {
        // A stored number no dialect has shows the first one, as any list shows a number beyond it.
        ui_->ComboBox2->setCurrentIndex(std::max(0, ui_->ComboBox2->findData(value)));
      } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : 0);
      } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        if (row.key.starts_with("HTTP_")) {
          edit->setText(QString::asprintf("%02d", value));
        } else if (row.key == "RigID" || row.key == "PcID") {
          edit->setText(QString::asprintf("%02X", static_cast<unsigned>(value)));
        } else {
          edit->setText(QString::number(value));
        }
      }
    }
  }
  ui_->ComboBox_PushFormat->setCurrentIndex(EqualsIgnoreAsciiCase(s.notify.pushFormat, "JSON") ? 1 : 0);
  // The stored language as its item; one this program does not know shows "auto", as it counts.
  ui_->ComboBox_Language->setCurrentIndex(EqualsIgnoreAsciiCase(s.language, "ja")   ? 1
                                          : EqualsIgnoreAsciiCase(s.language, "en") ? 2
                                                                                    : 0);
  // The key table: the entry named by KEY_DATA, else the first one ("HOME").
  const int key = ui_->ComboBox1->findText(QString::fromStdString(s.keyData), Qt::MatchExactly | Qt::MatchCaseSensitive);
  ui_->ComboBox1->setCurrentIndex(key >= 0 ? key : 0);
  std::array<QRadioButton*, 4> remarksCheck = {ui_->RadioButton1, ui_->RadioButton2, ui_->RadioButton3, ui_->RadioButton4};
  remarksCheck[static_cast<size_t>(s.rsSel >= 0 && s.rsSel <= 2 ? s.rsSel : 3)]->setChecked(true);
  (s.rmksSel == 1 ? ui_->RadioButton8 : s.rmksSel == 2 ? ui_->RadioButton9 : ui_->RadioButton10)->setChecked(true);
  (s.michiWr == 1 ? ui_->RadioButton5 : s.michiWr == 2 ? ui_->RadioButton6 : ui_->RadioButton7)->setChecked(true);
  for (int list = 0; list < 3; ++list) {
    for (int bit = 0; bit <= 14; ++bit) {
      if (auto* box = findChild<QCheckBox*>(BandBoxName(list, bit))) {
        box->setChecked((s.logbook[static_cast<size_t>(list)].rigFreq >> bit) & 1);
      }
    }
  }
  UpdateCallFreeBoxes();
  CheckBox106Click();
}

void TForm2::FormClose() {
  Settings edited = settings_.Synced();
  for (const SettingsRow& row : SettingsRows()) {
    if (row.dialogControl.empty()) continue;
    QWidget* control = findChild<QWidget*>(QString::fromStdString(row.dialogControl));
    if (control == nullptr) continue;
    if (const auto* flag = std::get_if<BoolRow>(&row.value)) {
      if (auto* box = qobject_cast<QCheckBox*>(control)) flag->field.Get(edited) = box->isChecked();
    } else if (const auto* text = std::get_if<TextRow>(&row.value)) {
      if (auto* edit = qobject_cast<QLineEdit*>(control)) text->field.Get(edited) = edit->text().toStdString();
    } else if (const auto* number = std::get_if<IntRow>(&row.value)) {
      int& value = number->field.Get(edited);
      if (control == ui_->ComboBox2) {
        if (ui_->ComboBox2->currentIndex() >= 0) value = ui_->ComboBox2->currentData().toInt();
      } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->currentIndex() >= 0) value = combo->currentIndex();
      } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        if (row.key.starts_with("HTTP_")) {
          const int slot = LeadingNumber(edit->text(), 10);
          const auto role = static_cast<size_t>(&value - &edited.httpRoles[0]);
          value = slot >= 1 && slot <= 20 ? slot : kSlotDefaults[role < kSlotDefaults.size() ? role : 0];
        } else if (row.key == "RigID" || row.key == "PcID") {
          const int address = LeadingNumber(edit->text(), 16);
          // FD ends a CI-V frame and FE starts one: such an address would break every frame.
          if ((address & 0xFF) != 0xFD && (address & 0xFF) != 0xFE) value = address;
        } else if (row.key == "NEW_STNS") {
          value = std::clamp(LeadingNumber(edit->text(), 10), 1, 200);
        } else {
          value = LeadingNumber(edit->text(), 10);
        }
      }
    }
  }
  edited.notify.pushFormat = ui_->ComboBox_PushFormat->currentIndex() == 1 ? "JSON" : "ntfy";
  // A stored value the program does not know is kept until the user picks a language.
  const int language = ui_->ComboBox_Language->currentIndex();
  const bool storedKnown = EqualsIgnoreAsciiCase(edited.language, "ja") || EqualsIgnoreAsciiCase(edited.language, "en") ||
                           EqualsIgnoreAsciiCase(edited.language, "auto");
  if (language >= 1 || storedKnown) edited.language = language == 1 ? "ja" : language == 2 ? "en" : "auto";
  if (ui_->ComboBox1->currentIndex() >= 0) {
    edited.keyData = ui_->ComboBox1->currentText().toStdString();
    edited.keyIndex = ui_->ComboBox1->currentIndex();
  }
  edited.rsSel = ui_->RadioButton1->isChecked() ? 0 : ui_->RadioButton2->isChecked() ? 1 : ui_->RadioButton3->isChecked() ? 2 : 3;
  edited.rmksSel = ui_->RadioButton8->isChecked() ? 1 : ui_->RadioButton9->isChecked() ? 2 : 0;
  edited.michiWr = ui_->RadioButton5->isChecked() ? 1 : ui_->RadioButton6->isChecked() ? 2 : 0;
  for (int list = 0; list < 3; ++list) {
    int mask = 0;
    for (int bit = 0; bit <= 14; ++bit) {
      if (auto* box = findChild<QCheckBox*>(BandBoxName(list, bit)); box != nullptr && box->isChecked()) mask |= 1 << bit;
    }
    edited.logbook[static_cast<size_t>(list)].rigFreq = mask;
  }
  settings_.Apply(edited);
}

void TForm2::UpdateCallFreeBoxes() {
  // Hidden while CODE is off; the tick stays and is applied as it is.
  ui_->CheckBox19->setVisible(ui_->CheckBox16->isChecked());
  ui_->CheckBox20->setVisible(ui_->CheckBox17->isChecked());
  ui_->CheckBox21->setVisible(ui_->CheckBox18->isChecked());
}

void TForm2::CheckBox106Click() {
  const bool viaCompanion = ui_->CheckBox106->isChecked();
  for (QComboBox* combo : {ui_->ComboBox2, ui_->ComboBox3, ui_->ComboBox4}) combo->setEnabled(!viaCompanion);
  const RigDialectRow* dialect = FindDialectByMaker(ui_->ComboBox2->currentData().toInt());
  // Hamlib's rigctld is reached by its address, not by a serial port.
  const bool rigctld = dialect != nullptr && dialect->route == RigRoute::Rigctld && !viaCompanion;
  ui_->ComboBox3->setEnabled(!viaCompanion && !rigctld);
  ui_->ComboBox4->setEnabled(!viaCompanion && !rigctld);
  ui_->Edit_RigctldHost->setEnabled(rigctld);
  ui_->Edit_RigctldPort->setEnabled(rigctld);
  // The companion program takes CI-V frames, so it needs the addresses whatever the dialect.
  const bool addresses = (dialect != nullptr && dialect->civAddresses) || viaCompanion;
  ui_->Edit18->setEnabled(addresses);
  ui_->Edit34->setEnabled(addresses);
}

bool TForm2::CheckFolderFiles(const std::filesystem::path& folder) {
  const std::u8string text = folder.u8string();
  const LogbookFolderFiles files =
      tarnwick::CheckFolderFiles(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
  if (files.Complete()) return true;
  showMessage(QString::fromStdString(MissingFilesMessage(files)));
  return false;
}

void TForm2::SetFolder(int list, const std::filesystem::path& folder) {
  std::u8string text = folder.u8string();
  // The separator is added only when missing, so a root keeps one.
  const auto separator = static_cast<char8_t>(std::filesystem::path::preferred_separator);
  if (text.empty() || text.back() != separator) text.push_back(separator);
  QLineEdit* edit = std::array<QLineEdit*, 3>{ui_->Edit_HamlogFolder_1, ui_->Edit_HamlogFolder_2,
                                              ui_->Edit_HamlogFolder_3}[static_cast<size_t>(list - 1)];
  edit->setText(QString::fromUtf8(reinterpret_cast<const char*>(text.data()), static_cast<qsizetype>(text.size())));
}

void TForm2::BrowseLogbookFolder(int list) {
  const QString chosen = QFileDialog::getExistingDirectory(this, tr("フォルダを指定して下さい。"));
  if (chosen.isEmpty()) return;
  const std::filesystem::path folder = std::filesystem::path(chosen.toStdU16String());
  if (CheckFolderFiles(folder)) SetFolder(list, folder);
}

void TForm2::BrowseAdifFile(int list) {
  const QString filters = tr("ADIFファイル (*.adi *.ADI)") + QStringLiteral(";;") + tr("すべてのファイル (*)");
  const QString chosen = QFileDialog::getOpenFileName(this, tr("ADIFファイルを指定して下さい。"), {}, filters);
  if (chosen.isEmpty()) return;
  findChild<QLineEdit*>(QStringLiteral("Edit_AdifFile_%1").arg(list))->setText(chosen);
}

bool TForm2::AcceptDroppedFolder(int list, const QStringList& paths) {
  if (paths.isEmpty() || list < 1 || list > 3) return false;
  std::filesystem::path item(paths.front().toStdU16String());
  if (!item.is_absolute()) return false;
  if (platform::IsShortcut(item)) {
    const std::optional<std::filesystem::path> target = platform::ResolveShortcut(item);
    if (!target) {
      // A link that leads nowhere holds none of the files, and the user is told so.
      showMessage(QString::fromStdString(MissingFilesMessage(LogbookFolderFiles{})));
      return false;
    }
    item = *target;
  }
  std::error_code failed;
  // An ADIF log dropped on the box becomes the list's ADIF file; the folder stays as it is.
  if (std::filesystem::is_regular_file(item, failed) && EqualsIgnoreAsciiCase(item.extension().string(), ".adi")) {
    const std::u8string text = item.u8string();
    findChild<QLineEdit*>(QStringLiteral("Edit_AdifFile_%1").arg(list))
        ->setText(QString::fromUtf8(reinterpret_cast<const char*>(text.data()), static_cast<qsizetype>(text.size())));
    return true;
  }
  const std::filesystem::path folder = std::filesystem::is_directory(item, failed) ? item : item.parent_path();
  if (!CheckFolderFiles(folder)) return false;
  SetFolder(list, folder);
  return true;
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  const std::array<QObject*, 3> boxes = {ui_->GroupBox1, ui_->GroupBox2, ui_->GroupBox3};
  for (int list = 1; list <= 3; ++list) {
    if (watched != boxes[static_cast<size_t>(list - 1)]) continue;
    if (event->type() == QEvent::DragEnter) {
      auto* drag = static_cast<QDragEnterEvent*>(event);
      if (drag->mimeData()->hasUrls()) drag->acceptProposedAction();
      return true;
    }
    if (event->type() == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      QStringList paths;
      for (const QUrl& url : drop->mimeData()->urls()) {
        if (url.isLocalFile()) paths << url.toLocalFile();
      }
      AcceptDroppedFolder(list, paths);
      drop->acceptProposedAction();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace tarnwick
