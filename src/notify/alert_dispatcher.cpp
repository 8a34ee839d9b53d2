#include "notify/alert_dispatcher.h"

#include "notify/mail_message.h"
#include "notify/smtp_sender.h"
#include "notify/sound_player.h"

namespace tarnwick {

AlertDispatcher::AlertDispatcher(SoundPlayer& sound, MailNotifier& mail, QObject* parent)
    : QObject(parent), sound_(sound), mail_(mail) {
  // Every attempt ends with one mailFinished, in the order they were asked for.
  streamMailTimer_.setSingleShot(true);
  connect(&streamMailTimer_, &QTimer::timeout, this, &AlertDispatcher::SendStreamMail);
  connect(&mail_, &MailNotifier::mailFinished, this, [this] {
    if (mailWaiters_.empty()) return;
    std::function<void()> done = std::move(mailWaiters_.front());
    mailWaiters_.pop_front();
    if (done) done();
  });
}

AlertDispatcher::~AlertDispatcher() = default;

void AlertDispatcher::AlertsDue(const std::vector<std::string>& newLines, const std::string& subjectAddition) {
  const AlertSettings& settings = settings_;
  if (settings.playSound) {
    sound_.btnSoundTestClick(QString::fromStdString(settings.soundFile));
    lastSound_.start();
  }
  // The lines of the patrol are the mail body whether or not "Mail" is ticked: a mail by hand
  // (btnChkMail, telnet "T M") sends them later.
  mailedLines_ = newLines;
  mailBodyBuilt_ = false;
  newLineCount_ = static_cast<int>(newLines.size());
  subjectAddition_ = subjectAddition;
  if (!settings.sendMail) return;
  lastMail_.start();
  mailWaiters_.emplace_back();
  mail_.btnChkMailClick(settings.mail, MailBody(), newLineCount_, subjectAddition_);
}

void AlertDispatcher::StreamAlertsDue(const std::vector<std::string>& newLines, const std::string& subjectAddition) {
  const AlertSettings& settings = settings_;
  if (settings.playSound && (!lastSound_.isValid() || lastSound_.elapsed() >= soundGapMs_)) {
    sound_.btnSoundTestClick(QString::fromStdString(settings.soundFile));
    lastSound_.start();
  }
  streamLines_.insert(streamLines_.begin(), newLines.begin(), newLines.end());
  if (streamLines_.size() > kStreamMailLineLimit) {
    // The oldest go: the mail shows the newest, and the rest only as a count.
    streamLinesLeftOut_ += streamLines_.size() - kStreamMailLineLimit;
    streamLines_.resize(kStreamMailLineLimit);
  }
  if (!subjectAddition.empty() && streamSubjectAddition_.find(subjectAddition) == std::string::npos) {
    streamSubjectAddition_ += subjectAddition;
  }
  if (streamMailTimer_.isActive()) return;
  const qint64 wait = lastMail_.isValid() ? mailGapMs_ - lastMail_.elapsed() : 0;
  if (wait <= 0) {
    SendStreamMail();
  } else {
    streamMailTimer_.start(static_cast<int>(wait));
  }
}

void AlertDispatcher::SendStreamMail() {
  if (streamLines_.empty()) return;
  // Like a patrol's lines, they are the body of a mail by hand whether or not "Mail" is ticked.
  mailedLines_ = std::move(streamLines_);
  streamLines_.clear();
  mailBodyBuilt_ = false;
  newLineCount_ = static_cast<int>(mailedLines_.size() + streamLinesLeftOut_);
  if (streamLinesLeftOut_ > 0) {
    // Its own line, also after log lines that carry no line break of their own.
    const std::string& last = mailedLines_.back();
    const std::string lineBreak = last.empty() || last.back() != '\n' ? "\r\n" : "";
    mailedLines_.push_back(lineBreak + "…ほか " + std::to_string(streamLinesLeftOut_) + " 件\r\n");
    streamLinesLeftOut_ = 0;
  }
  subjectAddition_ = std::move(streamSubjectAddition_);
  streamSubjectAddition_.clear();
  const AlertSettings& settings = settings_;
  if (!settings.sendMail) return;
  lastMail_.start();
  mailWaiters_.emplace_back();
  mail_.btnChkMailClick(settings.mail, MailBody(), newLineCount_, subjectAddition_);
}

void AlertDispatcher::PlaySound() {
  sound_.btnSoundTestClick(QString::fromStdString(settings_.soundFile));
}

void AlertDispatcher::SendMail(std::function<void()> finished) {
  const AlertSettings& settings = settings_;
  mailWaiters_.push_back(std::move(finished));
  mail_.btnChkMailClick(settings.mail, MailBody(), newLineCount_, subjectAddition_);
}

const std::string& AlertDispatcher::MailBody() {
  if (!mailBodyBuilt_) {
    mailBody_ = MailBodyFor(mailedLines_);
    mailBodyBuilt_ = true;
  }
  return mailBody_;
}

void AlertDispatcher::ForgetMailedLines() {
  mailedLines_.clear();
  mailBody_.clear();
  mailBodyBuilt_ = true;
}

}  // namespace tarnwick
