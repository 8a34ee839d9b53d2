#pragma once
// The current-spot fields (edt_Call, edt_Freq, edt_Mode, edt_Code) that carry one spot to the
// first-QSO check and to flood control, as the spot's template gave them (UTF-8).
#include <string>

namespace tarnwick {

struct CurrentSpotFields {
  std::string call;
  std::string frequency;  // kHz as the page shows it; read by ReadKilohertz (spot/frequency.h)
  std::string mode;
  std::string code;
};

}  // namespace tarnwick
