// The short client lists beside the treatment pages and the schedule show a
// client's code, first name and surname in a narrow grid.
#pragma once

#include <QStringList>

class TDBGrid;

// Code and first name take the width they need, the surname the rest of the
// grid, so that no title or name is cut where the grid has room for it.
// `fields` are the grid's columns in order.
void FitClientColumns(TDBGrid* grid, const QStringList& fields);
