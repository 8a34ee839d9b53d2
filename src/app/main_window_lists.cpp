// The three unworked lists of TForm1: their counters and the TAB normalising.
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "app/main_window.h"
#include "app/main_window_text.h"
#include "text/text_utils.h"
#include "ui_main_window.h"

namespace tarnwick {

QString TForm1::ListText(int list) const {
  return ListMemo(list)->toPlainText();
}

void TForm1::SetListText(int list, const QString& text) {
  ListMemo(list)->setPlainText(MemoTextFrom(text));
}

// "%4d(%d/%d)": lines, lines switched off with a leading "*", the other lines.
void TForm1::UpdateListCounter(int list) {
  const std::vector<std::string> lines = MemoLines(ListMemo(list)->toPlainText().toStdString());
  size_t disabled = 0;
  for (const std::string& line : lines) {
    if (line.starts_with('*')) ++disabled;
  }
  const std::array<QLabel*, 3> counters = {ui_->LabelList1, ui_->LabelList2, ui_->LabelList3};
  counters.at(static_cast<size_t>(list - 1))
      ->setText(QString::asprintf("%4lld(%lld/%lld)", static_cast<long long>(lines.size()),
                                  static_cast<long long>(disabled), static_cast<long long>(lines.size() - disabled)));
}

// Each TAB is replaced by a space where it stands, as one undoable edit: text cursors keep
// their places (one character becomes one), and the view does not jump.
void TForm1::NormalizeLists() {
  for (int list = 1; list <= 3; ++list) {
    QPlainTextEdit* memo = ListMemo(list);
    QTextDocument* document = memo->document();
    QTextCursor tab = document->find(QStringLiteral("\t"));
    if (tab.isNull()) continue;
    const int vertical = memo->verticalScrollBar()->value();
    const int horizontal = memo->horizontalScrollBar()->value();
    QTextCursor edit(document);
    edit.beginEditBlock();
    while (!tab.isNull()) {
      tab.insertText(QStringLiteral(" "));
      tab = document->find(QStringLiteral("\t"), tab);
    }
    edit.endEditBlock();
    memo->verticalScrollBar()->setValue(vertical);
    memo->horizontalScrollBar()->setValue(horizontal);
  }
}

}  // namespace tarnwick
