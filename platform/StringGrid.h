// A grid of text cells drawn as one widget, looking as a table view of the
// same cells does: a page with several small fixed grids makes and paints
// these for a fraction of what a table view with its model, headers and
// scroll bars costs. The grid shows; it does not select nor edit. Made lower
// than its rows, it scrolls them with the wheel, whole rows at a time.
#pragma once

#include <QFrame>
#include <QStringList>
#include <functional>
#include <vector>

class QStyleOptionViewItem;

class TStringGrid : public QFrame {
    Q_OBJECT

public:
    // Draws cell (column, row) into `rect` and says so, or leaves it to the
    // grid by returning false.
    using CellPainter = std::function<bool(QPainter*, int column, int row, const QRect& rect)>;

    TStringGrid(int columns, int rows, int rowHeight, QWidget* parent = nullptr);

    int columnCount() const { return static_cast<int>(widths_.size()); }
    int rowCount() const { return rows_; }
    QString Cell(int column, int row) const;
    // A cell out of the grid is not kept.
    void SetCell(int column, int row, const QString& text);
    int columnWidth(int column) const { return widths_.at(column); }
    void setColumnWidth(int column, int width);
    void SetCellPainter(CellPainter painter) { cellPainter_ = std::move(painter); }
    // Where a cell is drawn inside its grid lines, in the widget's coordinates.
    QRect CellRect(int column, int row) const;
    // The row shown at the top.
    int TopRow() const { return topRow_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QStyleOptionViewItem cellOption(int column, int row) const;
    int lastTopRow() const;
    void scrollTo(int topRow);

    int rows_;
    int rowHeight_;
    int topRow_ = 0;
    int wheelTurn_ = 0; // eighths of a degree not yet scrolled
    std::vector<int> widths_;
    QStringList cells_; // row by row
    CellPainter cellPainter_;
};
