/*
 * Flattens the intake settings and the log's lines into the single input one spot pass reads.
 */
#include "intake/intake_settings.h"

#include "text/text_utils.h"

namespace tarnwick {

SpotPassInput SpotPassInputOf(const IntakeSettings& settings, int url, std::vector<std::string> log,
                              UnworkedListMatcher* listIndex) {
  SpotPassInput input;
  input.url = url;
  input.extractionTemplate = settings.extractionTemplate;
  input.bodyTemplate = settings.bodyTemplate;
  input.roles = settings.roles;
  for (size_t k = 0; k < 3; ++k) {
    // With an index given, input.lists stays empty and the matcher's own entries stand in.
    if (listIndex == nullptr) input.lists[k] = MemoLines(settings.lists[k]);
  }
  input.listEnabled = settings.listEnabled;
  input.subjectSuffixes = settings.subjectSuffixes;
  input.logbooks = settings.logbooks;
  input.remarksSelection = settings.remarksSelection;
  // The caller keeps ownership; the matcher must outlive the pass.
  input.listIndex = listIndex;
  input.log = std::move(log);
  return input;
}

}  // namespace tarnwick
