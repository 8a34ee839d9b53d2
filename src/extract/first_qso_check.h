#pragma once
// The question the spot pass asks the logbook for every spot and every list that takes part:
// has the operator never worked this station under list k's conditions? A yes claims the spot
// for list k without a word search and adds list k's subject suffix to the alert mail.
//
// Implemented above the core by the logbook integration; called on the user-interface thread,
// once per (spot, enabled list), in list order. Every failure to reach the logbook is a "no".
#include "extract/template_extraction.h"

namespace tarnwick {

class FirstQsoCheck {
 public:
  virtual ~FirstQsoCheck() = default;
  // `list` is 1..3; `spot` holds the texts of the call, frequency, mode and code slots.
  virtual bool IsFirstQso(int list, const CurrentSpotFields& spot) = 0;
};

// The answer while no logbook is attached: never a first QSO, so the word search decides.
class NoFirstQsoCheck final : public FirstQsoCheck {
 public:
  bool IsFirstQso(int, const CurrentSpotFields&) override { return false; }
};

}  // namespace tarnwick
