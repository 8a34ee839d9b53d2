#pragma once
// The spot log of the running program: the one SpotLog, with a signal for those who show it.
// Owned by the application object; the main window's memos, the patrol runner's host (which puts
// each pass into it), the telnet "D LOG" and, later, the transfer and the patrol lists use it.
//
// User-interface thread only.
#include <QObject>
#include <string>
#include <vector>

#include "extract/spot_log.h"

namespace tarnwick {

class SpotLogModel : public QObject {
  Q_OBJECT
 public:
  explicit SpotLogModel(QObject* parent = nullptr) : QObject(parent) {}

  const SpotLog& Log() const { return log_; }
  const std::vector<std::string>& Lines() const { return log_.Lines(); }
  SpotFloodGate& Flood() { return log_.Flood(); }

  // Each emits `changed` when the lines changed.
  void SetLines(std::vector<std::string> lines);
  // A stored log (memo text with CR LF, CR or LF between lines), cut to SpotLog::kLineLimit.
  void Restore(std::string_view storedText);
  // A pass's new lines on top; emits `welcomeTextRemoved` too when the pass cleared the welcome text.
  void Apply(const SpotPassResult& result);
  void Trim();
  void Clear();

 signals:
  void changed();
  void welcomeTextRemoved();

 private:
  SpotLog log_;
};

}  // namespace tarnwick
