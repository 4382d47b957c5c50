// The controls the treatment panel's pages are made of, made alike on every page.
#pragma once

#include "Shell.h"
#include "TreatmentPanel.h"

#include <QPainter>
#include <QStyledItemDelegate>

class QLabel;
class QPushButton;
class QTableWidget;
class TClickLabel;
class TDBGrid;

namespace TreatmentControls {

// A string grid without headers or scroll bars whose cells the program fills.
QTableWidget* makeGrid(QWidget* parent, const char* name, int columns, int rows, const QRect& geometry);
// Sets a grid's column width without the view's own repaint of the column,
// which it defers to after the next paint: the grids' columns change only
// while the grid is made or resized with them, when it repaints whole anyway,
// and the deferred repaint drew the grids a second time on the panel's first view.
void setColumnWidth(QTableWidget* grid, int column, int width);
// A picture that reacts to a click, shown as a symbol.
TClickLabel* makeImage(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
// A read-only grid that selects whole rows of a data source.
TDBGrid* makeClientGrid(QWidget* parent, const char* name, const QRect& geometry);

} // namespace TreatmentControls

// Draws a grid's cells through the panel's draw-cell handler, which says
// whether it drew the cell itself.
class GridDelegate : public QStyledItemDelegate {
public:
    using Handler = bool (TTreatmentPanel::*)(QPainter*, int, int, const QRect&);
    GridDelegate(QObject* parent, TTreatmentPanel* panel, Handler handler)
        : QStyledItemDelegate(parent), panel_(panel), handler_(handler) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (Shell()) {
            painter->save();
            const bool drawn = (panel_->*handler_)(painter, index.column(), index.row(), option.rect);
            painter->restore();
            if (drawn)
                return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    TTreatmentPanel* panel_;
    Handler handler_;
};
