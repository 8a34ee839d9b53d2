#pragma once
// Texts for the user that the core composes (outcomes of checks, status items, verdicts). They are
// written in Japanese, the program's first language, and looked up in the user's language through
// the translator the windows install at start; until one is installed (the tests of the core, the
// logbook helper) a text is its Japanese source.
//
// The translation tools find the texts by these names (tools/update-translations.sh):
//   UiText("Context", "日本語")         a translated text
//   UI_TEXT_NOOP("Context", "日本語")   a text kept in a table and translated where it is shown
// A text with figures is one text with %1..%9 in it, filled by UiFill, so that a translation can
// put them in its own order: UiFill(UiText("Cycle", "%1 件"), {"25"}) is "25 件", "25 spots".
//
// Texts that peers and files rely on (mail, the settings file, log lines) never go through here.
// A text that is shown in a window and also told over telnet (the last check of a URL, a feed's
// state) is made under SourceTextsOnly for telnet, whose replies are the same in every language.
//
// The translator is installed once, on the user-interface thread before any other thread starts,
// and is only read afterwards.
#include <initializer_list>
#include <string>
#include <string_view>

#define UI_TEXT_NOOP(context, source) source

namespace tarnwick {

// Looks `source` up for `context`; returns an empty string when there is no translation.
using UiTranslator = std::string (*)(const char* context, const char* source);

// Null goes back to the source texts.
void InstallUiTranslator(UiTranslator translator);

std::string UiText(const char* context, const char* source);

// While one lives, UiText gives the source texts on this thread.
class SourceTextsOnly {
 public:
  SourceTextsOnly();
  ~SourceTextsOnly();
  SourceTextsOnly(const SourceTextsOnly&) = delete;
  SourceTextsOnly& operator=(const SourceTextsOnly&) = delete;

 private:
  bool wasSourceOnly_;
};

// `pattern` with %1..%9 replaced by `values` (in one pass: a value holding "%2" stays as it is);
// a %n without a value and any other "%" stay.
std::string UiFill(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace tarnwick
