#pragma once
// The spot pass's inputs taken from the running settings: the templates and lists cut into
// lines (memo text uses CR LF, as the settings file stores it), the slot roles, the per-URL list
// enables and the first-QSO subject suffixes.
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"
#include "extract/spot_pass.h"
#include "text/text_utils.h"

namespace tarnwick {

// With `listIndex` (the index of the three lists, kept up to date by the caller) the list texts
// are not cut into lines again.
SpotPassInput SpotPassInputFromSettings(const Settings& settings, int url, std::vector<std::string> log,
                                        UnworkedListMatcher* listIndex = nullptr);

}  // namespace tarnwick
