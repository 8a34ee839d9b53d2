#pragma once
// The first-QSO check as the spot pass asks it: the logbook library of the list's folder, loaded
// for each question, and the answer of the walk. A library too old for the check is a "no", and is
// reported once until the list's folder changes (not once per spot and list, which during a patrol
// would be a box per spot). Owned by the application object; user-interface thread only.
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "logbook/first_qso.h"
#include "logbook/first_qso_check.h"
#include "logbook/logbook_database.h"

namespace tarnwick {

class LogbookFirstQsoCheck : public QObject, public FirstQsoCheck {
  Q_OBJECT
 public:
  using Asker = std::function<FirstQsoAnswer(const FirstQsoQuery&)>;
  // The library loaded in this process for each question.
  explicit LogbookFirstQsoCheck(std::unique_ptr<LogbookLibraryLoader> loader, QObject* parent = nullptr);
  // The question handed to `ask` (the logbook helper process).
  explicit LogbookFirstQsoCheck(Asker ask, QObject* parent = nullptr);
  ~LogbookFirstQsoCheck() override;

  bool IsFirstQso(const FirstQsoQuery& query) override;
  FirstQsoReply Reply(const FirstQsoQuery& query) override;

 signals:
  // The library in `folder` (list `list`) is older than the check needs.
  void libraryTooOld(int list, const QString& folder);

 private:
  std::unique_ptr<LogbookLibraryLoader> loader_;
  Asker ask_;
  // The folder whose old library was last reported, per list.
  std::array<std::optional<std::string>, 3> reportedFolders_;
};

}  // namespace tarnwick
