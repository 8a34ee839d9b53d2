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
  // The sealed bytes (any byte values; a caller storing them in text encodes them itself).
  // POSIX: the 24-byte nonce followed by the secretbox (16-byte tag, then the secret); Windows:
  // the DPAPI blob. Throws std::runtime_error when the platform store cannot be used (the caller
  // must not fall back to storing the plain text).
  virtual std::string Protect(std::string_view secret) = 0;
  // The secret sealed in `sealed`, or nothing when the bytes were sealed elsewhere, were
  // tampered with, or the key is missing.
  virtual std::optional<std::string> Unprotect(std::string_view sealed) = 0;
};

// The store of the user running the program. On POSIX the key lives in
// $XDG_CONFIG_HOME/tarnwick/secret.key (or ~/.config/tarnwick/secret.key).
std::unique_ptr<SecretProtection> MakeUserSecretProtection();

#ifndef _WIN32
// The POSIX store with its key in the given file (created on first use).
std::unique_ptr<SecretProtection> MakeKeyFileSecretProtection(const std::filesystem::path& keyFile);
#endif

}  // namespace tarnwick::platform
