#include "OpenPointUnit.h"

#include "Dialogs.h"
#include "MainUnit.h"
#include "OpenPointPanel.h"
#include "OpenPointTables.h"
#include "RedactorPoint.h"
#include "Shape.h"
#include "ULocalization.h"

#include <QDateEdit>
#include <QPainter>
#include <QSet>
#include <QTableWidget>
#include <QTimer>
#include <cmath>
#include <numbers>

int OpenPointPeriod = -1;
QDate OpenPointDate;
bool OpenPointTablesReady = false;
std::array<QString, 3> OpenPointMethodNames;

namespace {

// The dial as every caller draws it, in Image5's coordinates.
constexpr int DialX = 120;
constexpr int DialY = 100;
constexpr int DialRadius = 90;

QDate referenceDate;
std::optional<int> referenceDayNumber;
QTime startTime;
// The files already reported as missing or damaged: each is told once.
QSet<QString> reportedFiles;

TOpenPointPanel* panel() {
    return Form1->OpenPointPanel;
}

// The colour of each sector: one per pair of neighbouring meridians.
QColor sectorColour(int sector) {
    static const QColor colours[] = {{232, 132, 89},  {255, 255, 185}, {255, 85, 85},
                                     {183, 186, 255}, {253, 115, 55},  {156, 243, 173}};
    return colours[((sector + 1) % 12) / 2];
}

void reportUnavailable(const QString& file) {
    if (reportedFiles.contains(file))
        return;
    reportedFiles.insert(file);
    Dialogs::MessageDlg(LocalizedText(QStringLiteral("OpenPointTablesMissing")) + QStringLiteral("\n") + file,
                        DialogKind::Warning, QMessageBox::Ok);
}

// The period of a dial label: the row of the period table it belongs to.
int periodOfLabel(const QString& name) {
    static const struct {
        const char* hours;
        const char* meridian;
    } rows[] = {{"Label5", "Label6"},   {"Label7", "Label18"},  {"Label11", "Label8"},
                {"Label20", "Label21"}, {"Label24", "Label26"}, {"Label28", "Label29"},
                {"Label31", "Label30"}, {"Label32", "Label33"}, {"Label12", "Label25"},
                {"Label2", "Label14"},  {"Label3", "Label15"},  {"Label4", "Label16"}};
    for (int period = 0; period < 12; ++period)
        if (name == QLatin1String(rows[period].hours) || name == QLatin1String(rows[period].meridian))
            return period;
    return -1;
}

// Hides the marker and the pictures before the list is rebuilt; the blinking
// stops with it, so it cannot show the marker of a list that is gone.
void hideMarker(bool pictures) {
    TOpenPointPanel* p = panel();
    p->my_shape->hide();
    Form1->OpenPointTimer->stop();
    if (pictures)
        for (int picture = 1; picture <= 4; ++picture)
            p->BodyImage(picture)->hide();
}

// The new period: the dial, the list, and the first entry's marker.
void choosePeriod(int period) {
    hideMarker(true);
    OpenPointPeriod = period;
    DrawHourDial(DialX, DialY, DialRadius, OpenPointPeriod);
    ComputeOpenPoints();
    TOpenPointPanel* p = panel();
    if (!p->PointGroup->Items().isEmpty()) {
        p->PointGroup->SetItemIndex(0);
        Form1->PointGroupClick(nullptr);
    }
}

} // namespace

QDate ReferenceDate() {
    return referenceDate;
}
std::optional<int> ReferenceDayNumber() {
    return referenceDayNumber;
}
QTime StartTime() {
    return startTime;
}

void InitOpenPointClock() {
    OpenPointTablesReady = false;
    TOpenPointPanel* p = panel();
    referenceDate = p->PointDate->date();
    referenceDayNumber = ReadReferenceDayNumber(OpenPointDataFile(QStringLiteral("LastDay.dat")));
    OpenPointDate = QDate::currentDate();
    p->PointDate->setDate(OpenPointDate);
    startTime = QTime::currentTime();
    OpenPointPeriod = CurrentDoubleHour();
}

int CurrentDoubleHour() {
    return DoubleHourOf(startTime);
}

void NameOpenPointMethods() {
    const auto name = [](const char* key, const char* builtIn) {
        const QString found = LocalizedText(QLatin1String(key));
        return found.isEmpty() ? QString::fromLatin1(builtIn) : found;
    };
    OpenPointMethodNames = {name("OpenPointMethod1", "Soaring Eightfold Method"),
                            name("OpenPointMethod2", "Eightfold Method of the Sacred Tortoise"),
                            name("OpenPointMethod3", "Midday-midnight ebb and flow point selection")};
}

