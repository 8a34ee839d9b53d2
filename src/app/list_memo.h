#pragma once
// The memo of a wanted list (Memo_List1..Memo_List3): a plain-text edit made for lists of up to
// hundreds of thousands of short lines.
//
// Qt's text document keeps a block (and a fragment) for every paragraph: about 160 bytes per line
// before any text, 16 MB for a list of 100,000 entries. A list set by the program (loaded, reloaded,
// replaced over telnet) is therefore held as paragraphs of up to kLinesPerBlock lines, its lines
// separated inside a paragraph by U+2028 (a line break that starts no paragraph). The user sees and
// edits ordinary lines; the document's plain text has "\n" at every break either way. Lines typed
// or pasted by the user become paragraphs of their own, as in any memo.
//
// Lists do not wrap, so their lines never depend on the width; but Qt's plain-text layout rebuilds
// a text layout object for every paragraph on each width change (a quarter of a kilobyte per line),
// and keeps them. Without wrapping such a relayout changes nothing, so it is left out.
// User-interface thread only.
#include <QPlainTextEdit>

namespace tarnwick {

class ListMemo : public QPlainTextEdit {
  Q_OBJECT
 public:
  static constexpr int kLinesPerBlock = 64;

  explicit ListMemo(QWidget* parent = nullptr);

  // Replaces the whole text ("\n" between lines) as one change; an unchanged text is left alone,
  // so that the caret, the scroll position and the undo history stay.
  void SetListText(const QString& text);

  struct LineCount {
    long long lines = 0;     // a line break at the very end starts no line
    long long disabled = 0;  // lines starting with "*"
  };
  // Counted on the document's paragraphs, without copying the whole text.
  LineCount CountLines() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace tarnwick
