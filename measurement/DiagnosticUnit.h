// The 24-point measurement: the sampling loop on TestTimer, the advance
// along the measuring order, the point guide and the storing of a test.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QTableWidget;
class QWidget;
class TDiagnosticPanel;
class TShell;

// Enters the measurement panel.
void ShowMeasurePanel(TShell* Form);
// A new, empty test at point 1.
void InitMeasureGrid();
// Empties the 24 cells.
void ClearMeasureGrid();
// Empties the measuring trace and puts its pen at the start.
void ResetMeasureTrace(TShell* Form);
// The probe answers again after it was lost: measuring goes on where it stood.
void ResumeMeasurement(TShell* Form);
// Redraws the point guide; on resize while the measurement panel is shown.
void RefreshPointGuide();
// The parts of a point's guide text as one text, a blank between two parts
// where neither brings one.
QString JoinGuideParts(const QStringList& parts);

// The Points index of a grid cell's measuring point (column 1, 2, 4 or 5, row 1 to 6); -1 for other cells.
int MeasureCellToPoint(int column, int row);
// The TESTS column ("LLU" ...) that stores a grid cell's value; empty for other cells.
QString MeasureCellColumn(int column, int row);
// The guide's picture (hand1 ... foot6) of a grid cell.
QString GuidePictureOfCell(int column, int row);

// Where the guide picture sits in a panel of `panel` size, and where the
// marker of a point at (cx, cy) reference pixels goes.
struct GuidePlace {
    QRect picture;
    QPoint marker;
};
GuidePlace PlaceGuidePicture(QSize panel, QSize reference, int column, int cx, int cy);

// Shows the picture, marker and texts of a cell's point.
void ShowPointGuide(int column, int row);

// CurrentPointNumber from the cell's measuring number.
void PointNumberOfCell(int column, int row);
// GuideColumn and GuideRow: the order cell holding CurrentPointNumber.
void FindPointCell();
// Selects the grid cell of CurrentPointNumber.
void SelectCellOfPoint();
// What a step to the next point did: moved within the grid, stored the grid
// as a test, or could not store it (the user is told why and the grid keeps
// its values for another try).
enum class NextStep { Moved, Stored, NotStored };
// Advances to the next point; after the 24th, stores a test measured whole
// since the last one, and the walk starts again at the first point.
NextStep NextMeasurePoint();
void PreviousMeasurePoint();
// Selects the first cell without a value a test can hold, or still holding
// the value of the test stored last. True when there is one.
bool FindIncompleteCell();
// A cell of `panel`'s grid was measured or typed (an empty text: emptied).
void NoteCellWritten(TDiagnosticPanel* panel, int column, int row, const QString& text);
// Appends the grid's test to TESTS for the current client.
void SaveMeasurement();
// Keeps a typed cell value within 1 to 200.
void CheckPointCell(QTableWidget* grid, const QString& text, int column, int row);