void InitOpenPointMethods() {
    NameOpenPointMethods();
    panel()->MethodGroup->SetItems(QStringList(OpenPointMethodNames.begin(), OpenPointMethodNames.end()));
    DrawHourDial(DialX, DialY, DialRadius, OpenPointPeriod);
}

void DrawHourDial(int cx, int cy, int r, int period) {
    if (period < 0)
        return;
    TDialCanvas* image = panel()->Image5;
    QImage& canvas = image->Canvas;
    canvas.fill(Form1->palette().color(QPalette::Window));
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(cx - r, cy - r, 2 * r, 2 * r);
    p.setPen(Qt::NoPen);
    // Qt counts angles anticlockwise; the dial's sectors run clockwise on screen.
    for (int sector = 0; sector < 12; ++sector) {
        p.setBrush(sector == period ? QColor(0, 128, 0) : sectorColour(sector));
        p.drawPie(disc, -(sector * 30 + 15) * 16, 30 * 16);
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(disc);
    const double degree = std::numbers::pi / 180;
    for (int i = 0; i < 12; ++i) {
        const double a = (i * 30 + 15) * degree;
        p.drawLine(QPointF(cx, cy), QPointF(cx + r * std::cos(a), cy + r * std::sin(a)));
    }
    p.end();
    image->update();
}

void ComputeOpenPoints() {
    TOpenPointPanel* p = panel();
    const int method = p->MethodGroup->ItemIndex();
    if (!OpenPointTablesReady || !RedactorPoint || method < 0 || method > 2)
        return;
    TRedactorPoint* store = RedactorPoint;
    const OpenPointTableFile own = OpenPointFirstTables[method];
    QString unreadable;
    if (!store->LoadTable(store->StringGrid1, QLatin1String(own.name), own.rows))
        unreadable = OpenPointDataFile(QLatin1String(own.name));
    if (method == MiddayMidnightMethod) {
        QTableWidget* others[] = {store->StringGrid2, store->StringGrid3, store->StringGrid4};
        for (int i = 0; i < 3; ++i)
            if (!store->LoadTable(others[i], QLatin1String(MiddayMidnightTables[i].name),
                                  MiddayMidnightTables[i].rows) &&
                unreadable.isEmpty())
                unreadable = OpenPointDataFile(QLatin1String(MiddayMidnightTables[i].name));
    }
    if (!referenceDayNumber && unreadable.isEmpty())
        unreadable = OpenPointDataFile(QStringLiteral("LastDay.dat"));

    p->PointGroup->SetItemIndex(-1);
    p->MethodGroup->setFocus();
    p->PointGroup->SetItems({});
    if (!unreadable.isEmpty()) {
        reportUnavailable(unreadable);
        return;
    }

    const int row = OpenPointDayRow(OpenPointDate, referenceDate, *referenceDayNumber, own.rows);
    const int column = OpenPointColumn(OpenPointPeriod);
    if (column == 0)
        return;
    std::array<QString, 4> cells;
    cells[0] = TRedactorPoint::Cell(store->StringGrid1, row, column);
    if (method == MiddayMidnightMethod) {
        cells[1] = TRedactorPoint::Cell(store->StringGrid2, row, column);
        cells[2] = TRedactorPoint::Cell(store->StringGrid3, row, column);
        cells[3] = TRedactorPoint::Cell(store->StringGrid4, row, column);
    }
    p->PointGroup->SetItems(OpenPointEntries(method, cells));
}

QString PointGroupItemText(int index) {
    const QStringList items = panel()->PointGroup->Items();
    return index >= 0 && index < items.size() ? items[index] : QString();
}

void Image5MouseDown(int x, int y) {
    const int dx = x - DialX;
    const int dy = y - DialY;
    if (dx * dx + dy * dy > DialRadius * DialRadius)
        return;
    const int sector = DialSectorAt(DialX, DialY, x, y, DialRadius);
    // The centre belongs to no double hour: the dial and the list stay as they are.
    if (sector < 0)
        return;
    choosePeriod(sector);
}

void Label5MouseDown(QObject* sender) {
    const int period = sender ? periodOfLabel(sender->objectName()) : -1;
    choosePeriod(period < 0 ? OpenPointPeriod : period);
}

void PointDateChange() {
    hideMarker(false);
    OpenPointDate = panel()->PointDate->date();
    ComputeOpenPoints();
}

void MethodGroupClick() {
    hideMarker(true);
    ComputeOpenPoints();
    TOpenPointPanel* p = panel();
    if (!p->PointGroup->Items().isEmpty()) {
        p->PointGroup->SetItemIndex(0);
        Form1->PointGroupClick(nullptr);
    }
}
