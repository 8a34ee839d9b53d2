// The settings file saved by the real program onto a disk that runs out of room in the middle of
// the save: the user sees the error, the old file keeps every byte and no temporary file is left.
// A limit on the size of written files always works; a small tmpfs of its own is used where this
// process may mount one (root in a container that allows it).
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/application_test_support.h"
#include "app/main_window.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

const std::string kOldSettings = "[Inet]\r\nUrl1=http://127.0.0.1:9/old\r\nChkURL1=1\r\n";

std::string Content(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Closes the window of a program whose settings file is `settingsFile` (holding kOldSettings)
// while `fault` is in force; the wanted list grown first, so the new file needs more room than
// the old one had. Expects the error box, the old content and no leftover in the folder, and
// that the same close saves once the fault is gone.
void ExpectFailedSaveKeepsTheOldFile(const fs::path& settingsFile, const fs::path& keyFile,
                                     const std::function<void()>& fault, const std::function<void()>& lifted) {
  test::StartedApplication window = test::StartApplication(QStringList{"tarnwick"}, settingsFile, keyFile);
  window->StopTimer();
  window->show();
  window->findChild<QPlainTextEdit*>("Memo_List1")->setPlainText(QString("JA1ABC CW\n").repeated(2000));
  const std::vector<std::string> namesBefore = Names(settingsFile.parent_path());

  fault();
  window->close();
  lifted();

  EXPECT_TRUE(window->isVisible());
  const QList<QMessageBox*> boxes = window->findChildren<QMessageBox*>();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes[0]->text(), QString::fromStdString(settingsFile.string()) + " に書き込めません");
  const std::string after = Content(settingsFile);
  EXPECT_TRUE(after == kOldSettings) << after.size() << " bytes, beginning " << after.substr(0, 40);
  EXPECT_EQ(Names(settingsFile.parent_path()), namesBefore);
  boxes[0]->close();
  delete boxes[0];

  EXPECT_TRUE(window->close());
  EXPECT_NE(Content(settingsFile).find("JA1ABC CW"), std::string::npos);
}

class SettingsSaveFault : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    QApplication::setQuitOnLastWindowClosed(false);
  }
  fs::path Folder() const { return fs::path(folder_.path().toStdString()); }
  // Apart from the settings, which the save creates on first use.
  fs::path KeyFile() const { return fs::path(keys_.path().toStdString()) / "secret.key"; }

  QTemporaryDir folder_;
  QTemporaryDir keys_;
};

// Files of this process may not grow past 1 KB while the window closes; the signal that would
// end the process is ignored, so the write fails with EFBIG as on a full disk. Both are restored.
TEST_F(SettingsSaveFault, AFileSizeLimitDuringTheSave) {
  const fs::path settingsFile = Folder() / "tarnwick.ini";
  std::ofstream(settingsFile, std::ios::binary) << kOldSettings;
  rlimit previousLimit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
  struct sigaction ignore {};
  struct sigaction previousAction {};
  ignore.sa_handler = SIG_IGN;
  ExpectFailedSaveKeepsTheOldFile(
      settingsFile, KeyFile(),
      [&] {
        sigaction(SIGXFSZ, &ignore, &previousAction);
        rlimit small = previousLimit;
        small.rlim_cur = 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
      },
      [&] {
        setrlimit(RLIMIT_FSIZE, &previousLimit);
        sigaction(SIGXFSZ, &previousAction, nullptr);
      });
}

// A small tmpfs mounted for the test, unmounted when it ends.
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& where, const std::string& options) : where_(where) {
    fs::create_directory(where_);
    mounted_ = mount("tarnwick-test", where_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) umount2(where_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }

 private:
  fs::path where_;
  bool mounted_ = false;
};

// Fills the disk: empty files until no new file can be made (when `inodesToo`), then one file
// until no byte more fits. The filler is made first, so it has its file.
void Fill(const fs::path& disk, bool inodesToo) {
  std::FILE* filler = std::fopen((disk / "filler").c_str(), "wb");
  ASSERT_NE(filler, nullptr);
  std::setvbuf(filler, nullptr, _IONBF, 0);
  for (int i = 0; inodesToo && i < 10000; ++i) {
    std::FILE* empty = std::fopen((disk / ("empty" + std::to_string(i))).c_str(), "wb");
    if (empty == nullptr) break;
    std::fclose(empty);
  }
  const std::string block(512, 'x');
  for (int i = 0; i < 1000 && std::fwrite(block.data(), 1, block.size(), filler) == block.size(); ++i) {
  }
  std::fclose(filler);
}

// A really full file system, where mounting is allowed: no room for the new data, and no room for
// a new file either (the temporary file cannot be made, which must not lead to writing over the
// old file on a disk where the new content does not fit).
TEST_F(SettingsSaveFault, AFullFileSystemDuringTheSave) {
  const struct {
    const char* name;
    bool inodesToo;
  } cases[] = {{"no room for data", false}, {"no room for data nor a new file", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path where = Folder() / "disk";
    SmallDisk disk(where, "size=128k,nr_inodes=64,mode=0700");
    if (!disk.Mounted()) GTEST_SKIP() << "this process may not mount a tmpfs";
    const fs::path settingsFile = where / "tarnwick.ini";
    std::ofstream(settingsFile, std::ios::binary) << kOldSettings;
    ExpectFailedSaveKeepsTheOldFile(
        settingsFile, KeyFile(), [&] { Fill(where, c.inodesToo); },
        [&] {
          fs::remove(where / "filler");
          for (int i = 0; fs::remove(where / ("empty" + std::to_string(i))); ++i) {
          }
        });
  }
}

}  // namespace
}  // namespace tarnwick
