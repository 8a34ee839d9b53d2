// Starts the real program: twice from the same file, then once from a copy at another path.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "app/single_instance.h"

namespace tarnwick {
namespace {

// Checks that one program file runs only once per runtime directory, and that a refused start
// reaches the copy already running. Two tests launch real processes through this wrapper, wait for
// the first copy's socket file and only then start the next, since a started process need not hold
// the lock yet. The last test uses two SingleInstance objects inside the test process instead.
class RunningProgram {
 public:
  RunningProgram(const QString& executable, const QString& runtimeDir) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // A private runtime directory keeps the test apart from a copy the user has running.
    environment.insert("XDG_RUNTIME_DIR", runtimeDir);
    process_.setProcessEnvironment(environment);
    process_.setProgram(executable);
    process_.start();
    process_.waitForStarted(10000);
  }
  // Wrappers are declared after the temporary folders, so they are destroyed first: the process is
  // gone before its folder is removed.
  ~RunningProgram() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }
  QProcess& process() { return process_; }

 private:
  QProcess process_;
};

// The running copy listens on its socket once it holds the lock.
bool WaitForFile(const QString& path) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 15000) {
    if (QFile::exists(path)) return true;
    QThread::msleep(50);
  }
  return false;
}

// Both arguments are QStrings and SocketPath takes them in the opposite order, so a swap would
// compile unnoticed.
QString SocketOf(const QString& runtimeDir, const QString& executable) {
  return SingleInstance::SocketPath(executable, runtimeDir);
}

TEST(SingleInstance, ASecondStartOfTheSameFileEndsWithCodeOne) {
  QTemporaryDir runtimeDir;
  QTemporaryDir programDir;
  ASSERT_TRUE(runtimeDir.isValid() && programDir.isValid());
  // A copy in a folder of our own, so the settings file it may write lands there.
  const QString executable = programDir.path() + "/tarnwick";
  ASSERT_TRUE(QFile::copy(TARNWICK_EXE, executable));

  RunningProgram first(executable, runtimeDir.path());
  ASSERT_TRUE(WaitForFile(SocketOf(runtimeDir.path(), executable)));

  RunningProgram second(executable, runtimeDir.path());
  // The exit status and code below are valid only once the process has finished.
  ASSERT_TRUE(second.process().waitForFinished(15000));
  EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.process().exitCode(), 1);
  EXPECT_TRUE(second.process().readAllStandardError().contains(
      "Tarnwick is already running; its window was brought to the front\n"));
  EXPECT_EQ(first.process().state(), QProcess::Running);

  QDir(programDir.path()).mkdir("other");
  const QString copy = programDir.path() + "/other/tarnwick";
  ASSERT_TRUE(QFile::copy(executable, copy));
  // Same runtime directory, same program contents, different path: the third copy must run beside
  // the first.
  RunningProgram third(copy, runtimeDir.path());
  EXPECT_TRUE(WaitForFile(SocketOf(runtimeDir.path(), copy)));
  EXPECT_EQ(third.process().state(), QProcess::Running);
}

TEST(SingleInstance, AProgramPathOf200BytesStillLocks) {
  QTemporaryDir runtimeDir;
  QTemporaryDir programDir;
  // Each pass adds 31 characters: a 20-character start grows to 206 in six passes, and "/tarnwick"
  // makes 215. A Unix socket address holds only about 108 bytes, so a socket name carrying this
  // whole path would not fit.
  QString folder = programDir.path();
  while (folder.size() < 190) folder += "/" + QString(30, 'd');
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString executable = folder + "/tarnwick";
  ASSERT_TRUE(QFile::copy(TARNWICK_EXE, executable));
  ASSERT_GE(executable.size(), 200);

  RunningProgram first(executable, runtimeDir.path());
  ASSERT_TRUE(WaitForFile(SocketOf(runtimeDir.path(), executable)));
  RunningProgram second(executable, runtimeDir.path());
  ASSERT_TRUE(second.process().waitForFinished(15000));
  EXPECT_EQ(second.process().exitCode(), 1);
}

// The running copy is asked to come to the top by the copy that could not start.
TEST(SingleInstance, TheSecondStartAsksTheRunningCopyToComeToTheTop) {
  QTemporaryDir runtimeDir;
  const QByteArray previousRuntimeDir = qgetenv("XDG_RUNTIME_DIR");
  // Set before either object is built, as neither is given a directory.
  qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
  const QString executable = runtimeDir.path() + "/bin/tarnwick";
  SingleInstance running(executable);
  ASSERT_TRUE(running.Acquire());
  int raised = 0;
  QObject::connect(&running, &SingleInstance::raiseRequested, [&] { ++raised; });
  SingleInstance second(executable);
  EXPECT_FALSE(second.Acquire());
  // Both instances live in this thread, so its events are pumped by hand, for ten seconds at most.
  QElapsedTimer timer;
  timer.start();
  while (raised == 0 && timer.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(raised, 1);
  qputenv("XDG_RUNTIME_DIR", previousRuntimeDir);
}

}  // namespace
}  // namespace tarnwick
