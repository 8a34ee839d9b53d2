// The settings as the program keeps them in its file: parse -> write -> parse is stable.
// The settings loaded from any file, written back into it and loaded again are the same settings,
// and a second write gives the same file byte for byte.
#include <cstdint>
#include <optional>
#include <string>

#include "app/ini_file.h"
#include "app/settings.h"
#include "fuzz_check.h"

namespace {

using namespace tarnwick;

// Seals by a visible prefix: the round trip of the password row without a key file.
class PrefixProtection : public platform::SecretProtection {
 public:
  std::string Protect(std::string_view secret) override { return "sealed:" + std::string(secret); }
  std::optional<std::string> Unprotect(std::string_view sealed) override {
    if (!sealed.starts_with("sealed:")) return std::nullopt;
    return std::string(sealed.substr(7));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  PrefixProtection protection;
  Settings loaded;
  LoadSettings(IniFile(content), loaded, protection);

  IniFile firstWrite(content);
  WriteSettings(loaded, firstWrite, protection);
  const std::string firstText = firstWrite.Serialize();

  Settings reloaded;
  LoadSettings(IniFile(firstText), reloaded, protection);
  FUZZ_CHECK(!ChangedGroups(loaded, reloaded).Any());

  IniFile secondWrite(firstText);
  WriteSettings(reloaded, secondWrite, protection);
  FUZZ_CHECK(secondWrite.Serialize() == firstText);
  return 0;
}
