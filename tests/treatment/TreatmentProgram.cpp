/*
 * Test fixture that starts the program with clients Z61, Z62 and Z63, and drives its treatment
 * panel. Tests are inserted straight into TESTS with codes taken from nextCode, and the program's
 * tests table is then refreshed so it sees them. query reads through the program's own connection.
 * enterTreatment opens the panel for one client; cell, row and paint reach its widgets through
 * Form1.
 */
#include "TreatmentProgram.h"

#include "ClickShape.h"
#include "DataUnit.h"
#include "MainUnit.h"
#include "SqlRows.h"
#include "TreatmentDates.h"
#include "TreatmentDeviations.h"
#include "TreatmentFrameUnit.h"
#include "TreatmentPanel.h"
#include "TreatmentUnit.h"

#include <QSqlQuery>

void TreatmentProgram::SetUp() {
    program = std::make_unique<StartedProgram>(
        QStringList{QStringLiteral("Z61"), QStringLiteral("Z62"), QStringLiteral("Z63")},
        QList<int>{0, 0, 0});
    ASSERT_TRUE(program->started);
    Form1->resize(1200, 800);
    Form1->show();
}

void TreatmentProgram::TearDown() {
    program.reset();
}

int TreatmentProgram::addTest(const QString& client, const QDateTime& date,
                              const std::array<int, 24>& gridValues) {
    TTestValues stored{};
    for (int i = 0; i < 24; ++i)
        stored[GridRowValueIndex(i % 12) + (i < 12 ? 0 : 12)] = gridValues[i];
    QStringList marks;
    // The INSERT has no column list, so the binds must follow the table's column order: code,
    // client, date, then the 24 values.
    QVariantList binds{nextCode, client, date};
    for (int v : stored) {
        marks << QStringLiteral("?");
        binds << v;
    }
    query(QStringLiteral("INSERT INTO TESTS VALUES (?, ?, ?, %1)").arg(marks.join(QLatin1Char(','))), binds);
    DataModule2->TestsTable->Refresh();
    // Returns the code just used and then advances it, so a case's tests get 100, 101, 102 and so
    // on.
    return nextCode++;
}

int TreatmentProgram::addTest(const QString& client, const QDateTime& date, int left, int right) {
    std::array<int, 24> v{};
    for (int i = 0; i < 24; ++i)
        v[i] = i < 12 ? left : right;
    return addTest(client, date, v);
}

QStringList TreatmentProgram::query(const QString& sql, const QVariantList& binds) {
    return SqlRows(DataModule2->IBDatabase1->Sql(), sql, binds, SqlRowText::TrimmedNullMarked);
}

QStringList TreatmentProgram::colorRows() {
    return query(QStringLiteral("SELECT CODE_CLIENT, CODE_TEST, TREATMENT, \"COMMENT\" FROM COLOR_TREATMENT "
                                "ORDER BY CODE_CLIENT, CODE_TEST"));
}

void TreatmentProgram::pickClient(const QString& client) {
    ASSERT_TRUE(DataModule2->ClientsTable->Locate(QStringLiteral("CODE_CLIENT"), client));
}

void TreatmentProgram::enterTreatment(const QString& client) {
    if (Form1->PanelId != 1)
        Form1->ClientsBtnClick();
    pickClient(client);
    Form1->TreatmentBtnClick();
    ASSERT_EQ(Form1->PanelId, 6);
}

TTreatmentPanel* TreatmentProgram::panel() const {
    return Form1->Panel<TTreatmentPanel>();
}

TTreatmentFrame* TreatmentProgram::row(int index) const {
    // QList::value gives nullptr for an index out of range, so a missing row shows as null.
    return ColorDateFrames.value(index);
}

TClickShape* TreatmentProgram::cell(const QString& name) const {
    for (TClickShape* c : panel()->ZoneCells)
        if (c->objectName() == name)
            return c;
    // nullptr when no cell has that object name.
    return nullptr;
}

void TreatmentProgram::paint(const QString& name, int slot) {
    TClickShape* shape = cell(name);
    ASSERT_NE(shape, nullptr) << name.toStdString();
    // The cell must be selected first; the palette click then colours it. An unknown name stops
    // the calling test at the ASSERT before any click.
    Form1->Panel<TTreatmentPanel>()->ML_1MouseDown(shape);
    Form1->Panel<TTreatmentPanel>()->Shape20MouseDown(panel()->Slots[slot]);
}
