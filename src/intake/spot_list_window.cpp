/*
 * Builds the spot window and connects its filter widgets, table and menu to the proxy over the
 * shared model. The widgets hold the filter settings: a change in one runs its handler, which
 * passes the value to the proxy and refreshes the count, and ApplyState restores a saved state by
 * setting the widgets, not the proxy. Transfers and patrol placements leave as signals carrying
 * aligned log lines, made from the line each row gives under kLogLineRole. State reads the same
 * widgets back, so the two functions must stay in step.
 */
#include "intake/spot_list_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "extract/log_views.h"
#include "extract/spot_verdict.h"
#include "intake/spot_list_model.h"
#include "spot/band_plan.h"

namespace tarnwick {

namespace {

// Pixels, in the order of SpotListModel::Column. A new column needs its width here too; a value
// left out would compile as 0.
constexpr std::array<int, SpotListModel::ColumnCount> kDefaultWidths = {52, 90, 76, 52, 52, 52, 90, 220, 260};
// Each name is both label and stored value, so a renamed entry no longer matches a saved state,
// which then falls back to every mode.
const char* const kModes[] = {"CW", "SSB", "FM", "AM", "RTTY", "PSK", "FT8", "FT4", "JT65", "DIGI"};

QString Text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// Chooses the item whose data is `value`, or the first ("every ...") when none has it.
void ChooseData(QComboBox* box, const QVariant& value) { box->setCurrentIndex(std::max(0, box->findData(value))); }

}  // namespace

// The line is split as a log of its own, so the column widths come from it alone and not from its
// neighbours. A line that yields no row gives an empty string.
QString AlignedLineOfLogLine(const QString& logLine) {
  const LogCellGrid grid = SplitLog({logLine.toStdString()});
  if (grid.rows.empty()) return {};
  return QString::fromStdString(AlignRow(grid.rows[0], grid.columnWidths, 0));
}

TSpotListForm::TSpotListForm(SpotListModel& model, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model) {
  setObjectName(QStringLiteral("TSpotListForm"));
  setWindowTitle(tr("スポット一覧"));

  text_ = new QLineEdit(this);
  text_->setObjectName(QStringLiteral("spotFilterEdit"));
  text_->setPlaceholderText(tr("コール・文字で絞り込み"));
  text_->setClearButtonEnabled(true);
  band_ = new QComboBox(this);
  band_->setObjectName(QStringLiteral("spotBandCombo"));
  band_->addItem(tr("全バンド"), QString());
  for (const BandRow& row : BandPlan()) {
    const QString label = Text(BandLabel(row.label));
    // The label is also the item's data, which the filter compares exactly with the row's band
    // text, so both must be spelled alike.
    band_->addItem(label, label);
  }
  mode_ = new QComboBox(this);
  mode_->setObjectName(QStringLiteral("spotModeCombo"));
  mode_->addItem(tr("全モード"), QString());
  for (const char* mode : kModes) mode_->addItem(QString::fromLatin1(mode), QString::fromLatin1(mode));
  source_ = new QComboBox(this);
  source_->setObjectName(QStringLiteral("spotSourceCombo"));
  // -1 switches the source filter off; 0 is a real source and could not serve for that.
  source_->addItem(tr("全取得元"), -1);
  for (size_t s = 0; s < kSpotSourceCount; ++s) {
    source_->addItem(Text(std::string(SpotSourceLabel(static_cast<SpotSource>(s)))), static_cast<int>(s));
  }
  loggedOnly_ = new QCheckBox(tr("ログのみ"), this);
  loggedOnly_->setObjectName(QStringLiteral("spotLoggedOnly"));
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("spotCountLabel"));

  filter_ = new SpotListFilter(this);
  filter_->setSourceModel(&model_);
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("spotTable"));
  // The header has no sections before it has a model, so the sorting and the column widths have to
  // be set after this.
  table_->setModel(filter_);
  table_->setSortingEnabled(true);
  table_->sortByColumn(SpotListModel::Time, Qt::DescendingOrder);  // newest on top
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  table_->verticalHeader()->setVisible(false);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->horizontalHeader()->setStretchLastSection(true);
  for (int column = 0; column < SpotListModel::ColumnCount; ++column) {
    table_->setColumnWidth(column, kDefaultWidths[static_cast<size_t>(column)]);
  }
  table_->setContextMenuPolicy(Qt::CustomContextMenu);
  table_->installEventFilter(this);

  auto* filters = new QHBoxLayout;
  filters->addWidget(text_, 1);
  filters->addWidget(band_);
  filters->addWidget(mode_);
  filters->addWidget(source_);
  filters->addWidget(loggedOnly_);
  filters->addWidget(count_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(filters);
  layout->addWidget(table_, 1);

  // These connections must exist before ApplyState runs at the end of the constructor, since a
  // restored value reaches the proxy only through them.
  connect(text_, &QLineEdit::textChanged, this, [this](const QString& text) {
    filter_->SetText(text);
    ShowCount();
  });
  connect(band_, &QComboBox::currentIndexChanged, this, [this] {
    filter_->SetBand(band_->currentData().toString());
    ShowCount();
  });
  connect(mode_, &QComboBox::currentIndexChanged, this, [this] {
    filter_->SetMode(mode_->currentData().toString());
    ShowCount();
  });
  connect(source_, &QComboBox::currentIndexChanged, this, [this] {
    filter_->SetSource(source_->currentData().toInt());
    ShowCount();
  });
  connect(loggedOnly_, &QCheckBox::toggled, this, [this](bool on) {
    filter_->SetLoggedOnly(on);
    ShowCount();
  });
  connect(table_, &QTableView::doubleClicked, this, &TSpotListForm::TransferRow);
  connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (table_->selectionModel()->selectedRows().isEmpty()) return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("spotListMenu"));
    menu.addAction(tr("巡回リストを置換     (&1)"), this, [this] { PlaceSelected(false); });
    menu.addAction(tr("巡回リストに追加     (&2)"), this, [this] { PlaceSelected(true); });
    // The position of the request is in the coordinates of the viewport, not of the table with its
    // header, so it is mapped from there.
    menu.exec(table_->viewport()->mapToGlobal(at));
  });
  connect(filter_, &QAbstractItemModel::rowsInserted, this, &TSpotListForm::ShowCount);
  connect(filter_, &QAbstractItemModel::rowsRemoved, this, &TSpotListForm::ShowCount);
  connect(filter_, &QAbstractItemModel::modelReset, this, &TSpotListForm::ShowCount);
  ApplyState({});
}

