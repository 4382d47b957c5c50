// A whole database table behind a cursor, optionally filtered and ordered.
#pragma once

#include "DataSet.h"
#include "Filter.h"

class TIBTable : public TDataSet {
    Q_OBJECT
public:
    using TDataSet::TDataSet;

    QString TableName;
    // ORDER BY text of the table's index ("CODE_TEST DESC"); empty: storage order.
    QString IndexOrder;
    // The select leaves the blob columns empty; each row reads its blobs by
    // its key when they are first asked for, so a long list never reads the
    // photos and memos of rows nobody looks at.
    bool DeferBlobs = false;

    // Changing the filter of an open, filtered table reads the rows again and
    // moves to the first.
    void SetFilter(const TFilter& filter);
    TFilter Filter() const { return filter_; }
    void SetFiltered(bool on);
    bool Filtered() const { return filtered_; }

protected:
    QString SelectSql() const override;
    QVariantList SelectBinds() const override;
    QString UpdateTable() const override { return TableName; }
    QStringList DeferredFields() const override;
    bool InStorageOrder() const override { return IndexOrder.isEmpty(); }
    QString SelectByKeysSql(int count) const override;

private:
    QString selectWhere(const QString& where) const;
    void reopen();
    void readColumns() const;
    mutable QString columnsOf_; // the table whose columns are below
    mutable QStringList columns_;
    mutable QStringList blobs_;
    TFilter filter_;
    bool filtered_ = false;
};
