#include "app/list_memo.h"

#include <QResizeEvent>

namespace tarnwick {

ListMemo::ListMemo(QWidget* parent) : QPlainTextEdit(parent) {}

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