// Return and the keypad's Enter transfer the current row and are consumed here, so the table
// doesn't act on them as well. Other keys go on to the table.
bool TSpotListForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      TransferRow(table_->currentIndex());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Takes an index of the proxy from any column, as the log line is the same across the row. No
// current row, or a spot without a log line, sends nothing.
void TSpotListForm::TransferRow(const QModelIndex& index) {
  if (!index.isValid()) return;
  // In the form of the aligned log view, whose lines a double-click transfers.
  const QString line = index.data(SpotListModel::kLogLineRole).toString();
  if (!line.isEmpty()) emit transferRequested(AlignedLineOfLogLine(line));
}

void TSpotListForm::PlaceSelected(bool append) {
  QModelIndexList rows = table_->selectionModel()->selectedRows();
  // In the order the table shows them, top first, as a log view's selection is taken.
  std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QStringList lines;
  for (const QModelIndex& row : rows) {
    const QString line = row.data(SpotListModel::kLogLineRole).toString();
    if (!line.isEmpty()) lines << AlignedLineOfLogLine(line);
  }
  // With append false, an empty list would ask for the patrol list to be replaced by nothing.
  if (!lines.isEmpty()) emit patrolPlacementRequested(lines, append);
}

// Rows that pass the filters, then all rows of the model: "12 / 340".
void TSpotListForm::ShowCount() {
  count_->setText(QStringLiteral("%1 / %2").arg(filter_->rowCount()).arg(model_.rowCount()));
}

// Also run by the constructor with a default state, which gives the standard size and leaves the
// placing to the system. The position is used only when both coordinates are 0 or more.
void TSpotListForm::ApplyState(const SpotListWindowState& state) {
  resize(std::max(state.width, 320), std::max(state.height, 160));
  if (state.left >= 0 && state.top >= 0) move(state.left, state.top);
  const QStringList widths = Text(state.columns).split(QLatin1Char(','), Qt::SkipEmptyParts);
  for (int column = 0; column < SpotListModel::ColumnCount; ++column) {
    bool ok = false;
    // Each width is judged by itself: "60,abc,5" gives 60 for the first column, then the defaults
    // 90 and 76, as "abc" is no number and 5 is below 16. Columns beyond the end of the list get
    // their defaults too.
    const int width = column < widths.size() ? widths[column].trimmed().toInt(&ok) : 0;
    table_->setColumnWidth(column, ok && width >= 16 && width <= 2000 ? width
                                                                      : kDefaultWidths[static_cast<size_t>(column)]);
  }
  text_->setText(Text(state.filter));
  // A saved band, mode or source that the box no longer offers selects the first entry, so the
  // window never opens with a filter the user cannot see.
  ChooseData(band_, Text(state.band));
  ChooseData(mode_, Text(state.mode));
  ChooseData(source_, state.source);
  loggedOnly_->setChecked(state.loggedOnly);
  ShowCount();
}

// Position and size are read by the counterparts of move and resize, so saving and restoring
// doesn't shift the window by its frame. The boxes give their data, not their translated labels,
// which keeps a state valid in another language.
SpotListWindowState TSpotListForm::State() const {
  SpotListWindowState state;
  state.left = x();
  state.top = y();
  state.width = width();
  state.height = height();
  QStringList widths;
  for (int column = 0; column < SpotListModel::ColumnCount; ++column) widths << QString::number(table_->columnWidth(column));
  state.columns = widths.join(QLatin1Char(',')).toStdString();
  state.filter = text_->text().toStdString();
  state.band = band_->currentData().toString().toStdString();
  state.mode = mode_->currentData().toString().toStdString();
  state.source = source_->currentData().toInt();
  state.loggedOnly = loggedOnly_->isChecked();
  return state;
}

}  // namespace tarnwick
