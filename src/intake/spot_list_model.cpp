/*
 * Lays the journal's per-source queues end to end as one flat table and puts a sorting and
 * filtering proxy on top. The model copies no spots: it keeps how many rows of each source the
 * views know of (shown_) and the running total last seen (received_), and reads entries straight
 * from the journal. Sync therefore has to follow a change of the journal before the views read
 * again, or row numbers point at shifted entries. The proxy works through data() alone, with extra
 * roles for the sort key, the logged flag and the source.
 */
#include "intake/spot_list_model.h"

#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <QFont>

#include "spot/frequency.h"

namespace tarnwick {

namespace {

QString Text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// A spot without a time of its own shows its arrival in local time. The text is for display;
// sorting goes by the arrival sequence.
QString TimeOf(const JournalEntry& entry) {
  if (!entry.verdict.spot.time.empty()) return Text(entry.verdict.spot.time);
  return QDateTime::fromSecsSinceEpoch(entry.arrivalSeconds).toString(QStringLiteral("hh:mm"));
}

}  // namespace

SpotListModel::SpotListModel(const SpotJournal& journal, QObject* parent)
    : QAbstractTableModel(parent), journal_(journal) {
  Sync();
}

// The row where a source's block starts: shown counts of 5, 0 and 3 put the third source at row 5.
// It sums shown_, not the journal's sizes, because row numbers must match what the views were
// told.
int SpotListModel::OffsetOf(size_t source) const {
  size_t offset = 0;
  for (size_t s = 0; s < source; ++s) offset += shown_[s];
  return static_cast<int>(offset);
}

int SpotListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : OffsetOf(kSpotSourceCount);
}

int SpotListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

// Takes off each block's length until the rest falls inside one: with 5, 0 and 3 rows, row 6 is
// entry 1 of the third source. The pointer leads into the journal, so don't keep it across a
// change there.
const JournalEntry* SpotListModel::EntryAt(int row) const {
  if (row < 0) return nullptr;
  auto rest = static_cast<size_t>(row);
  for (size_t s = 0; s < kSpotSourceCount; ++s) {
    if (rest < shown_[s]) {
      const std::deque<JournalEntry>& entries = journal_.Of(static_cast<SpotSource>(s));
      return rest < entries.size() ? &entries[rest] : nullptr;
    }
    rest -= shown_[s];
  }
  return nullptr;
}

// With 3000 rows shown and 10 new spots in a full journal, count stays 3000 and added is 10, so
// keptOld is 2990: the block's first 10 rows are removed, then rows 2990 to 2999 inserted.
// Removing first keeps the insert position right.
void SpotListModel::Sync() {
  for (size_t s = 0; s < kSpotSourceCount; ++s) {
    const auto source = static_cast<SpotSource>(s);
    const size_t count = journal_.Of(source).size();
    // The size alone would hide the turnover of a full queue, so arrivals are counted from the
    // running total.
    const uint64_t added = journal_.Received(source) - received_[s];
    // The entries this table shows that the journal still holds: the first of them went.
    const size_t keptOld = added >= count ? 0 : count - static_cast<size_t>(added);
    const int offset = OffsetOf(s);
    if (shown_[s] > keptOld) {
      beginRemoveRows({}, offset, offset + static_cast<int>(shown_[s] - keptOld) - 1);
      shown_[s] = keptOld;
      endRemoveRows();
    }
    if (count > shown_[s]) {
      beginInsertRows({}, offset + static_cast<int>(shown_[s]), offset + static_cast<int>(count) - 1);
      shown_[s] = count;
      endInsertRows();
    }
    received_[s] = journal_.Received(source);
  }
}

