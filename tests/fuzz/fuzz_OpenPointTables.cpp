// The open-point tables of the per-user Data folder (Table*.dat, TimeInt.dat,
// LastDay.dat): the input is read as each of them, then every day row and
// double hour of what was read is turned into list entries for each method,
// as the panel does for the chosen day and hour.
#include "FuzzSupport.h"
#include "OpenPointTables.h"

namespace {

void listEveryCell(const QStringList& cells, int rows, int method, int referenceDay) {
    for (int row = 1; row <= rows; ++row)
        for (int period = 0; period < 12; ++period) {
            const int column = OpenPointColumn(period);
            // The same cell stands in for the other midday-midnight tables.
            const QString cell = cells.at((row - 1) * 12 + column - 1);
            OpenPointEntries(method, {cell, cell, cell, cell});
            MiddayMidnightEntry(cell, row % 2 == 0);
        }
    const QDate reference(2006, 3, 23);
    for (const QDate& date : {QDate(1, 1, 1), QDate(2006, 3, 22), QDate(9999, 12, 31), QDate(-4713, 1, 1)}) {
        const int row = OpenPointDayRow(date, reference, referenceDay, rows);
        if (row < 1 || row > rows)
            __builtin_trap(); // the panel reads this row of the grid
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzz::WriteInputFile(data, size, ".dat");
    const std::optional<int> referenceDay = ReadReferenceDayNumber(path);
    if (referenceDay && (*referenceDay < 0 || *referenceDay > 99))
        __builtin_trap();
    ReadFixedWidthLines(path, 12, PeriodCaptionWidth);
    int method = 0;
    for (const OpenPointTableFile& table : OpenPointFirstTables) {
        const auto cells = ReadFixedWidthLines(path, table.rows * 12, OpenPointCellWidth);
        if (cells)
            listEveryCell(*cells, table.rows, method, referenceDay.value_or(0));
        ++method;
    }
    for (const OpenPointTableFile& table : MiddayMidnightTables)
        if (const auto cells = ReadFixedWidthLines(path, table.rows * 12, OpenPointCellWidth))
            listEveryCell(*cells, table.rows, MiddayMidnightMethod, referenceDay.value_or(0));
    return 0;
}
