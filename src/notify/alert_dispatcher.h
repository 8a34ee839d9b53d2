#pragma once
// The alerts of new wanted spots: the patrol runner reports "alerts due" (the new lines, top
// first, and the first-QSO addition of the mail subject) once per cycle or patrol that logged
// something, and the dispatcher plays the sound when chkAlert is ticked and mails the lines when
// chkMail is. It keeps the lines of the last alert (MailBody, NewLineCount, SubjectAddition),
// also when chkMail is not ticked, so that btnChkMail can send them by hand, and runs the sound
// and mail tests.
//
// Owned by the application object. User-interface thread only; the mail itself goes out on the
// mail sender's own thread.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "notify/alert_settings.h"

namespace tarnwick {

class SoundPlayer;
class MailNotifier;

class AlertDispatcher : public QObject {
  Q_OBJECT
 public:
  AlertDispatcher(SoundPlayer& sound, MailNotifier& mail, QObject* parent = nullptr);
  ~AlertDispatcher() override;

  // The switches, the sound file and the mail settings every alert and test reads.
  void Configure(const AlertSettings& settings) { settings_ = settings; }

  // Alerts due after a cycle or patrol, with the settings the cycle read.
  void AlertsDue(const std::vector<std::string>& newLines, const std::string& subjectAddition);

  // Alerts of a live feed, spot by spot: the sound at most once per sound gap (10 s), and the
  // lines collected into one mail per mail gap (a minute), the newest on top. A page's alerts
  // count as the last sound and mail too. A flood would make that mail megabytes long: it keeps
  // the newest kStreamMailLineLimit lines and ends with "…ほか N 件" for the rest (the subject's
  // count still counts them all).
  static constexpr size_t kStreamMailLineLimit = 500;
  void StreamAlertsDue(const std::vector<std::string>& newLines, const std::string& subjectAddition);
  // The gaps, shorter in tests.
  void SetStreamGaps(int soundGapMs, int mailGapMs) {
    soundGapMs_ = soundGapMs;
    mailGapMs_ = mailGapMs;
  }
  // Lines waiting for the stream's next mail (at most kStreamMailLineLimit), and those left out.
  size_t PendingStreamLines() const { return streamLines_.size(); }
  size_t LeftOutStreamLines() const { return streamLinesLeftOut_; }

  // btnSoundTest: plays the sound named in edtSound.
  void PlaySound();
  // btnChkMail: the mail of the last mailed lines, or a test mail when there are none. `finished`
  // runs when the attempt has ended, after the attempts asked for before it.
  void SendMail(std::function<void()> finished = {});
  // The log was cleared: the next mail by hand is a test mail.
  void ForgetMailedLines();

  // The lines of the last alert, top first, and their converted body (ISO-2022-JP). The body is
  // converted when it is first needed: most alerts are never mailed.
  const std::vector<std::string>& MailedLines() const { return mailedLines_; }
  const std::string& MailBody();
  int NewLineCount() const { return newLineCount_; }

 private:
  void SendStreamMail();

  AlertSettings settings_;
  SoundPlayer& sound_;
  MailNotifier& mail_;
  std::vector<std::string> mailedLines_;
  std::string mailBody_;
  bool mailBodyBuilt_ = true;
  int newLineCount_ = 0;
  std::string subjectAddition_;
  // Attempts asked for and not yet ended, with what to run when each has ended.
  std::deque<std::function<void()>> mailWaiters_;
  // The stream's gaps and what waits for its next mail.
  int soundGapMs_ = 10 * 1000;
  int mailGapMs_ = 60 * 1000;
  QElapsedTimer lastSound_;
  QElapsedTimer lastMail_;
  QTimer streamMailTimer_;
  std::vector<std::string> streamLines_;
  size_t streamLinesLeftOut_ = 0;
  std::string streamSubjectAddition_;
};

}  // namespace tarnwick
