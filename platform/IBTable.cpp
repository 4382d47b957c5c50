#include "IBTable.h"

QString TIBTable::SelectSql() const {
    return SelectWithKey(TableName, filtered_ ? filter_.where : QString(), IndexOrder);
}

QVariantList TIBTable::SelectBinds() const { return filtered_ ? filter_.binds : QVariantList(); }

void TIBTable::reopen() {
    if (!Active())
        return;
    if (GetState() != State::Browse)
        Post();
    Requery();
    First();
    Q_EMIT RowsReset();
}

void TIBTable::SetFilter(const TFilter& filter) {
    filter_ = filter;
    if (filtered_)
        reopen();
}

void TIBTable::SetFiltered(bool on) {
    if (filtered_ == on)
        return;
    filtered_ = on;
    reopen();
}
