#pragma once
// What the intake is handed of the settings: everything a spot pass reads (templates, slot roles,
// the three lists, their URL ticks, subject suffixes and logbook blocks, RS_SEL) and the flood
// window. Built from the running settings by IntakeSettingsOf (settings/settings_views.h).
#include <array>
#include <string>
#include <vector>

#include "extract/default_templates.h"
#include "extract/spot_pass.h"
#include "extract/template_extraction.h"
#include "logbook/logbook_settings.h"

namespace tarnwick {

struct IntakeSettings {
  std::vector<std::string> extractionTemplate = DefaultExtractionTemplateLines();
  std::string bodyTemplate{kDefaultBodyTemplate};
  FieldRoles roles;
  std::array<std::string, 3> lists;  // List1..List3 as the memos hold them (CR LF between lines)
  ListUrlEnables listEnabled = {{{true, true, true}, {true, true, true}, {true, true, true}}};
  std::array<SubjectSuffix, 3> subjectSuffixes;
  std::array<ListLogbookSettings, 3> logbooks;
  int remarksSelection = 2;
  int repeatMinutes = 10;  // flood window; 0 switches flood control off

  bool operator==(const IntakeSettings&) const = default;
};

// The input of a pass over the spots of URL `url` (a feed names its lists instead) with the log's
// lines. With `listIndex` (the index of the three lists, kept by the caller) the list texts are not
// cut into lines again.
SpotPassInput SpotPassInputOf(const IntakeSettings& settings, int url, std::vector<std::string> log,
                              UnworkedListMatcher* listIndex = nullptr);

}  // namespace tarnwick
