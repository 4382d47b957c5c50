// The open-point tables of the per-user Data folder (Table*.dat, TimeInt.dat,
// LastDay.dat): the input is read as each of them, then the cell of a day and
// double hour (chosen by the input's size) is turned into list entries for
// each method, as the panel does for the day and hour on its clock.
#include "FuzzSupport.h"
#include "OpenPointTables.h"

namespace {

// The panel's step for one day and double hour: the day row from the
// reference, the column of the hour, the entries of that cell.
void listCell(const QStringList& cells, int rows, int method, int referenceDay, const QDate& date,
              int period) {
    const int row = OpenPointDayRow(date, QDate(2006, 3, 23), referenceDay, rows);
    if (row < 1 || row > rows)
        __builtin_trap(); // the panel reads this row of the grid
    const QString cell = cells.at((row - 1) * 12 + OpenPointColumn(period) - 1);
    // The same cell stands in for the other midday-midnight tables.
    OpenPointEntries(method, {cell, cell, cell, cell});
    MiddayMidnightEntry(cell, row % 2 == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzz::WriteInputFile(data, size, ".dat");
    const QDate date = QDate(2006, 3, 23).addDays(static_cast<qint64>(size * 7919 % 800000) - 400000);
    const int period = static_cast<int>(size % 12);
    const std::optional<int> referenceDay = ReadReferenceDayNumber(path);
    if (referenceDay && (*referenceDay < 0 || *referenceDay > 99))
        __builtin_trap();
    ReadFixedWidthLines(path, 12, PeriodCaptionWidth);
    int method = 0;
    for (const OpenPointTableFile& table : OpenPointFirstTables) {
        const auto cells = ReadFixedWidthLines(path, table.rows * 12, OpenPointCellWidth);
        if (cells)
            listCell(*cells, table.rows, method, referenceDay.value_or(0), date, period);
        ++method;
    }
    for (const OpenPointTableFile& table : MiddayMidnightTables)
        if (const auto cells = ReadFixedWidthLines(path, table.rows * 12, OpenPointCellWidth))
            listCell(*cells, table.rows, MiddayMidnightMethod, referenceDay.value_or(0), date, period);
    return 0;
}
