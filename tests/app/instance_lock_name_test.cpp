/*
 * Checks the name derived from the executable's path, which has to differ between installations
 * and stay the same for one of them. Characters such as separators and dots become underscores,
 * and a long path is shortened. The last test covers the settings path derived from the same
 * executable path.
 */
#include "app/instance_lock_name.h"

#include <gtest/gtest.h>

#include "settings/settings_path.h"

namespace tarnwick {
namespace {

TEST(InstanceLockName, BuiltFromTheExecutablePath) {
  EXPECT_EQ(InstanceLockName("C:\\Tools\\App\\x.exe"), "tarnwickInstanceLockC__Tools_App_x_exe");
  EXPECT_EQ(InstanceLockName("/opt/tarnwick/tarnwick"), "tarnwickInstanceLock_opt_tarnwick_tarnwick");
  EXPECT_NE(InstanceLockName("/opt/a/tarnwick"), InstanceLockName("/opt/b/tarnwick"));
}

TEST(InstanceLockName, ALongPathIsShortenedToAStableHash) {
  std::string longPath = "/" + std::string(200, 'd') + "/tarnwick";
  // Differs from longPath in the last letter, so a name merely cut to length would be the same for
  // both.
  std::string otherPath = "/" + std::string(200, 'd') + "/tarnwicx";
  std::string name = InstanceLockName(longPath);
  EXPECT_LE(name.size(), kMaxInstanceLockNameLength);
  EXPECT_EQ(name, InstanceLockName(longPath));
  EXPECT_NE(name, InstanceLockName(otherPath));
  EXPECT_EQ(name.rfind("tarnwickInstanceLock", 0), 0u);
}

TEST(SettingsPath, ExtensionReplacedByIni) {
  EXPECT_EQ(SettingsPathFor("/opt/t/tarnwick"), "/opt/t/tarnwick.ini");
  // The dot in the folder name must not be taken for the start of the extension.
  EXPECT_EQ(SettingsPathFor("/opt/t.d/x.exe"), "/opt/t.d/x.ini");
}

}  // namespace
}  // namespace tarnwick
