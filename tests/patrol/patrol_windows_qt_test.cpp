// The patrol list windows in the real program (offscreen): "new" fills window 1 with the newest
// spots, the patrol steps through them and each goes to the transfer, seen as the companion's
// datagrams on 127.0.0.1; the pop-up menu's states; the foreground rule; placement from the main
// window's menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHostAddress>
#include <QScreen>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QNetworkDatagram>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QUdpSocket>
#include <fstream>
#include <string>
#include <vector>

#include "acquire/fetch_test_support.h"
#include "app/application_test_support.h"
#include "extract/spot_log_model.h"
#include "patrol/patrol_windows.h"
#include "text/cp932.h"

namespace tarnwick {
namespace {

using test::WaitUntil;

std::string LogLine(const char* marker, int number, const char* call, const char* khz) {
  return std::string(marker) + std::to_string(number) + " 26/12/14\\r\\n21:" + std::to_string(10 + number) + " " +
         call + "\\r\\n" + khz + " CW\\r\\n4101 佐賀県佐賀市 5km 599";
}

class PatrolWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QApplication::setQuitOnLastWindowClosed(false);
    ASSERT_TRUE(companion.bind(QHostAddress::LocalHost, 0));
    const std::string ini = folder.path().toStdString() + "/tarnwick.ini";
    std::ofstream(ini, std::ios::binary) << Utf8ToCp932(
        "[First]\r\nTIMEOVER_CHK=0\r\nNEW_STNS=4\r\n[First_1]\r\nHAMLOG1=A/\r\n[First_2]\r\nHAMLOG2=B/\r\n"
        "[First_3]\r\nHAMLOG3=C/\r\n[Kelvane]\r\nIP=127.0.0.1\r\nPORT=" +
        std::to_string(companion.localPort()) + "\r\nCALL=1\r\n");
    window = test::StartApplication(QStringList{"tarnwick"}, ini, folder.path().toStdString() + "/secret.key");
    window->StopTimer();
    window->show();
    window.app->Log().SetLines({LogLine("1___", 5, "JA5EEE", "7,025.0"), LogLine("1___", 4, "JA4DDD", "7,024.0"),
                                LogLine("_2__", 3, "JA3CCC", "14,025.0"), LogLine("1___", 2, "JA2BBB", "7,022.0"),
                                LogLine("1___", 1, "JA1AAA", "7,021.0")});
    window->RebuildLogViews();
  }
  // The calls of the datagrams that came since the last call.
  std::vector<std::string> Calls(size_t atLeast) {
    std::vector<std::string> calls;
    WaitUntil([&] {
      while (companion.hasPendingDatagrams()) {
        const std::string data = companion.receiveDatagram().data().toStdString();
        if (data.starts_with("CALL ")) calls.push_back(data.substr(5, data.find('\r') - 5));
      }
      return calls.size() >= atLeast;
    }, std::chrono::milliseconds(atLeast == 0 ? 300 : 3000));
    return calls;
  }
  TForm4& Window1() { return window.app->Patrol().Window(1); }

  QUdpSocket companion;
  QTemporaryDir folder;
  test::StartedApplication window;
};

TEST_F(PatrolWindowsTest, NewFillsTheWindowWithTheNewestSpotsAndThePatrolStepsThemIntoTheTransfer) {
  window->findChild<QCheckBox*>("CheckBox2")->click();  // "new", as the user ticks it
  TForm4& list = Window1();
  ASSERT_TRUE(list.isVisible());
  // NEW_STNS = 4: the four newest, List1's three in window 1 and List2's one in window 2.
  ASSERT_EQ(list.List().rows.size(), 3u);
  EXPECT_TRUE(list.List().rows[0].text.find("JA5EEE") != std::string::npos);
  EXPECT_EQ(window.app->Patrol().Window(2).List().rows.size(), 1u);
  EXPECT_TRUE(list.NewBox());
  // Each window hands its new current row over at once, window 2 before window 1.
  EXPECT_EQ(Calls(2), (std::vector<std::string>{"JA3CCC", "JA5EEE"}));

  // Patrolling with a watch of one second: a step every eleven ticks, each handed over a tick later.
  list.isForeground = [] { return true; };
  list.List().watchIndex = 0;
  list.SetPatrolling(true);
  list.StepTimer()->stop();  // the test gives the ticks
  for (int tick = 0; tick < 24; ++tick) list.Timer1Timer();
  EXPECT_EQ(Calls(3), (std::vector<std::string>{"JA5EEE", "JA4DDD", "JA2BBB"}));

  // Out of the foreground the patrol ends within four ticks.
  list.isForeground = [] { return false; };
  for (int tick = 0; tick < 4; ++tick) list.Timer1Timer();
  EXPECT_FALSE(list.Patrolling());
}

