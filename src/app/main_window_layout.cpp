// Layout of TForm1: the font size of the log views, the "Config" switch, the panels following
// the window size, and the background colours of the lists and their log views.
//
// The panels are placed by hand as the window was designed (client area 820 x 588): Panel1 on
// top holds the log, Panel2 the URLs below it, Panel4 the alert, mail and template settings on
// the left and Panel3 the three lists on the right. Sizes here are those of the client area,
// which is what a Qt window's size is; the frame and the caption are not part of it.
#include <QApplication>
#include <QResizeEvent>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "app/main_window.h"
#include "app/status_line.h"
#include "settings/settings_store.h"
#include "ui_main_window.h"

namespace tarnwick {

namespace {

// Gap kept between a memo and the right or bottom edge of its panel.
constexpr int kMemoMargin = 6;
// Gap kept between Panel3/Panel4 and the bottom of the client area.
constexpr int kPanelBottomMargin = 2;
// The least a memo may shrink to and stay usable: three lines and its scroll bar.
constexpr int kSmallestMemoHeight = 60;
constexpr int kSmallestListWidth = 200;

struct FontSizeItem {
  int pointSize;
  int characterHeight;  // pixels, without the internal leading
};

// The items of ComboBox2: "9    -12" is 9 points with a character height of 12 pixels.
FontSizeItem ParseFontSizeItem(const QString& text) {
  return {text.left(2).trimmed().toInt(), std::abs(text.mid(5, 3).trimmed().toInt())};
}

}  // namespace

void TForm1::ComboBox2Change() {
  if (ui_->ComboBox2->currentIndex() < 0) return;
  const FontSizeItem size = ParseFontSizeItem(ui_->ComboBox2->currentText());
  if (size.characterHeight <= 0) return;
  QFont font = logFontBase_;
  font.setPointSize(size.pointSize);
  // The character height decides, as the pixel size of the em square.
  font.setPixelSize(size.characterHeight);
  for (QPlainTextEdit* view : {ui_->Memo_Log, ui_->Memo_Log2, ui_->Memo_Log3, ui_->Memo_Log4, ui_->Memo_Log5}) {
    view->setFont(font);
  }
}

QFont TForm1::LogFont() const {
  return ui_->Memo_Log->font();
}

int TForm1::StatusLineHeight() const {
  return statusLine_ != nullptr ? statusLine_->heightForWidth(width()) : 0;
}

void TForm1::PlaceStatusLine() {
  const int statusHeight = StatusLineHeight();
  const QRect place(0, height() - statusHeight, width(), statusHeight);
  if (statusLine_->geometry() == place) return;
  const bool heightChanged = statusLine_->height() != statusHeight;
  statusLine_->setGeometry(place);
  statusLine_->raise();
  statusLine_->show();
  if (heightChanged) {
    // More rows of items at the narrowest width need a taller window at least.
    setMinimumSize(MinimumClientSize());
    FormResize();
  }
}

QSize TForm1::MinimumClientSize() const {
  const int controlRow = 2 * ui_->Panel1Controls->x() + ui_->Panel1Controls->minimumSizeHint().width();
  if (!ui_->CheckBox1->isChecked()) {
    const int statusHeight = statusLine_ != nullptr ? statusLine_->heightForWidth(controlRow) : 0;
    return {controlRow, ui_->Memo_Log->y() + kSmallestMemoHeight + kMemoMargin + statusHeight};
  }
  int width = std::max(controlRow, ui_->Panel2->minimumSizeHint().width());
  width = std::max(width, ui_->Panel3->x() + std::max(kSmallestListWidth, ui_->ListHeader1->minimumSizeHint().width()) +
                              kMemoMargin);
  const int settingsBottom = ui_->Panel4->y() + ui_->Memo_pcre->y() + kSmallestMemoHeight + kMemoMargin;
  const int listsBottom = ui_->Panel3->y() + ui_->Memo_List3->y() + kSmallestMemoHeight + kMemoMargin;
  const int statusHeight = statusLine_ != nullptr ? statusLine_->heightForWidth(width) : 0;
  return {width, std::max(settingsBottom, listsBottom) + kPanelBottomMargin + statusHeight};
}

void TForm1::CheckBox1Click() {
  const bool shown = ui_->CheckBox1->isChecked();
  setMinimumSize(MinimumClientSize());
  for (QWidget* panel : {ui_->Panel2, ui_->Panel3, ui_->Panel4}) panel->setVisible(shown);
  ui_->Panel1->resize(width(), shown ? ui_->Panel6->height() : height() - StatusLineHeight());
  Panel1Resize();
  ApplyLogLayout();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

void TForm1::FormResize() {
  ui_->Panel1->resize(width(), ui_->Panel1->height());
  ui_->Panel2->resize(width(), ui_->Panel2->height());
  // The status line takes the bottom of the window.
  const int statusHeight = StatusLineHeight();
  if (statusLine_ != nullptr) {
    statusLine_->setGeometry(0, this->height() - statusHeight, width(), statusHeight);
    statusLine_->raise();
  }
  const int height = this->height() - statusHeight;
  ui_->Panel3->resize(width() - ui_->Panel3->x(), height - ui_->Panel3->y() - kPanelBottomMargin);
  ui_->Panel4->resize(ui_->Panel4->width(), height - ui_->Panel4->y() - kPanelBottomMargin);
  if (!ui_->CheckBox1->isChecked()) ui_->Panel1->resize(width(), height);
  Panel1Resize();
  Panel3Resize();
  Panel4Resize();
  // Panel1Resize lays the views on top of each other; the "123" stack is rebuilt here.
  if (startupDone_) ApplyLogLayout();
}

void TForm1::Panel1Resize() {
  QWidget* panel = ui_->Panel1;
  ui_->Panel1Controls->resize(panel->width() - 2 * ui_->Panel1Controls->x(), ui_->Panel1Controls->height());
  QPlainTextEdit* log = ui_->Memo_Log;
  log->resize(panel->width() - log->x() - kMemoMargin, panel->height() - log->y() - kMemoMargin);
  ui_->Memo_Log2->resize(log->size());
  for (QPlainTextEdit* view : {ui_->Memo_Log3, ui_->Memo_Log4, ui_->Memo_Log5}) view->setGeometry(log->geometry());
}

void TForm1::Panel3Resize() {
  QWidget* panel = ui_->Panel3;
  const int width = panel->width() - kMemoMargin;
  for (QWidget* header : {ui_->ListHeader1, ui_->ListHeader2, ui_->ListHeader3}) {
    header->resize(width, header->height());
  }
  for (QPlainTextEdit* list : {ui_->Memo_List1, ui_->Memo_List2}) list->resize(width, list->height());
  ui_->Memo_List3->resize(width, panel->height() - ui_->Memo_List3->y() - kMemoMargin);
}

void TForm1::Panel4Resize() {
  QPlainTextEdit* memo = ui_->Memo_pcre;
  memo->resize(memo->width(), ui_->Panel4->height() - memo->y() - kMemoMargin);
}

QColor ColorFromSetting(int value, const QPalette& palette) {
  const auto bits = static_cast<uint32_t>(value);
  if ((bits >> 24) != 0xFF) {
    // 0x00BBGGRR; the top byte of other values only selected palette modes of old displays.
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF));
  }
  // The Windows system colour indices, in their order, as roles of the platform's palette.
  struct SystemColor {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
  };
  constexpr QPalette::ColorGroup kActive = QPalette::Active;
  static const std::array<SystemColor, 31> kSystemColors = {{
      {kActive, QPalette::Button},           // 0 scroll bar
      {kActive, QPalette::Dark},             // 1 desktop
      {kActive, QPalette::Highlight},        // 2 active caption
      {kActive, QPalette::Mid},              // 3 inactive caption
      {kActive, QPalette::Window},           // 4 menu
      {kActive, QPalette::Base},             // 5 window background
      {kActive, QPalette::WindowText},       // 6 window frame
      {kActive, QPalette::WindowText},       // 7 menu text
      {kActive, QPalette::Text},             // 8 window text
      {kActive, QPalette::HighlightedText},  // 9 caption text
      {kActive, QPalette::Window},           // 10 active border
      {kActive, QPalette::Window},           // 11 inactive border
      {kActive, QPalette::Mid},              // 12 application workspace
      {kActive, QPalette::Highlight},        // 13 highlight
      {kActive, QPalette::HighlightedText},  // 14 highlighted text
      {kActive, QPalette::Button},           // 15 button face
      {kActive, QPalette::Dark},             // 16 button shadow
      {QPalette::Disabled, QPalette::Text},  // 17 grey text
      {kActive, QPalette::ButtonText},       // 18 button text
      {kActive, QPalette::WindowText},       // 19 inactive caption text
      {kActive, QPalette::Light},            // 20 button highlight
      {kActive, QPalette::Shadow},           // 21 dark 3D shadow
      {kActive, QPalette::Midlight},         // 22 3D light
      {kActive, QPalette::ToolTipText},      // 23 tooltip text
      {kActive, QPalette::ToolTipBase},      // 24 tooltip background
      {kActive, QPalette::Base},             // 25 (unused)
      {kActive, QPalette::Link},             // 26 hot-tracked item
      {kActive, QPalette::Highlight},        // 27 active caption gradient
      {kActive, QPalette::Mid},              // 28 inactive caption gradient
      {kActive, QPalette::Highlight},        // 29 menu highlight
      {kActive, QPalette::Window},           // 30 menu bar
  }};
  const size_t index = bits & 0xFF;
  // An index Windows does not know gives the window background, the colour of an unset value.
  const SystemColor color = index < kSystemColors.size() ? kSystemColors[index] : kSystemColors[5];
  return palette.color(color.group, color.role);
}

void TForm1::ApplyListColors() {
  const std::array<std::array<QPlainTextEdit*, 2>, 3> painted = {{
      {ui_->Memo_List1, ui_->Memo_Log3},
      {ui_->Memo_List2, ui_->Memo_Log4},
      {ui_->Memo_List3, ui_->Memo_Log5},
  }};
  for (size_t list = 0; list < painted.size(); ++list) {
    for (QPlainTextEdit* memo : painted[list]) {
      QPalette palette = memo->palette();
      const QColor color = ColorFromSetting(services_.settings.Value().colors[list], QApplication::palette(memo));
      palette.setColor(QPalette::Active, QPalette::Base, color);
      palette.setColor(QPalette::Inactive, QPalette::Base, color);
      memo->setPalette(palette);
    }
  }
}

}  // namespace tarnwick
