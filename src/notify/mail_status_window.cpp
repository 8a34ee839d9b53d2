/*
 * Presents the progress of mail attempts in a memo. Attach connects a notifier's signals to the
 * slots: an attempt's start empties the memo and writes its header, and each later status line
 * goes below. StatusLines reads the same text back, so the memo is the only store.
 */
#include "notify/mail_status_window.h"

#include <QScreen>
#include <algorithm>

#include "notify/smtp_sender.h"
#include "ui_mail_status_window.h"

namespace tarnwick {

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::TForm3>()) {
  ui_->setupUi(this);
}

TForm3::~TForm3() = default;

QPlainTextEdit* TForm3::Memo1() const {
  return ui_->Memo1;
}

QStringList TForm3::StatusLines() const {
  const QString text = ui_->Memo1->toPlainText();
  // Splitting an empty string would give one empty line, so an empty memo is answered with an
  // empty list.
  return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TForm3::Attach(MailNotifier& notifier) {
  connect(&notifier, &MailNotifier::attemptStarted, this, &TForm3::StartAttempt);
  connect(&notifier, &MailNotifier::statusLine, this, &TForm3::AddLine);
}

void TForm3::StartAttempt(const QString& headerLine) {
  ui_->Memo1->clear();
  ui_->Memo1->appendPlainText(headerLine);
}

void TForm3::AddLine(const QString& line) {
  ui_->Memo1->appendPlainText(line);
}

void TForm3::ShowStatus(const QWidget* anchor) {
  show();
  if (anchor != nullptr) {
    // Placed once shown, when the frame is known: a window placed by its client area alone can
    // still hang over the screen's edge.
    const QScreen* screen = anchor->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QRect frame = frameGeometry();
    QRect placed = frame;
    placed.moveCenter(anchor->frameGeometry().center());
    if (area.isValid()) {
      // QRect::right() is left + width - 1, hence the + 1: on an area from 0 to 1919, a 400-wide
      // frame may start at 0 to 1520. The max keeps std::clamp's bounds in order when the frame is
      // wider than the area; its left edge then sits at the area's.
      placed.moveLeft(std::clamp(placed.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())));
      placed.moveTop(std::clamp(placed.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
    }
    move(placed.topLeft());
  }
  raise();
  activateWindow();
}

}  // namespace tarnwick
