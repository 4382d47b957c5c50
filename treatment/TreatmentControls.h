// The controls the treatment panel's pages are made of, made alike on every page.
#pragma once

#include "Shell.h"
#include "TreatmentPanel.h"

class QLabel;
class QPushButton;
class TClickLabel;
class TDBGrid;
class TStringGrid;

namespace TreatmentControls {

// A string grid whose cells the program fills.
TStringGrid* makeGrid(QWidget* parent, const char* name, int columns, int rows, const QRect& geometry);
// Draws a grid's cells through the panel's draw-cell handler, which says
// whether it drew the cell itself.
using CellHandler = bool (TTreatmentPanel::*)(QPainter*, int, int, const QRect&);
void drawCellsWith(TStringGrid* grid, TTreatmentPanel* panel, CellHandler handler);
// A picture that reacts to a click, shown as a symbol.
TClickLabel* makeImage(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
// A read-only grid that selects whole rows of a data source.
TDBGrid* makeClientGrid(QWidget* parent, const char* name, const QRect& geometry);

} // namespace TreatmentControls