TEST_F(PatrolWindowsTest, ThePopUpMenuShowsTheStateAndEnablesWhatTheListAllows) {
  TForm4& list = Window1();
  list.PopupMenu1Popup();
  const auto action = [&](const QString& text) -> QAction* {
    for (QAction* a : list.PopupMenu()->findChildren<QAction*>()) {
      if (a->text() == text) return a;
    }
    return nullptr;
  };
  ASSERT_NE(action("全削除"), nullptr);
  EXPECT_FALSE(action("全削除")->isEnabled());  // an empty list
  EXPECT_TRUE(list.MenuPause());
  window.app->Patrol().Place({QString::fromStdString(LogLine("1___", 9, "JA9III", "7,029.0"))}, false);
  list.PopupMenu1Popup();
  EXPECT_TRUE(action("全削除")->isEnabled());
  EXPECT_TRUE(action("新着 OFF")->isChecked());
  EXPECT_FALSE(action("手動アクセス")->isEnabled());  // the main window's interval is "Off"
  QStringList titles;
  for (QMenu* menu : list.PopupMenu()->findChildren<QMenu*>()) titles << menu->title();
  EXPECT_TRUE(titles.contains("ワッチ(3秒)")) << titles.join(',').toStdString();
  EXPECT_TRUE(titles.contains("LogALL new (4件)"));
  EXPECT_TRUE(titles.contains("時間経過設定(180分)"));
  // Mark and skip: the row shows "*" and stays unticked through a reset.
  list.List().selected = 0;
  list.MarkAndSkipClick();
  EXPECT_EQ(list.List().rows[0].text[3], '*');
  list.Button1Click();
  EXPECT_FALSE(list.List().rows[0].ticked);
}

TEST_F(PatrolWindowsTest, ARowFirstShownUntickedHasACheckBoxTheUserCanTick) {
  TForm4& list = Window1();
  list.List().rows = {PatrolRow{LogLine("1___", 7, "JA7GGG", "7,027.0"), false},
                      PatrolRow{LogLine("1___", 8, "JA8HHH", "7,028.0"), true}};
  list.Refresh();
  auto* box = list.findChild<QListWidget*>("CheckListBox1");
  ASSERT_EQ(box->count(), 2);
  for (int row = 0; row < 2; ++row) EXPECT_TRUE(box->item(row)->data(Qt::CheckStateRole).isValid()) << row;
  // The space bar on the current row, as the user ticks it.
  list.show();
  box->setCurrentRow(0);
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QApplication::sendEvent(box, &space);
  EXPECT_TRUE(list.List().rows[0].ticked);
}

TEST_F(PatrolWindowsTest, ATransferByHandTurnsEveryNewBoxOff) {
  auto* mainNew = window->findChild<QCheckBox*>("CheckBox2");
  const auto newBoxes = [&] {
    return std::vector<bool>{mainNew->isChecked(), window.app->Patrol().Window(1).NewBox(),
                             window.app->Patrol().Window(2).NewBox(), window.app->Patrol().Window(3).NewBox()};
  };
  const std::vector<bool> allOn(4, true);
  const std::vector<bool> allOff(4, false);
  // A double-click on a patrol row.
  mainNew->click();
  ASSERT_EQ(newBoxes(), allOn);
  Window1().List().selected = 0;
  Window1().CheckListBox1DblClick();
  EXPECT_EQ(newBoxes(), allOff);
  // A double-click in the aligned log view.
  mainNew->click();
  ASSERT_EQ(newBoxes(), allOn);
  auto* view = window->findChild<QPlainTextEdit*>("Memo_Log2");
  const QPoint point = view->cursorRect(QTextCursor(view->document()->firstBlock())).center();
  QMouseEvent doubleClick(QEvent::MouseButtonDblClick, point, view->viewport()->mapToGlobal(point), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &doubleClick);
  EXPECT_EQ(newBoxes(), allOff);
}

