// The three unworked lists of TForm1: their counters and the normalising of their text.
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "app/main_window.h"
#include "app/main_window_text.h"
#include "text/cp932.h"
#include "text/text_utils.h"
#include "ui_main_window.h"

namespace tarnwick {

QString TForm1::ListText(int list) const {
  return ListMemo(list)->toPlainText();
}

void TForm1::SetListText(int list, const QString& text) {
  ListMemo(list)->SetListText(MemoTextFrom(text));
}

// "%4d(%d/%d)": lines, lines switched off with a leading "*", the other lines. Counted on the
// memo's own paragraphs, so that a keystroke in a long list does not copy and cut its whole text.
void TForm1::UpdateListCounter(int list) {
  const auto [lines, disabled] = ListMemo(list)->CountLines();
  const std::array<QLabel*, 3> counters = {ui_->LabelList1, ui_->LabelList2, ui_->LabelList3};
  counters.at(static_cast<size_t>(list - 1))
      ->setText(QString::asprintf("%4lld(%lld/%lld)", lines, disabled, lines - disabled));
}

namespace {

// The edits that make a list's text what matching will see: every TAB one space, and every
// character as it comes back from CP932 (pages pass through CP932 once, so a typed "〜" must become
// the "～" a page holds). Each character maps to exactly one, so the edits are per character.
struct CharacterEdit {
  int position;  // in UTF-16 units of the text before any edit
  int length;
  QString replacement;
};

std::vector<CharacterEdit> ListTextEdits(const QString& text) {
  std::vector<CharacterEdit> edits;
  QString through = QString::fromStdString(ThroughCp932(text.toStdString()));
  through.replace(QChar('\t'), QChar(' '));
  if (through == text) return edits;
  const QList<uint> before = text.toUcs4();
  const QList<uint> after = through.toUcs4();
  if (before.size() != after.size()) return {{0, static_cast<int>(text.size()), through}};
  int position = 0;
  for (qsizetype i = 0; i < before.size(); ++i) {
    const int length = QChar::requiresSurrogates(before[i]) ? 2 : 1;
    if (before[i] != after[i]) {
      const char32_t replacement = after[i];
      edits.push_back({position, length, QString::fromUcs4(&replacement, 1)});
    }
    position += length;
  }
  return edits;
}

}  // namespace

// The edits are made where the characters stand, as one undoable edit: text cursors keep their
// places (one character becomes one), and the view does not jump.
void TForm1::NormalizeLists() {
  for (int list = 1; list <= 3; ++list) {
    const size_t k = static_cast<size_t>(list - 1);
    if (normalizedRevisions_[k] == listRevisions_[k]) continue;
    QPlainTextEdit* memo = ListMemo(list);
    const std::vector<CharacterEdit> edits = ListTextEdits(memo->toPlainText());
    if (edits.empty()) {
      normalizedRevisions_[k] = listRevisions_[k];
      continue;
    }
    const int vertical = memo->verticalScrollBar()->value();
    const int horizontal = memo->horizontalScrollBar()->value();
    QTextCursor edit(memo->document());
    edit.beginEditBlock();
    int shift = 0;
    for (const CharacterEdit& change : edits) {
      edit.setPosition(change.position + shift);
      edit.setPosition(change.position + shift + change.length, QTextCursor::KeepAnchor);
      edit.insertText(change.replacement);
      shift += static_cast<int>(change.replacement.size()) - change.length;
    }
    edit.endEditBlock();
    normalizedRevisions_[k] = listRevisions_[k];
    memo->verticalScrollBar()->setValue(vertical);
    memo->horizontalScrollBar()->setValue(horizontal);
  }
}

}  // namespace tarnwick
