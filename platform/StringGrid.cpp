/*
 * Keeps the cells in one list, row by row, so cell (column, row) sits at row × column count +
 * column, and draws them itself. CellRect places a cell from the sum of the widths to its left and
 * from topRow_, and the paint, update and scroll code all lean on it. Painting draws the frame and
 * fills the inside, then gives each visible cell to the optional cell painter. A cell it declines
 * goes to the style as a view item, and grid lines come last. Wheel turns and resizes both pass
 * through scrollTo, which keeps topRow_ between 0 and lastTopRow.
 */
#include "StringGrid.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QWheelEvent>
#include <numeric>

TStringGrid::TStringGrid(int columns, int rows, int rowHeight, QWidget* parent)
    : QFrame(parent), rows_(rows), rowHeight_(rowHeight), cells_(columns * rows) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    // Every column starts at the style's default width for a header section.
    widths_.assign(columns,
                   style()->pixelMetric(QStyle::PM_HeaderDefaultSectionSizeHorizontal, nullptr, this));
}

QString TStringGrid::Cell(int column, int row) const {
    // A cell out of the grid reads as a null string.
    if (column < 0 || column >= columnCount() || row < 0 || row >= rows_)
        return QString();
    return cells_[row * columnCount() + column];
}

void TStringGrid::SetCell(int column, int row, const QString& text) {
    if (column < 0 || column >= columnCount() || row < 0 || row >= rows_)
        return;
    QString& cell = cells_[row * columnCount() + column];
    // Setting a cell to its own text repaints nothing, and a change repaints only that cell.
    if (cell == text)
        return;
    cell = text;
    update(CellRect(column, row));
}

void TStringGrid::setColumnWidth(int column, int width) {
    // at() throws std::out_of_range on a bad column, unlike Cell and SetCell, which skip it.
    widths_.at(column) = width;
    update();
}

QRect TStringGrid::CellRect(int column, int row) const {
    // The grid lines take the last pixel row and column of each cell.
    const int left = std::accumulate(widths_.begin(), widths_.begin() + column, 0);
    return QRect(contentsRect().left() + left, contentsRect().top() + (row - topRow_) * rowHeight_,
                 widths_[column] - 1, rowHeight_ - 1);
}

int TStringGrid::lastTopRow() const {
    // The last row shows whole at the bottom, as far as the grid's height allows.
    const int shown = std::max(1, contentsRect().height() / rowHeight_);
    return std::max(0, rows_ - shown);
}

void TStringGrid::scrollTo(int topRow) {
    topRow = std::clamp(topRow, 0, lastTopRow());
    if (topRow == topRow_)
        return;
    topRow_ = topRow;
    update();
}

void TStringGrid::wheelEvent(QWheelEvent* event) {
    // A turn past either end goes to the page, as a list view's does.
    const int turn = event->angleDelta().y();
    // Ignoring the event lets it reach the parent.
    if (turn == 0 || (turn > 0 ? topRow_ == 0 : topRow_ == lastTopRow())) {
        event->ignore();
        return;
    }
    wheelTurn_ += turn;
    // Turns smaller than a notch add up. Two turns of 60 make one notch, which moves
    // wheelScrollLines rows. Division truncates toward zero, so a turn of -120 gives -1 notch and
    // scrolls down.
    const int notches = wheelTurn_ / 120;
    wheelTurn_ -= notches * 120;
    scrollTo(topRow_ - notches * QApplication::wheelScrollLines());
}

void TStringGrid::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // A taller grid can lower lastTopRow, so topRow_ is clamped again.
    scrollTo(topRow_);
}

QStyleOptionViewItem TStringGrid::cellOption(int column, int row) const {
    QStyleOptionViewItem option;
    option.initFrom(this);
    // The style then draws cells without hover, focus or active-window looks.
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus | QStyle::State_Active);
    option.font = font();
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = Qt::ElideRight;
    option.features = QStyleOptionViewItem::WrapText;
    option.showDecorationSelected = true;
    option.locale = locale();
    option.locale.setNumberOptions(QLocale::OmitGroupSeparator);
    option.rect = CellRect(column, row);
    option.text = Cell(column, row);
    // Only a cell with text gets HasDisplay. A cell never set stays a null string, and the style
    // draws no text for it.
    if (!option.text.isNull())
        option.features |= QStyleOptionViewItem::HasDisplay;
    option.widget = this;
    return option;
}

void TStringGrid::paintEvent(QPaintEvent* event) {
    // The cells lie over the frame's inner edge, as a table view's viewport does.
    QPainter painter(this);
    drawFrame(&painter);
    const QRect inside = contentsRect();
    painter.setClipRect(inside);
    painter.fillRect(inside, palette().brush(QPalette::Base));
    // Rows stop once a row starts below the area to repaint.
    for (int row = topRow_; row < rows_ && CellRect(0, row).top() <= event->rect().bottom(); ++row)
        for (int column = 0; column < columnCount(); ++column) {
            if (!CellRect(column, row).intersects(event->rect()))
                continue;
            const QStyleOptionViewItem option = cellOption(column, row);
            painter.save();
            // The save and restore keep the cell painter's pen, clip or brush from reaching the
            // next cell. A false result, or no cell painter at all, leaves the cell to the style.
            const bool drawn = cellPainter_ && cellPainter_(&painter, column, row, option.rect);
            painter.restore();
            if (!drawn)
                style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, this);
        }

    // The lines end where the cells do.
    const int right =
        std::min(inside.right(), inside.left() + std::accumulate(widths_.begin(), widths_.end(), 0) - 1);
    // Example: with 12 rows, top row 7 and 20-pixel rows, the vertical lines end 99 pixels below
    // the top.
    const int bottom = std::min(inside.bottom(), inside.top() + (rows_ - topRow_) * rowHeight_ - 1);
    painter.setPen(QPen(QColor::fromRgba(static_cast<QRgb>(
                            style()->styleHint(QStyle::SH_Table_GridLineColor, nullptr, this))),
                        1));
    for (int row = topRow_; row < rows_; ++row) {
        // Each line lies on the last pixel row of a row's cells, the one CellRect leaves out. The
        // 0.5 shift puts the 1-pixel pen on whole pixels.
        const int y = inside.top() + (row - topRow_ + 1) * rowHeight_ - 1;
        painter.drawLine(QLineF(inside.left(), y, right, y).translated(0.5, 0.5));
    }
    int x = inside.left();
    for (const int width : widths_) {
        x += width;
        painter.drawLine(QLineF(x - 1, inside.top(), x - 1, bottom).translated(0.5, 0.5));
    }
}
