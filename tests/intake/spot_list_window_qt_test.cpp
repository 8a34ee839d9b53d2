// The spot window on its own: the table follows the journal through its bound, sorts a frequency
// as a number, hands a chosen row over (Enter, the context menu) and keeps its state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <QTimer>

#include "extract/notification_text.h"
#include "intake/spot_list_model.h"
#include "intake/spot_list_window.h"

namespace tarnwick {
namespace {

// Fills a SpotJournal with made-up verdicts and checks how they appear in the list model and in
// the window on top of it. The journal holds the data, SpotListModel takes over its changes when
// Sync is called, and the window shows the model's rows in its own sorted and filtered order. A
// test therefore changes the journal, calls Sync and then reads rows. What the user chooses leaves
// the window as signals carrying log lines, and ApplyState and State carry the filters, size and
// column widths in and out.
SpotVerdict Verdict(const std::string& call, const std::string& kilohertz, SpotOutcome outcome = SpotOutcome::NotWanted) {
  SpotVerdict v;
  v.spot.call = call;
  v.spot.frequency = kilohertz;
  v.spot.band = BandLabelOfKilohertz(kilohertz);
  v.spot.mode = "CW";
  v.spot.logLine = "1___7 26/12/15\\r\\n09:41 " + call + "\\r\\n" + kilohertz + " CW\\r\\n4101";
  v.outcome = outcome;
  return v;
}

// Takes the abstract model, so it can read the table's own model, which sorts and filters, in the
// order the user sees.
QStringList Calls(const QAbstractItemModel& model) {
  QStringList calls;
  for (int row = 0; row < model.rowCount(); ++row) calls << model.index(row, SpotListModel::Call).data().toString();
  return calls;
}

TEST(SpotListModel, FollowsTheJournalThroughItsBoundRowByRow) {
  SpotJournal journal;
  SpotListModel model(journal);
  journal.Add(SpotSource::Feed1, 0, {Verdict("F1A", "7000")});
  std::vector<SpotVerdict> page;
  // One short of the bound, so URL1 is not full yet and, with the feed's single spot, the model
  // holds exactly kKeptPerSource rows.
  for (size_t i = 0; i < SpotJournal::kKeptPerSource - 1; ++i) page.push_back(Verdict("P" + std::to_string(i), "7000"));
  journal.Add(SpotSource::Url1, 0, page);
  model.Sync();
  ASSERT_EQ(model.rowCount(), static_cast<int>(SpotJournal::kKeptPerSource));
  // Ten more on URL1: nine of the oldest go; the feed's spot stays.
  int removed = 0;
  int inserted = 0;
  // Connected after the first Sync, so that only the rows changed by the second one are counted.
  QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int first, int last) {
    // One signal may cover a range of rows; both ends belong to it, so rows 0 to 8 count as nine.
    removed += last - first + 1;
  });
  QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
    inserted += last - first + 1;
  });
  std::vector<SpotVerdict> more;
  for (int i = 0; i < 10; ++i) more.push_back(Verdict("N" + std::to_string(i), "7000"));
  journal.Add(SpotSource::Url1, 0, more);
  model.Sync();
  // URL1 held the bound less one; ten more make it nine too many, so P0 to P8 leave. The model
  // must report just these rows and not reset itself.
  EXPECT_EQ(removed, 9);
  EXPECT_EQ(inserted, 10);
  ASSERT_EQ(model.rowCount(), static_cast<int>(journal.Size()));
  for (int row = 0; row < model.rowCount(); ++row) {
    // The text shown and the entry handed out for the same row must agree, or a chosen row would
    // act on another spot after the shift.
    ASSERT_EQ(model.index(row, SpotListModel::Call).data().toString().toStdString(), model.EntryAt(row)->verdict.spot.call);
  }
  // The model keeps the rows by source, oldest first within each. P9 is now the oldest of URL1,
  // and the feed's F1A stays last although it was added first. Newest on top is the table's order,
  // not the model's.
  EXPECT_EQ(model.index(0, SpotListModel::Call).data().toString(), "P9");
  EXPECT_EQ(model.index(model.rowCount() - 1, SpotListModel::Call).data().toString(), "F1A");
  journal.Clear();
  model.Sync();
  EXPECT_EQ(model.rowCount(), 0);
}

class SpotListWindowTest : public ::testing::Test {
 protected:
  SpotListWindowTest() {
    // The three spots differ in band, and each filter tried below fits just one of them.
    journal.Add(SpotSource::Url1, 0, {Verdict("JA1AAA", "14,025.0"), Verdict("JA2BBB", "7,025.0", SpotOutcome::Logged)});
    journal.Add(SpotSource::Feed2, 0, {Verdict("W1AW", "1,825.0")});
    // The window already exists when this body runs, so the rows reach it through the model's
    // signals.
    model.Sync();
  }
  SpotJournal journal;
  // The order of these members matters: the model is built on the journal and the window on the
  // model, and they are destroyed the other way round.
  SpotListModel model{journal};
  TSpotListForm window{model};
};

