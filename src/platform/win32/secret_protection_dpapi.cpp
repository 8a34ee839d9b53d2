// The Windows side of secret_protection_sodium.cpp: the data-protection API of the user's
// profile keeps the key, so nothing is stored beside the settings file.
#include <windows.h>
#include <dpapi.h>

#include <stdexcept>

#include "platform/secret_protection.h"

namespace tarnwick::platform {
namespace {

// Keeps no state between calls, so a blob sealed by one object can be opened by another under the
// same user.
class DpapiSecretProtection final : public SecretProtection {
 public:
  std::string Protect(std::string_view secret) override {
    DATA_BLOB in{static_cast<DWORD>(secret.size()), reinterpret_cast<BYTE*>(const_cast<char*>(secret.data()))};
    DATA_BLOB out{};
    // With the UI forbidden, a call that would need to prompt fails instead of waiting for an
    // answer. The description text is stored in the blob; Unprotect does not ask for it back.
    if (!CryptProtectData(&in, L"Tarnwick", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
      throw std::runtime_error("the password cannot be protected");
    }
    std::string blob(reinterpret_cast<char*>(out.pbData), out.cbData);
    // The system allocated the output, so it is released with LocalFree once copied.
    LocalFree(out.pbData);
    return blob;
  }

  std::optional<std::string> Unprotect(std::string_view blob) override {
    DATA_BLOB in{static_cast<DWORD>(blob.size()), reinterpret_cast<BYTE*>(const_cast<char*>(blob.data()))};
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
      return std::nullopt;
    }
    std::string secret(reinterpret_cast<char*>(out.pbData), out.cbData);
    // Wipes the system's plain copy before its memory is given back; the returned string still
    // holds the secret.
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return secret;
  }
};

}  // namespace

std::unique_ptr<SecretProtection> MakeUserSecretProtection() { return std::make_unique<DpapiSecretProtection>(); }

}  // namespace tarnwick::platform
