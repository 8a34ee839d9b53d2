#include "app/spot_pass_settings.h"

namespace tarnwick {

std::vector<std::string> MemoLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

SpotPassInput SpotPassInputFromSettings(const Settings& settings, int url, std::vector<std::string> log) {
  SpotPassInput input;
  input.url = url;
  input.extractionTemplate = MemoLines(settings.extractionTemplate);
  input.bodyTemplate = settings.bodyTemplate;
  const auto& roles = settings.httpRoles;
  input.roles = {roles[kRoleDate], roles[kRoleTime], roles[kRoleCall], roles[kRoleFreq],
                 roles[kRoleMode], roles[kRoleCode], roles[kRoleQth],  roles[kRoleRmks]};
  for (size_t k = 0; k < 3; ++k) {
    input.lists[k] = MemoLines(settings.lists[k]);
    input.listEnabled[k] = settings.listUrl[k];
    input.subjectSuffixes[k] = {settings.logbook[k].subj, settings.logbook[k].subjectText};
  }
  input.log = std::move(log);
  return input;
}

}  // namespace tarnwick
