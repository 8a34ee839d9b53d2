/*
 * Runs incoming spots, page lines or named feed spots, through a spot pass and spreads the result
 * over the journal, flood control, the log, the markers and the caller's batch. Both ways in sync
 * the settings first, build the pass input from them and the kept list index, and then share one
 * path. A batch gathers the lines, spots and first-QSO hits of several takes, and no alert goes
 * out until it is closed. Spots refused before a pass go to the journal alone.
 */
#include "intake/spot_intake.h"

#include <QDateTime>
#include <algorithm>
#include <chrono>

#include "extract/notification_text.h"
#include "extract/spot_log_model.h"
#include "text/text_utils.h"

namespace tarnwick {

namespace {

// The logged spots of a pass, in the order offered, with what claimed each.
std::vector<AlertedSpot> AlertedSpotsOf(const std::vector<SpotVerdict>& verdicts, SpotSource source) {
  std::vector<AlertedSpot> spots;
  for (const SpotVerdict& verdict : verdicts) {
    if (!verdict.Logged()) continue;
    const SpotRecord& record = verdict.spot;
    AlertedSpot spot{record.date, record.time, record.call,    record.frequency,
                     record.mode, record.code, record.comment, std::string(SpotSourceLabel(source)),
                     {},          record.logLine};
    // Gathered over all lists so that the label appears once, after the list names: words in lists
    // 1 and 3 with a first QSO in list 2 give "List1", "List3", "1'st QSO".
    bool firstQso = false;
    for (size_t k = 0; k < verdict.lists.size(); ++k) {
      if (verdict.lists[k].claim == ListClaim::Words) spot.claimedBy.push_back("List" + std::to_string(k + 1));
      firstQso = firstQso || verdict.lists[k].claim == ListClaim::FirstQso;
    }
    if (firstQso) spot.claimedBy.emplace_back("1'st QSO");
    spots.push_back(std::move(spot));
  }
  return spots;
}

}  // namespace

SpotIntake::SpotIntake(SpotIntakeHost& host, SpotLogModel& log, FirstQsoCheck& library, QObject* parent)
    : QObject(parent), host_(host), log_(log), router_(library) {
  // A list's place in the index is its number, so all three are added in order, empty ones too.
  for (const std::string& list : settings_.lists) listIndex_.AddList(MemoLines(list));
}

SpotIntake::~SpotIntake() = default;

void SpotIntake::Configure(const IntakeSettings& settings) {
  // The first call goes through even when the settings equal the defaults, as the flood window and
  // the router have not been set from them yet.
  if (configured_ && settings == settings_) return;
  // Both comparisons need the old settings, so they stand before the assignment.
  const bool listsChanged = !configured_ || settings.lists != settings_.lists;
  const bool logbooksChanged = !configured_ || settings.logbooks != settings_.logbooks;
  settings_ = settings;
  configured_ = true;
  if (listsChanged) {
    // The matcher can only add lists, so a change in one rebuilds all three.
    listIndex_ = UnworkedListMatcher();
    for (const std::string& list : settings_.lists) listIndex_.AddList(MemoLines(list));
  }
  log_.Flood().SetMinutes(settings_.repeatMinutes);
  // ADIF logs are indexed as soon as a list names one, so the first pass finds them ready.
  if (logbooksChanged) router_.Prepare(settings_.logbooks);
}

std::vector<std::string> SpotIntake::TakePageLines(SpotBatch& batch, int url, std::vector<std::string> spotLines) {
  host_.SyncSettings();
  SpotPassInput input = SpotPassInputOf(settings_, url, log_.Lines(), &listIndex_);
  input.SpotLines = std::move(spotLines);
  return Take(batch, UrlSource(url), std::move(input), false);
}

std::vector<std::string> SpotIntake::TakeSpots(SpotBatch& batch, SpotSource source, const std::array<bool, 3>& lists,
                                               const std::vector<NamedSpotFields>& spots) {
  if (spots.empty()) return {};
  host_.SyncSettings();
  // A feed has no page URL; the lists that URL 1 would bring are replaced by the caller's choice.
  SpotPassInput input = SpotPassInputOf(settings_, 1, log_.Lines(), &listIndex_);
  input.listsTakingPart = lists;
  input.spotFields.reserve(spots.size());
  for (const NamedSpotFields& spot : spots) input.spotFields.push_back(PlaceByRoles(spot, settings_.roles));
  // Offered in the order they arrived (the first of two alike is the one logged), but logged as if
  // one by one: the newest on top.
  return Take(batch, source, std::move(input), true);
}

std::vector<std::string> SpotIntake::Take(SpotBatch& batch, SpotSource source, SpotPassInput input, bool newestOnTop) {
  input.flood = &log_.Flood();
  input.recordVerdicts = true;
  const QDateTime now = QDateTime::currentDateTime();
  input.origin = now.toString(QStringLiteral("hh:mm ")).toStdString() + std::string(SpotSourceLabel(source));
  // Flood control measures by a monotonic clock: a changed wall clock must not end a window.
  input.nowSeconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  SpotPassResult result = ProcessSpotLines(input, router_);
  // Must run before the verdicts are moved into the journal.
  std::vector<AlertedSpot> alerted = AlertedSpotsOf(result.verdicts, source);
  if (!result.verdicts.empty()) {
    // A page lists its newest spot first, as the log does: that one arrives last in the journal.
    journal_.Add(source, now.toSecsSinceEpoch(), std::move(result.verdicts), !newestOnTop);
    emit journalChanged();
  }
  // Recorded even when the pass logs nothing, hence before the early return, and with the same
  // clock reading the pass was given.
  for (const FloodSighting& sighting : result.floodSightings) log_.Flood().Record(sighting, input.nowSeconds);
  for (size_t k = 0; k < 3; ++k) batch.firstQsoHits_[k] = batch.firstQsoHits_[k] || result.firstQsoHits[k];
  // A removed welcome changes the log even without a new spot, so such a pass still reaches Apply.
  if (!result.Logged() && !result.welcomeRemoved) return {};
  if (newestOnTop) {
    // Lines and alerted spots are turned together to stay in the same order, and before Apply
    // reads the lines: A, B, C becomes C, B, A.
    std::reverse(result.newLogLines.begin(), result.newLogLines.end());
    std::reverse(alerted.begin(), alerted.end());
  }
  log_.Apply(result);
  host_.LightMarkers(result.markers);
  // Later takes of a batch stand above earlier ones in the log, and so in the mail.
  batch.newLines_.insert(batch.newLines_.begin(), result.newLogLines.begin(), result.newLogLines.end());
  batch.newSpots_.insert(batch.newSpots_.begin(), std::make_move_iterator(alerted.begin()),
                         std::make_move_iterator(alerted.end()));
  return std::move(result.newLogLines);
}

SpotRecord SpotIntake::RecordOf(const NamedSpotFields& spot) const {
  SpotRecord record;
  record.date = spot.date;
  record.time = spot.time;
  record.call = spot.call;
  record.frequency = spot.frequency;
  record.band = BandLabelOfKilohertz(spot.frequency);
  record.mode = spot.mode;
  record.spotter = spot.reporter;
  record.comment = spot.remarks;
  record.code = spot.code;
  const BodyTemplate body(settings_.bodyTemplate);
  // No list is matched here, so the marker is made with all three flags set.
  record.logLine = LogLine(ListMarker({true, true, true}),
                           BuildNotificationText(body, PlaceByRoles(spot, settings_.roles)).DisplayLine);
  return record;
}

void SpotIntake::NoteBelowSnrFloor(SpotSource source, const NamedSpotFields& spot, int snr, int floor) {
  SpotVerdict verdict;
  verdict.spot = RecordOf(spot);
  verdict.outcome = SpotOutcome::BelowSnrFloor;
  verdict.snr = snr;
  verdict.snrFloor = floor;
  std::vector<SpotVerdict> verdicts;
  verdicts.push_back(std::move(verdict));
  journal_.Add(source, QDateTime::currentSecsSinceEpoch(), std::move(verdicts));
  emit journalChanged();
}

void SpotIntake::NoteLinesTooLong(SpotSource source, const std::vector<std::string>& lineStarts) {
  if (lineStarts.empty()) return;
  std::vector<SpotVerdict> verdicts;
  for (const std::string& start : lineStarts) {
    SpotVerdict verdict;
    // Only the start of the line is known, so it goes in as the comment and the other spot fields
    // stay empty.
    verdict.spot.comment = start;
    verdict.outcome = SpotOutcome::LineTooLong;
    verdicts.push_back(std::move(verdict));
  }
  journal_.Add(source, QDateTime::currentSecsSinceEpoch(), std::move(verdicts));
  emit journalChanged();
}

void SpotIntake::Close(SpotBatch& batch) {
  // The batch is emptied before any signal goes out, so closing it again without a new take sends
  // nothing twice.
  std::vector<std::string> lines = std::move(batch.newLines_);
  std::vector<AlertedSpot> spots = std::move(batch.newSpots_);
  const std::array<bool, 3> hits = batch.firstQsoHits_;
  batch.newLines_.clear();
  batch.newSpots_.clear();
  batch.firstQsoHits_ = {};
  // First-QSO hits without a new line are dropped here, as they only add to the subject of an
  // alert.
  if (lines.empty()) return;
  const std::string subjectAddition = BuildSubjectAddition(hits, settings_.subjectSuffixes);
  if (batch.pace_ == AlertPace::Batch) {
    emit alertsDue(lines, subjectAddition);
  } else {
    emit streamAlertsDue(lines, subjectAddition);
  }
  if (!spots.empty()) emit spotsAlerted(spots);
  log_.Trim();
  host_.RefreshLogViews();
}

}  // namespace tarnwick
