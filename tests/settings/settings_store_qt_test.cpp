// The running settings held once: the controls read in at each sync point, a load over the
// running value, a failed save, and a dialog's edits applied with what changed.
#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "text/cp932.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
 protected:
  fs::path Folder() const { return fs::path(folder_.path().toStdString()); }
  std::unique_ptr<SettingsStore> MakeStore(fs::path path = {}) {
    return std::make_unique<SettingsStore>(path.empty() ? Folder() / "tarnwick.ini" : path,
                                           platform::MakeKeyFileSecretProtection(Folder() / "secret.key"));
  }
  void WriteFile(const std::string& utf8) {
    QFile file(QString::fromStdString((Folder() / "tarnwick.ini").string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::string cp932 = Utf8ToCp932(utf8);
    file.write(cp932.data(), static_cast<qint64>(cp932.size()));
  }

  QTemporaryDir folder_;
};

TEST_F(SettingsStoreTest, TheControlsAreReadAtEverySyncPointAndOnlyThere) {
  auto store = MakeStore();
  int reads = 0;
  std::string shownUrl = "http://a/";
  store->SetControlsReader([&](Settings& s) {
    ++reads;
    s.urls[0] = shownUrl;
  });
  EXPECT_NE(store->Value().urls[0], shownUrl);  // no sync yet
  EXPECT_EQ(store->Synced().urls[0], "http://a/");
  shownUrl = "http://b/";
  EXPECT_EQ(store->Value().urls[0], "http://a/");  // between sync points: the last one's values
  ASSERT_FALSE(store->Save().has_value());
  EXPECT_EQ(reads, 2);

  // A load starts from the controls, so what the file lacks keeps their value; the file wins.
  WriteFile("[Inet]\r\nUrl2=http://from-file/\r\n[First_1]\r\nNum_H=12345678901234\r\n");
  shownUrl = "http://c/";
  store->Load();
  EXPECT_EQ(reads, 3);
  EXPECT_EQ(store->Value().urls[0], "http://c/");
  EXPECT_EQ(store->Value().urls[1], "http://from-file/");
  EXPECT_EQ(store->Value().logbook[0].numHigh, "123456789");  // cut to nine characters
}

TEST_F(SettingsStoreTest, AFailedSaveSaysWhereAndWritesNothing) {
  const fs::path unwritable = Folder() / "missing" / "x.ini";
  auto store = MakeStore(unwritable);
  const auto error = store->Save();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, unwritable.string() + " に書き込めません");
  EXPECT_FALSE(fs::exists(unwritable));
}

TEST_F(SettingsStoreTest, ADialogsEditsAreAppliedWithWhatChanged) {
  auto store = MakeStore();
  std::vector<SettingsChanges> applied;
  QObject::connect(store.get(), &SettingsStore::applied,
                   [&](const SettingsChanges& changes) { applied.push_back(changes); });

  store->Apply(store->Value());
  EXPECT_TRUE(applied.empty());  // nothing changed: nobody needs to react

  Settings edited = store->Value();
  edited.rigCom = 3;
  edited.logbook[1].hamlogFolder = "/home/op/hamlog/";
  store->Apply(edited);
  ASSERT_EQ(applied.size(), 1u);
  const SettingsChanges& changes = applied[0];
  EXPECT_TRUE(changes.Has(SettingsGroup::Rig));
  EXPECT_TRUE(changes.Has(SettingsGroup::Logbook2));
  EXPECT_FALSE(changes.Has(SettingsGroup::Logbook1));
  EXPECT_FALSE(changes.Has(SettingsGroup::Mail));
  EXPECT_EQ(store->Rig().com, 3);
  EXPECT_EQ(store->Logbook(2).hamlogFolder, "/home/op/hamlog/");
}

}  // namespace
}  // namespace tarnwick
