/*
 * Checks how the mail password is stored and read back: ProtectPasswordForStorage seals it with a
 * key file, and PasswordFromStorage opens it or returns an empty string. The fixture gives each
 * test its own folder and key path, so values from one test don't open in another. Unprefixed
 * base64, the older form, is read too, by looser rules than the "protected:" form.
 */
#include "settings/smtp_password.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "settings/ini_file.h"
#include "text/base64.h"
#include "text/text_utils.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

class StoredPassword : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array, not a pointer
    // to a literal.
    char pattern[] = "/tmp/tarnwick-secret-XXXXXX";
    folder_ = mkdtemp(pattern);
    protection_ = platform::MakeKeyFileSecretProtection(folder_ / "config" / "secret.key");
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
  std::unique_ptr<platform::SecretProtection> protection_;
};

TEST_F(StoredPassword, TheFileNeverHoldsThePlainPassword) {
  const std::string password = "s3cret-パス";
  fs::path ini = folder_ / "tarnwick.ini";
  IniFile file;
  file.Write("Mail", "Word", ProtectPasswordForStorage(password, *protection_));
  file.Save(ini);

  std::ifstream in(ini, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str().find("s3cret"), std::string::npos);
  // The first 8 base64 characters encode exactly the 6 bytes "s3cret", so this finds a password
  // that was merely encoded.
  EXPECT_EQ(bytes.str().find(Base64Encode(password).substr(0, 8)), std::string::npos);

  IniFile reread = IniFile::Load(ini);
  EXPECT_EQ(PasswordFromStorage(*reread.Read("Mail", "Word"), *protection_), password);

  struct stat keyStat {};
  ASSERT_EQ(stat((folder_ / "config" / "secret.key").c_str(), &keyStat), 0);
  // The mask drops the file type bits; what remains must be read and write for the owner alone.
  EXPECT_EQ(keyStat.st_mode & 0777, 0600u);
}

TEST_F(StoredPassword, TwoSavesOfOnePasswordDifferButBothRead) {
  std::string first = ProtectPasswordForStorage("pw", *protection_);
  std::string second = ProtectPasswordForStorage("pw", *protection_);
  EXPECT_NE(first, second);
  EXPECT_EQ(PasswordFromStorage(second, *protection_), "pw");
}

TEST_F(StoredPassword, TamperedOrForeignValuesReadAsEmpty) {
  std::string stored = ProtectPasswordForStorage("password", *protection_);
  std::string flipped = stored;
  // Swapping in a different base64 letter guarantees a change that still decodes, so the refusal
  // has to come from the seal.
  flipped[stored.size() - 3] = flipped[stored.size() - 3] == 'A' ? 'B' : 'A';
  EXPECT_EQ(PasswordFromStorage(flipped, *protection_), "");
  // Four characters are one whole base64 group, so the shortened text is still well formed but
  // lacks its last bytes.
  EXPECT_EQ(PasswordFromStorage(stored.substr(0, stored.size() - 4), *protection_), "");
  EXPECT_EQ(PasswordFromStorage("protected:", *protection_), "");
  EXPECT_EQ(PasswordFromStorage("protected:!!notbase64!!", *protection_), "");

  auto otherUser = platform::MakeKeyFileSecretProtection(folder_ / "other" / "secret.key");
  EXPECT_EQ(PasswordFromStorage(ProtectPasswordForStorage("x", *otherUser), *protection_), "");
}

// A value an earlier version saved with this key file ("protected:", then the base64 of the
// nonce and the secretbox) must keep reading, and only in the form Base64Encode writes: other
// spellings of the same bytes (padding dropped, unused low bits set) are refused.
TEST_F(StoredPassword, AValueSavedEarlierReadsInItsOneForm) {
  fs::create_directories(folder_ / "config");
  // SetUp has already made protection_, so this passes only if the key is read on use. The
  // temporary stream closes at the end of the statement, leaving the 32 bytes on disk before the
  // first read.
  std::ofstream(folder_ / "config" / "secret.key", std::ios::binary) << "tarnwick-test-key-of-32-bytes...";
  const std::string stored = "protected:ajvfJPOuUEd2OpAYFfpLjqyZDsa/dRzrZUeqqXFYF9TO5/KkS7llBRmGzwWpojXGxRnW6ag=";
  EXPECT_EQ(PasswordFromStorage(stored, *protection_), "s3cret-パス");
  EXPECT_EQ(PasswordFromStorage(stored.substr(0, stored.size() - 1), *protection_), "");
  // "6ag=" and "6ah=" differ only in the two low bits that the padding leaves unused, so both
  // stand for the same two bytes.
  EXPECT_EQ(PasswordFromStorage(ReplaceAll(stored, "6ag=", "6ah="), *protection_), "");
  EXPECT_EQ(PasswordFromStorage(stored + "\r\n", *protection_), "");
}

TEST_F(StoredPassword, TheOlderBase64FormStillReads) {
  // The literal with \x01 is split in two because the "c" after it would otherwise be taken as
  // another hex digit.
  const std::pair<std::string, std::string> cases[] = {
      {"cGFzc3dvcmQ=", "password"},
      {"cGFzc3dvcmQ", "password"},  // short last group padded
      {"cGFz\x01" "c3dv\tcmQ=", "password"},  // characters below 32 skipped
      {"cGFzc3dvcmQ=\r\n", "password"},
      {"cGFzcwB3b3Jk", "pass"},  // bytes end at the first zero byte
      {"g1yDbg==", "ソハ"},      // CP932 bytes
      {"", ""},
      {std::string(77, 'Q'), ""},  // longer than 76 characters
  };
  for (const auto& [stored, password] : cases) {
    EXPECT_EQ(PasswordFromStorage(stored, *protection_), password) << stored;
  }
}

}  // namespace
}  // namespace tarnwick
