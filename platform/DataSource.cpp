#include "DataSource.h"

#include "DateText.h"

#include <QHeaderView>
#include <algorithm>

void TDataSource::SetDataSet(TDataSet* dataSet) {
    beginResetModel();
    if (dataSet_)
        disconnect(dataSet_, nullptr, this, nullptr);
    dataSet_ = dataSet;
    if (dataSet_) {
        connect(dataSet_, &TDataSet::RowsReset, this, &TDataSource::resetRows);
        connect(dataSet_, &TDataSet::RowsFetched, this, [this](int first, int last) {
            if (fetching_)
                return;
            // Rows fetched after those the grids know are rows added: the
            // grids keep their rows and marks, however many came. Rows read
            // anew from the first make the grids start over.
            if (first != shown_ || last < first) {
                resetRows();
                return;
            }
            beginInsertRows(QModelIndex(), first, last);
            shown_ = last + 1;
            endInsertRows();
        });
        connect(dataSet_, &TDataSet::RowChanged, this,
                [this](int row) { Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1)); });
        connect(dataSet_, &TDataSet::RowInserted, this, &TDataSource::resetRows);
        connect(dataSet_, &TDataSet::RowRemoved, this, &TDataSource::resetRows);
    }
    shown_ = dataSet_ ? dataSet_->FetchedCount() : 0;
    endResetModel();
}

void TDataSource::resetRows() {
    beginResetModel();
    shown_ = dataSet_ ? dataSet_->FetchedCount() : 0;
    endResetModel();
}

int TDataSource::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !dataSet_ ? 0 : dataSet_->FetchedCount();
}

int TDataSource::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !dataSet_ ? 0 : dataSet_->FieldCount();
}

QVariant TDataSource::data(const QModelIndex& index, int role) const {
    if (!dataSet_ || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const QVariant v = dataSet_->CellValue(index.row(), index.column());
    // A cell shows the start of a long memo.
    return DateText::ShownValue(v.userType() == QMetaType::QByteArray ? QVariant(v.toByteArray().left(200))
                                                                      : v);
}

QVariant TDataSource::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !dataSet_)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString field = dataSet_->FieldNames().value(section);
    return titles_.value(field, field);
}

bool TDataSource::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && dataSet_ && dataSet_->CanFetchMore();
}

void TDataSource::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || !dataSet_)
        return;
    const int first = dataSet_->FetchedCount();
    fetching_ = true;
    dataSet_->FetchMore(FetchBatch);
    fetching_ = false;
    if (dataSet_->FetchedCount() > first) {
        beginInsertRows(QModelIndex(), first, dataSet_->FetchedCount() - 1);
        shown_ = dataSet_->FetchedCount();
        endInsertRows();
    }
}

TDBGrid::TDBGrid(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
}

void TDBGrid::SetDataSource(TDataSource* source) {
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    setModel(source);
    fitFetchBatch();
    if (!source || !source->DataSet())
        return;
    connect(source->DataSet(), &TDataSet::CursorMoved, this, &TDBGrid::followCursor);
    // New rows come with no selection in the view, while the data set stays
    // on its row and the forms bound to it show that row: the grid marks it
    // again, so that what is selected is what is shown.
    connect(source, &QAbstractItemModel::modelReset, this, &TDBGrid::selectCurrentRow);
    selectCurrentRow();
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (moving_ || !current.isValid() || !source_ || !source_->DataSet())
                    return;
                moving_ = true;
                source_->DataSet()->MoveTo(current.row());
                moving_ = false;
            });
    for (int c = 0; c < source->columnCount(); ++c)
        setColumnHidden(c, source->headerData(c, Qt::Horizontal).toString().isEmpty());
}

void TDBGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    fitFetchBatch();
}

// As many rows as the grid can show, and one more so that it knows there
// are more to scroll to.
void TDBGrid::fitFetchBatch() {
    if (!source_)
        return;
    const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
    source_->FetchBatch = std::max(1, viewport()->height() / rowHeight + 1);
    // A column sized to its contents is sized to the rows the grid shows:
    // each row measured beyond them would be read from the database, a
    // thousand of them at every reset of a long list.
    verticalHeader()->setResizeContentsPrecision(source_->FetchBatch);
}

void TDBGrid::selectCurrentRow() {
    const TDataSet* rows = source_ ? source_->DataSet() : nullptr;
    if (!rows)
        return;
    if (rows->RecNo() >= 0 && rows->RecNo() < source_->rowCount())
        followCursor(rows->RecNo());
    else
        clearSelection();
}

void TDBGrid::followCursor(int row) {
    if (moving_ || !source_)
        return;
    moving_ = true;
    selectRow(row);
    moving_ = false;
}
