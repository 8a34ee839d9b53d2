/*
 * Runs one patrol list window around list_, which is the master copy; the list box on screen only
 * mirrors it. Buttons, keys, menu entries and two timers call the plain functions of
 * patrol_list.h, which change list_ and may return a row to transfer. The handlers then bring the
 * controls up to date and pass that row to the host through HandOver as their last step. Code that
 * changes rows or the selection calls Refresh afterwards, and refreshing_ keeps the box's own
 * signals from writing back into list_ meanwhile. Timer1 drives the stepping, Timer2 the automatic
 * reset.
 */
#include "patrol/patrol_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QGuiApplication>
#include <QScreen>
#include <QStyledItemDelegate>
#include <algorithm>
#include <ctime>

#include "ui_patrol_window.h"

namespace tarnwick {

namespace {

std::tm Now() {
  const std::time_t now = std::time(nullptr);
  // Copied out at once, because localtime returns a pointer to storage that later calls may
  // overwrite.
  return *std::localtime(&now);
}

// The current row in yellow, or red when it is also the selected row.
class PatrolRowDelegate : public QStyledItemDelegate {
 public:
  // The delegate reads the live list through a reference, so after a change of currentIndex a
  // repaint of the viewport is enough.
  PatrolRowDelegate(const PatrolList& list, QObject* parent) : QStyledItemDelegate(parent), list_(list) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem row = option;
    if (index.row() == list_.currentIndex) {
      const bool selected = (option.state & QStyle::State_Selected) != 0;
      painter->fillRect(option.rect, selected ? QColor(Qt::red) : QColor(Qt::yellow));
      // Without this the base class would paint the selection colour over the red or yellow just
      // filled in. The brush is cleared for the same reason, and black text stays readable on the
      // fill whatever the desktop palette.
      row.state &= ~QStyle::State_Selected;
      row.backgroundBrush = Qt::NoBrush;
      row.palette.setColor(QPalette::Text, Qt::black);
    }
    QStyledItemDelegate::paint(painter, row, index);
  }

 private:
  const PatrolList& list_;
};

}  // namespace