QVariant SpotListModel::data(const QModelIndex& index, int role) const {
  const JournalEntry* entry = index.isValid() ? EntryAt(index.row()) : nullptr;
  if (entry == nullptr) return {};
  const SpotRecord& spot = entry->verdict.spot;
  const auto column = static_cast<Column>(index.column());
  switch (role) {
    case Qt::DisplayRole:
      switch (column) {
        case Time: return TimeOf(*entry);
        case Call: return Text(spot.call);
        case Frequency: return Text(spot.frequency);
        case Band: return Text(spot.band);
        case Mode: return Text(spot.mode);
        case Source: return Text(std::string(SpotSourceLabel(entry->source)));
        case Spotter: return Text(spot.spotter);
        case Comment: return Text(spot.comment);
        case Verdict: return Text(VerdictSummary(entry->verdict));
        case ColumnCount: break;
      }
      return {};
    case Qt::ToolTipRole:
      if (column == Verdict) return Text(VerdictExplanation(entry->verdict));
      if (column == Comment && !spot.comment.empty()) return Text(spot.comment);
      return {};
    case Qt::FontRole:
      if (entry->verdict.Logged()) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    case Qt::ForegroundRole:
      // The logged spots in the red of the markers that announced them.
      if (entry->verdict.Logged()) return QBrush(QColor(0xC0, 0x00, 0x00));
      return {};
    case kSortRole:
      // The sequence keeps spots of the same minute in order, and 00:01 after 23:59.
      if (column == Time) return QVariant::fromValue<qulonglong>(entry->sequence);
      // As a number, 7010 comes before 14020; as text it would come after.
      if (column == Frequency) return ReadKilohertz(spot.frequency);
      return data(index, Qt::DisplayRole);
    case kLoggedRole: return entry->verdict.Logged();
    case kLogLineRole: return Text(spot.logLine);
    case kSourceRole: return static_cast<int>(entry->source);
    default: return {};
  }
}

QVariant SpotListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (static_cast<Column>(section)) {
    case Time: return tr("時刻");
    case Call: return tr("コール");
    case Frequency: return tr("周波数");
    case Band: return tr("バンド");
    case Mode: return tr("モード");
    case Source: return tr("取得元");
    case Spotter: return tr("スポッター");
    case Comment: return tr("コメント");
    case Verdict: return tr("判定");
    case ColumnCount: break;
  }
  return {};
}

SpotListFilter::SpotListFilter(QObject* parent) : QSortFilterProxyModel(parent) {
  setSortRole(SpotListModel::kSortRole);
  setDynamicSortFilter(true);
}

void SpotListFilter::SetText(const QString& text) {
  text_ = text.trimmed();
  invalidateFilter();
}
void SpotListFilter::SetBand(const QString& band) {
  band_ = band;
  invalidateFilter();
}
void SpotListFilter::SetMode(const QString& mode) {
  mode_ = mode;
  invalidateFilter();
}
void SpotListFilter::SetSource(int source) {
  source_ = source;
  invalidateFilter();
}
void SpotListFilter::SetLoggedOnly(bool loggedOnly) {
  loggedOnly_ = loggedOnly;
  invalidateFilter();
}

// The tests are joined by "and", the cheap ones first, with the text search over every column
// last. The logged flag and source don't depend on the column, so cell 0 serves for both.
bool SpotListFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  const QAbstractItemModel* model = sourceModel();
  const auto cell = [&](int column) { return model->index(sourceRow, column, sourceParent); };
  if (loggedOnly_ && !cell(0).data(SpotListModel::kLoggedRole).toBool()) return false;
  if (source_ >= 0 && cell(0).data(SpotListModel::kSourceRole).toInt() != source_) return false;
  if (!band_.isEmpty() && cell(SpotListModel::Band).data().toString() != band_) return false;
  if (!mode_.isEmpty() && cell(SpotListModel::Mode).data().toString().compare(mode_, Qt::CaseInsensitive) != 0) {
    return false;
  }
  if (text_.isEmpty()) return true;
  for (int column = 0; column < SpotListModel::ColumnCount; ++column) {
    if (cell(column).data().toString().contains(text_, Qt::CaseInsensitive)) return true;
  }
  return false;
}

// Both sides come from the same column, so the type of one decides: text by the user's locale,
// sequence and frequency by value.
bool SpotListFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const QVariant a = left.data(SpotListModel::kSortRole);
  const QVariant b = right.data(SpotListModel::kSortRole);
  if (a.typeId() == QMetaType::QString) {
    return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
  }
  return QVariant::compare(a, b) == QPartialOrdering::Less;
}

}  // namespace tarnwick
