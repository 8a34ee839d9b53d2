// The transfer carried out: a recording stand-in of the desktop that answers like a running logging
// program, the waits around the rig key, the focus rules; and the whole road from a double-click in
// a log view of the real program to the fields and to the companion's UDP socket.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QLineEdit>
#include <QMouseEvent>
#include <QNetworkDatagram>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QUdpSocket>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "acquire/fetch_test_support.h"
#include "app/application_test_support.h"
#include "extract/spot_log_model.h"
#include "logbook/transfer_runner.h"
#include "text/cp932.h"

namespace tarnwick {
namespace {

using test::WaitUntil;

// Logging-program windows 101, 102 for two folders and the companion's window 300; every call is
// written down. A copy-data message is answered with the window itself, as the program answers.
class RecordingDesktop : public platform::DesktopWindows {
 public:
  struct Shared {
    std::vector<std::string> calls;
    std::vector<platform::LogbookWindow> windows = {{101, "C:\\HAMLOG\\"}, {102, "D:\\HAMLOG\\"}};
    bool companionWindow = true;
    QElapsedTimer clock;
    std::vector<qint64> keyTimes;  // when the modifiers were held, the key posted, released
  };
  explicit RecordingDesktop(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) { shared_->clock.start(); }

  bool Available() const override { return true; }
  std::vector<platform::LogbookWindow> FindLogbookWindows() override {
    Note("find");
    return shared_->windows;
  }
  std::intptr_t SendCopyData(platform::WindowId window, uint32_t code, const std::string& cp932Text) override {
    std::ostringstream line;
    line << "send " << window << " " << std::hex << code << " " << Cp932ToUtf8(cp932Text);
    Note(line.str());
    return static_cast<std::intptr_t>(window);
  }
  void BringToFront(platform::WindowId window) override { Note("front " + std::to_string(window)); }
  bool HoldModifiers(platform::WindowId window, bool ctrl, bool shift, bool alt) override {
    shared_->keyTimes.push_back(shared_->clock.elapsed());
    Note("hold " + std::to_string(window) + (ctrl ? " ctrl" : "") + (shift ? " shift" : "") + (alt ? " alt" : ""));
    return true;
  }
  void PostKeyDown(int keyCode) override {
    shared_->keyTimes.push_back(shared_->clock.elapsed());
    Note("key " + std::to_string(keyCode));
  }
  void ReleaseModifiers() override {
    shared_->keyTimes.push_back(shared_->clock.elapsed());
    Note("release");
  }
  std::optional<platform::WindowRect> NormalRect(platform::WindowId) override {
    return platform::WindowRect{100, 200, 300, 400};
  }
  void SetCursorPosition(int x, int y) override { Note("mouse " + std::to_string(x) + "," + std::to_string(y)); }
  platform::WindowId FindWindowByTitle(const std::function<bool(std::string_view)>& matches) override {
    // The companion in one of its states, beside a window that only looks like it.
    if (matches("Kelvane 2.1")) return 299;
    if (shared_->companionWindow && matches("Kelvane 2.1 - OPERATE")) return 300;
    return 0;
  }

