#pragma once
// The status line at the bottom of the main window: one label per item (status_items.h), in the
// order given, the name and its few words shown whole. Items flow left to right and wrap onto
// further rows when the window is too narrow for them (an item wider than the whole line wraps
// its own words), so nothing is ever cut off; heightForWidth says how tall that makes the line.
// An item that reports a failure is drawn white on red. Its tooltip holds the full text. A click
// on an item is announced by `itemClicked` with its name.
//
// Each label is named "status" + the item's name ("statusURL1", "statusmail"). User-interface
// thread only.
#include <QString>
#include <QWidget>
#include <vector>

#include "app/status_items.h"

class QLabel;

namespace tarnwick {

class StatusLine : public QWidget {
  Q_OBJECT
 public:
  explicit StatusLine(QWidget* parent = nullptr);

  // Shows `items` in this order; labels are kept for items of the same name.
  void SetItems(const std::vector<StatusItem>& items);
  const std::vector<StatusItem>& Items() const { return items_; }
  // The label of the item named `name`, or null.
  QLabel* ItemLabel(const QString& name) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void itemClicked(const QString& name);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Places the labels for `width` (or only measures, when `place` is false); returns the height.
  int Arrange(int width, bool place) const;

  std::vector<StatusItem> items_;
  std::vector<QLabel*> labels_;
};

}  // namespace tarnwick
