#include "logbook/adif_first_qso_check.h"

#include <system_error>

#include "text/shown_text.h"
#include "text/text_utils.h"

namespace tarnwick {

namespace {

// The settings hold UTF-8; a path made from it must not go through the system's narrow code page.
std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

QString ReasonText(AdifUnreadable why) {
  switch (why) {
    case AdifUnreadable::NotFound:
      return QString::fromStdString(UiText("AdifFirstQsoCheck", "見つかりません"));
    case AdifUnreadable::NotRegularFile:
      return QString::fromStdString(UiText("AdifFirstQsoCheck", "通常のファイルではありません"));
    case AdifUnreadable::TooLarge:
      return QString::fromStdString(UiText("AdifFirstQsoCheck", "大きすぎます (上限 500 MB)"));
    case AdifUnreadable::CannotOpen:
      return QString::fromStdString(UiText("AdifFirstQsoCheck", "開けません"));
    case AdifUnreadable::OutOfMemory:
      return QString::fromStdString(UiText("AdifFirstQsoCheck", "メモリが足りません"));
    case AdifUnreadable::ReadFailed:
    case AdifUnreadable::Stopped:
    case AdifUnreadable::None:
      break;
  }
  return QString::fromStdString(UiText("AdifFirstQsoCheck", "読み取りに失敗しました"));
}

}  // namespace

AdifFirstQsoCheck::AdifFirstQsoCheck(FirstQsoCheck& library, Clock clock, QObject* parent)
    : QObject(parent), library_(library), clock_(std::move(clock)) {}

AdifFirstQsoCheck::~AdifFirstQsoCheck() {
  // Joining cannot hang: the reading opens the file without blocking and reads a regular file
  // only (a FIFO or a device is refused at the open), it stops between two 1 MB pieces once
  // stopping_ is set, and what it indexes is bounded by kAdifMaxFileBytes.
  stopping_ = true;
  for (auto& [key, log] : logs_) {
    if (log.reader.joinable()) log.reader.join();
  }
}

bool AdifFirstQsoCheck::IsFirstQso(const FirstQsoQuery& query) { return Reply(query) == FirstQsoReply::FirstQso; }

FirstQsoReply AdifFirstQsoCheck::Reply(const FirstQsoQuery& query) {
  if (Trim(query.settings.adifFile).empty()) return library_.Reply(query);
  if (!query.settings.use) return FirstQsoReply::NoAnswer;
  Log& log = LogOf(query.settings);
  Look(log);
  return log.index != nullptr ? log.index->Reply(query) : FirstQsoReply::NoAnswer;
}

void AdifFirstQsoCheck::Prepare(const std::array<ListLogbookSettings, 3>& lists) {
  for (const ListLogbookSettings& list : lists) {
    if (list.use && !Trim(list.adifFile).empty()) Look(LogOf(list));
  }
}

bool AdifFirstQsoCheck::Indexed(const std::string& file, const std::string& codeField) const {
  const auto at = logs_.find({file, AsciiUpper(Trim(codeField))});
  return at != logs_.end() && at->second.index != nullptr;
}

AdifFirstQsoCheck::LogState AdifFirstQsoCheck::StateOf(const ListLogbookSettings& settings) const {
  const auto at = logs_.find({std::string(Trim(settings.adifFile)), AsciiUpper(Trim(settings.adifCodeField))});
  return at != logs_.end() ? at->second.state : LogState{};
}

AdifFirstQsoCheck::Log& AdifFirstQsoCheck::LogOf(const ListLogbookSettings& settings) {
  const std::string file(Trim(settings.adifFile));
  const std::string codeField = AsciiUpper(Trim(settings.adifCodeField));
  Log& log = logs_[{file, codeField}];
  if (log.file.empty()) {
    log.file = file;
    log.codeField = codeField;
  }
  return log;
}

void AdifFirstQsoCheck::Look(Log& log) {
  const auto now = clock_();
  if (log.lastLook && now - *log.lastLook < kLookInterval) return;
  log.lastLook = now;
  if (log.reader.joinable()) return;  // a reading is running; the next look compares again
  // One error code per call: a shared one would be cleared by the second call's success.
  std::error_code sizeFailed;
  std::error_code timeFailed;
  const std::filesystem::path path = PathOf(log.file);
  const std::uintmax_t size = std::filesystem::file_size(path, sizeFailed);
  const std::filesystem::file_time_type time = std::filesystem::last_write_time(path, timeFailed);
  if (sizeFailed || timeFailed) {
    // Gone, or no regular file: no answers from it. The reading refuses it too and tells why.
    log.index.reset();
    StartReading(log, std::nullopt);
    return;
  }
  const FileStamp stamp{size, time};
  if (log.indexedStamp == stamp) return;
  StartReading(log, stamp);
}

void AdifFirstQsoCheck::StartReading(Log& log, const std::optional<FileStamp>& stamp) {
  log.indexedStamp = stamp;
  const std::pair<std::string, std::string> key{log.file, log.codeField};
  log.reader = std::thread([this, key] {
    // Nothing may escape a thread of its own (it would end the program): ReadAdifLogFile throws
    // nothing, and should handing the result back fail for want of memory, the reading is lost.
    try {
      AdifLogReading reading = ReadAdifLogFile(PathOf(key.first), key.second, kAdifMaxFileBytes, &stopping_);
      // Back on the user-interface thread; dropped by Qt if this object is gone by then (the
      // destructor joins this thread first, so `this` is still whole while the call is queued).
      QMetaObject::invokeMethod(
          this, [this, key, reading = std::move(reading)] { Finished(key, reading); }, Qt::QueuedConnection);
    } catch (...) {
    }
  });
}

void AdifFirstQsoCheck::Finished(const std::pair<std::string, std::string>& key, const AdifLogReading& reading) {
  Log& log = logs_[key];
  if (log.reader.joinable()) log.reader.join();
  const QString file = QString::fromStdString(key.first);
  if (reading.index == nullptr) log.indexedStamp.reset();
  log.index = reading.index;
  if (reading.why != AdifUnreadable::Stopped) {
    log.state = {true, reading.index ? reading.index->ContactCount() : 0, std::time(nullptr), reading.why};
  }
  if (reading.why == AdifUnreadable::None) {
    // Read again: a later failure is news.
    std::erase_if(told_, [&](const auto& told) { return told.first == key.first; });
  } else if (reading.why != AdifUnreadable::Stopped && told_.insert({key.first, reading.why}).second) {
    emit unreadable(file, ReasonText(reading.why));
  }
  emit indexed(file, reading.index ? reading.index->ContactCount() : 0);
}

}  // namespace tarnwick
