/*
 * Computes and shows the colour page's meridian deviations. TTreat_vect holds 24 records: 0 to 11
 * for the left side and 12 to 23 for the right, both in MeridianGrid row order.
 * ComputeColorDeviations must run before LoadPointNamesFromDots24, because the names are looked up
 * by each record's meridian. FillColorGrids then writes values, deviations and names into the
 * grids. The sort buttons reorder one side and RefreshColorRows rewrites the grids. The draw-cell
 * handlers colour cells by the sign of the deviation, or by meridian pair in the left label
 * column.
 */
#include "TreatmentDeviations.h"

#include "ColorTreatment.h"
#include "IniFile.h"
#include "Paths.h"
#include "SettingsUnit.h"
#include "Shell.h"
#include "TreatmentPanel.h"
#include "TreatmentRecords.h"

#include "StringGrid.h"
#include <QHash>
#include <QPainter>
#include <utility>

namespace {

TTreatmentPanel* panel() {
    return Shell()->Panel<TTreatmentPanel>();
}

// The meridian rows of MeridianGrid that share a label colour: k and k + 6.
const QColor PairColors[6] = {QColor(255, 255, 255), QColor(255, 189, 85),  QColor(255, 86, 86),
                              QColor(199, 255, 126), QColor(255, 253, 126), QColor(88, 194, 255)};

// Only the first character counts, so "+30%" and "+>100%" get the same colour and "0%" gets the
// neutral one. Any other text gets no colour.
std::optional<QColor> signColor(const QString& key) {
    if (key.startsWith(QLatin1Char('+')))
        return QColor(255, 225, 225);
    if (key.startsWith(QLatin1Char('-')))
        return QColor(197, 239, 255);
    if (key.startsWith(QLatin1Char('0')))
        return QColor(249, 248, 248);
    return std::nullopt;
}

// A bubble sort by value over [from, to). Each swap is repeated 12 records away on the other side,
// so left and right records of one row move together. For example, with from 12, swapping 14 and
// 15 also swaps 2 and 3. The offset therefore expects from to be 0 or 12.
void sortSide(int from, int to, bool descending) {
    const int offset = from == 0 ? 12 : -12;
    for (int i = from; i < to; ++i)
        for (int j = to - 1; j > i; --j) {
            const int a = TTreat_vect[j - 1].value;
            const int b = TTreat_vect[j].value;
            if (descending ? a < b : a > b) {
                std::swap(TTreat_vect[j - 1], TTreat_vect[j]);
                std::swap(TTreat_vect[j - 1 + offset], TTreat_vect[j + offset]);
            }
        }
    RefreshColorRows();
}

// The border is drawn 1 px inside the rect and the text is inset 5 px. The true return tells the
// grid the cell was drawn here.
bool drawCell(QPainter* canvas, const QRect& rect, const QString& text, const QColor& color) {
    canvas->setBrush(color);
    canvas->setPen(Qt::black);
    canvas->drawRect(rect.adjusted(0, 0, -1, -1));
    canvas->drawText(rect.adjusted(5, 5, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
    return true;
}

} // namespace

int GridRowValueIndex(int row) {
    // Maps a MeridianGrid row (0 to 11) to its index in one half of the test values; for example,
    // row 3 reads value 7.
    static const int index[12] = {0, 1, 2, 7, 6, 8, 5, 4, 3, 11, 10, 9};
    return index[row];
}

// The percentage is |value - mean| * 100 / |mean|, cut to an integer and computed in 64 bits. For
// example, 130 against 100 gives "+30%", 99 against 100 gives "-1%", and any nonzero value against
// a mean of 0 gives "+>100%" or "->100%".
QString DeviationText(int value, int mean) {
    if (value == mean)
        return QStringLiteral("0%");
    const QChar sign = value > mean ? u'+' : u'-';
    if (mean == 0)
        return sign + QStringLiteral(">100%");
    const qint64 percent = qAbs(qint64(value) - mean) * 100 / qAbs(qint64(mean));
    return sign + QString::number(percent) + QLatin1Char('%');
}

void ComputeColorDeviations(const TTestValues& values) {
    qint64 sum = 0;
    for (int v : values)
        sum += v;
    // The mean of all 24 values, both sides together, truncated toward zero.
    TreatmentMean = static_cast<int>(sum / 24);
    const TStringGrid* grid = panel()->MeridianGrid;
    for (int i = 0; i < 24; ++i) {
        TTreatRecord& r = TTreat_vect[i];
        const int row = i % 12;
        r.meridian = row;
        // Right-side records read the second half of the values. For example, i = 15 is row 3 and
        // reads values[7 + 12].
        r.value = values[GridRowValueIndex(row) + (i < 12 ? 0 : 12)];
        r.deviation = DeviationText(r.value, TreatmentMean);
        // MeridianGrid's row 0 is its header, so meridian row r is grid row r + 1.
        r.label = GridCell(grid, 0, row + 1);
    }
}

void LoadPointNamesFromDots24() {
    const TMemIniFile points(ProgramFolder() + QStringLiteral("Dots24.INI"));
    QHash<QString, QString> names;
    // Sections are read from 24 down to 1, so when two sections share an id, the lower section's
    // name wins. Ids are uppercased so the lookup ignores case.
    for (int section = 24; section >= 1; --section) {
        const QString s = QString::number(section);
        names.insert(points.ReadString(s, QStringLiteral("id"), QString()).toUpper(),
                     points.ReadString(s, QStringLiteral("name"), QString()));
    }
    for (int i = 0; i < 24; ++i) {
        TTreatRecord& r = TTreat_vect[i];
        r.shortName = StandardMeridianName(r.meridian + 1);
        r.pointName =
            r.shortName.isEmpty()
                ? QString()
                : names.value((i < 12 ? QStringLiteral("L") : QStringLiteral("R")) + r.shortName.toUpper());
    }
}

void FillColorGrids() {
    TTreatmentPanel* p = panel();
    for (int i = 0; i < 24; ++i) {
        const TTreatRecord& r = TTreat_vect[i];
        const bool left = i < 12;
        const int row = i % 12;
        // LeftGrid holds label, name and deviation in columns 0 to 2; RightGrid holds name and
        // deviation in columns 0 and 1.
        SetGridCell(p->MeridianGrid, left ? 1 : 2, row + 1, QString::number(r.value));
        SetGridCell(left ? p->LeftGrid : p->RightGrid, left ? 2 : 1, row, r.deviation);
        SetGridCell(left ? p->LeftGrid : p->RightGrid, left ? 1 : 0, row, r.pointName);
    }
}

void SortColorSide(int from, int to) {
    sortSide(from, to, false);
}

void SortColorSideDescending(int from, int to) {
    sortSide(from, to, true);
}

void RefreshColorRows() {
    TTreatmentPanel* p = panel();
    for (int i = 0; i < 24; ++i) {
        const TTreatRecord& r = TTreat_vect[i];
        const int row = i % 12;
        if (i < 12) {
            SetGridCell(p->LeftGrid, 2, row, r.deviation);
            SetGridCell(p->LeftGrid, 1, row, r.pointName);
        } else {
            SetGridCell(p->RightGrid, 1, row, r.deviation);
            SetGridCell(p->RightGrid, 0, row, r.pointName);
        }
        // Each row's label is written by both of its records, with the right-side record last.
        SetGridCell(p->LeftGrid, 0, row, r.label);
        ApplyPointColorPair(r.color1, r.color2, i);
    }
}

std::optional<QColor> DeviationGridCellColor(const TStringGrid* grid, int column, int row,
                                             int deviationColumn, bool labelColumn) {
    const QString text = GridCell(grid, column, row);
    if (text.isEmpty())
        return std::nullopt;
    // A cell's colour follows the deviation of its row, except in the deviation column and the
    // left grid's label column, where the cell's own text is the key.
    const bool ownKey = column == deviationColumn || (labelColumn && column == 0);
    const QString key = ownKey ? text : GridCell(grid, deviationColumn, row);
    std::optional<QColor> color = signColor(key);
    if (labelColumn) {
        const TStringGrid* meridians = panel()->MeridianGrid;
        // A key equal to the label of MeridianGrid row k or k + 6 takes that pair's colour over
        // any sign colour; for example, row 8's label gives PairColors[1].
        for (int k = 1; k <= 6; ++k)
            if (key == GridCell(meridians, 0, k) || key == GridCell(meridians, 0, k + 6))
                color = PairColors[k - 1];
    }
    return color;
}

QColor MeridianPairColor(int row) {
    // For rows 1 to 12, rows k and k + 6 share a colour; for example, row 7 gives PairColors[0].
    return PairColors[(row - 1) % 6];
}

bool DrawTreatmentCell(QPainter* canvas, const QRect& rect, const QString& text, const QColor& color) {
    return drawCell(canvas, rect, text, color);
}

std::optional<QColor> LeftGridCellColor(int column, int row) {
    return DeviationGridCellColor(panel()->LeftGrid, column, row, 2, true);
}

std::optional<QColor> RightGridCellColor(int column, int row) {
    return DeviationGridCellColor(panel()->RightGrid, column, row, 1, false);
}

bool TTreatmentPanel::LeftGridDrawCell(QPainter* Canvas, int ACol, int ARow, const QRect& Rect) {
    // These grids draw their own cells only while panel 6 is shown. Returning false, there or for
    // a cell with no colour, leaves the cell to the grid's own drawing.
    if (Shell()->PanelId != 6)
        return false;
    const std::optional<QColor> color = LeftGridCellColor(ACol, ARow);
    return color && drawCell(Canvas, Rect, GridCell(LeftGrid, ACol, ARow), *color);
}

bool TTreatmentPanel::RightGridDrawCell(QPainter* Canvas, int ACol, int ARow, const QRect& Rect) {
    if (Shell()->PanelId != 6)
        return false;
    const std::optional<QColor> color = RightGridCellColor(ACol, ARow);
    return color && drawCell(Canvas, Rect, GridCell(RightGrid, ACol, ARow), *color);
}

// Up sorts one side by ascending value and Down by descending value; records 0 to 11 are the left
// side and 12 to 23 the right.
void TTreatmentPanel::LeftUpClick(QObject*) {
    SortColorSide(0, 12);
}
void TTreatmentPanel::LeftDownClick(QObject*) {
    SortColorSideDescending(0, 12);
}
void TTreatmentPanel::RightUpClick(QObject*) {
    SortColorSide(12, 24);
}
void TTreatmentPanel::RightDownClick(QObject*) {
    SortColorSideDescending(12, 24);
}
