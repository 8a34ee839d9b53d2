#include "logbook/adif_first_qso_check.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "text/text_utils.h"

namespace tarnwick {

namespace {

// The settings hold UTF-8; a path made from it must not go through the system's narrow code page.
std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::shared_ptr<const AdifLogIndex> ReadIndex(const std::string& file, const std::string& codeField) {
  std::ifstream in(PathOf(file), std::ios::binary);
  if (!in) return nullptr;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return nullptr;
  return std::make_shared<const AdifLogIndex>(AdifLogIndex::Build(bytes, codeField));
}

}  // namespace

AdifFirstQsoCheck::AdifFirstQsoCheck(FirstQsoCheck& library, Clock clock, QObject* parent)
    : QObject(parent), library_(library), clock_(std::move(clock)) {}

AdifFirstQsoCheck::~AdifFirstQsoCheck() {
  for (auto& [key, log] : logs_) {
    if (log.reader.joinable()) log.reader.join();
  }
}

bool AdifFirstQsoCheck::IsFirstQso(const FirstQsoQuery& query) {
  if (Trim(query.settings.adifFile).empty()) return library_.IsFirstQso(query);
  if (!query.settings.use) return false;
  Log& log = LogOf(query.settings);
  Look(log);
  return log.index != nullptr && log.index->IsFirstQso(query);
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
  std::error_code failed;
  const std::filesystem::path path = PathOf(log.file);
  const FileStamp stamp{std::filesystem::file_size(path, failed), std::filesystem::last_write_time(path, failed)};
  if (failed) {
    // Gone or unreadable: no answers from a log that is no longer there.
    log.index.reset();
    log.indexedStamp.reset();
    return;
  }
  if (log.indexedStamp == stamp) return;
  StartReading(log, stamp);
}

void AdifFirstQsoCheck::StartReading(Log& log, const FileStamp& stamp) {
  log.indexedStamp = stamp;
  const std::pair<std::string, std::string> key{log.file, log.codeField};
  log.reader = std::thread([this, key] {
    std::shared_ptr<const AdifLogIndex> index = ReadIndex(key.first, key.second);
    // Back on the user-interface thread; dropped by Qt if this object is gone by then (the
    // destructor joins this thread first, so `this` is still whole while the call is queued).
    QMetaObject::invokeMethod(
        this,
        [this, key, index = std::move(index)] {
          Log& log = logs_[key];
          if (log.reader.joinable()) log.reader.join();
          if (index == nullptr) log.indexedStamp.reset();
          log.index = index;
          emit indexed(QString::fromStdString(key.first), index ? index->ContactCount() : 0);
        },
        Qt::QueuedConnection);
  });
}

}  // namespace tarnwick
