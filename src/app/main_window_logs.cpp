// The five log memos of TForm1: the raw log Memo_Log and the derived views Memo_Log2 (all lines
// aligned) and Memo_Log3..Memo_Log5 (the lines of List1..List3); their layout, the markers,
// clear, copy and select.
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "app/main_window.h"
#include "app/main_window_text.h"
#include "extract/log_views.h"
#include "settings/settings_store.h"
#include "patrol/patrol_list.h"
#include "extract/spot_log_model.h"
#include "notify/alert_dispatcher.h"
#include "text/text_utils.h"
#include "ui_main_window.h"

namespace tarnwick {

namespace {

const QColor kMarkerGreen(0x00, 0x80, 0x00);
const QColor kMarkerRed(0xFF, 0x00, 0x00);

// Screen updates of a view stay off while a rebuild replaces its text: one repaint per view.
class UpdatesSuspended {
 public:
  explicit UpdatesSuspended(QWidget* widget) : widget_(widget) { widget_->setUpdatesEnabled(false); }
  ~UpdatesSuspended() { widget_->setUpdatesEnabled(true); }
  UpdatesSuspended(const UpdatesSuspended&) = delete;
  UpdatesSuspended& operator=(const UpdatesSuspended&) = delete;

 private:
  QWidget* widget_;
};

void ScrollToTopLeft(QPlainTextEdit* memo) {
  memo->verticalScrollBar()->setValue(0);
  memo->horizontalScrollBar()->setValue(0);
}

QString JoinLines(const std::vector<std::string>& lines) {
  return ToStringList(lines).join(QChar('\n'));
}



void SetTextColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  palette.setColor(QPalette::ButtonText, color);
  palette.setColor(QPalette::Text, color);
  widget->setPalette(palette);
}

// Where the caret, the selection and the scroll position of a derived view were before a
// rebuild, tied to the text of its first line.
struct ViewPlace {
  QString firstLine;
  int anchor = 0;
  int position = 0;
  int verticalScroll = 0;
  int horizontalScroll = 0;
};

ViewPlace RememberPlace(const QPlainTextEdit* view) {
  ViewPlace place;
  place.firstLine = view->document()->firstBlock().text();
  place.anchor = view->textCursor().anchor();
  place.position = view->textCursor().position();
  place.verticalScroll = view->verticalScrollBar()->value();
  place.horizontalScroll = view->horizontalScrollBar()->value();
  return place;
}

// New lines came in on top: the old first line is now line `row`, and everything that was
// shown moves down by the text above it.
void RestorePlace(QPlainTextEdit* view, const ViewPlace& place, const std::vector<std::string>& newLines) {
  if (place.firstLine.isEmpty()) return;
  const std::string firstLine = place.firstLine.toStdString();
  auto found = std::find(newLines.begin(), newLines.end(), firstLine);
  if (found == newLines.end()) return;
  const int row = static_cast<int>(found - newLines.begin());
  int offset = 0;
  for (int line = 0; line < row; ++line) offset += static_cast<int>(QString::fromStdString(newLines[line]).size()) + 1;

  const int end = view->document()->characterCount() - 1;
  QTextCursor cursor(view->document());
  cursor.setPosition(std::clamp(place.anchor + offset, 0, end));
  cursor.setPosition(std::clamp(place.position + offset, 0, end), QTextCursor::KeepAnchor);
  view->setTextCursor(cursor);
  view->verticalScrollBar()->setValue(place.verticalScroll + row);
  view->horizontalScrollBar()->setValue(place.horizontalScroll);
}

}  // namespace