TForm4::TForm4(int number, PatrolWindowHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window), number_(number), host_(host), ui_(std::make_unique<Ui::TForm4>()) {
  ui_->setupUi(this);
  setObjectName(QStringLiteral("TForm4_%1").arg(number));
  isForeground = [this] { return isActiveWindow(); };
  UpdateCaption();
  ui_->CheckListBox1->setItemDelegate(new PatrolRowDelegate(list_, this));
  // Index i stands for i + 1 seconds, so the indexes run from 0 to 299 and the default index 2
  // means 3 seconds.
  for (int seconds = 1; seconds <= 300; ++seconds) ui_->ComboBox1->addItem(QString::asprintf("%3d", seconds));
  // Filling the empty box makes its first entry current. The handler that copies the index into
  // list_.watchIndex is connected further down, so that the filling cannot overwrite the default.
  ui_->ComboBox1->setCurrentIndex(list_.watchIndex);

  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(100);
  connect(timer1_, &QTimer::timeout, this, &TForm4::Timer1Timer);
  timer2_ = new QTimer(this);
  timer2_->setObjectName(QStringLiteral("Timer2"));
  timer2_->setInterval(3000);
  connect(timer2_, &QTimer::timeout, this, &TForm4::Timer2Timer);

  // Connected to clicked, which setChecked does not raise: SetPatrolling and Timer1Timer change
  // this box from code and look after the timer and the list themselves.
  connect(ui_->CheckBox1, &QCheckBox::clicked, this, [this] {
    list_.patrolling = ui_->CheckBox1->isChecked();
    list_.lastTransferredIndex = -1;  // switching on hands the current row over at the first tick
    RestartStepTimer();
  });
  // Also clicked, so that SetNewBox and showEvent can set the box without reporting back to the
  // host.
  connect(ui_->CheckBox2, &QCheckBox::clicked, this, [this] { host_.NewBoxClicked(number_, NewBox()); });
  connect(ui_->CheckBox6, &QCheckBox::toggled, this, [this] { ApplyStayOnTop(); });
  // Connected to toggled instead, so that LoadState and the menu start and stop the timer as well
  // as the user does.
  connect(ui_->CheckBox7, &QCheckBox::toggled, this, [this](bool on) { on ? timer2_->start() : timer2_->stop(); });
  for (int filter = 0; filter < 3; ++filter) {
    QCheckBox* box = std::array<QCheckBox*, 3>{ui_->CheckBox3, ui_->CheckBox4, ui_->CheckBox5}[filter];
    box->setChecked(true);
    connect(box, &QCheckBox::toggled, this, [this, filter](bool on) { list_.listFilters[filter] = on; });
  }
  // Whatever sets the box (the user, the pop-up menu, a load) sets the watch time; the user's own
  // choice restarts the step timer at once, the others take effect at its next restart.
  connect(ui_->ComboBox1, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) list_.watchIndex = index;
  });
  connect(ui_->ComboBox1, &QComboBox::activated, this, [this] { RestartStepTimer(); });
  // The drop-down list of any window holds the steps of all three.
  ui_->ComboBox1->view()->installEventFilter(this);
  connect(ui_->Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
  connect(ui_->Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
  connect(ui_->Button3, &QPushButton::clicked, this, [this] { host_.StopAllPatrols(); });
  connect(ui_->Button4, &QPushButton::clicked, this, &TForm4::Button4Click);
  connect(ui_->Button5, &QPushButton::clicked, this, &TForm4::Button5Click);
  connect(ui_->Button6, &QPushButton::clicked, this, &TForm4::Button6Click);
  connect(ui_->CheckListBox1, &QListWidget::itemDoubleClicked, this, [this] { CheckListBox1DblClick(); });
  // While Refresh rebuilds the box, row changes are a result of list_.selected and must not be
  // written back to it.
  connect(ui_->CheckListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!refreshing_) list_.selected = row;
  });
  connect(ui_->CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (refreshing_) return;
    const int row = ui_->CheckListBox1->row(item);
    if (row < 0 || row >= static_cast<int>(list_.rows.size())) return;
    list_.rows[static_cast<size_t>(row)].ticked = item->checkState() == Qt::Checked;
    RestartStepTimer();  // a user's tick change
  });
  // Keys and focus changes arrive at the list box itself, mouse moves at its viewport, so both
  // need the filter.
  ui_->CheckListBox1->installEventFilter(this);
  ui_->CheckListBox1->viewport()->installEventFilter(this);
  // Without tracking, moves are reported only while a mouse button is held, and moving the pointer
  // would not end a menu's pause.
  ui_->CheckListBox1->viewport()->setMouseTracking(true);
  ui_->Panel1->setMouseTracking(true);
  ui_->Panel1->installEventFilter(this);
  // With the filter on these controls too, Delete and Enter act on the selected row even when a
  // button or box has the focus.
  for (QWidget* keyed : std::initializer_list<QWidget*>{ui_->Button1, ui_->Button2, ui_->Button3, ui_->Button4,
                                                        ui_->Button5, ui_->Button6, ui_->CheckBox1, ui_->CheckBox2,
                                                        ui_->ComboBox1}) {
    keyed->installEventFilter(this);
  }
  BuildMenu();
  connect(ui_->CheckListBox1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    PopupMenu1Popup();
    popupMenu1_->popup(ui_->CheckListBox1->viewport()->mapToGlobal(at));
  });
  list_.currentIndex = 0;
}

TForm4::~TForm4() = default;

void TForm4::UpdateCaption() {
  QString caption = tr(" Tarnwick v3.04 巡回転送リスト [ %1 ]").arg(number_);
  // The folder is added only while the window is visible, which is why showEvent builds the
  // caption again.
  if (isVisible()) caption += QStringLiteral("     ") + QString::fromStdString(list_.folder);
  setWindowTitle(caption);
}

void TForm4::SetListFont(const QFont& font) {
  ui_->CheckListBox1->setFont(font);
}

