// Connects a data set to the grids that show it: a table model over the
// fetched rows whose current row follows the data set's cursor, and the
// enabled flag that the scroll handlers look at.
#pragma once

#include "DataSet.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>

class TDataSource : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSource(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void SetDataSet(TDataSet* dataSet);
    TDataSet* DataSet() const { return dataSet_; }
    bool Enabled = false;
    // Rows fetched each time a grid scrolls past the last fetched one; the
    // grid sets it to the rows it shows.
    int FetchBatch = 256;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Column titles by field name; a field named here and given an empty title is hidden by grids.
    void SetTitle(const QString& field, const QString& title) { titles_[field.toUpper()] = title; }

private:
    void resetRows();
    QPointer<TDataSet> dataSet_;
    QMap<QString, QString> titles_;
    bool fetching_ = false;
    // The rows the grids were last told of.
    int shown_ = 0;
};

// A grid of a data source; picking a row moves the data set's cursor.
class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr);
    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const { return source_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitFetchBatch();
    void followCursor(int row);
    void selectCurrentRow();
    QPointer<TDataSource> source_;
    bool moving_ = false;
};
