#pragma once
// The one road of every spot. A source (the page patrol, each live feed, any later one) hands the
// intake the spots it found, in batches, and learns only which lines were logged; everything else
// on the way from a spot's fields to the log and the alerts happens here, the same for every
// source:
//   a sync point (the window's controls read into the settings, whose changes reach Configure)
//   -> the spot pass with the settings as configured, the lists' index and the one first-QSO
//      router (logbook library or ADIF log, per list) -> the sightings recorded in the flood gate
//   -> the new lines on top of the log, the markers lit
//   ... more spots of the same batch ...
//   -> when the batch closes: the alerts of all its new lines handed to the alert dispatcher
//      (sound, mail), the log trimmed to its 200 lines and the views rebuilt once.
// A page patrol's batch is a cycle or a whole scheduled patrol, with one sound and one mail; a
// feed's batch is what arrived in one turn of the event loop, and its alerts are the stream's
// (streamAlertsDue, AlertDispatcher::StreamAlertsDue). Batches of different sources may be open at once.
//
// Owned by the application object; user-interface thread only.
#include <QObject>
#include <array>
#include <string>
#include <vector>

#include "intake/intake_settings.h"
#include "intake/spot_journal.h"
#include "logbook/adif_first_qso_check.h"
#include "notify/alerted_spot.h"

namespace tarnwick {

class SpotLogModel;

// What the intake asks of the window that shows the log.
class SpotIntakeHost {
 public:
  virtual ~SpotIntakeHost() = default;
  // A sync point: what the user typed into the lists and templates reaches the settings, and
  // through them Configure, before a pass reads them.
  virtual void SyncSettings() = 0;
  // The red markers a pass turned on.
  virtual void LightMarkers(const LitMarkers& markers) = 0;
  // The derived views rebuilt from the log, scrolled to the top.
  virtual void RefreshLogViews() = 0;
};

// How a batch's alerts go out.
enum class AlertPace {
  Batch,   // one sound and one mail for the batch's lines (pages)
  Stream,  // the stream's gaps: a sound at most every 10 s, one mail a minute (live feeds)
};

// One source's open batch: what its spots logged so far. Made and kept by the source.
class SpotBatch {
 public:
  explicit SpotBatch(AlertPace pace) : pace_(pace) {}
  // The lines logged in this batch, top first.
  const std::vector<std::string>& NewLines() const { return newLines_; }

 private:
  friend class SpotIntake;
  AlertPace pace_;
  std::vector<std::string> newLines_;
  // The same lines as spots, for the alert channels beside sound and mail.
  std::vector<AlertedSpot> newSpots_;
  std::array<bool, 3> firstQsoHits_ = {};
};

class SpotIntake : public QObject {
  Q_OBJECT
 public:
  // `library` answers the first-QSO check of the lists without an ADIF log.
  SpotIntake(SpotIntakeHost& host, SpotLogModel& log, FirstQsoCheck& library, QObject* parent = nullptr);
  ~SpotIntake() override;

  // The settings every pass reads; the lists are indexed again only when one changed, and the
  // ADIF logs the lists name are looked at when the logbook blocks changed.
  void Configure(const IntakeSettings& settings);

  // The spot lines of a page of URL `url` (1..3): the lists ticked for that URL judge them.
  // Returns the lines logged, in page order.
  std::vector<std::string> TakePageLines(SpotBatch& batch, int url, std::vector<std::string> spotLines);
  // Spots of `source` known by their fields, judged by the lists in `lists`.
  std::vector<std::string> TakeSpots(SpotBatch& batch, SpotSource source, const std::array<bool, 3>& lists,
                                     const std::vector<NamedSpotFields>& spots);
  // What a source passed over itself, for the spot window: a skimmer spot below its SNR floor ...
  void NoteBelowSnrFloor(SpotSource source, const NamedSpotFields& spot, int snr, int floor);
  // ... and the beginnings of spot lines too long to read.
  void NoteLinesTooLong(SpotSource source, const std::vector<std::string>& lineStarts);

  // Every spot delivered, with its verdict; `journalChanged` after each addition.
  const SpotJournal& Journal() const { return journal_; }
  // The batch's alerts, then the log trimmed and the views refreshed, once; nothing when it logged
  // nothing. The batch is empty afterwards and may be used again.
  void Close(SpotBatch& batch);

  // The router of the first-QSO check: each list to its ADIF log or to the logbook library.
  AdifFirstQsoCheck& FirstQsoRouter() { return router_; }

 signals:
  // The alerts of a closed batch, for the alert dispatcher: its new lines, top first, and the
  // first-QSO addition of the mail subject. A page batch's (one sound, one mail) ...
  void alertsDue(const std::vector<std::string>& newLines, const std::string& subjectAddition);
  // ... and a live feed's (the stream's gaps).
  void streamAlertsDue(const std::vector<std::string>& newLines, const std::string& subjectAddition);
  // The same batch's new lines as spots, newest first, whatever its pace: the desktop notification
  // and the push keep their own.
  void spotsAlerted(const std::vector<AlertedSpot>& spots);
  void journalChanged();

 private:
  std::vector<std::string> Take(SpotBatch& batch, SpotSource source, SpotPassInput input, bool newestOnTop);
  SpotRecord RecordOf(const NamedSpotFields& spot) const;

  SpotIntakeHost& host_;
  SpotLogModel& log_;
  AdifFirstQsoCheck router_;
  IntakeSettings settings_;
  bool configured_ = false;
  // The index of the three lists, rebuilt only when a list changed (a list of 100,000 entries
  // takes tens of milliseconds to index; a pass with the index, well under one).
  UnworkedListMatcher listIndex_;
  SpotJournal journal_;
};

}  // namespace tarnwick
