#include "app/main_window_patrol_host.h"

#include <chrono>
#include <stdexcept>

#include "app/main_window.h"
#include "app/settings_store.h"
#include "app/spot_pass_settings.h"
#include "extract/spot_log_model.h"
#include "text/text_utils.h"

namespace tarnwick {

TForm1& MainWindowPatrolHost::Window() const {
  if (window_ == nullptr) throw std::logic_error("patrol cycle before the main window was bound");
  return *window_;
}

std::string MainWindowPatrolHost::UrlText(int n) const { return Window().Url(n).toStdString(); }

bool MainWindowPatrolHost::UrlPatrolEnabled(int n) const { return Window().UrlPatrolled(n); }

std::string MainWindowPatrolHost::StartWord() const { return Window().StartWord().toStdString(); }

std::string MainWindowPatrolHost::EndWord() const { return Window().EndWord().toStdString(); }

void MainWindowPatrolHost::SetCheckButtonEnabled(int n, bool enabled) { Window().SetCheckButtonEnabled(n, enabled); }

void MainWindowPatrolHost::ResetPatrolProgress() { Window().ResetPatrolProgress(); }

void MainWindowPatrolHost::NormalizeLists() { Window().NormalizeLists(); }

// A sync point: the pass reads the lists and templates as the controls show them now, and the
// log with the user's own edits taken in.
SpotPassInput MainWindowPatrolHost::SpotPassInputFor(int n) const {
  const Settings& settings = settings_.Synced();
  std::array<std::uint64_t, 3> revisions = {};
  for (int list = 1; list <= 3; ++list) revisions[static_cast<size_t>(list - 1)] = Window().ListRevision(list);
  if (revisions != indexedRevisions_) {
    listIndex_ = UnworkedListMatcher();
    for (const std::string& list : settings.lists) listIndex_.AddList(MemoLines(list));
    indexedRevisions_ = revisions;
  }
  SpotPassInput input = SpotPassInputFromSettings(settings, n, log_.Lines(), &listIndex_);
  log_.Flood().SetMinutes(settings.repeatMinutes);
  input.flood = &log_.Flood();
  input.nowSeconds = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::steady_clock::now().time_since_epoch()).count();
  return input;
}

void MainWindowPatrolHost::ApplySpotPass(const SpotPassResult& result) {
  log_.Apply(result);
  if (result.markers.log) Window().SetMarker(0, true);
  for (int list = 1; list <= 3; ++list) {
    if (result.markers.lists[static_cast<size_t>(list - 1)]) Window().SetMarker(list, true);
  }
}

void MainWindowPatrolHost::TrimLogAndRefreshViews() {
  log_.Trim();
  Window().RebuildLogViews();
  Window().ScrollLogViewsToTop();
}

bool MainWindowPatrolHost::IntervalChosen() const { return Window().SelectedInterval() != 0; }

}  // namespace tarnwick
