#pragma once
// The spot window ("スポット一覧"): every spot every source delivered, newest on top, with the
// verdict that says why it was or was not logged. Sortable by any column, filtered by text, band,
// mode, source and "logged only". Double-click or Enter transfers a row's spot as a double-click
// on a log line does (a spot that was not wanted too: the operator decides); the context menu
// places the chosen rows into the patrol lists.
#include <QWidget>

#include "intake/spot_list_state.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace tarnwick {

class SpotListFilter;
class SpotListModel;

class TSpotListForm : public QWidget {
  Q_OBJECT
 public:
  explicit TSpotListForm(SpotListModel& model, QWidget* parent = nullptr);

  void ApplyState(const SpotListWindowState& state);
  SpotListWindowState State() const;
  QTableView* Table() const { return table_; }
  SpotListFilter& Filter() const { return *filter_; }

 signals:
  void transferRequested(const QString& alignedLine);
  void patrolPlacementRequested(const QStringList& lines, bool append);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TransferRow(const QModelIndex& index);
  void PlaceSelected(bool append);
  void ShowCount();

  SpotListModel& model_;
  SpotListFilter* filter_;
  QTableView* table_;
  QLineEdit* text_;
  QComboBox* band_;
  QComboBox* mode_;
  QComboBox* source_;
  QCheckBox* loggedOnly_;
  QLabel* count_;
};

// A log line as the aligned log view shows it: the form a transfer and a patrol list take.
QString AlignedLineOfLogLine(const QString& logLine);

}  // namespace tarnwick
