#pragma once
// The spot pass: every spot line of one fetched page is extracted, formatted, offered to the
// three unworked lists and, when a list claims it and the log does not hold it yet, logged.
//
// Plain data in and out: the templates, roles, lists, enables and the lines of the log go in;
// the lines to put on top of the log, the markers to light, the subject addition of the alert mail
// and the sightings for flood control come out. The pass itself changes nothing: SpotLog::Apply
// puts its lines into the log and the caller records the sightings in the flood gate.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "extract/default_templates.h"
#include "logbook/first_qso_check.h"
#include "extract/spot_flood.h"
#include "extract/spot_verdict.h"
#include "extract/template_extraction.h"
#include "extract/unworked_lists.h"

namespace tarnwick {

// A list's first-QSO suffix of the mail subject (" 1'st(A)" for list 1 by default).
struct SubjectSuffix {
  bool enabled = false;
  std::string text;

  bool operator==(const SubjectSuffix&) const = default;
};

// enabled[k-1][n-1]: list k is consulted for the spots of URL n (chkListkUrln).
using ListUrlEnables = std::array<std::array<bool, 3>, 3>;

struct SpotPassInput {
  int url = 1;  // 1..3; any other number lets no list take part
  std::vector<std::string> SpotLines;
  // Spots already in their slots (a live feed's), offered after SpotLines.
  std::vector<SpotFields> spotFields;
  // The lists that take part, instead of listEnabled for `url` (a live feed names its own).
  std::optional<std::array<bool, 3>> listsTakingPart;
  std::vector<std::string> extractionTemplate = DefaultExtractionTemplateLines();
  std::string bodyTemplate{kDefaultBodyTemplate};
  FieldRoles roles;
  std::array<UnworkedList, 3> lists;  // List1..List3
  // The index of List1..List3 (added in this order), built once when a list changed and reused
  // by every pass; when given, `lists` is not read. Without it the pass builds its own.
  UnworkedListMatcher* listIndex = nullptr;
  ListUrlEnables listEnabled = {{{true, true, true}, {true, true, true}, {true, true, true}}};
  std::array<SubjectSuffix, 3> subjectSuffixes;
  // What the first-QSO check of each list is asked with: its conditions and folder, and RS_SEL.
  std::array<ListLogbookSettings, 3> logbooks;
  int remarksSelection = 2;
  std::vector<std::string> log;  // Memo_Log, top line first
  // Flood control: a claimed spot whose call, band and mode the gate saw within its window (or
  // this pass saw before it), last within kMovedKilohertz of its frequency, is not new; every
  // claimed spot (and every spot the log already holds) is returned as a sighting at
  // `nowSeconds`. None: the log alone decides.
  const SpotFloodGate* flood = nullptr;
  std::int64_t nowSeconds = 0;
  // A verdict for every spot offered (SpotPassResult::verdicts), and the origin its sightings are
  // recorded with ("09:41 URL1"). Off, the pass costs what it did before verdicts were kept.
  bool recordVerdicts = false;
  std::string origin;
};

// The red markers a pass turns on; they stay red until the user clicks them.
struct LitMarkers {
  bool log = false;                // Label13, the "All" and "123" filter buttons
  std::array<bool, 3> lists = {};  // Label10..Label12 and the "1", "2", "3" filter buttons
};

struct SpotPassResult {
  // The log showed the welcome text and was cleared before the first new line (Memo_Log and
  // Memo_Log2 are to be emptied).
  bool welcomeRemoved = false;
  // The LogLines to put on top of the log, in page order: the first new spot of the page ends
  // up as the top line. Their number is the count of new lines for the mail; the difference of
  // log sizes is not, since removing the welcome text takes away five lines.
  std::vector<std::string> newLogLines;
  LitMarkers markers;
  // firstQsoHits[k-1]: the first-QSO check claimed a spot of this page for list k, whether
  // or not that spot was new.
  std::array<bool, 3> firstQsoHits = {};
  std::string SubjectAddition;
  // The flood keys this pass saw, each once with its last frequency, for SpotFloodGate::Record
  // (empty without a gate).
  std::vector<FloodSighting> floodSightings;
  // With recordVerdicts: one per spot offered, in the order offered.
  std::vector<SpotVerdict> verdicts;

  bool Logged() const { return !newLogLines.empty(); }
};

// The pass over input.SpotLines, in page order, then input.spotFields. For each spot, lists 1, 2,
// 3 that are enabled for the URL first ask `firstQso`; on "no" the list's word search decides. A
// claimed spot is new when no log line, nor a line logged earlier in this pass, has its
// DisplayLine from the fifth character on, and the flood gate has not seen it recently; the list
// marker is ignored, so a spot logged for List1 is not logged again when List2 claims it later.
// A spot that cannot be new is not searched for (the first-QSO check is still asked, for the
// mail subject). A BodyTemplate without a marked slot logs nothing.
SpotPassResult ProcessSpotLines(const SpotPassInput& input, FirstQsoCheck& firstQso);
// The same, with no logbook attached.
SpotPassResult ProcessSpotLines(const SpotPassInput& input);

// The log still shows the welcome text: its first line is the welcome text's first line.
bool ShowsWelcomeText(const std::vector<std::string>& log);

// The suffixes of the lists with a first-QSO hit whose suffix is switched on, lists 1, 2, 3 in
// this order, each appended as it stands (the default texts begin with a space).
std::string BuildSubjectAddition(const std::array<bool, 3>& firstQsoHits,
                                 const std::array<SubjectSuffix, 3>& subjectSuffixes);

}  // namespace tarnwick