TEST_F(SpotListWindowTest, NewestOnTopAFrequencySortsAsANumberAndTheFiltersNarrow) {
  QTableView& table = *window.Table();
  EXPECT_EQ(Calls(*table.model()), (QStringList{"W1AW", "JA2BBB", "JA1AAA"}));
  // As text, "14,025.0" would come before "7,025.0". As numbers the order is 1825, 7025, 14025.
  table.sortByColumn(SpotListModel::Frequency, Qt::AscendingOrder);
  EXPECT_EQ(Calls(*table.model()), (QStringList{"W1AW", "JA2BBB", "JA1AAA"}));
  table.sortByColumn(SpotListModel::Frequency, Qt::DescendingOrder);
  EXPECT_EQ(Calls(*table.model()), (QStringList{"JA1AAA", "JA2BBB", "W1AW"}));

  SpotListWindowState state;
  state.band = "7M";
  window.ApplyState(state);
  EXPECT_EQ(Calls(*table.model()), QStringList{"JA2BBB"});
  // Starts again from the defaults before each filter, so that no two of them act together.
  state = {};
  state.source = static_cast<int>(SpotSource::Feed2);
  window.ApplyState(state);
  EXPECT_EQ(Calls(*table.model()), QStringList{"W1AW"});
  state = {};
  // Lower case on purpose: the filter finds JA1AAA regardless of case.
  state.filter = "ja1";
  window.ApplyState(state);
  EXPECT_EQ(Calls(*table.model()), QStringList{"JA1AAA"});
  state = {};
  state.loggedOnly = true;
  window.ApplyState(state);
  EXPECT_EQ(Calls(*table.model()), QStringList{"JA2BBB"});
}

TEST_F(SpotListWindowTest, EnterTransfersTheRowAndTheMenuPlacesTheChosenRowsInTableOrder) {
  QStringList transfers;
  QObject::connect(&window, &TSpotListForm::transferRequested, [&](const QString& line) { transfers << line; });
  std::vector<std::pair<QStringList, bool>> placements;
  QObject::connect(&window, &TSpotListForm::patrolPlacementRequested,
                   [&](const QStringList& lines, bool append) { placements.emplace_back(lines, append); });
  window.show();
  QTableView& table = *window.Table();
  // With the newest on top, row 1 is JA2BBB.
  table.setCurrentIndex(table.model()->index(1, 0));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  // sendEvent delivers the key before it returns, so the transfer can be checked without waiting.
  QApplication::sendEvent(&table, &enter);
  ASSERT_EQ(transfers.size(), 1);
  // The aligned form of the log line, as a double-click on the aligned log view hands it over.
  EXPECT_EQ(transfers[0], "1___7 26/12/15 09:41 JA2BBB 7,025.0 CW 4101");

  table.selectAll();
  // Set up before the menu is asked for: the menu is worked while the emit below is still running,
  // and the placement is checked right after it.
  QTimer::singleShot(0, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // A failed ASSERT here leaves only the lambda, not the test.
    ASSERT_NE(menu, nullptr);
    menu->actions().at(1)->trigger();  // "巡回リストに追加"
    // Triggering an action from code does not close the popup, so it is closed by hand.
    menu->close();
  });
  emit table.customContextMenuRequested(QPoint(5, 5));
  ASSERT_EQ(placements.size(), 1u);
  // The rows come in table order, newest first, not in the order in which they entered the
  // journal.
  EXPECT_EQ(placements[0].first,
            (QStringList{"1___7 26/12/15 09:41 W1AW 1,825.0 CW 4101", "1___7 26/12/15 09:41 JA2BBB 7,025.0 CW 4101",
                         "1___7 26/12/15 09:41 JA1AAA 14,025.0 CW 4101"}));
  // True asks for the lines to be appended, as the chosen menu entry says.
  EXPECT_TRUE(placements[0].second);
}

TEST_F(SpotListWindowTest, TheStateComesBackAndABrokenColumnListGivesTheDefaults) {
  SpotListWindowState state;
  state.width = 700;
  state.height = 300;
  // One width for each of the nine columns; a list that fits is taken over and given back
  // unchanged.
  state.columns = "40,100,80,50,50,50,90,200,300";
  state.filter = "JA";
  state.mode = "CW";
  state.source = static_cast<int>(SpotSource::Url1);
  window.ApplyState(state);
  const SpotListWindowState back = window.State();
  EXPECT_EQ(back.width, 700);
  EXPECT_EQ(back.height, 300);
  EXPECT_EQ(back.columns, state.columns);
  EXPECT_EQ(back.filter, "JA");
  EXPECT_EQ(back.mode, "CW");
  EXPECT_EQ(back.source, state.source);
  // Wrong in several ways: three entries for nine columns, no number, a negative width and a huge
  // one.
  state.columns = "x,-5,99999";
  state.mode = "NOSUCH";
  window.ApplyState(state);
  // The defaults replace the whole list; neither the bad entries nor the widths applied before
  // survive.
  EXPECT_EQ(window.State().columns, "52,90,76,52,52,52,90,220,260");
  // A mode that is not among the choices is dropped, and the CW set earlier does not stay either.
  EXPECT_EQ(window.State().mode, "");
}

}  // namespace
}  // namespace tarnwick
