#pragma once
// Protecting a secret for the current user of this computer, so that the settings file never
// holds it in a reversible plain form. POSIX: libsodium secretbox under a random per-user key
// kept in the user's configuration folder with mode 0600 (posix/secret_protection_sodium.cpp).
// Windows: the data-protection API of the user profile (win32/secret_protection_dpapi.cpp).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick::platform {

class SecretProtection {
 public:
  virtual ~SecretProtection() = default;
  // A printable ASCII token without blanks or quotes; throws std::runtime_error when the
  // platform store cannot be used (the caller must not fall back to storing the plain text).
  virtual std::string Protect(std::string_view secret) = 0;
  // The secret, or nothing when the token was made elsewhere, was tampered with, or the key is
  // missing.
  virtual std::optional<std::string> Unprotect(std::string_view token) = 0;
};

// The store of the user running the program. On POSIX the key lives in
// $XDG_CONFIG_HOME/tarnwick/secret.key (or ~/.config/tarnwick/secret.key).
std::unique_ptr<SecretProtection> MakeUserSecretProtection();

#ifndef _WIN32
// The POSIX store with its key in the given file (created on first use).
std::unique_ptr<SecretProtection> MakeKeyFileSecretProtection(const std::filesystem::path& keyFile);
#endif

}  // namespace tarnwick::platform
