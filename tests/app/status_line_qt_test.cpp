// The status line offscreen: a failure drawn so it stands out, the full text in the tooltip, items
// that wrap onto further rows instead of being cut when the line is narrow, a click on an item.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <vector>

#include "app/status_line.h"

namespace tarnwick {
namespace {

// The shown names are the items' labels; the labels' object names and the clicks keep the keys.
std::vector<StatusItem> Items() {
  return {
      {"URL1", "", "14:02 OK 12 (新規 3)", "URL1 http://127.0.0.1/spots\n14:02:07 OK、スポット 12 件", false},
      {"URL2", "", "14:02 HTTP 404", "URL2 http://127.0.0.1/gone\n14:02:09 HTTP 404", true},
      {"mail", "メール", "送信失敗 14:03: Couldn't connect to server",
       "14:03 のメールは送信できませんでした: Couldn't connect to server: Failed to connect to 127.0.0.1 port 2525",
       true},
      {"List1", "リスト1", "ADIF: ファイルがありません", "リスト1 の 1'st QSO チェック: ADIF ログ /logs/my.adi", true},
      {"rig", "リグ", "オフ", "リグ制御はオフです", false},
  };
}

// The colour most pixels of a label are drawn in: its background.
QRgb Background(QLabel* label) {
  const QImage image = label->grab().toImage();
  return image.pixel(image.width() / 2, 1);
}

TEST(StatusLine, AFailureStandsOutAndTheTooltipHoldsTheFullText) {
  StatusLine line;
  line.resize(1200, 40);
  line.SetItems(Items());
  line.show();
  for (const StatusItem& item : Items()) {
    QLabel* label = line.ItemLabel(QString::fromStdString(item.name));
    ASSERT_NE(label, nullptr) << item.name;
    EXPECT_EQ(label->objectName().toStdString(), "status" + item.name);
    EXPECT_EQ(label->text().toStdString(), item.ShownName() + " " + item.shortText);
    EXPECT_EQ(label->toolTip().toStdString(), item.fullText);
  }
  EXPECT_EQ(line.ItemLabel("rig")->text(), QStringLiteral("リグ オフ"));
  // An item without a label shows its name.
  EXPECT_EQ(line.ItemLabel("URL1")->text(), QStringLiteral("URL1 14:02 OK 12 (新規 3)"));
  const QRgb plain = Background(line.ItemLabel("URL1"));
  const QRgb failed = Background(line.ItemLabel("URL2"));
  EXPECT_NE(plain, failed);
  EXPECT_GT(qRed(failed), 2 * qGreen(failed)) << std::hex << failed;  // red
  EXPECT_EQ(Background(line.ItemLabel("rig")), plain);
  EXPECT_EQ(Background(line.ItemLabel("mail")), failed);

  // A failure that has gone is drawn plain again, and a dropped item goes.
  std::vector<StatusItem> later = Items();
  later[1] = {"URL2", "", "14:07 OK 3 (新規 0)", "URL2 ok", false};
  later.pop_back();
  line.SetItems(later);
  QApplication::processEvents();
  EXPECT_EQ(Background(line.ItemLabel("URL2")), plain);
  EXPECT_EQ(line.ItemLabel("rig"), nullptr);
}

TEST(StatusLine, ANarrowLineWrapsItsItemsAndCutsNone) {
  StatusLine line;
  std::vector<StatusItem> items = Items();
  // Wider than any line below: its own words wrap.
  items.push_back({"F1", "", "再接続 30秒後 and a long explanation of why the feed keeps waiting for its server", "F1",
                   true});
  line.SetItems(items);
  line.show();
  for (const int width : {1600, 500, 260, 120}) {
    line.resize(width, line.heightForWidth(width));
    QApplication::processEvents();
    const QRect area = line.rect();
    std::vector<QRect> placed;
    for (const StatusItem& item : items) {
      QLabel* label = line.ItemLabel(QString::fromStdString(item.name));
      const QRect place = label->geometry();
      EXPECT_TRUE(area.contains(place)) << width << " " << item.name;
      if (label->wordWrap()) {
        EXPECT_GE(place.height(), label->heightForWidth(place.width())) << width << " " << item.name;
      } else {
        EXPECT_GE(place.width(), label->sizeHint().width()) << width << " " << item.name;
        EXPECT_GE(place.height(), label->sizeHint().height()) << width << " " << item.name;
      }
      for (const QRect& other : placed) EXPECT_FALSE(place.intersects(other)) << width << " " << item.name;
      placed.push_back(place);
    }
  }
  // Narrow lines are taller: the items moved onto further rows.
  EXPECT_GT(line.heightForWidth(260), line.heightForWidth(1600));
  EXPECT_FALSE(line.ItemLabel("URL1")->wordWrap());
  EXPECT_TRUE(line.ItemLabel("F1")->wordWrap());
}

TEST(StatusLine, AClickOnAnItemNamesIt) {
  StatusLine line;
  line.SetItems(Items());
  line.resize(1200, line.heightForWidth(1200));
  line.show();
  QStringList clicked;
  QObject::connect(&line, &StatusLine::itemClicked, [&](const QString& name) { clicked << name; });
  QLabel* mail = line.ItemLabel("mail");
  const QPointF inside(4, 4);
  QMouseEvent press(QEvent::MouseButtonPress, inside, mail->mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, inside, mail->mapToGlobal(inside), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(mail, &press);
  QApplication::sendEvent(mail, &release);
  EXPECT_EQ(clicked, QStringList{"mail"});
}

}  // namespace
}  // namespace tarnwick
