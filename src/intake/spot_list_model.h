#pragma once
// The spot journal as a table for the spot window: one row per spot every source delivered, the
// rows of each source together, oldest first (the window's proxy sorts them, newest on top by
// default). Sync() learns what the journal added and dropped since it last looked and tells the
// views row by row, so a selection survives a feed in full flow.
#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <array>
#include <cstdint>

#include "intake/spot_journal.h"

namespace tarnwick {

class SpotListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { Time, Call, Frequency, Band, Mode, Source, Spotter, Comment, Verdict, ColumnCount };
  // What the proxy sorts by: the arrival for the time, kHz for the frequency, else the text.
  static constexpr int kSortRole = Qt::UserRole + 1;
  static constexpr int kLoggedRole = Qt::UserRole + 2;
  static constexpr int kLogLineRole = Qt::UserRole + 3;
  static constexpr int kSourceRole = Qt::UserRole + 4;  // SpotSource as an int

  explicit SpotListModel(const SpotJournal& journal, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  void Sync();
  // The entry of a row; null outside the table.
  const JournalEntry* EntryAt(int row) const;

 private:
  int OffsetOf(size_t source) const;

  const SpotJournal& journal_;
  std::array<size_t, kSpotSourceCount> shown_ = {};
  std::array<uint64_t, kSpotSourceCount> received_ = {};
};

// The spot window's filters over the table.
class SpotListFilter : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  explicit SpotListFilter(QObject* parent = nullptr);
  // Call or any text of the row, letter case ignored.
  void SetText(const QString& text);
  void SetBand(const QString& band);  // empty: every band
  void SetMode(const QString& mode);  // empty: every mode
  void SetSource(int source);         // a SpotSource, or -1 for every source
  void SetLoggedOnly(bool loggedOnly);

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  QString text_;
  QString band_;
  QString mode_;
  int source_ = -1;
  bool loggedOnly_ = false;
};

}  // namespace tarnwick
