// The started program on a database of its own, with the tests each case
// needs, and the treatment panel entered for one client.
#pragma once

#include "MeanCorridor.h"
#include "StartedProgram.h"

#include <QDateTime>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class TClickShape;
class TTreatmentFrame;
class TTreatmentPanel;

class TreatmentProgram : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores a test of `client` with values given per grid row (Lu Pc Ht Lv
    // Sp Ki Li Th Si St Gb Bl), left then right; returns its code.
    int addTest(const QString& client, const QDateTime& date, const std::array<int, 24>& gridValues);
    // A test whose 12 left values are `left` and 12 right values `right`.
    int addTest(const QString& client, const QDateTime& date, int left, int right);
    // Rows of a query on the program's connection, fields joined by "|", a NULL as "null".
    QStringList query(const QString& sql, const QVariantList& binds = {});
    // The stored colour treatments: client|test|treatment|comment, by test.
    QStringList colorRows();
    // Makes `client` the current one on the clients panel and presses the treatment button.
    void enterTreatment(const QString& client);
    // Moves the clients table to `client` as picking it in a client grid does.
    void pickClient(const QString& client);

    TTreatmentPanel* panel() const;
    TTreatmentFrame* row(int index) const;
    // The point-colour cell of that name ("ML_1" ... "FR_12").
    TClickShape* cell(const QString& name) const;
    // Clicks point-colour cell `cell` (e.g. "ML_1") and then palette slot `slot` (0..9).
    void paint(const QString& cell, int slot);
    static QDateTime day(int d) { return QDateTime(QDate(2026, 3, d), QTime(10, 0)); }

    std::unique_ptr<StartedProgram> program;
    int nextCode = 100;
};
