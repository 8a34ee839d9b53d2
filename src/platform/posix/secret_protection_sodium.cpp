/*
 * Encrypts secrets with libsodium's secretbox under a random key kept in a file of its own.
 * Protect reads the key, or creates it on first use, and puts a fresh nonce in front of the
 * ciphertext; Unprotect takes the nonce back from there and opens the rest with the same key. The
 * object holds just the path: the key is read anew for each call and wiped once the box is made or
 * opened. A box opens only while that key file exists unchanged.
 */
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/secret_protection.h"

namespace tarnwick::platform {
namespace {

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

bool ReadKey(const std::filesystem::path& file, Key& key) {
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t n = read(fd, key.data(), key.size());
  unsigned char extra;
  // One byte more is asked for, so a file longer than the key is refused as well as a shorter one:
  // 31 and 33 bytes both fail, 32 pass.
  bool tooLong = read(fd, &extra, 1) > 0;
  close(fd);
  return n == static_cast<ssize_t>(key.size()) && !tooLong;
}

// Created with O_EXCL so two programs starting at once cannot each write a key of their own:
// the loser reads the winner's key.
bool CreateKey(const std::filesystem::path& file, Key& key) {
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  chmod(file.parent_path().c_str(), 0700);
  int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno == EEXIST && ReadKey(file, key);
  randombytes_buf(key.data(), key.size());
  bool ok = write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  // A partly written file left here would fail ReadKey and also stop every later O_EXCL creation,
  // so no key could be had again.
  if (!ok) unlink(file.c_str());
  return ok;
}

class SodiumSecretProtection final : public SecretProtection {
 public:
  explicit SodiumSecretProtection(std::filesystem::path keyFile) : keyFile_(std::move(keyFile)) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
  }

  // The nonce followed by the secretbox of the secret.
  std::string Protect(std::string_view secret) override {
    Key key;
    if (!ReadKey(keyFile_, key) && !CreateKey(keyFile_, key)) {
      throw std::runtime_error("the secret key " + keyFile_.string() + " cannot be created");
    }
    // With a 24-byte nonce and a 16-byte tag, a 10-byte secret gives a 50-byte box.
    std::string box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + secret.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(secret.data()),
                          secret.size(), nonce, key.data());
    sodium_memzero(key.data(), key.size());
    return box;
  }

  std::optional<std::string> Unprotect(std::string_view box) override {
    // Under 40 bytes the size computed below would wrap round; exactly 40 is the box of an empty
    // secret.
    if (box.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
    Key key;
    // No key is created here, since a new one could not open a box made earlier.
    if (!ReadKey(keyFile_, key)) return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.data());
    std::string secret(box.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    int rc = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(secret.data()),
                                        nonce + crypto_secretbox_NONCEBYTES, box.size() - crypto_secretbox_NONCEBYTES,
                                        nonce, key.data());
    sodium_memzero(key.data(), key.size());
    // The tag does not match when the box was changed or made with another key.
    if (rc != 0) return std::nullopt;
    return secret;
  }

 private:
  std::filesystem::path keyFile_;
};

}  // namespace

std::unique_ptr<SecretProtection> MakeKeyFileSecretProtection(const std::filesystem::path& keyFile) {
  return std::make_unique<SodiumSecretProtection>(keyFile);
}

std::unique_ptr<SecretProtection> MakeUserSecretProtection() {
  std::filesystem::path folder;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
    folder = config;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    folder = std::filesystem::path(home) / ".config";
  } else {
    folder = std::filesystem::temp_directory_path();
  }
  return MakeKeyFileSecretProtection(folder / "tarnwick" / "secret.key");
}

}  // namespace tarnwick::platform
