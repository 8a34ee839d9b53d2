#pragma once
// The layout check of a window: every control a user sees can be used and read whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <string>
#include <vector>

namespace tarnwick::test {

// A control is usable when it lies inside its window, its caption is not cut (a check box or radio
// button at least its minimum size, a button or a one-line label at least its text's width) and no
// other captioned control of the same parent lies over it; an edit or a list has room for a few
// characters and a line.
inline void ExpectControlsUsable(QWidget& window, const std::string& when) {
  QApplication::sendPostedEvents();
  QApplication::processEvents();
  std::vector<QWidget*> captioned;
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (!control->isVisibleTo(&window) || control->objectName().isEmpty() || control->window() != &window) continue;
    // Qt's own parts of a control (a tab bar's buttons, a scroll area's viewport) are Qt's to place.
    if (control->objectName().startsWith(QLatin1String("qt_"))) continue;
    const std::string name = when + " " + control->objectName().toStdString();
    int needed = -1;
    if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control)) {
      needed = control->minimumSizeHint().width();
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
      needed = button->fontMetrics().horizontalAdvance(button->text());
    } else if (auto* label = qobject_cast<QLabel*>(control); label && !label->text().isEmpty()) {
      needed = label->wordWrap() ? 0 : label->fontMetrics().horizontalAdvance(label->text().split('\n').first());
    } else if (auto* group = qobject_cast<QGroupBox*>(control); group && !group->title().isEmpty()) {
      needed = group->fontMetrics().horizontalAdvance(group->title());
    } else if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control) ||
               qobject_cast<QComboBox*>(control)) {
      // Room for a few characters and a line of text.
      needed = 24;
      EXPECT_GE(control->height(), 16) << name;
    } else {
      continue;
    }
    const QRect inWindow(control->mapTo(&window, QPoint(0, 0)), control->size());
    EXPECT_TRUE(window.rect().contains(inWindow)) << name;
    EXPECT_GE(control->width(), needed) << name;
    if (!qobject_cast<QGroupBox*>(control) && needed != 24) captioned.push_back(control);
  }
  for (size_t a = 0; a < captioned.size(); ++a) {
    for (size_t b = a + 1; b < captioned.size(); ++b) {
      if (captioned[a]->parentWidget() != captioned[b]->parentWidget()) continue;
      EXPECT_FALSE(captioned[a]->geometry().intersects(captioned[b]->geometry()))
          << when << " " << captioned[a]->objectName().toStdString() << " over "
          << captioned[b]->objectName().toStdString();
    }
  }
}

}  // namespace tarnwick::test