void TForm1::SetUpLogViews() {
  // Alignment by display columns holds on screen only in a font whose full-width characters
  // are exactly two half-width columns wide.
  if (QFontDatabase::families().contains(QStringLiteral("IPAGothic"))) {
    logFontBase_ = QFont(QStringLiteral("IPAGothic"));
  } else {
    logFontBase_ = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  }
  logFontBase_.setStyleHint(QFont::TypeWriter);
  logFontBase_.setFixedPitch(true);

  popupMenu1_ = new QMenu(this);
  popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
  QAction* menuCopy = popupMenu1_->addAction(tr("コピー   (&C)"), this, &TForm1::menu_CopyClick);
  menuCopy->setObjectName(QStringLiteral("menu_Copy"));
  QAction* menuAll = popupMenu1_->addAction(tr("すべて選択   (&A)"), this, &TForm1::menu_AllClick);
  menuAll->setObjectName(QStringLiteral("menu_All"));
  popupMenu1_->addSeparator();
  menuReplace_ = popupMenu1_->addAction(tr("巡回リストを置換     (&1)"), this, &TForm1::menu_ReplaceClick);
  menuReplace_->setObjectName(QStringLiteral("menu_Replace"));
  menuAppend_ = popupMenu1_->addAction(tr("巡回リストに追加     (&2)"), this, &TForm1::menu_AppendClick);
  menuAppend_->setObjectName(QStringLiteral("menu_Append"));
  newN1_ = popupMenu1_->addAction(tr("new (件置換)   (&N)"), this, &TForm1::newN1Click);
  newN1_->setObjectName(QStringLiteral("newN1"));
  newN1_->setCheckable(true);
  popupMenu1_->addSeparator();
  QAction* spotList = popupMenu1_->addAction(tr("スポット一覧...   (&S)"), this, &TForm1::spotListRequested);
  spotList->setObjectName(QStringLiteral("menu_SpotList"));
  connect(popupMenu1_, &QMenu::aboutToShow, this, &TForm1::PopupMenu1Popup);
  // Only a user's click acts: the box set from code (by a patrol window) does nothing here.
  connect(ui_->CheckBox2, &QCheckBox::clicked, this, [this](bool ticked) { emit newBoxClicked(ticked); });
  // The actions run before the next turn of the event loop; a menu dismissed without a choice
  // must not leave its memo as the target of later calls.
  connect(popupMenu1_, &QMenu::aboutToHide, this,
          [this] { QTimer::singleShot(0, this, [this] { popupTarget_ = nullptr; }); });

  for (int view = 1; view <= 5; ++view) {
    QPlainTextEdit* memo = LogView(view);
    memo->setFont(logFontBase_);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->installEventFilter(this);
    memo->viewport()->installEventFilter(this);  // double-clicks reach the viewport
    memo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(memo, &QPlainTextEdit::customContextMenuRequested, this, [this, memo](const QPoint& position) {
      popupTarget_ = memo;
      popupMenu1_->popup(memo->viewport()->mapToGlobal(position));
    });
  }
}

QStringList TForm1::LogLines() const {
  return ViewLines(1);
}

QStringList TForm1::ViewLines(int view) const {
  return ToStringList(MemoLines(LogView(view)->toPlainText().toStdString()));
}

void TForm1::ShowLog() {
  const QString text = QString::fromStdString(services_.log.Log().Text("\n"));
  if (ui_->Memo_Log->toPlainText() != text) {
    showingLog_ = true;
    ui_->Memo_Log->setPlainText(text);
    showingLog_ = false;
  }
  logEdited_ = false;
}

void TForm1::CommitLogEdits() {
  if (!logEdited_) return;
  logEdited_ = false;
  services_.log.SetLines(MemoLines(ui_->Memo_Log->toPlainText().toStdString()));
}

void TForm1::ScrollLogViewsToTop(bool includeRawLog) {
  for (int view = includeRawLog ? 1 : 2; view <= 5; ++view) ScrollToTopLeft(LogView(view));
}

void TForm1::RestoreLog(const std::string& savedLog) {
  if (Trim(savedLog).empty()) {
    ui_->Memo_Log2->setPlainText(ui_->Memo_Log->toPlainText());
    return;
  }
  services_.log.Restore(savedLog);
  RebuildLogViews();
}

int TForm1::AlignedColumns() const {
  bool isNumber = false;
  const int columns = ui_->ComboBox1->currentText().toInt(&isNumber);
  return isNumber ? columns : 9;
}

void TForm1::RebuildLogViews() {
  if (services_.log.Log().ShowsWelcomeText()) return;

  const LogViewTexts texts = services_.log.Log().BuildViews(AlignedColumns());
  const std::array<const std::vector<std::string>*, 4> viewLines = {&texts.all, &texts.lists[0], &texts.lists[1],
                                                                    &texts.lists[2]};
  for (int view = 2; view <= 5; ++view) {
    QPlainTextEdit* memo = LogView(view);
    const std::vector<std::string>& newLines = *viewLines[static_cast<size_t>(view - 2)];
    const QString text = JoinLines(newLines);
    // A view whose list got nothing new keeps its text, caret and layout: setting it again would
    // lay it out anew on every cycle.
    if (memo->toPlainText() == text) continue;
    UpdatesSuspended suspended(memo);
    const ViewPlace place = RememberPlace(memo);
    memo->setPlainText(text);
    RestorePlace(memo, place, newLines);
  }
  emit logViewsRebuilt();
}

