#pragma once
// The patrol runner's view of the main window: what a cycle reads from the controls a user sees
// (URLs, their patrol boxes, start and end words, the settings read at this sync point) and what
// it does to them (check-URL buttons, the progress bar, TABs of the lists, markers, views), with
// the log in the spot-log model. User-interface thread only.
#include <array>
#include <cstdint>

#include "acquire/patrol_cycle.h"
#include "extract/unworked_lists.h"

namespace tarnwick {

class TForm1;
class SettingsStore;
class SpotLogModel;

class MainWindowPatrolHost final : public PatrolCycleHost {
 public:
  MainWindowPatrolHost(SettingsStore& settings, SpotLogModel& log) : settings_(settings), log_(log) {}

  // The window is made after the runner that this host serves; it is bound before any cycle runs.
  void Bind(TForm1& window) { window_ = &window; }

  std::string UrlText(int n) const override;
  bool UrlPatrolEnabled(int n) const override;
  std::string StartWord() const override;
  std::string EndWord() const override;
  void SetCheckButtonEnabled(int n, bool enabled) override;
  void ResetPatrolProgress() override;
  void NormalizeLists() override;
  SpotPassInput SpotPassInputFor(int n) const override;
  void ApplySpotPass(const SpotPassResult& result) override;
  void TrimLogAndRefreshViews() override;
  bool IntervalChosen() const override;

 private:
  TForm1& Window() const;

  SettingsStore& settings_;
  SpotLogModel& log_;
  TForm1* window_ = nullptr;
  // The index of the three lists, rebuilt only when a list changed (a list of 100,000 entries
  // takes tens of milliseconds to index; a pass with the index, well under one).
  mutable UnworkedListMatcher listIndex_;
  mutable std::array<std::uint64_t, 3> indexedRevisions_ = {};
};

}  // namespace tarnwick
