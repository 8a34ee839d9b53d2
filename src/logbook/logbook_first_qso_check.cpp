#include "logbook/logbook_first_qso_check.h"

#include "logbook/first_qso.h"

namespace tarnwick {

LogbookFirstQsoCheck::LogbookFirstQsoCheck(std::unique_ptr<LogbookLibraryLoader> loader, QObject* parent)
    : QObject(parent), loader_(std::move(loader)) {
  ask_ = [this](const FirstQsoQuery& query) { return CheckFirstQso(query, *loader_); };
}

LogbookFirstQsoCheck::LogbookFirstQsoCheck(Asker ask, QObject* parent) : QObject(parent), ask_(std::move(ask)) {}

LogbookFirstQsoCheck::~LogbookFirstQsoCheck() = default;

bool LogbookFirstQsoCheck::IsFirstQso(const FirstQsoQuery& query) {
  const FirstQsoAnswer answer = ask_(query);
  if (answer == FirstQsoAnswer::LibraryTooOld) {
    std::optional<std::string>& reported = reportedFolders_.at(static_cast<size_t>(query.list - 1));
    if (reported != query.settings.hamlogFolder) {
      reported = query.settings.hamlogFolder;
      emit libraryTooOld(query.list, QString::fromStdString(query.settings.hamlogFolder));
    }
  }
  return answer == FirstQsoAnswer::Yes;
}

}  // namespace tarnwick