// The place is the frame's and the size the client area's, as StoreState keeps them (setting the
// client geometry from the frame's place moved the window down by its title bar at every start).
// A place on no screen (a monitor since removed) is pulled back onto the nearest screen.
void TForm4::LoadState(const PatrolWindowSettings& settings, int watchIndex) {
  // Settings that were never filled in hold 0 for both, so the window then keeps the size and
  // place it has.
  if (settings.width > 20 && settings.height > 10) {
    resize(settings.width, settings.height);
    QPoint place(settings.left, settings.top);
    // The window counts as reachable when at least 40 pixels of the width of its top 30 pixel
    // strip lie on one screen. With a single screen 1920 wide and a window 400 wide at left 1890,
    // only 30 pixels show, so it is moved to left 1919 - 400 + 1 = 1520.
    const QRect titleStrip(place, QSize(settings.width, 30));
    bool reachable = false;
    for (const QScreen* screen : QGuiApplication::screens()) {
      if (screen->availableGeometry().intersected(titleStrip).width() >= 40) reachable = true;
    }
    if (!reachable) {
      const QScreen* nearest = QGuiApplication::screenAt(place);
      // A corner that lies on no screen goes to the primary one.
      if (nearest == nullptr) nearest = QGuiApplication::primaryScreen();
      if (nearest != nullptr) {
        const QRect area = nearest->availableGeometry();
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires, when the window is wider than the screen; its left edge is then put at the
        // screen's left edge.
        place.setX(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() - settings.width + 1)));
        place.setY(std::clamp(place.y(), area.top(), std::max(area.top(), area.bottom() - 30)));
      }
    }
    move(place);
  }
  list_.watchIndex = watchIndex >= 0 && watchIndex <= 299 ? watchIndex : 2;
  ui_->ComboBox1->setCurrentIndex(list_.watchIndex);
  // These calls work through the toggled handlers: the filters reach list_.listFilters that way,
  // and CheckBox7 starts or stops timer2_.
  ui_->CheckBox3->setChecked(settings.listFilters[0]);
  ui_->CheckBox4->setChecked(settings.listFilters[1]);
  ui_->CheckBox5->setChecked(settings.listFilters[2]);
  ui_->CheckBox6->setChecked(settings.stayTopOn);
  ui_->CheckBox7->setChecked(settings.autoSet);
  ApplyStayOnTop();
  list_.progress = 0;
  ui_->ProgressBar1->setValue(0);
}

void TForm4::StoreState(PatrolWindowSettings& settings, int& watchIndex) const {
  settings.left = x();
  settings.top = y();
  settings.height = height();
  settings.width = width();
  watchIndex = list_.watchIndex;
  settings.stayTopOn = ui_->CheckBox6->isChecked();
  settings.autoSet = ui_->CheckBox7->isChecked();
  settings.listFilters = {ui_->CheckBox3->isChecked(), ui_->CheckBox4->isChecked(), ui_->CheckBox5->isChecked()};
}

bool TForm4::Patrolling() const { return ui_->CheckBox1->isChecked(); }

// setChecked does not raise clicked, so this repeats what the CheckBox1 handler in the constructor
// does; a change to one belongs in the other too.
void TForm4::SetPatrolling(bool on) {
  ui_->CheckBox1->setChecked(on);
  list_.patrolling = on;
  list_.lastTransferredIndex = -1;
  RestartStepTimer();
}

bool TForm4::NewBox() const { return ui_->CheckBox2->isChecked(); }
void TForm4::SetNewBox(bool on) { ui_->CheckBox2->setChecked(on); }