TEST_F(PatrolWindowsTest, AWatchTimeChosenFromTheMenuIsTheWatchTime) {
  TForm4& list = Window1();
  list.show();
  list.PopupMenu1Popup();
  QAction* tenSeconds = nullptr;
  for (QAction* action : list.PopupMenu()->findChildren<QAction*>()) {
    if (action->text() == QStringLiteral(" 10秒")) tenSeconds = action;
  }
  ASSERT_NE(tenSeconds, nullptr);
  tenSeconds->trigger();
  EXPECT_EQ(list.List().watchIndex, 9);
  list.PopupMenu1Popup();
  QStringList titles;
  for (QMenu* menu : list.PopupMenu()->findChildren<QMenu*>()) titles << menu->title();
  EXPECT_TRUE(titles.contains("ワッチ(10秒)")) << titles.join(',').toStdString();
  EXPECT_EQ(window.app->Patrol().StoreStates().watch[0], 9);  // what the settings file gets
}

TEST_F(PatrolWindowsTest, AStoredPlaceComesBackAndOneOnNoScreenIsPulledOntoOne) {
  TForm4& list = Window1();
  PatrolWindowSettings state;
  state.left = 120;
  state.top = 140;
  state.width = 520;
  state.height = 250;
  list.LoadState(state, 2);
  list.show();
  PatrolWindowSettings stored;
  int watch = 0;
  list.StoreState(stored, watch);
  EXPECT_EQ(std::vector<int>({stored.left, stored.top, stored.width, stored.height}),
            std::vector<int>({120, 140, 520, 250}));
  // Saved on a monitor that is gone.
  state.left = -32000;
  state.top = -32000;
  list.LoadState(state, 2);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(list.frameGeometry().topLeft())) << list.x() << "," << list.y();
}

TEST_F(PatrolWindowsTest, AReloadLeavesAnOpenPatrolWindowAsTheUserHasIt) {
  TForm4& list = Window1();
  list.show();
  auto* filter = list.findChild<QCheckBox*>("CheckBox3");
  ASSERT_TRUE(filter->isChecked());
  filter->setChecked(false);
  list.move(list.pos() + QPoint(37, 23));
  const QPoint place = list.pos();
  window.app->Start();  // "Z LOAD"
  EXPECT_FALSE(filter->isChecked());
  EXPECT_EQ(list.pos(), place);
}

TEST_F(PatrolWindowsTest, TheMainWindowsMenuPlacesTheSelectedLinesOfTheFocusedView) {
  auto* view = window->findChild<QPlainTextEdit*>("Memo_Log2");
  view->setFocus();
  QTextCursor cursor(view->document());
  cursor.setPosition(view->document()->findBlockByNumber(1).position() + 2);
  cursor.setPosition(view->document()->findBlockByNumber(3).position() + 2, QTextCursor::KeepAnchor);
  view->setTextCursor(cursor);
  window->menu_AppendClick();
  const PatrolList& one = Window1().List();
  ASSERT_EQ(one.rows.size(), 2u);  // JA4DDD and JA2BBB; JA3CCC belongs to List2
  EXPECT_NE(one.rows[0].text.find("JA4DDD"), std::string::npos);
  EXPECT_EQ(window.app->Patrol().Window(2).List().rows.size(), 1u);
  // Appending the same lines again keeps one copy of each.
  view->setTextCursor(cursor);
  window->menu_AppendClick();
  EXPECT_EQ(Window1().List().rows.size(), 2u);
  // A transfer from a log view ends the patrols.
  Window1().SetPatrolling(true);
  emit window->transferRequested(QString::fromStdString("1___1 26/12/14 21:11 JA1AAA 7,021.0 CW"));
  EXPECT_FALSE(Window1().Patrolling());
}

}  // namespace
}  // namespace tarnwick
