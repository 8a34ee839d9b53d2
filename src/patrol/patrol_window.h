#pragma once
// TForm4, a patrol list window: one PatrolList shown as a list of ticked rows, stepped through one
// after the other into the logging program (patrol_list.h holds the rules). Three of them exist
// from start to exit, window k serving list k's logbook folder; they are filled by the placement
// of the main window's log views and shown by it.
// User-interface thread only.
#include <QFont>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>
#include <memory>
#include <string>

#include "patrol/patrol_list.h"

class QListWidgetItem;
class QMenu;
class QAction;

namespace Ui {
class TForm4;
}

namespace tarnwick {

// What a patrol window asks of the program around it.
class PatrolWindowHost {
 public:
  virtual ~PatrolWindowHost() = default;
  // TransferPatrolEntry.
  virtual void TransferPatrolEntry(int window, const std::string& entry) = 0;
  virtual PatrolSettings PatrolSettingsNow() = 0;
  // The window's "new" box changed by the user: the main window's and the other windows' follow,
  // and when ticked the newest lines are placed.
  virtual void NewBoxClicked(int window, bool ticked) = 0;
  // "全巡回解除": patrolling off in every window, "new" off everywhere.
  virtual void StopAllPatrols() = 0;
  virtual void SetNewStations(int count) = 0;
  virtual void SetTimeLimitMinutes(int minutes) = 0;
  // "メイン画面操作": whether an interval is chosen, the patrol started at the next tick, "CLR", "SAVE".
  virtual bool MainIntervalChosen() = 0;
  virtual void ManualAccess() = 0;
  virtual void ClearLog() = 0;
  virtual void SaveSettings() = 0;
  // The window came to the front (it becomes ReturnWindow).
  virtual void Activated(int window) = 0;
  // The main window's "new" box, which a window's box shows when the window is shown.
  virtual bool MainNewBox() = 0;
  // The window is closing: StorePatrolWindowState.
  virtual void WindowClosing(int window) = 0;
};

class TForm4 : public QWidget {
  Q_OBJECT
 public:
  // `number` is 1..3.
  TForm4(int number, PatrolWindowHost& host, QWidget* parent = nullptr);
  ~TForm4() override;

  int Number() const { return number_; }
  PatrolList& List() { return list_; }
  const PatrolList& List() const { return list_; }
  // The rows shown again from the list (after a placement or any change of the list).
  void Refresh();
  void SetListFont(const QFont& font);

  // The saved place, size and options (FormCreate's part of them); a saved watch index outside
  // 0..299 gives the designed 2.
  void LoadState(const PatrolWindowSettings& settings, int watchIndex);
  // StorePatrolWindowState.
  void StoreState(PatrolWindowSettings& settings, int& watchIndex) const;

  bool Patrolling() const;
  void SetPatrolling(bool on);
  bool NewBox() const;
  void SetNewBox(bool on);

  // The handlers, reachable for tests.
  void Timer1Timer();
  void Timer2Timer();
  void Button1Click();  // 再セット
  void Button2Click();  // 全解除
  void Button4Click();  // 全削除
  void Button5Click();  // ▼
  void Button6Click();  // ▲
  void CheckListBox1DblClick();
  void PatrolKeyAction(int key);  // Qt::Key_Delete or Qt::Key_Return
  void MarkAndSkipClick();
  QMenu* PopupMenu() const { return popupMenu1_; }
  void PopupMenu1Popup();
  bool MenuPause() const { return menuPause_; }
  QTimer* StepTimer() { return timer1_; }

  // Whether this window is in front; tests replace it.
  std::function<bool()> isForeground;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenu();
  void RestartStepTimer();
  void HandOver(int row);
  void SelectRow(int row);
  void ApplyStayOnTop();
  void UpdateCaption();

  const int number_;
  PatrolWindowHost& host_;
  std::unique_ptr<Ui::TForm4> ui_;
  PatrolList list_;
  QTimer* timer1_;
  QTimer* timer2_;
  QMenu* popupMenu1_ = nullptr;
  bool menuPause_ = false;
  bool refreshing_ = false;
  int backgroundTicks_ = 0;
  // One drop-down open in any of the three windows holds every step timer.
  static inline bool watchDropDownOpen_ = false;
  std::vector<std::pair<int, QAction*>> watchActions_;
  std::vector<std::pair<int, QAction*>> countActions_;
  std::vector<std::pair<int, QAction*>> minuteActions_;
  QAction* markAction_ = nullptr;
  QAction* newOnAction_ = nullptr;
  QAction* newOffAction_ = nullptr;
  QAction* patrolAction_ = nullptr;
  QAction* topAction_ = nullptr;
  QAction* autoAction_ = nullptr;
  std::array<QAction*, 3> filterActions_ = {};
  QMenu* watchMenu_ = nullptr;
  std::array<QMenu*, 4> watchGroups_ = {};
  QMenu* countMenu_ = nullptr;
  QMenu* minuteMenu_ = nullptr;
  QAction* limitOnAction_ = nullptr;
  QAction* manualAccessAction_ = nullptr;
  std::vector<QAction*> needRows_;
};

}  // namespace tarnwick
