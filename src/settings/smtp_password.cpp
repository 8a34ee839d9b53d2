#include "settings/smtp_password.h"

#include "text/base64.h"
#include "text/cp932.h"

namespace tarnwick {

std::string ProtectPasswordForStorage(std::string_view password, platform::SecretProtection& protection) {
  return std::string(kProtectedPasswordPrefix) + Base64Encode(protection.Protect(password));
}

std::string PasswordFromStorage(std::string_view stored, platform::SecretProtection& protection) {
  if (stored.substr(0, kProtectedPasswordPrefix.size()) == kProtectedPasswordPrefix) {
    std::string_view token = stored.substr(kProtectedPasswordPrefix.size());
    // The decoder reads any text as some bytes; only the one form this program writes is taken,
    // so that an edited or cut token is refused here rather than handed on as other bytes.
    std::string sealed = Base64Decode(token);
    if (Base64Encode(sealed) != token) return {};
    return protection.Unprotect(sealed).value_or(std::string());
  }
  return DecodeLegacyPassword(stored);
}

std::string DecodeLegacyPassword(std::string_view stored) {
  if (stored.empty() || stored.size() > 76) return {};
  while (!stored.empty() && (stored.back() == '\r' || stored.back() == '\n')) stored.remove_suffix(1);
  std::string cleaned;
  for (char c : stored) {
    if (static_cast<unsigned char>(c) >= 32) cleaned.push_back(c);
  }
  std::string bytes = Base64Decode(cleaned);
  bytes = bytes.substr(0, bytes.find('\0'));
  return Cp932ToUtf8(bytes);
}

}  // namespace tarnwick
