#include "text/shown_text.h"

#include <atomic>
#include <vector>

namespace tarnwick {

namespace {

std::atomic<UiTranslator> installedTranslator{nullptr};
thread_local bool sourceTextsOnly = false;

}  // namespace

void InstallUiTranslator(UiTranslator translator) { installedTranslator.store(translator); }

SourceTextsOnly::SourceTextsOnly() : wasSourceOnly_(sourceTextsOnly) { sourceTextsOnly = true; }

SourceTextsOnly::~SourceTextsOnly() { sourceTextsOnly = wasSourceOnly_; }

std::string UiText(const char* context, const char* source) {
  if (sourceTextsOnly) return source;
  if (const UiTranslator translator = installedTranslator.load()) {
    std::string translated = translator(context, source);
    if (!translated.empty()) return translated;
  }
  return source;
}

std::string UiFill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  const std::vector<std::string_view> given(values);
  std::string text;
  text.reserve(pattern.size());
  for (size_t at = 0; at < pattern.size(); ++at) {
    if (pattern[at] == '%' && at + 1 < pattern.size() && pattern[at + 1] >= '1' && pattern[at + 1] <= '9') {
      const auto index = static_cast<size_t>(pattern[at + 1] - '1');
      if (index < given.size()) {
        text += given[index];
        ++at;
        continue;
      }
    }
    text += pattern[at];
  }
  return text;
}

}  // namespace tarnwick
