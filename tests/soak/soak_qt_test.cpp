// The program under a long load on 127.0.0.1: a telnet client that logs in, floods, leaves in the
// middle of a line and comes back, in a loop, while a check of URL1 runs every few seconds against
// a spot site that answers slowly, fails, redirects, drops the connection, serves 2,000 spots and
// stops a body halfway. The window must keep its caption clock ticking every second, keep every
// list line and every logged line, and keep its memory flat.
//
// TARNWICK_SOAK_SECONDS sets the length (60 by default; ./fuzz.sh --soak MINUTES runs it longer).
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <string>
#include <unistd.h>

#include "acquire/fetch_test_support.h"
#include "acquire/patrol_cycle.h"
#include "app/application_test_support.h"
#include "extract/spot_log_model.h"
#include "intake/spot_intake.h"
#include "text/cp932.h"

namespace tarnwick {
namespace {

using test::WaitUntil;

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

class Peer {
 public:
  explicit Peer(const QStringList& arguments) {
    process_.setProgram("/usr/bin/python3");
    process_.setArguments(QStringList{QStringLiteral(TARNWICK_SOURCE_DIR "/tests/soak/soak_peers.py")} + arguments);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
  }
  // Stopped by closing its standard input; what it printed last comes back. The wait runs the
  // event loop: the peer may be waiting for the program, which must go on serving it meanwhile.
  QString Stop() {
    process_.closeWriteChannel();
    if (!WaitUntil([this] { return process_.state() == QProcess::NotRunning; }, std::chrono::seconds(20))) {
      process_.kill();
    }
    process_.waitForFinished(5000);
    return QString::fromUtf8(process_.readAllStandardOutput()).trimmed();
  }
  ~Peer() {
    if (process_.state() != QProcess::NotRunning) Stop();
  }
  QString FirstLine() {
    if (!process_.waitForReadyRead(20000)) return {};
    return QString::fromUtf8(process_.readLine()).trimmed();
  }

 private:
  QProcess process_;
};

TEST(Soak, StaysResponsiveKeepsItsLinesAndItsMemoryUnderLoad) {
  const int seconds = std::max(10, qEnvironmentVariableIntValue("TARNWICK_SOAK_SECONDS") > 0
                                        ? qEnvironmentVariableIntValue("TARNWICK_SOAK_SECONDS")
                                        : 60);
  QApplication::setQuitOnLastWindowClosed(false);
  QTemporaryDir folder;
  Peer pages({"pages"});
  const QString site = pages.FirstLine();
  ASSERT_TRUE(site.startsWith("http://127.0.0.1:")) << site.toStdString();
  const quint16 telnetPort = FreePort();

  // A list of 1,000 entries, a few of which want the site's spots.
  std::string list = "ja6 cw\\r\\n8j1\\r\\njr6";
  for (int n = 0; n < 1000; ++n) list += "\\r\\nzz" + std::to_string(n) + " ssb";
  test::WriteSettingsFile(folder.path().toStdString() + "/tarnwick.ini",
                          std::string(test::ini::kNoAlerts) + test::ini::FirstUrl(site.toStdString() + "spots") +
                              "[List1]\r\nList=\"" + list + "\"\r\n");
  test::StartedApplication window =
      test::StartApplication(QStringList{"tarnwick", QStringLiteral("/telnet=%1").arg(telnetPort), "/pass=soakpw"},
                             folder.path().toStdString() + "/tarnwick.ini", folder.path().toStdString() + "/k");
  window->show();
  const QString listBefore = window->ListText(1);
  ASSERT_EQ(listBefore.count('\n'), 1002);

  int loggedLines = 0;
  int cycles = 0;
  QObject::connect(&window.app->Runner(), &PatrolRunner::cycleFinished, [&](int, int newLines) {
    loggedLines += newLines;
    ++cycles;
  });
  // A check of URL1 every 3 seconds (waiting in the runner's queue while one runs).
  QTimer checks;
  QObject::connect(&checks, &QTimer::timeout, [&] { window.app->Runner().RequestCycle(1); });
  checks.start(3000);
  // The caption clock, watched from the window's own thread: a pause there is a pause here too.
  QString caption = window->windowTitle();
  QElapsedTimer sinceTick;
  sinceTick.start();
  qint64 longestTick = 0;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (window->windowTitle() == caption) return;
    caption = window->windowTitle();
    longestTick = std::max(longestTick, sinceTick.restart());
  });
  watch.start(50);

  Peer telnet({"telnet", QString::number(telnetPort), "soakpw"});
  // Warm-up, then the memory as it stands; the rest of the time runs on. The spot journal grows up
  // to its bound by design, so the warm-up lasts until URL1's part of it is full.
  WaitUntil([] { return false; }, std::chrono::milliseconds(seconds * 1000 / 4));
  WaitUntil([&] { return window.app->Intake().Journal().Of(SpotSource::Url1).size() >= SpotJournal::kKeptPerSource; },
            std::chrono::milliseconds(seconds * 1000 / 4));
  const double warmMegabytes = ResidentMegabytes();
  WaitUntil([] { return false; }, std::chrono::milliseconds(seconds * 1000 * 3 / 4));
  const QString telnetSessions = telnet.Stop();
  checks.stop();
  ASSERT_TRUE(WaitUntil([&] { return !window.app->Runner().Busy(); }, std::chrono::seconds(30)));
  watch.stop();
  const double endMegabytes = ResidentMegabytes();

  EXPECT_GE(cycles, seconds / 4);
  EXPECT_TRUE(telnetSessions.startsWith("sessions ")) << telnetSessions.toStdString();
  EXPECT_GT(telnetSessions.mid(9).toInt(), 2) << telnetSessions.toStdString();
  // One second per tick; two mean the window was held.
  EXPECT_LE(longestTick, 2000) << "the caption clock stood still";
  EXPECT_EQ(window->ListText(1), listBefore);
  ASSERT_GT(loggedLines, 0);
  EXPECT_EQ(window.app->Log().Lines().size(), std::min<size_t>(200, static_cast<size_t>(loggedLines)));
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer holds freed memory back in its quarantine (up to 256 MB), so the resident
  // size grows with every page; leaks are its own report there.
#else
  EXPECT_LE(endMegabytes, warmMegabytes * 1.10) << "warm " << warmMegabytes << " MB, end " << endMegabytes << " MB";
#endif
  RecordProperty("cycles", cycles);
  RecordProperty("resident_MB_warm", std::to_string(warmMegabytes));
  RecordProperty("resident_MB_end", std::to_string(endMegabytes));
  std::printf("soak: %d s, %d cycles, %d lines logged, telnet %s, caption gap %lld ms, memory %.1f -> %.1f MB\n",
              seconds, cycles, loggedLines, telnetSessions.toStdString().c_str(), static_cast<long long>(longestTick),
              warmMegabytes, endMegabytes);
  window->close();
}

}  // namespace
}  // namespace tarnwick
