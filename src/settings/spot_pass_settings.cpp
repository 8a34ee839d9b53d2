/*
 * Chains two conversions: the settings become the intake view, which SpotPassInputOf joins with
 * the URL number and log.
 */
#include "settings/spot_pass_settings.h"

#include "settings/settings_views.h"

namespace tarnwick {

SpotPassInput SpotPassInputFromSettings(const Settings& settings, int url, std::vector<std::string> log,
                                        UnworkedListMatcher* listIndex) {
  return SpotPassInputOf(IntakeSettingsOf(settings), url, std::move(log), listIndex);
}

}  // namespace tarnwick
