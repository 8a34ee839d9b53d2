// The settings as the program keeps them in its file: parse -> write -> parse is stable.
// The settings loaded from any file, written back into it and loaded again are the same settings
// (a value's CR taken as the blank it is written as), and a second write gives the same file.
// The log's stored form carries only the typed escapes "\r" and "\n" of its lines: a backslash
// before a line break and a typed "\r" are written alike, and a "$" can meet the reader's parking
// marks. A log read from the file that holds anything else is emptied before the write, so the
// properties hold over every other setting.
#include <cstdint>
#include <optional>
#include <string>

#include "settings/ini_file.h"
#include "settings/settings.h"
#include "fuzz_check.h"
#include "log_escapes.h"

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

// The settings loaded from `content`, written back into it: the file as saved.
std::string Saved(const std::string& content, Settings& loaded, PrefixProtection& protection) {
  LoadSettings(IniFile(content), loaded, protection);
  if (!TypedEscapesOnly(loaded.log)) loaded.log.clear();
  IniFile file(content);
  WriteSettings(loaded, file, protection);
  return file.Serialize();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrefixProtection protection;
  std::string content(reinterpret_cast<const char*>(data), size);

  // Whatever the file held, the saved file is a fixed point: loaded and saved again, it gives the
  // same settings and the same bytes.
  Settings first;
  const std::string saved = Saved(content, first, protection);
  Settings second;
  FUZZ_CHECK(Saved(saved, second, protection) == saved);

  // A CR that ends no line stands inside a value, and a value's CR is written as a blank: with
  // those CRs as blanks, the settings read from the file are the settings read back after a save.
  for (size_t i = 0; i < content.size(); ++i) {
    if (content[i] == '\r' && (i + 1 == content.size() || content[i + 1] != '\n')) content[i] = ' ';
  }
  Settings loaded;
  const std::string written = Saved(content, loaded, protection);
  Settings again;
  LoadSettings(IniFile(written), again, protection);
  FUZZ_CHECK(!ChangedGroups(loaded, again).Any());
  return 0;
}
