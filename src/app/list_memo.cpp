#include "app/list_memo.h"

#include <QResizeEvent>
#include <QTextBlock>
#include <QTextDocument>

namespace tarnwick {

ListMemo::ListMemo(QWidget* parent) : QPlainTextEdit(parent) {}

void ListMemo::SetListText(const QString& text) {
  if (toPlainText() == text) return;
  QString grouped = text;
  int lineInBlock = 0;
  for (QChar& c : grouped) {
    if (c != QChar('\n')) continue;
    if (++lineInBlock < kLinesPerBlock) {
      c = QChar::LineSeparator;
    } else {
      lineInBlock = 0;
    }
  }
  setPlainText(grouped);
  // The plain-text layout counts a paragraph it has not laid out yet as one line, which would make
  // the scroll range grow while scrolling. Each paragraph is given its true count instead, and the
  // layout is told, so that the scroll bars fit the whole list at once.
  QTextDocument* document = this->document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    const QString paragraph = block.text();
    block.setLineCount(static_cast<int>(paragraph.count(QChar::LineSeparator)) + 1);
  }
  document->markContentsDirty(0, document->characterCount());
}

ListMemo::LineCount ListMemo::CountLines() const {
  const QTextDocument* document = this->document();
  long long breaks = document->blockCount() - 1;
  long long disabled = 0;
  bool lineStart = true;  // nothing of the current line seen yet
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    lineStart = true;
    const QString paragraph = block.text();
    for (const QChar c : paragraph) {
      if (lineStart && c == QChar('*')) ++disabled;
      lineStart = c == QChar::LineSeparator;
      if (lineStart) ++breaks;
    }
  }
  // An empty text, or one ending in a line break, has no line after its last break.
  return {breaks + (lineStart ? 0 : 1), disabled};
}

void ListMemo::resizeEvent(QResizeEvent* event) {
  if (lineWrapMode() != QPlainTextEdit::NoWrap) {
    QPlainTextEdit::resizeEvent(event);
    return;
  }
  // The base class relayouts the whole document when the width differs from the old one, and
  // fits its scroll bars in any case: it is shown the old width so that only the latter happens.
  QResizeEvent heightOnly(event->size(), QSize(event->size().width(), event->oldSize().height()));
  QPlainTextEdit::resizeEvent(&heightOnly);
}

}  // namespace tarnwick
