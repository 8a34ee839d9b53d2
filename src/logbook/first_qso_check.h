#pragma once
// The question the spot pass asks the logbook for every spot and every list that takes part:
// has the operator never worked this station under list k's conditions? A yes claims the spot
// for list k without a word search and adds list k's subject suffix to the alert mail.
//
// Implemented above the core by the logbook integration; called on the user-interface thread,
// once per (spot, enabled list), in list order. The question carries what the answer needs (the
// list's settings as the pass read them), so the check keeps no copy of the settings. Every
// failure to reach the logbook is a "no".
#include "spot/current_spot.h"
#include "logbook/logbook_settings.h"

namespace tarnwick {

struct FirstQsoQuery {
  int list = 0;                          // 1..3
  const CurrentSpotFields& spot;         // the call, frequency, mode and code slots, UTF-8
  const ListLogbookSettings& settings;   // the list's conditions and logbook folder
  int remarksSelection = 2;              // RS_SEL: 0 Remarks1, 1 Remarks2, 2 both, 3 nowhere
};

// The answer with its reason, for the spot window: a first QSO, worked before, or no answer (the
// list does not ask its log, or the log could not be asked).
enum class FirstQsoReply { FirstQso, Worked, NoAnswer };

class FirstQsoCheck {
 public:
  virtual ~FirstQsoCheck() = default;
  virtual bool IsFirstQso(const FirstQsoQuery& query) = 0;
  // The same question; a check that can tell "worked" from "no answer" says which.
  virtual FirstQsoReply Reply(const FirstQsoQuery& query) {
    return IsFirstQso(query) ? FirstQsoReply::FirstQso : FirstQsoReply::NoAnswer;
  }
};

// The answer while no logbook is attached: never a first QSO, so the word search decides.
class NoFirstQsoCheck final : public FirstQsoCheck {
 public:
  bool IsFirstQso(const FirstQsoQuery&) override { return false; }
};

}  // namespace tarnwick
