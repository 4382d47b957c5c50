// The started program on a database of its own whose clients' tests each
// test writes with the values it needs.
#pragma once

#include "MeanCorridor.h"
#include "StartedProgram.h"

#include <QDateTime>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class MeasurementProgram : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores a test through the program's connection; returns its code.
    int addTest(const QString& client, const QDateTime& date, const TTestValues& values);
    // Rows of a query on the program's connection, fields joined by "|".
    QStringList query(const QString& sql, const QVariantList& binds = {});
    // The same on a connection of its own: only what the program committed.
    QStringList committed(const QString& sql, const QVariantList& binds = {});
    // Moves the clients table to `client` and shows its tests again.
    void pickClient(const QString& client);

    static TTestValues filled(int value);

    std::unique_ptr<StartedProgram> program;
    int nextCode = 100;
};