 private:
  void Note(const std::string& call) { shared_->calls.push_back(call); }
  std::shared_ptr<Shared> shared_;
};

FieldStep Field(int list, uint32_t code, std::string text) { return FieldStep{list, code, std::move(text)}; }

FinishListStep Finish(int list, bool key) {
  FinishListStep finish;
  finish.list = list;
  finish.pressRigKey = key;
  finish.keyCode = 0x24;
  finish.ctrl = true;
  finish.focusToLogbook = true;
  finish.moveMouse = true;
  return finish;
}

class TransferRunnerTest : public ::testing::Test {
 protected:
  std::shared_ptr<RecordingDesktop::Shared> shared = std::make_shared<RecordingDesktop::Shared>();
  RecordingDesktop desktop{shared};
  int returned = 0;
  std::vector<std::string> datagrams;
  TransferRunner runner{desktop,
                        {[this] { ++returned; },
                         [this](std::string_view text) {
                           datagrams.emplace_back(text);
                           return true;
                         },
                         {},
                         {}}};
};

TEST_F(TransferRunnerTest, FieldsGoToTheirListsWindowAndTheRigKeyWaitsWithoutBlocking) {
  const std::string longText(300, 'x');
  const std::vector<TransferStep> steps = {
      FindWindowsStep{{"C:\\HAMLOG\\", "E:\\NONE\\", "D:\\HAMLOG\\"}},
      Field(1, 0x20010, ""),
      Field(1, 0xB0000, "JA1ABC"),
      Field(2, 0x20000, "JA1ABC"),  // list 2's folder has no window: nothing
      Field(3, 0x2000C, "東京都" + longText),
      Finish(1, true),
      CompanionStep{"CALL JA1ABC\r"},
  };
  ASSERT_TRUE(runner.Run(steps));
  EXPECT_TRUE(runner.Busy());
  EXPECT_FALSE(runner.Run(steps));  // no second transfer while the key is pressed
  ASSERT_TRUE(WaitUntil([&] { return !runner.Busy(); }, std::chrono::seconds(5)));
  const std::string cut = "東京都" + longText.substr(0, 255 - 6);
  EXPECT_EQ(shared->calls, (std::vector<std::string>{"find", "send 101 20010 ", "send 101 b0000 JA1ABC",
                                                     "send 102 2000c " + cut, "front 102", "hold 102 ctrl", "key 36",
                                                     "release", "mouse 200,300"}));
  ASSERT_EQ(shared->keyTimes.size(), 3u);
  EXPECT_GE(shared->keyTimes[1] - shared->keyTimes[0], 50);
  EXPECT_GE(shared->keyTimes[2] - shared->keyTimes[1], 100);
  EXPECT_EQ(datagrams, std::vector<std::string>{"CALL JA1ABC\r"});
  EXPECT_EQ(returned, 0);  // the focus stays with the logging program
}

TEST_F(TransferRunnerTest, TheFocusGoesBackWhenAskedOrWhileAPatrolWindowIsVisible) {
  struct Case {
    const char* name;
    bool focusToLogbook;
    bool patrolVisible;
    bool windowAnswers;
    int returned;
    bool mouse;
  };
  const Case cases[] = {
      {"focus to the logging program", true, false, true, 0, true},
      {"focus kept", false, false, true, 1, false},
      {"patrol window visible", true, true, true, 1, false},
      {"no window answered", false, false, false, 1, false},
  };
  for (const Case& c : cases) {
    shared->calls.clear();
    returned = 0;
    shared->windows = c.windowAnswers ? std::vector<platform::LogbookWindow>{{101, "C:\\HAMLOG\\"}}
                                      : std::vector<platform::LogbookWindow>{};
    FinishListStep finish = Finish(1, false);
    finish.focusToLogbook = c.focusToLogbook;
    finish.patrolWindowVisible = c.patrolVisible;
    ASSERT_TRUE(runner.Run({FindWindowsStep{{"C:\\HAMLOG\\", "", ""}}, Field(1, 0x20000, "JA1ABC"), finish}));
    ASSERT_FALSE(runner.Busy()) << c.name;
    EXPECT_EQ(returned, c.returned) << c.name;
    const bool moved = std::find(shared->calls.begin(), shared->calls.end(), "mouse 200,300") != shared->calls.end();
    EXPECT_EQ(moved, c.mouse) << c.name;
  }
  // The companion's window: only a title with a state word counts.
  shared->calls.clear();
  ASSERT_TRUE(runner.Run({FocusCompanionStep{true, true, false}}));
  EXPECT_EQ(shared->calls, (std::vector<std::string>{"front 300", "mouse 160,380"}));
}

// The real program with a recording desktop, List 1's logbook folder and remarks, and the
// companion listening on 127.0.0.1 for every datagram; `extraSettings` is added to the file.
class TransferFromTheWindow : public ::testing::Test {
 protected:
  void Start(const std::string& extraSettings = {}) {
    QApplication::setQuitOnLastWindowClosed(false);
    ASSERT_TRUE(companion.bind(QHostAddress::LocalHost, 0));
    const std::string ini = folder.path().toStdString() + "/tarnwick.ini";
    std::ofstream(ini, std::ios::binary) << Utf8ToCp932(
        "[First_1]\r\nHAMLOG1=C:\\HAMLOG\\\r\n[First]\r\nRMKS_SEL=1\r\n[Kelvane]\r\nIP=127.0.0.1\r\nPORT=" +
        std::to_string(companion.localPort()) + "\r\nCALL=1\r\nCODE=1\r\nQTH=1\r\nCLEAR=1\r\n" + extraSettings);
    window = test::StartApplication(QStringList{"tarnwick"}, ini, folder.path().toStdString() + "/secret.key",
                                    std::make_unique<RecordingDesktop>(shared));
    window->Timer1()->stop();
  }
  // The datagrams the companion has had, waiting up to 5 s until there are `count`.
  std::vector<std::string> Datagrams(size_t count) {
    WaitUntil([&] {
      while (companion.hasPendingDatagrams()) received.push_back(companion.receiveDatagram().data().toStdString());
      return received.size() >= count;
    }, std::chrono::seconds(5));
    return std::exchange(received, {});
  }

