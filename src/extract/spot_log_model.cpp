/*
 * Forwards changes to the one SpotLog and emits changed only when a call altered its lines.
 */
#include "extract/spot_log_model.h"

#include "text/text_utils.h"

namespace tarnwick {

void SpotLogModel::SetLines(std::vector<std::string> lines) {
  if (lines == log_.Lines()) return;
  log_.SetLines(std::move(lines));
  emit changed();
}

void SpotLogModel::Restore(std::string_view storedText) {
  // Cut in a local log first, so listeners get one signal at most and never see the uncut text.
  SpotLog restored(MemoLines(storedText));
  restored.Trim();
  SetLines(restored.Lines());
}

void SpotLogModel::Apply(const SpotPassResult& result) {
  if (!log_.Apply(result)) return;
  if (result.welcomeRemoved) emit welcomeTextRemoved();
  emit changed();
}

void SpotLogModel::Trim() {
  if (log_.Trim()) emit changed();
}

void SpotLogModel::Clear() {
  if (log_.Lines().empty()) return;
  log_.Clear();
  emit changed();
}

}  // namespace tarnwick