// Makes the box match list_, reusing the items that exist and writing only a text or tick that
// differs. refreshing_ has to stay set until the current row is set, or the signals raised here
// would be taken for the user's actions and restart the step timer.
void TForm4::Refresh() {
  refreshing_ = true;
  QListWidget* box = ui_->CheckListBox1;
  box->setUpdatesEnabled(false);
  while (box->count() > static_cast<int>(list_.rows.size())) delete box->takeItem(box->count() - 1);
  for (size_t row = 0; row < list_.rows.size(); ++row) {
    QListWidgetItem* item = static_cast<int>(row) < box->count() ? box->item(static_cast<int>(row)) : nullptr;
    const Qt::CheckState state = list_.rows[row].ticked ? Qt::Checked : Qt::Unchecked;
    if (item == nullptr) {
      item = new QListWidgetItem(box);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      // An item shows its check box only once it has a state: one first shown unticked must get
      // it too, or it can never be ticked.
      item->setCheckState(state);
    }
    const QString text = QString::fromStdString(list_.rows[row].text);
    if (item->text() != text) item->setText(text);
    if (item->checkState() != state) item->setCheckState(state);
  }
  // An index beyond the last row shows as no selection, but list_.selected itself is not
  // corrected, so code that uses it as an index has to check its range.
  const int selected = list_.selected >= 0 && list_.selected < box->count() ? list_.selected : -1;
  box->setCurrentRow(selected);
  if (selected < 0) box->clearSelection();
  box->setUpdatesEnabled(true);
  box->viewport()->update();
  refreshing_ = false;
}

void TForm4::SelectRow(int row) {
  list_.selected = row;
  Refresh();
}

// Passes on the whole entry, with its four marker characters. A row out of range is ignored.
void TForm4::HandOver(int row) {
  if (row < 0 || row >= static_cast<int>(list_.rows.size())) return;
  host_.TransferPatrolEntry(number_, list_.rows[static_cast<size_t>(row)].text);
}

// Starts the current watch time from zero, or just clears the progress when patrolling is off.
// This is where a new watch time reaches the bar's maximum: watchIndex 4 gives (4 + 1) * 10 = 50
// ticks of 100 ms, thus 5 seconds. A restart while patrolling also ends a menu's pause.
void TForm4::RestartStepTimer() {
  timer1_->stop();
  if (Patrolling()) {
    menuPause_ = false;
    timer1_->start();
    ui_->ProgressBar1->setMaximum(list_.ProgressMaximum());
  }
  list_.progress = 0;
  ui_->ProgressBar1->setValue(0);
}

void TForm4::Timer1Timer() {
  const int before = list_.currentIndex;
  const PatrolTickResult tick =
      PatrolTick(list_, isForeground(), backgroundTicks_, menuPause_, watchDropDownOpen_);
  if (tick.stopped) {
    // Unticking from code does not run the clicked handler, so the timer has to be stopped here as
    // well.
    ui_->CheckBox1->setChecked(false);
    timer1_->stop();
    menuPause_ = false;
  }
  ui_->ProgressBar1->setValue(list_.progress);
  // The highlight is drawn from currentIndex, so comparing it with its earlier value also catches
  // a change that the tick did not report as a step.
  if (tick.stepped || before != list_.currentIndex) ui_->CheckListBox1->viewport()->update();
  // Comes last, so that the host is called with the bar and the highlight already up to date.
  if (tick.transferRow) HandOver(*tick.transferRow);
}

void TForm4::Timer2Timer() { Button1Click(); }

void TForm4::Button1Click() {
  // The window number counts from 1 and the list functions from 0, so window 2 passes 1. A row
  // comes back only if there was no current row before the reset.
  const std::optional<int> row = ResetPatrolList(list_, number_ - 1, host_.PatrolSettingsNow(), Now());
  Refresh();
  if (row) HandOver(*row);
}

void TForm4::Button2Click() {
  for (PatrolRow& row : list_.rows) row.ticked = false;
  Refresh();
}

void TForm4::Button4Click() {
  list_.rows.clear();
  // With no current row, the next reset is free to choose the first steppable row and hand it
  // over.
  list_.currentIndex = -1;
  list_.selected = -1;
  Refresh();
}

void TForm4::Button5Click() {
  const std::optional<int> row = StepDown(list_);
  ui_->ProgressBar1->setValue(0);
  Refresh();
  if (row) HandOver(*row);
}

void TForm4::Button6Click() {
  const std::optional<int> row = StepUp(list_);
  ui_->ProgressBar1->setValue(0);
  Refresh();
  if (row) HandOver(*row);
}

