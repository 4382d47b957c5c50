// A read-only query with named parameters (":ID"), and the call of a
// stored procedure with its output parameters.
#pragma once

#include "DataSet.h"

#include <QMap>

class TIBQuery : public TDataSet {
    Q_OBJECT
public:
    using TDataSet::TDataSet;

    QString SQL;
    void SetParam(const QString& name, const QVariant& value) { params_[name.toUpper()] = value; }
    QVariant Param(const QString& name) const { return params_.value(name.toUpper()); }

    // Runs a statement that returns no rows (the data set stays closed).
    void ExecSQL();

protected:
    QString SelectSql() const override;
    QVariantList SelectBinds() const override;

private:
    QMap<QString, QVariant> params_;
};

class TIBStoredProc {
public:
    explicit TIBStoredProc(TIBDatabase* database) : database_(database) {}

    QString StoredProcName;
    // Runs the procedure; its output parameters are then read by name.
    void ExecProc();
    QVariant ParamByName(const QString& name) const { return outputs_.value(name.toUpper()); }

private:
    TIBDatabase* database_;
    QMap<QString, QVariant> outputs_;
};
