/*
 * Copies what one pass over a URL's spots needs out of the running settings into a single
 * SpotPassInput, so the pass can work from that one value. The log is moved in, not copied.
 */
#include "app/spot_pass_settings.h"

namespace tarnwick {

SpotPassInput SpotPassInputFromSettings(const Settings& settings, int url, std::vector<std::string> log,
                                        UnworkedListMatcher* listIndex) {
  SpotPassInput input;
  input.url = url;
  input.extractionTemplate = MemoLines(settings.extractionTemplate);
  input.bodyTemplate = settings.bodyTemplate;
  const auto& roles = settings.httpRoles;
  // The order counts: each column setting is placed by position alone.
  input.roles = {roles[kRoleDate], roles[kRoleTime], roles[kRoleCall], roles[kRoleFreq],
                 roles[kRoleMode], roles[kRoleCode], roles[kRoleQth],  roles[kRoleRmks]};
  for (size_t k = 0; k < 3; ++k) {
    // A given matcher replaces the lists' text, which then stays empty.
    if (listIndex == nullptr) input.lists[k] = MemoLines(settings.lists[k]);
    input.listEnabled[k] = settings.listUrl[k];
    input.subjectSuffixes[k] = {settings.logbook[k].subj, settings.logbook[k].subjectText};
  }
  input.logbooks = settings.logbook;
  input.remarksSelection = settings.rsSel;
  input.listIndex = listIndex;
  input.log = std::move(log);
  return input;
}

}  // namespace tarnwick
