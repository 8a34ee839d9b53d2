// Copying the running settings into the controls of TForm1 and back.
#include <QGuiApplication>
#include <QScreen>

#include "app/main_window.h"
#include "app/main_window_text.h"
#include "extract/spot_log_model.h"
#include "ui_main_window.h"

namespace tarnwick {

namespace {

// Items selected when a stored index lies beyond the list ("9" columns, "12   -16").
constexpr int kDefaultColumnsItem = 7;
constexpr int kDefaultFontItem = 3;
// Larger stored sizes are taken for damage, not for a window anyone wants.
constexpr int kLargestWindowExtent = 20000;

// Setting an unchanged text would reset the caret, the scroll position and the undo history,
// which a settings reload must not do.
void SetText(QLineEdit* edit, const std::string& text) {
  const QString value = QString::fromStdString(text);
  if (edit->text() == value) return;
  edit->setText(value);
  edit->setCursorPosition(0);  // show the start of a text longer than the edit
}

void SetText(QPlainTextEdit* memo, const std::string& text) {
  const QString value = MemoTextFrom(text);
  if (memo->toPlainText() != value) memo->setPlainText(value);
}

std::string TextOf(const QLineEdit* edit) {
  return edit->text().toStdString();
}

int ItemOrDefault(const QComboBox* box, int item, int defaultItem) {
  return item >= 0 && item < box->count() ? item : defaultItem;
}

}  // namespace

void TForm1::SettingsToControls(const Settings& s) {
  RestoreWindowGeometry(s);
  ui_->CheckBox1->setChecked(s.config);
  ui_->ComboBox1->setCurrentIndex(ItemOrDefault(ui_->ComboBox1, s.columnsItem, kDefaultColumnsItem));
  (s.alignedDisplay ? ui_->radioDisp2 : ui_->radioDisp1)->setChecked(true);
  SelectInterval(s.timeSel);
  for (int url = 1; url <= 3; ++url) {
    UrlBox(url)->setChecked(s.patrolUrl[url - 1]);
    SetText(UrlEdit(url), s.urls[url - 1]);
  }

  ui_->chkAlert->setChecked(s.alert);
  SetText(ui_->edtSound, s.sound);
  ui_->chkMail->setChecked(s.mailOn);
  SetText(ui_->edtPort, s.mailPort);
  SetText(ui_->edtSmtp, s.smtpHost);
  SetText(ui_->edtSmtpID, s.smtpUser);
  SetText(ui_->edtTo, s.mailTo);
  SetText(ui_->edtFrom, s.mailFrom);
  SetText(ui_->edtFromName, s.mailFromName);
  SetText(ui_->edtSubj, s.subject);
  SetText(ui_->Edit1, s.bodyTemplate);
  ui_->chkAuth->setChecked(s.smtpAuth);
  SetText(ui_->edtSmtpPASS, s.smtpPassword);

  SetText(ui_->edtSepStart, s.startWord);
  SetText(ui_->edtSepEnd, s.endWord);
  SetText(ui_->Memo_pcre, s.extractionTemplate);
  for (int list = 1; list <= 3; ++list) {
    for (int url = 1; url <= 3; ++url) ListUrlBox(list, url)->setChecked(s.listUrl[list - 1][url - 1]);
    ListMemo(list)->SetListText(MemoTextFrom(s.lists[list - 1]));
  }

  const int fontItem = ItemOrDefault(ui_->ComboBox2, s.fontItem, kDefaultFontItem);
  if (ui_->ComboBox2->currentIndex() == fontItem) {
    ComboBox2Change();  // applied at once, also when the item stays the same
  } else {
    ui_->ComboBox2->setCurrentIndex(fontItem);
  }
}

void TForm1::ControlsToSettings(Settings& s) {
  // The size is the client area (Width/Height), the position that of the frame; a maximised
  // or minimised window keeps its normal place for the next start.
  const QPoint frameOffset = geometry().topLeft() - pos();
  const QRect normal = (isMaximized() || isMinimized() || isFullScreen()) ? normalGeometry() : geometry();
  if (normal.isValid()) {
    s.left = normal.x() - frameOffset.x();
    s.top = normal.y() - frameOffset.y();
    s.width = normal.width();
    s.height = normal.height();
  }
  s.config = ui_->CheckBox1->isChecked();
  s.log123 = LogFilter();
  s.columnsItem = ItemOrDefault(ui_->ComboBox1, ui_->ComboBox1->currentIndex(), kDefaultColumnsItem);
  s.alignedDisplay = ui_->radioDisp2->isChecked();
  s.timeSel = SelectedInterval();
  for (int url = 1; url <= 3; ++url) {
    s.patrolUrl[url - 1] = UrlBox(url)->isChecked();
    s.urls[url - 1] = TextOf(UrlEdit(url));
  }
  CommitLogEdits();
  s.log = services_.log.Log().Text("\r\n");

  s.alert = ui_->chkAlert->isChecked();
  s.sound = TextOf(ui_->edtSound);
  s.mailOn = ui_->chkMail->isChecked();
  s.mailPort = TextOf(ui_->edtPort);
  s.smtpHost = TextOf(ui_->edtSmtp);
  s.smtpUser = TextOf(ui_->edtSmtpID);
  s.mailTo = TextOf(ui_->edtTo);
  s.mailFrom = TextOf(ui_->edtFrom);
  s.mailFromName = TextOf(ui_->edtFromName);
  s.subject = TextOf(ui_->edtSubj);
  s.bodyTemplate = TextOf(ui_->Edit1);
  s.smtpAuth = ui_->chkAuth->isChecked();
  s.smtpPassword = TextOf(ui_->edtSmtpPASS);

  s.startWord = TextOf(ui_->edtSepStart);
  s.endWord = TextOf(ui_->edtSepEnd);
  s.extractionTemplate = StoredTextFrom(ui_->Memo_pcre->toPlainText());
  for (int list = 1; list <= 3; ++list) {
    for (int url = 1; url <= 3; ++url) s.listUrl[list - 1][url - 1] = ListUrlBox(list, url)->isChecked();
    // A long list is copied only when it changed: this runs before every cycle.
    const size_t k = static_cast<size_t>(list - 1);
    if (copiedRevisions_[k] != listRevisions_[k]) {
      s.lists[k] = StoredTextFrom(ListMemo(list)->toPlainText());
      copiedRevisions_[k] = listRevisions_[k];
    }
  }
  s.newAuto = ui_->CheckBox2->isChecked();
  s.fontItem = ItemOrDefault(ui_->ComboBox2, ui_->ComboBox2->currentIndex(), kDefaultFontItem);
}

// A stored size that no window can have gives the designed size; a position on no screen (a
// window closed while minimised, a monitor since removed) gives the designed position.
void TForm1::RestoreWindowGeometry(const Settings& s) {
  const Settings designed;
  const int width = s.width >= minimumWidth() && s.width <= kLargestWindowExtent ? s.width : designed.width;
  const int height = s.height >= minimumHeight() && s.height <= kLargestWindowExtent ? s.height : designed.height;
  const QRect titleStrip(s.left, s.top, width, 30);
  bool reachable = false;
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen->availableGeometry().intersected(titleStrip).width() >= 40) reachable = true;
  }
  move(reachable ? QPoint(s.left, s.top) : QPoint(designed.left, designed.top));
  resize(width, height);
}

void TForm1::SelectLogFilter(int log123) {
  FilterButton(log123 >= 1 && log123 <= 4 ? log123 : 0)->setChecked(true);
  ApplyLogLayout();  // also when the button was selected already
}

}  // namespace tarnwick