  QUdpSocket companion;
  QTemporaryDir folder;
  std::shared_ptr<RecordingDesktop::Shared> shared = std::make_shared<RecordingDesktop::Shared>();
  test::StartedApplication window;
  std::vector<std::string> received;
};

// The real program: a double-click on a logged spot in the aligned view types it into the logging
// program of the list's folder and sends the companion its datagrams.
TEST_F(TransferFromTheWindow, ADoubleClickOnALoggedSpotTypesItAndTellsTheCompanion) {
  ASSERT_NO_FATAL_FAILURE(Start());
  window->show();
  window.app->Log().SetLines({"1___48233 26/12/14\\r\\n21:38 JA6GPR\\r\\n7,016.0 SSB\\r\\n4101 佐賀県佐賀市 905km 599 TU\\r\\nJA1ABC＠東京都練馬区#100120",
                              "_2__48230 26/12/14\\r\\n21:30 JA2XYZ\\r\\n7,010.0 CW\\r\\n2101 名古屋市 5km 579\\r\\nJA1ABC＠東京都#1"});
  window->RebuildLogViews();
  auto* view = window->findChild<QPlainTextEdit*>("Memo_Log2");
  window->findChild<QCheckBox*>("CheckBox2")->setChecked(true);

  // Double-click the first line of the aligned view, as the mouse does it.
  const QPoint point = view->cursorRect(QTextCursor(view->document()->firstBlock())).center();
  QMouseEvent press(QEvent::MouseButtonPress, point, view->viewport()->mapToGlobal(point), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, point, view->viewport()->mapToGlobal(point), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &release);
  QMouseEvent doubleClick(QEvent::MouseButtonDblClick, point, view->viewport()->mapToGlobal(point), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &doubleClick);
  ASSERT_TRUE(WaitUntil([&] { return !window.app->Transfer().Busy(); }));

  EXPECT_FALSE(window->findChild<QCheckBox*>("CheckBox2")->isChecked());
  std::vector<std::string> sends;
  for (const std::string& call : shared->calls) {
    if (call.starts_with("send ")) sends.push_back(call);
  }
  ASSERT_GE(sends.size(), 9u);
  EXPECT_EQ(std::vector<std::string>(sends.begin(), sends.begin() + 9),
            (std::vector<std::string>{"send 101 20010 ", "send 101 b0000 JA6GPR", "send 101 20000 JA6GPR",
                                      "send 101 20006 7.01600", "send 101 20007 SSB", "send 101 20008 4101",
                                      "send 101 2000c 佐賀県佐賀市", "send 101 2000d 599 TU", "send 101 2001a "}));
  EXPECT_EQ(window.app->TransferState().rigFrequencyText, "7.01600");

  EXPECT_EQ(Datagrams(5), (std::vector<std::string>{std::string("CLR \r\0", 6), Utf8ToCp932("QTH 佐賀県佐賀市\r") + '\0',
                                                std::string("CODE 4101\r\0", 11), std::string("CALL JA6GPR\r\0", 13),
                                                std::string("RMK1 599 TU\r\0", 13)}));

  // The raw log's line is taken itself, cut as the aligned view cuts it.
  shared->calls.clear();
  auto* raw = window->findChild<QPlainTextEdit*>("Memo_Log");
  QTextCursor second(raw->document()->findBlockByNumber(1));
  raw->setTextCursor(second);
  QMouseEvent rawClick(QEvent::MouseButtonDblClick, QPointF(5, 5), raw->viewport()->mapToGlobal(QPoint(5, 5)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(raw->viewport(), &rawClick);
  ASSERT_TRUE(WaitUntil([&] { return !window.app->Transfer().Busy(); }));
  bool typedJa2xyz = false;
  for (const std::string& call : shared->calls) typedJa2xyz = typedJa2xyz || call == "send 101 b0000 JA2XYZ";
  // JA2XYZ belongs to list 2, whose folder has no window: nothing is typed, but the companion hears
  // of the line the raw log holds.
  EXPECT_FALSE(typedJa2xyz);
  const std::vector<std::string> datagrams = Datagrams(4);
  EXPECT_NE(std::find(datagrams.begin(), datagrams.end(), std::string("CALL JA2XYZ\r\0", 13)), datagrams.end());
}

// A spot chosen while the rig key of the last one is still held (its 150 ms) waits: nothing it
// would tell the rig or the companion is remembered before it runs, and it runs when the first ends.
TEST_F(TransferFromTheWindow, ATransferChosenWhileTheRigKeyIsHeldWaitsAndThenRuns) {
  ASSERT_NO_FATAL_FAILURE(Start());

  window.app->TransferLogLine("1___48233 26/12/14 21:38 JA6GPR 7,016.0 SSB 4101 佐賀県佐賀市 905km 599 TU JA1ABC＠東京都練馬区#1");
  ASSERT_TRUE(window.app->Transfer().Busy());
  window.app->TransferLogLine("1___48234 26/12/14 21:39 JA3AAA 14,025.0 CW 2501 大阪市 400km 579 JA1ABC＠東京都練馬区#1");
  EXPECT_EQ(window.app->TransferState().rigFrequencyText, "7.01600");
  ASSERT_TRUE(WaitUntil([&] { return !window.app->Transfer().Busy(); }));
  EXPECT_EQ(window.app->TransferState().rigFrequencyText, "14.0250");

  std::vector<std::string> typedCalls;
  for (const std::string& call : shared->calls) {
    if (call.starts_with("send 101 b0000 ")) typedCalls.push_back(call.substr(15));
  }
  EXPECT_EQ(typedCalls, (std::vector<std::string>{"JA6GPR", "JA3AAA"}));
  std::vector<std::string> calls;
  for (const std::string& datagram : Datagrams(10)) {
    if (datagram.starts_with("CALL ")) calls.push_back(datagram);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{std::string("CALL JA6GPR\r\0", 13), std::string("CALL JA3AAA\r\0", 13)}));
  window->close();
}

// The real program with an ICOM radio driven through the companion (RigKelvane=1): the companion
// hears the rig's frames first, right after "CLR", and the QTH, code, call and remarks after them.
TEST_F(TransferFromTheWindow, TheCompanionHearsTheRigsFramesBeforeTheSpotsDatagrams) {
  ASSERT_NO_FATAL_FAILURE(Start("[RigDirect]\r\nUse=1\r\nMaker=0\r\nRigKelvane=1\r\nRigID=110\r\nPcID=80\r\n"));
  window.app->TransferLogLine("1___48233 26/12/14 21:38 JA6GPR 7,016.0 SSB 4101 佐賀県佐賀市 905km 599 TU JA1ABC＠東京都練馬区#1");
  ASSERT_TRUE(WaitUntil([&] { return !window.app->Transfer().Busy(); }));

  EXPECT_EQ(Datagrams(7), (std::vector<std::string>{std::string("CLR \r\0", 6),
                                                std::string("ICOM_MODE_FEFE6E500600FD\r\0", 26),
                                                std::string("ICOM_FREQ_FEFE6E50050060010700FD\r\0", 34),
                                                Utf8ToCp932("QTH 佐賀県佐賀市\r") + '\0', std::string("CODE 4101\r\0", 11),
                                                std::string("CALL JA6GPR\r\0", 13), std::string("RMK1 599 TU\r\0", 13)}));
  window->close();
}

}  // namespace
}  // namespace tarnwick
