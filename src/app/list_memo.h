#pragma once
// The memo of a wanted list (Memo_List1..Memo_List3): a plain-text edit that does not lay out every
// line again when only its width changes. Lists do not wrap, so their lines never depend on the
// width; but Qt's plain-text layout rebuilds a text layout object for every line of the document on
// each width change (a quarter of a kilobyte per line: 26 MB for a list of 100,000 entries), and
// keeps them. Without wrapping such a relayout changes nothing, so it is left out.
// User-interface thread only.
#include <QPlainTextEdit>

namespace tarnwick {

class ListMemo : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit ListMemo(QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace tarnwick