void TForm4::CheckListBox1DblClick() {
  // Has to come before lastTransferredIndex is set below, because SetPatrolling puts it back to
  // -1. It also ends the patrol when the selection turns out to be unusable.
  SetPatrolling(false);
  const int row = list_.selected;
  if (row < 0 || row >= static_cast<int>(list_.rows.size())) return;
  // Recording the row as already transferred goes with the HandOver at the end, which transfers it
  // directly and not through a tick.
  list_.currentIndex = list_.lastTransferredIndex = row;
  ui_->CheckListBox1->viewport()->update();
  // The operator has taken over: "new" off here, in the main window and in the other windows.
  ui_->CheckBox2->setChecked(false);
  // Unticking the box from code does not raise clicked, so the host is told explicitly.
  host_.NewBoxClicked(number_, false);
  HandOver(row);
}

void TForm4::PatrolKeyAction(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // Tested here because CheckListBox1DblClick stops the patrol before it looks at the selection;
    // Enter with nothing selected leaves a patrol running.
    if (list_.selected >= 0) CheckListBox1DblClick();
    return;
  }
  if (key != Qt::Key_Delete) return;
  const std::optional<int> row = DeleteSelectedRow(list_);
  Refresh();
  if (row) HandOver(*row);
}

void TForm4::MarkAndSkipClick() {
  MarkAndSkip(list_, number_ - 1, host_.PatrolSettingsNow(), Now());
  Refresh();
}

void TForm4::ApplyStayOnTop() {
  const bool top = ui_->CheckBox6->isChecked();
  // Returning early avoids hiding and showing the window for nothing, for example when LoadState
  // calls this after the toggled handler has already applied the flag.
  if (top == ((windowFlags() & Qt::WindowStaysOnTopHint) != 0)) return;
  const bool visible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, top);
  if (visible) show();  // changing the flags hides the window
}

void TForm4::showEvent(QShowEvent* event) {
  UpdateCaption();
  // closeEvent stops the timer but leaves CheckBox1 ticked, so a patrol that was on resumes when
  // the window is shown again.
  if (Patrolling()) timer1_->start();
  ui_->CheckBox2->setChecked(host_.MainNewBox());
  QWidget::showEvent(event);
}

void TForm4::closeEvent(QCloseEvent* event) {
  // The host is told while the list still holds its rows; they are cleared afterwards.
  host_.WindowClosing(number_);
  // A closed window is only hidden, so running timers would go on stepping and resetting its list.
  timer1_->stop();
  timer2_->stop();
  list_.rows.clear();
  list_.selected = -1;
  Refresh();
  menuPause_ = false;
  QWidget::closeEvent(event);
}

bool TForm4::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) host_.Activated(number_);
  // The pointer over the title bar ends a menu's pause, as a move over the list does.
  if (event->type() == QEvent::NonClientAreaMouseMove) menuPause_ = false;
  return QWidget::event(event);
}

