#include "SkinStyle.h"
#include "StringGrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

constexpr int RowHeight = 21;

// Draws the cells of the first column as coloured boxes with their text.
bool paintFirstColumn(QPainter* painter, int column, const QRect& rect, const QString& text) {
    if (column != 0)
        return false;
    painter->setBrush(QColor(255, 189, 85));
    painter->setPen(Qt::black);
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->drawText(rect.adjusted(5, 5, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
    return true;
}

class FirstColumnDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        const bool drawn = paintFirstColumn(painter, index.column(), option.rect, index.data().toString());
        painter->restore();
        if (!drawn)
            QStyledItemDelegate::paint(painter, option, index);
    }
};

// The grid sent one turn of the wheel at its middle; whether it took it.
bool turnWheel(TStringGrid& grid, int degrees) {
    const QPointF at = grid.rect().center();
    QWheelEvent wheel(at, grid.mapToGlobal(at), QPoint(), QPoint(0, degrees * 8), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    wheel.setAccepted(true);
    QApplication::sendEvent(&grid, &wheel);
    return wheel.isAccepted();
}

} // namespace

// Drawn as one widget, the grid looks as a table view of the same cells does
// under the program's style: its text, its lines, the cells a page draws
// itself and the room after the last column.
TEST(StringGrid, LooksAsATableViewOfTheSameCells) {
    TSkinStyle style{SkinColours()};
    QWidget window;
    auto* grid = new TStringGrid(3, 4, RowHeight, &window);
    auto* view = new QTableWidget(4, 3, &window);
    for (QWidget* w : std::initializer_list<QWidget*>{&window, grid, view})
        w->setStyle(&style);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(RowHeight);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setItemDelegate(new FirstColumnDelegate(view));
    grid->SetCellPainter([grid](QPainter* painter, int column, int row, const QRect& rect) {
        return paintFirstColumn(painter, column, rect, grid->Cell(column, row));
    });
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column) {
            const QString text = row == 2 ? QString() : QStringLiteral("%1 %2").arg(column).arg(row * 37);
            grid->SetCell(column, row, text);
            view->setItem(row, column, new QTableWidgetItem(text));
        }
    grid->setColumnWidth(0, 40);
    view->setColumnWidth(0, 40);
    grid->setGeometry(0, 0, 300, 4 * RowHeight + 2);
    view->setGeometry(0, 100, 300, 4 * RowHeight + 2);
    window.resize(320, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(grid->grab().toImage(), view->grab().toImage());
}

TEST(StringGrid, KeepsTheCellsWithinIt) {
    TStringGrid grid(2, 3, RowHeight);
    grid.SetCell(1, 2, QStringLiteral("last"));
    grid.SetCell(2, 0, QStringLiteral("past the columns"));
    grid.SetCell(0, 3, QStringLiteral("past the rows"));
    grid.SetCell(-1, 0, QStringLiteral("before"));
    EXPECT_EQ(grid.Cell(1, 2), QStringLiteral("last"));
    EXPECT_EQ(grid.Cell(0, 0), QString());
    EXPECT_EQ(grid.Cell(2, 0), QString());
    EXPECT_EQ(grid.Cell(0, 3), QString());
}

// A grid lower than its rows scrolls them with the wheel, three rows a notch,
// until its last row shows; a turn past either end goes on to the page.
TEST(StringGrid, AGridLowerThanItsRowsScrollsThemWithTheWheel) {
    TStringGrid grid(2, 13, RowHeight);
    grid.resize(200, 5 * RowHeight + 2); // five rows show
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    EXPECT_FALSE(turnWheel(grid, 15)) << "already at the top";
    EXPECT_TRUE(turnWheel(grid, -15));
    EXPECT_EQ(grid.TopRow(), 3);
    EXPECT_EQ(grid.CellRect(0, 3).top(), grid.contentsRect().top());
    EXPECT_TRUE(turnWheel(grid, -15));
    EXPECT_TRUE(turnWheel(grid, -15));
    EXPECT_EQ(grid.TopRow(), 8) << "the last row shows whole at the bottom";
    EXPECT_FALSE(turnWheel(grid, -15));
    EXPECT_TRUE(turnWheel(grid, 15));
    EXPECT_EQ(grid.TopRow(), 5);
    // Made tall enough for all its rows, it shows them from the first.
    grid.resize(200, 13 * RowHeight + 2);
    EXPECT_EQ(grid.TopRow(), 0);
    EXPECT_FALSE(turnWheel(grid, -15));
}