void TForm1::ApplyLogLayout() {
  QPlainTextEdit* const all = ui_->Memo_Log2;
  const std::array<QPlainTextEdit*, 3> listViews = {ui_->Memo_Log3, ui_->Memo_Log4, ui_->Memo_Log5};
  const QRect area = all->geometry();
  if (ui_->RadioButton5->isChecked()) {
    const int third = area.height() / 3;
    const std::array<int, 3> heights = {third, third, area.height() - 2 * third};
    int top = area.y();
    for (size_t list = 0; list < listViews.size(); ++list) {
      listViews[list]->setGeometry(area.x(), top, area.width(), heights[list]);
      top += heights[list];
    }
    ui_->Memo_Log->hide();
    all->hide();
    for (QPlainTextEdit* view : listViews) view->show();
    return;
  }
  for (QPlainTextEdit* view : listViews) {
    view->setGeometry(view->x(), area.y(), view->width(), area.height());
  }
  const bool raw = ui_->radioDisp1->isChecked();
  ui_->Memo_Log->setVisible(raw);
  all->setVisible(!raw && ui_->RadioButton1->isChecked());
  ui_->Memo_Log3->setVisible(!raw && ui_->RadioButton2->isChecked());
  ui_->Memo_Log4->setVisible(!raw && ui_->RadioButton3->isChecked());
  ui_->Memo_Log5->setVisible(!raw && ui_->RadioButton4->isChecked());
}

int TForm1::LogFilter() const {
  for (int filter = 1; filter <= 4; ++filter) {
    if (FilterButton(filter)->isChecked()) return filter;
  }
  return 0;
}

void TForm1::RadioButton1Click() {
  LogFilterChosen();
}
void TForm1::RadioButton2Click() {
  LogFilterChosen();
}
void TForm1::RadioButton3Click() {
  LogFilterChosen();
}
void TForm1::RadioButton4Click() {
  LogFilterChosen();
}
void TForm1::RadioButton5Click() {
  LogFilterChosen();
}

// The chosen filter is the selected button; the settings read it from there when saving.
void TForm1::LogFilterChosen() {
  ApplyLogLayout();
}

void TForm1::radioDisp1Click() {
  DisplayModeChosen();
}
void TForm1::radioDisp2Click() {
  DisplayModeChosen();
}

void TForm1::DisplayModeChosen() {
  ApplyLogLayout();
  ScrollLogViewsToTop();
}

void TForm1::ComboBox1Change() {
  RebuildLogViews();
}

void TForm1::SetMarker(int marker, bool red) {
  const QColor color = red ? kMarkerRed : kMarkerGreen;
  QLabel* label = MarkerLabel(marker);
  SetTextColor(label, color);
  if (red) {
    label->setCursor(Qt::PointingHandCursor);
  } else {
    label->unsetCursor();
  }
  if (marker == 0) {
    SetTextColor(ui_->RadioButton1, color);
    SetTextColor(ui_->RadioButton5, color);
  } else {
    SetTextColor(FilterButton(marker), color);
  }
}

bool TForm1::MarkerIsRed(int marker) const {
  return MarkerLabel(marker)->palette().color(QPalette::WindowText) == kMarkerRed;
}

void TForm1::Label10Click() {
  SetMarker(1, false);
}
void TForm1::Label11Click() {
  SetMarker(2, false);
}
void TForm1::Label12Click() {
  SetMarker(3, false);
}

void TForm1::Label13Click() {
  for (int marker = 0; marker <= 3; ++marker) SetMarker(marker, false);
}

void TForm1::Button1Click() {
  for (int marker = 0; marker <= 3; ++marker) SetMarker(marker, false);
  services_.log.Clear();
  for (int view = 1; view <= 5; ++view) LogView(view)->clear();
  logEdited_ = false;
  services_.alerts.ForgetMailedLines();
}

// The memo the menu was opened over; for a call from elsewhere, the view the user sees.
QPlainTextEdit* TForm1::CopyTarget() const {
  if (popupTarget_) return popupTarget_;
  for (int view : {2, 3, 4, 5, 1}) {
    if (LogView(view)->isVisibleTo(this)) return LogView(view);
  }
  return nullptr;
}

void TForm1::menu_CopyClick() {
  if (QPlainTextEdit* memo = CopyTarget()) memo->copy();
}

void TForm1::menu_AllClick() {
  if (QPlainTextEdit* memo = CopyTarget()) memo->selectAll();
}

