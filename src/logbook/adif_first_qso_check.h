#pragma once
// The first-QSO check as the application asks it, routed per list: a list that names an ADIF log
// is answered from that log's index (adif_log.h), every other list by the logbook library's check.
//
// The index of a log is built once and rebuilt when the file's size or modification time has
// changed. The file is looked at (one stat) at most once a minute, when a question needs it or
// Prepare names it. Reading and indexing run on a short-lived thread of their own, so the window
// never waits for a large log: until the new index is ready the old one answers, and before the
// first one is ready the answer is "no" (the list's words decide). A log that cannot be read (not
// a regular file, over kAdifMaxFileBytes, not to be opened, no memory for it) answers "no" as
// well, and `unreadable` says why, once per file and reason. Prepare at start and after the
// settings dialog lets the first patrol find the index ready. Owned by the application object;
// user-interface thread only (the reading thread touches nothing but the file and its own index,
// which it hands back as a queued call).
#include <QObject>
#include <QString>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "logbook/first_qso_check.h"
#include "logbook/adif_log.h"
#include "logbook/logbook_settings.h"

namespace tarnwick {

class AdifFirstQsoCheck : public QObject, public FirstQsoCheck {
  Q_OBJECT
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  static constexpr std::chrono::seconds kLookInterval{60};

  // `library` answers the lists without an ADIF log; `clock` is the time the minute is measured by.
  explicit AdifFirstQsoCheck(FirstQsoCheck& library, Clock clock = std::chrono::steady_clock::now,
                             QObject* parent = nullptr);
  // Ends a reading still running and waits for it (see the destructor why that cannot hang).
  ~AdifFirstQsoCheck() override;

  bool IsFirstQso(const FirstQsoQuery& query) override;
  FirstQsoReply Reply(const FirstQsoQuery& query) override;

  // The logs the lists name (those with the check on) are looked at now, within the minute's rule.
  void Prepare(const std::array<ListLogbookSettings, 3>& lists);

  // Whether an index of the log is there to answer (tests wait for it).
  bool Indexed(const std::string& file, const std::string& codeField) const;

  // What the last reading of a list's log came to, for the status line.
  struct LogState {
    bool ended = false;  // a reading has ended (else the log is not read yet)
    std::uint64_t contacts = 0;
    std::time_t endedAt = 0;  // when it ended
    AdifUnreadable why = AdifUnreadable::None;
  };
  LogState StateOf(const ListLogbookSettings& settings) const;

 signals:
  // A reading has ended: the log's index holds `contacts` contacts (0 when it could not be read).
  void indexed(const QString& file, qulonglong contacts);
  // A reading found the log unreadable; `why` is a short text for the status field. Told once
  // per file and reason, again only after the file was read in between.
  void unreadable(const QString& file, const QString& why);

 private:
  struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    bool operator==(const FileStamp&) const = default;
  };
  struct Log {
    std::string file;
    std::string codeField;
    std::shared_ptr<const AdifLogIndex> index;
    std::optional<FileStamp> indexedStamp;  // the file as the index (or the reading) saw it
    std::optional<std::chrono::steady_clock::time_point> lastLook;
    LogState state;
    std::thread reader;
  };
  Log& LogOf(const ListLogbookSettings& settings);
  void Look(Log& log);
  // `stamp` is nothing when the look failed (the reading then tells why).
  void StartReading(Log& log, const std::optional<FileStamp>& stamp);
  void Finished(const std::pair<std::string, std::string>& key, const AdifLogReading& reading);

  FirstQsoCheck& library_;
  Clock clock_;
  // By file and code field: two lists on one log share its index.
  std::map<std::pair<std::string, std::string>, Log> logs_;
  std::set<std::pair<std::string, AdifUnreadable>> told_;
  std::atomic<bool> stopping_{false};  // read by the reading threads
};

}  // namespace tarnwick
