#include "platform/atomic_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace tarnwick::platform {
namespace {

namespace fs = std::filesystem;

// Root, who runs these tests here, may create files in any folder and write any file. What an
// ordinary user meets is therefore tried in a child process under the "nobody" id.
constexpr uid_t kOrdinaryUser = 65534;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Hands a file to the user the child runs as (the running user itself when not root).
void GiveToOrdinaryUser(const fs::path& path) {
  if (geteuid() == 0) {
    ASSERT_EQ(chown(path.c_str(), kOrdinaryUser, kOrdinaryUser), 0);
  }
}

// Runs `work` in a child process as an ordinary user and gives its answer; nothing when the child
// could not become that user or did not end within ten seconds.
std::optional<bool> AsOrdinaryUser(const std::function<bool()>& work) {
  pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kOrdinaryUser) != 0 || setuid(kOrdinaryUser) != 0)) {
      _exit(2);
    }
    _exit(work() ? 0 : 1);
  }
  int status = 0;
  for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       std::chrono::steady_clock::now() < deadline;) {
    if (waitpid(child, &status, WNOHANG) == child) {
      if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return std::nullopt;
      return WEXITSTATUS(status) == 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return std::nullopt;
}

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tarnwick-atomic-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    // The child under another user id must reach the folder.
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
  }
  void TearDown() override {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(folder_, ignored)) {
      if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
        fs::permissions(entry.path(), fs::perms::owner_all, ignored);
      }
    }
    fs::permissions(folder_, fs::perms::owner_all, ignored);
    fs::remove_all(folder_, ignored);
  }
  fs::path folder_;
};

TEST_F(AtomicFile, ReplacesTheContentAndKeepsThePermissions) {
  const fs::path file = folder_ / "tarnwick.ini";
  WriteBytes(file, "old content");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  struct stat old {};
  ASSERT_EQ(stat(file.c_str(), &old), 0);

  ASSERT_TRUE(ReplaceFileContent(file, "new"));
  EXPECT_EQ(ReadBytes(file), "new");
  struct stat now {};
  ASSERT_EQ(stat(file.c_str(), &now), 0);
  EXPECT_EQ(now.st_mode & 07777, 0640u);
  EXPECT_NE(now.st_ino, old.st_ino);  // a new file took the old one's place
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"tarnwick.ini"});
}

// The settings file may be a link into a synchronised folder: the link stays, and its target is
// replaced beside itself, whether the link is relative, absolute, one of a chain, or points at a
// file not made yet.
TEST_F(AtomicFile, WritesThroughSymbolicLinksAndKeepsThem) {
  fs::create_directory(folder_ / "real");
  const fs::path target = folder_ / "real" / "settings.ini";
  WriteBytes(target, "old");
  fs::create_symlink("real/settings.ini", folder_ / "relative.ini");
  fs::create_symlink(folder_ / "relative.ini", folder_ / "chain.ini");

  ASSERT_TRUE(ReplaceFileContent(folder_ / "relative.ini", "through the relative link"));
  EXPECT_EQ(ReadBytes(target), "through the relative link");
  ASSERT_TRUE(ReplaceFileContent(folder_ / "chain.ini", "through the chain"));
  EXPECT_EQ(ReadBytes(target), "through the chain");
  EXPECT_TRUE(fs::is_symlink(folder_ / "relative.ini"));
  EXPECT_TRUE(fs::is_symlink(folder_ / "chain.ini"));
  EXPECT_EQ(Names(folder_ / "real"), std::vector<std::string>{"settings.ini"});

  fs::create_symlink("real/later.ini", folder_ / "dangling.ini");
  ASSERT_TRUE(ReplaceFileContent(folder_ / "dangling.ini", "first save"));
  EXPECT_TRUE(fs::is_symlink(folder_ / "dangling.ini"));
  EXPECT_EQ(ReadBytes(folder_ / "real" / "later.ini"), "first save");

  fs::create_symlink("loop-b.ini", folder_ / "loop-a.ini");
  fs::create_symlink("loop-a.ini", folder_ / "loop-b.ini");
  EXPECT_FALSE(ReplaceFileContent(folder_ / "loop-a.ini", "nowhere"));
  EXPECT_TRUE(fs::is_symlink(folder_ / "loop-a.ini"));
}

// Without the owner's write permission the file is read-only, for root as well; directly or
// behind a link, it keeps its content and its mode.
TEST_F(AtomicFile, RefusesAReadOnlyFile) {
  const fs::path file = folder_ / "tarnwick.ini";
  WriteBytes(file, "kept");
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_symlink("tarnwick.ini", folder_ / "link.ini");

  EXPECT_FALSE(ReplaceFileContent(file, "lost"));
  EXPECT_FALSE(ReplaceFileContent(folder_ / "link.ini", "lost"));
  EXPECT_EQ(ReadBytes(file), "kept");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(Names(folder_), (std::vector<std::string>{"link.ini", "tarnwick.ini"}));
}

// Another user's file in a folder everyone may write: the rename would replace it, although the
// user may not write the file itself.
TEST_F(AtomicFile, RefusesAFileTheUserMayNotWrite) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user";
  fs::permissions(folder_, fs::perms::all);
  const fs::path file = folder_ / "tarnwick.ini";
  WriteBytes(file, "kept");
  fs::permissions(file,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);

  EXPECT_EQ(AsOrdinaryUser([&] { return ReplaceFileContent(file, "lost"); }), false);
  EXPECT_EQ(ReadBytes(file), "kept");
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"tarnwick.ini"});
}

// The user may write the file but not its folder, so no temporary file can be made beside it:
// the file is rewritten where it is, a shorter content cutting off the rest.
TEST_F(AtomicFile, RewritesInPlaceWhenTheFolderTakesNoNewFile) {
  const fs::path file = folder_ / "tarnwick.ini";
  WriteBytes(file, "an old content, longer than the new one");
  GiveToOrdinaryUser(file);
  struct stat old {};
  ASSERT_EQ(stat(file.c_str(), &old), 0);
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

  EXPECT_EQ(AsOrdinaryUser([&] {
              // The folder really takes no new file for this user.
              return !ReplaceFileContent(folder_ / "new.ini", "x") && ReplaceFileContent(file, "new content");
            }),
            true);
  EXPECT_EQ(ReadBytes(file), "new content");
  struct stat now {};
  ASSERT_EQ(stat(file.c_str(), &now), 0);
  EXPECT_EQ(now.st_ino, old.st_ino);
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"tarnwick.ini"});
}

}  // namespace
}  // namespace tarnwick::platform
