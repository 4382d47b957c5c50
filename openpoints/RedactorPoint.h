// The hidden form that holds the open-point tables: four grids of text cells,
// column 0 the day captions, columns 1 to 12 the double hours, row 0 the
// double hours' captions.
#pragma once

#include "LazyForm.h"

#include <QWidget>

class QTableWidget;

class TRedactorPoint : public QWidget {
public:
    explicit TRedactorPoint(QWidget* parent = nullptr);

    QTableWidget* StringGrid1;
    QTableWidget* StringGrid2;
    QTableWidget* StringGrid3;
    QTableWidget* StringGrid4;

    void FormCreate();
    // Loads `rows` day rows of the table file `name` of the per-user Data
    // folder into `grid`. A file that is missing, short or malformed leaves
    // the day cells empty and gives false.
    bool LoadTable(QTableWidget* grid, const QString& name, int rows);
    // The text of a cell, empty outside the grid.
    static QString Cell(const QTableWidget* grid, int row, int column);
};

// Made when first used.
extern LazyForm<TRedactorPoint> RedactorPoint;

// The path of a file of the per-user Data folder.
QString OpenPointDataFile(const QString& name);
