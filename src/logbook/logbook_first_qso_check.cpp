/*
 * Puts the spot pass's question to an exchangeable asker and reduces its answer to the three
 * replies. Both constructors fill the same `ask_`, so Reply need not know whether the library runs
 * in this process or elsewhere. An old library is also signalled, with one remembered folder per
 * list.
 */
#include "logbook/logbook_first_qso_check.h"

#include "logbook/first_qso.h"
#include "text/text_utils.h"

namespace tarnwick {

LogbookFirstQsoCheck::LogbookFirstQsoCheck(std::unique_ptr<LogbookLibraryLoader> loader, QObject* parent)
    : QObject(parent), loader_(std::move(loader)) {
  ask_ = [this](const FirstQsoQuery& query) { return CheckFirstQso(query, *loader_); };
}

LogbookFirstQsoCheck::LogbookFirstQsoCheck(Asker ask, QObject* parent) : QObject(parent), ask_(std::move(ask)) {}

LogbookFirstQsoCheck::~LogbookFirstQsoCheck() = default;

bool LogbookFirstQsoCheck::IsFirstQso(const FirstQsoQuery& query) { return Reply(query) == FirstQsoReply::FirstQso; }

FirstQsoReply LogbookFirstQsoCheck::Reply(const FirstQsoQuery& query) {
  // A list that does not ask its logbook is answered here: every spot would otherwise be a trip to
  // the helper process for a "no".
  if (query.list < 1 || query.list > 3 || !query.settings.use || Trim(query.settings.hamlogFolder).empty()) {
    return FirstQsoReply::NoAnswer;
  }
  const FirstQsoAnswer answer = ask_(query);
  if (answer == FirstQsoAnswer::LibraryTooOld) {
    // Lists 1 to 3 use slots 0 to 2; the range check above keeps the index valid.
    std::optional<std::string>& reported = reportedFolders_.at(static_cast<size_t>(query.list - 1));
    // An unset slot equals no folder, so the first old library is reported; changing from A to B
    // and back to A reports each time.
    if (reported != query.settings.hamlogFolder) {
      reported = query.settings.hamlogFolder;
      emit libraryTooOld(query.list, QString::fromStdString(query.settings.hamlogFolder));
    }
  }
  switch (answer) {
    case FirstQsoAnswer::Yes: return FirstQsoReply::FirstQso;
    case FirstQsoAnswer::No: return FirstQsoReply::Worked;
    case FirstQsoAnswer::LibraryTooOld:
    case FirstQsoAnswer::Unanswered: break;
  }
  return FirstQsoReply::NoAnswer;
}

}  // namespace tarnwick
