#pragma once
// The stored form of the SMTP password (section "Mail", key "Word").
//
// Written: "protected:" followed by the base64 (padded, as Base64Encode writes it) of the bytes
// the platform sealed the password's UTF-8 in (platform/secret_protection.h): on POSIX the nonce
// and the secretbox, on Windows the DPAPI blob. The file never holds the password in a
// reversible plain form. A token that is not exactly what Base64Encode writes is refused.
// Read: the protected form, or the older form of earlier versions: the base64 of the password's
// CP932 bytes (enclosed in quotes, which the settings reader has already removed).
#include <string>
#include <string_view>

#include "platform/secret_protection.h"

namespace tarnwick {

inline constexpr std::string_view kProtectedPasswordPrefix = "protected:";

// The value to store for `password` (UTF-8). Throws when the platform store cannot be used.
std::string ProtectPasswordForStorage(std::string_view password, platform::SecretProtection& protection);

// The password held by a stored value; empty when it cannot be recovered (tampered, made for
// another user or computer, or malformed).
std::string PasswordFromStorage(std::string_view stored, platform::SecretProtection& protection);

// The older base64 form: empty or longer than 76 characters gives empty; trailing CR/LF are
// dropped; characters below code 32 are skipped; groups of four are decoded, a last short group
// as if padded with "="; the bytes end at the first zero byte. Returns UTF-8.
std::string DecodeLegacyPassword(std::string_view stored);

}  // namespace tarnwick
