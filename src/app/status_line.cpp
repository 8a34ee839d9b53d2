#include "app/status_line.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <algorithm>

namespace tarnwick {

namespace {

constexpr int kMargin = 2;
constexpr int kSpacing = 4;

const QString kPlainStyle = QStringLiteral("QLabel { padding: 1px 4px; border: 1px solid palette(mid); }");
// White on red reads at a glance, also for a user who cannot tell red text from black.
const QString kFailedStyle =
    QStringLiteral("QLabel { padding: 1px 4px; border: 1px solid #800000; color: white; background: #c00000; }");

}  // namespace

StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("StatusLine"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Makes a parent layout ask heightForWidth, as the number of rows depends on the width.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void StatusLine::SetItems(const std::vector<StatusItem>& items) {
  if (items == items_) return;
  std::vector<QLabel*> labels;
  for (const StatusItem& item : items) {
    const QString name = QStringLiteral("status") + QString::fromStdString(item.name);
    QLabel* label = ItemLabel(QString::fromStdString(item.name));
    if (label == nullptr) {
      label = new QLabel(this);
      label->setObjectName(name);
      label->installEventFilter(this);
      label->show();
    }
    label->setText(QString::fromStdString(item.ShownName() + " " + item.shortText));
    label->setToolTip(QString::fromStdString(item.fullText));
    label->setStyleSheet(item.failed ? kFailedStyle : kPlainStyle);
    labels.push_back(label);
  }
  for (QLabel* old : labels_) {
    if (std::find(labels.begin(), labels.end(), old) == labels.end()) old->deleteLater();
  }
  labels_ = std::move(labels);
  items_ = items;
  const int height = Arrange(width(), true);
  if (height != this->height()) updateGeometry();
}

QLabel* StatusLine::ItemLabel(const QString& name) const {
  const QString objectName = QStringLiteral("status") + name;
  for (QLabel* label : labels_) {
    if (label->objectName() == objectName) return label;
  }
  return nullptr;
}

// Returns the height needed and moves labels only when `place` is set, though measuring also
// switches their word wrap.
int StatusLine::Arrange(int width, bool place) const {
  const int inner = std::max(1, width - 2 * kMargin);
  int x = kMargin;
  int y = kMargin;
  int rowHeight = 0;
  for (QLabel* label : labels_) {
    // Words wrap only in an item wider than the whole line; its width is measured unwrapped.
    if (label->wordWrap()) label->setWordWrap(false);
    const int wanted = label->sizeHint().width();
    const bool wraps = wanted > inner;
    if (wraps) label->setWordWrap(true);
    const int itemWidth = std::min(wanted, inner);
    const int itemHeight = wraps ? label->heightForWidth(itemWidth) : label->sizeHint().height();
    // With width 100, `inner` is 96 and the right edge 98. After a 50 wide label x is 56, so one
    // of 40 ends at 96 and stays, while one of 45 would end at 101 and starts a new row.
    if (x > kMargin && x + itemWidth > kMargin + inner) {
      x = kMargin;
      y += rowHeight + kSpacing;
      rowHeight = 0;
    }
    if (place) label->setGeometry(x, y, itemWidth, itemHeight);
    x += itemWidth + kSpacing;
    rowHeight = std::max(rowHeight, itemHeight);
  }
  return y + rowHeight + kMargin;
}

int StatusLine::heightForWidth(int width) const {
  return Arrange(width, false);
}

QSize StatusLine::sizeHint() const {
  int width = kMargin;
  for (QLabel* label : labels_) width += label->sizeHint().width() + kSpacing;
  return {width + kMargin, heightForWidth(width + kMargin)};
}

QSize StatusLine::minimumSizeHint() const {
  // Width 0 lets the window become narrower than one row of items.
  return {0, heightForWidth(width() > 0 ? width() : sizeHint().width())};
}

void StatusLine::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Arrange(event->size().width(), true);
}

bool StatusLine::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* label = qobject_cast<QLabel*>(watched);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (label != nullptr && mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
      // Drops the six letters of "status", so "statusURL1" is reported as "URL1"; the prefix in
      // SetItems and ItemLabel must keep that length.
      emit itemClicked(label->objectName().mid(6));
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tarnwick
