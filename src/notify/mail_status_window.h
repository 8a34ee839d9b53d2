#pragma once
// TForm3, the mail status window: caption "Tarnwick  メール送信ステータス" and one read-only memo
// Memo1 filling it. Each mail attempt starts it afresh with its header line, then the lines of
// the SMTP dialogue follow (credentials already masked by the sender) and the outcome.
//
// Created hidden at start-up; ShowStatus() shows it, not modal, when Label17 of the main window
// is double-clicked with Shift and Ctrl held, over the main window and wholly on its screen. It
// closes with the main window. User-interface thread only.
#include <QString>
#include <QWidget>
#include <memory>

class QPlainTextEdit;

namespace Ui {
class TForm3;
}

namespace tarnwick {

class MailNotifier;

class TForm3 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm3(QWidget* parent = nullptr);
  ~TForm3() override;

  QPlainTextEdit* Memo1() const;
  // Memo1's lines, top first.
  QStringList StatusLines() const;

  // Shows the attempts of `notifier` from now on.
  void Attach(MailNotifier& notifier);

 public slots:
  // Clears Memo1 and adds `headerLine`.
  void StartAttempt(const QString& headerLine);
  void AddLine(const QString& line);
  // Shows the window (not modal) and brings it to the front, centred over `anchor` (when given)
  // and moved wholly onto the available area of the anchor's screen.
  void ShowStatus(const QWidget* anchor = nullptr);

 private:
  std::unique_ptr<Ui::TForm3> ui_;
};

}  // namespace tarnwick