bool TForm1::HandleLogViewKey(QPlainTextEdit* view, QKeyEvent* event) {
  // Enter on a line does what a double-click on it does, so the views work without a mouse. The
  // keypad's Enter arrives with KeypadModifier.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    TransferLineOf(view);
    return true;
  }
  if (event->modifiers() != Qt::ControlModifier) return false;
  if (event->key() == Qt::Key_A) {
    view->selectAll();
    return true;
  }
  if (event->key() == Qt::Key_C) {
    view->copy();
    return true;
  }
  return false;
}

// The raw log's line itself, cut into its cells as the aligned view cuts it: the aligned view may
// still show older lines until its next rebuild, so its line of the same number could be another.
void TForm1::Memo_LogDblClick() {
  const QString line = ui_->Memo_Log->textCursor().block().text();
  if (line.isEmpty()) return;
  QStringList cells;
  for (const std::string& cell : SplitLogLine(line.toStdString())) cells << QString::fromStdString(cell);
  emit transferRequested(cells.join(QChar(' ')));
}

void TForm1::Memo_Log2DblClick() {
  // "new": the operator has taken over, here and in the patrol windows.
  ui_->CheckBox2->setChecked(false);
  emit newBoxClicked(false);
  TransferCaretLine(ui_->Memo_Log2);
}

void TForm1::TransferLineOf(QPlainTextEdit* view) {
  if (view == ui_->Memo_Log) Memo_LogDblClick();
  if (view == ui_->Memo_Log2) Memo_Log2DblClick();
  if (view == ui_->Memo_Log3) Memo_Log3DblClick();
  if (view == ui_->Memo_Log4) Memo_Log4DblClick();
  if (view == ui_->Memo_Log5) Memo_Log5DblClick();
}

void TForm1::Memo_Log3DblClick() { TransferCaretLine(ui_->Memo_Log3); }
void TForm1::Memo_Log4DblClick() { TransferCaretLine(ui_->Memo_Log4); }
void TForm1::Memo_Log5DblClick() { TransferCaretLine(ui_->Memo_Log5); }

void TForm1::TransferCaretLine(QPlainTextEdit* view) {
  const QString line = view->textCursor().block().text();
  if (!line.trimmed().isEmpty()) emit transferRequested(line);
}

void TForm1::PopupMenu1Popup() {
  const bool rawShown = ui_->Memo_Log->isVisible();
  menuReplace_->setEnabled(!rawShown);
  menuAppend_->setEnabled(!rawShown);
  newN1_->setEnabled(!rawShown);
  newN1_->setText(tr("newで置換 (%1件)  (&N)").arg(services_.settings.Value().newStations));
  newN1_->setChecked(ui_->CheckBox2->isChecked());
}

void TForm1::menu_ReplaceClick() { PlaceFromFocusedView(false); }
void TForm1::menu_AppendClick() { PlaceFromFocusedView(true); }

void TForm1::newN1Click() {
  ui_->CheckBox2->setChecked(!ui_->CheckBox2->isChecked());
  if (ui_->CheckBox2->isChecked()) emit newBoxClicked(true);
}

bool TForm1::NewBox() const { return ui_->CheckBox2->isChecked(); }
void TForm1::SetNewBox(bool ticked) { ui_->CheckBox2->setChecked(ticked); }

// The lines of the focused log view that a placement takes: from the line holding the start of the
// selection to the line holding its last character (the caret's line without a selection).
void TForm1::PlaceFromFocusedView(bool append) {
  QPlainTextEdit* view = popupTarget_ != nullptr ? popupTarget_ : qobject_cast<QPlainTextEdit*>(focusWidget());
  if (view != ui_->Memo_Log2 && view != ui_->Memo_Log3 && view != ui_->Memo_Log4 && view != ui_->Memo_Log5) return;
  const QString text = view->toPlainText();
  const QTextCursor cursor = view->textCursor();
  const int start = cursor.selectionStart();
  const int length = cursor.selectionEnd() - start;
  std::vector<std::string> lines;
  for (const QString& line : text.split(QChar('\n'))) lines.push_back(line.toStdString());
  const auto range = SelectedLineRange(lines, static_cast<int>(text.left(start).toUtf8().size()),
                                       static_cast<int>(text.mid(start, length).toUtf8().size()));
  if (!range) return;
  QStringList chosen;
  for (int line = range->first; line <= range->second; ++line) chosen << QString::fromStdString(lines[static_cast<size_t>(line)]);
  emit patrolPlacementRequested(chosen, append);
  QTextCursor collapsed = view->textCursor();
  collapsed.setPosition(start);
  view->setTextCursor(collapsed);
}

}  // namespace tarnwick
