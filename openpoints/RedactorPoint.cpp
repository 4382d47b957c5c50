/*
 * Builds the hidden form's four grids, fills row 0 of each with the twelve double-hour captions
 * from TimeInt.dat, then loads the first open-point table into StringGrid1 and the three
 * midday-midnight tables into StringGrid2 to StringGrid4. Each table file is read as fixed-width
 * entries and spread over the day rows, twelve cells a row; a file that cannot be read leaves its
 * cells empty.
 */
#include "RedactorPoint.h"

#include "ControlClass.h"
#include "OpenPointTables.h"
#include "OpenPointUnit.h"
#include "ULocalization.h"
#include "UserDataFolder.h"

#include <QTableWidget>

LazyForm<TRedactorPoint> RedactorPoint;

namespace {

constexpr int GridColumns = 13;

// Reuses the cell's item when there is one and creates it otherwise, so refilling a grid changes
// the texts without piling up items.
void setCell(QTableWidget* grid, int row, int column, const QString& text) {
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

} // namespace

QString OpenPointDataFile(const QString& name) {
    return UserDataFile(QStringLiteral("Data/") + name);
}

TRedactorPoint::TRedactorPoint(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RedactorPoint"));
    SetControlClass(this, "TRedactorPoint");
    int n = 1;
    for (QTableWidget** grid : {&StringGrid1, &StringGrid2, &StringGrid3, &StringGrid4}) {
        const QByteArray name = "StringGrid" + QByteArray::number(n++);
        *grid = MakeControl<QTableWidget>(this, name.constData(), "TStringGrid", 6, GridColumns);
    }
    FormCreate();
}

void TRedactorPoint::FormCreate() {
    // The flag is set before the tables below are loaded.
    OpenPointTablesReady = true;
    const auto captions =
        ReadFixedWidthLines(OpenPointDataFile(QStringLiteral("TimeInt.dat")), 12, PeriodCaptionWidth);
    for (QTableWidget* grid : {StringGrid1, StringGrid2, StringGrid3, StringGrid4})
        for (int column = 1; column < GridColumns; ++column)
            setCell(grid, 0, column, captions ? captions->at(column - 1) : QString());
    LoadTable(StringGrid1, QLatin1String(OpenPointFirstTables[0].name), OpenPointFirstTables[0].rows);
    QTableWidget* others[] = {StringGrid2, StringGrid3, StringGrid4};
    for (int i = 0; i < 3; ++i)
        LoadTable(others[i], QLatin1String(MiddayMidnightTables[i].name), MiddayMidnightTables[i].rows);
}

bool TRedactorPoint::LoadTable(QTableWidget* grid, const QString& name, int rows) {
    // Row 0 keeps the captions, so a table of 5 day rows needs 6 grid rows.
    grid->setRowCount(rows + 1);
    const QString day = LocalizedText(QStringLiteral("DayN"));
    for (int row = 1; row <= rows; ++row)
        setCell(grid, row, 0, day + QString::number(row));
    const auto cells = ReadFixedWidthLines(OpenPointDataFile(name), rows * 12, OpenPointCellWidth);
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column < GridColumns; ++column)
            setCell(grid, row, column, cells ? cells->at((row - 1) * 12 + column - 1) : QString());
    return cells.has_value();
}

QString TRedactorPoint::Cell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}
