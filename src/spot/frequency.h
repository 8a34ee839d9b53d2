#pragma once
// A spot's frequency as pages and feeds show it: kilohertz with thousands commas ("14,025.0").
// Every part that needs the number (flood control, the first-QSO check, the transfer) reads the
// text here, once, and hands the number on; the rig is given the number, never the text.
#include <string_view>

namespace tarnwick {

// The leading number of `text` in kHz, commas dropped, read by LeadingMegahertz's rule (blanks
// skipped, an optional sign, "." as the point whatever the locale); no number reads as 0.
double ReadKilohertz(std::string_view text);

}  // namespace tarnwick