bool TForm4::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->ComboBox1->view()) {
    if (event->type() == QEvent::Show) watchDropDownOpen_ = true;
    if (event->type() == QEvent::Hide) watchDropDownOpen_ = false;
  }
  if (event->type() == QEvent::MouseMove &&
      (watched == ui_->CheckListBox1->viewport() || watched == ui_->Panel1)) {
    menuPause_ = false;
  }
  // The pause must survive a loss of focus while the menu is open, so only one without the menu
  // ends it.
  if (watched == ui_->CheckListBox1 && event->type() == QEvent::FocusOut && !popupMenu1_->isVisible()) {
    menuPause_ = false;
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Shift is not tested, so Shift+Delete works like Delete, while combinations with Ctrl or Alt
    // go on to the control.
    if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0 &&
        (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      PatrolKeyAction(key->key());
      // Swallows the key, so that the focused control does not act on it as well.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TForm4::BuildMenu() {
  popupMenu1_ = new QMenu(this);
  popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
  // A checkable action flips its own tick when chosen, but that tick is display only:
  // PopupMenu1Popup sets it from the real state before the menu opens again. The handlers take no
  // argument and so do not see it.
  const auto add = [](QMenu* menu, const QString& text, auto handler, bool checkable = false) {
    QAction* action = menu->addAction(text);
    action->setCheckable(checkable);
    QObject::connect(action, &QAction::triggered, handler);
    return action;
  };
  markAction_ = add(popupMenu1_, tr("ﾏｰｸ && ｽｷｯﾌﾟ"), [this] { MarkAndSkipClick(); }, true);
  // Actions collected in needRows_ are greyed out by PopupMenu1Popup while the list is empty.
  needRows_.push_back(markAction_);
  popupMenu1_->addSeparator();
  needRows_.push_back(add(popupMenu1_, tr("再セット"), [this] { Button1Click(); }));
  // Toggling the box is enough here, since its work hangs on toggled; the patrol entry below has
  // to go through SetPatrolling because CheckBox1 listens to clicked.
  autoAction_ = add(popupMenu1_, tr("自動"), [this] { ui_->CheckBox7->toggle(); }, true);
  needRows_.push_back(add(popupMenu1_, tr("全削除"), [this] { Button4Click(); }));
  needRows_.push_back(add(popupMenu1_, tr("選択行削除"), [this] { PatrolKeyAction(Qt::Key_Delete); }));
  needRows_.push_back(add(popupMenu1_, tr("選択行転送"), [this] { PatrolKeyAction(Qt::Key_Return); }));
  needRows_.push_back(add(popupMenu1_, tr("全チェック"), [this] {
    for (PatrolRow& row : list_.rows) row.ticked = true;
    Refresh();
  }));
  needRows_.push_back(add(popupMenu1_, tr("全解除"), [this] { Button2Click(); }));
  popupMenu1_->addSeparator();
  patrolAction_ = add(popupMenu1_, tr("巡回"), [this] { SetPatrolling(!Patrolling()); }, true);
  add(popupMenu1_, tr("全巡回解除"), [this] { host_.StopAllPatrols(); });
  newOnAction_ = add(popupMenu1_, tr("新着 ON"), [this] {
    ui_->CheckBox2->setChecked(true);
    host_.NewBoxClicked(number_, true);
  }, true);
  newOffAction_ = add(popupMenu1_, tr("新着 OFF"), [this] { ui_->CheckBox2->setChecked(false); }, true);
  popupMenu1_->addSeparator();

  QMenu* watch = popupMenu1_->addMenu(tr("▼▲123ワッチ"));
  for (int filter = 0; filter < 3; ++filter) {
    filterActions_[static_cast<size_t>(filter)] = add(watch, QString::number(filter + 1), [this, filter] {
      QCheckBox* box = std::array<QCheckBox*, 3>{ui_->CheckBox3, ui_->CheckBox4, ui_->CheckBox5}[filter];
      box->toggle();
    }, true);
  }
  watchMenu_ = watch->addMenu(tr("ワッチ(秒)"));
  const std::array<QString, 4> groups = {tr("1～10秒"), tr("11～20秒"), tr("21～30秒"), tr("40秒 ～")};
  for (size_t g = 0; g < groups.size(); ++g) watchGroups_[g] = watchMenu_->addMenu(groups[g]);
  std::vector<int> seconds;
  for (int s = 1; s <= 30; ++s) seconds.push_back(s);
  for (int s : {40, 50, 60, 90, 120, 150, 180, 210, 240, 270, 300}) seconds.push_back(s);
  for (int s : seconds) {
    // The limits must match those in PopupMenu1Popup, which ticks the group: 10 goes to the first,
    // 11 to the second, 30 to the third and 40 to the last.
    QMenu* group = watchGroups_[s <= 10 ? 0 : s <= 20 ? 1 : s <= 30 ? 2 : 3];
    // Only the box changes: the watch time takes effect at the next restart of the step timer.
    watchActions_.emplace_back(
        s, add(group, tr("%1秒").arg(QString::asprintf("%3d", s).replace(QStringLiteral("  "), QStringLiteral(" "))),
               [this, s] { ui_->ComboBox1->setCurrentIndex(s - 1); }, true));
  }
  add(watch, QStringLiteral("▼"), [this] { Button5Click(); });
  add(watch, QStringLiteral("▲"), [this] { Button6Click(); });
  topAction_ = add(popupMenu1_, tr("最前面"), [this] { ui_->CheckBox6->toggle(); }, true);

  QMenu* automatic = popupMenu1_->addMenu(tr("自動巡回設定"));
  countMenu_ = automatic->addMenu(tr("LogALL new"));
  for (int count : {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100}) {
    countActions_.emplace_back(count, add(countMenu_, tr("%1件").arg(QString::asprintf("%3d", count)),
                                          [this, count] { host_.SetNewStations(count); }, true));
  }
  minuteMenu_ = automatic->addMenu(tr("時間経過設定"));
  for (int minutes = 30; minutes <= 300; minutes += 30) {
    minuteActions_.emplace_back(minutes, add(minuteMenu_, tr("%1分").arg(minutes),
                                             [this, minutes] { host_.SetTimeLimitMinutes(minutes); }, true));
  }
  minuteMenu_->addSeparator();
  limitOnAction_ = add(minuteMenu_, tr("有効"), [] {}, true);

  QMenu* main = popupMenu1_->addMenu(tr("メイン画面操作"));
  manualAccessAction_ = add(main, tr("手動アクセス"), [this] { host_.ManualAccess(); });
  add(main, tr("CLR"), [this] { host_.ClearLog(); });
  add(main, tr("SAVE"), [this] { host_.SaveSettings(); });
  // Closing the menu does not end the pause. It lasts until the pointer moves over the list, the
  // panel or the title bar, the list loses the focus, the step timer restarts, or the window
  // closes.
  connect(popupMenu1_, &QMenu::aboutToShow, this, [this] { menuPause_ = true; });
}

// Brings ticks, titles and enabled states in line with the controls, list_ and the host's
// settings, and so must run before the menu is shown. Setting a tick from code does not raise
// triggered, so none of the menu's handlers run.
void TForm4::PopupMenu1Popup() {
  menuPause_ = true;
  const PatrolSettings settings = host_.PatrolSettingsNow();
  newOnAction_->setChecked(NewBox());
  newOffAction_->setChecked(!NewBox());
  patrolAction_->setChecked(Patrolling());
  topAction_->setChecked(ui_->CheckBox6->isChecked());
  autoAction_->setChecked(ui_->CheckBox7->isChecked());
  filterActions_[0]->setChecked(ui_->CheckBox3->isChecked());
  filterActions_[1]->setChecked(ui_->CheckBox4->isChecked());
  filterActions_[2]->setChecked(ui_->CheckBox5->isChecked());
  manualAccessAction_->setEnabled(host_.MainIntervalChosen());
  const int seconds = list_.watchIndex + 1;
  watchMenu_->setTitle(tr("ワッチ(%1秒)").arg(seconds));
  // A time picked in ComboBox1 need not have a menu entry: 35 seconds ticks the last group but
  // none of the entries in it.
  const int group = seconds <= 10 ? 0 : seconds <= 20 ? 1 : seconds <= 30 ? 2 : 3;
  for (size_t g = 0; g < watchGroups_.size(); ++g) {
    // A submenu's own entry can carry a tick only once it is checkable.
    watchGroups_[g]->menuAction()->setCheckable(true);
    watchGroups_[g]->menuAction()->setChecked(static_cast<int>(g) == group);
  }
  for (auto& [value, action] : watchActions_) action->setChecked(value == seconds);
  countMenu_->setTitle(tr("LogALL new (%1件)").arg(settings.newStations));
  for (auto& [value, action] : countActions_) action->setChecked(value == settings.newStations);
  minuteMenu_->setTitle(tr("時間経過設定(%1分)").arg(settings.timeLimitMinutes));
  for (auto& [value, action] : minuteActions_) action->setChecked(value == settings.timeLimitMinutes);
  limitOnAction_->setChecked(settings.timeLimitOn);
  for (QAction* action : needRows_) action->setEnabled(!list_.rows.empty());
  // The length is tested before the fourth character is read, as an entry may be shorter. An entry
  // beginning "_2_*" counts as marked, one beginning "_2__" does not.
  const bool marked = list_.selected >= 0 && list_.selected < static_cast<int>(list_.rows.size()) &&
                      list_.rows[static_cast<size_t>(list_.selected)].text.size() >= 4 &&
                      list_.rows[static_cast<size_t>(list_.selected)].text[3] == '*';
  markAction_->setChecked(marked);
}

}  // namespace tarnwick
