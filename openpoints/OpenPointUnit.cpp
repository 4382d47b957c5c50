#include "OpenPointUnit.h"

#include "DateText.h"
#include "Dialogs.h"
#include "OpenPointPanel.h"
#include "OpenPointTables.h"
#include "RedactorPoint.h"
#include "ScheduleClock.h"
#include "Shape.h"
#include "Shell.h"
#include "ULocalization.h"

#include <QApplication>
#include <QDateEdit>
#include <QMainWindow>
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
    return Shell()->Panel<TOpenPointPanel>();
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
    p->OpenPointTimer->stop();
    if (pictures)
        for (int picture = 1; picture <= 4; ++picture)
            p->BodyImage(picture)->hide();
}

// A text of the language file, or the built-in one when the file has none.
QString languageText(const char* key, const char* builtIn) {
    const QString found = LocalizedText(QLatin1String(key));
    return found.isEmpty() ? QLatin1String(builtIn) : found;
}

// Beside the dial: the stem and branch of the day and of the double hour
// the list belongs to, and where the zi hour begins on the day before.
void showCycle() {
    QLabel* label = panel()->CycleLabel;
    if (!referenceDayNumber || OpenPointPeriod < 0 || !OpenPointDate.isValid()) {
        label->clear();
        return;
    }
    const QStringList stems =
        languageText("OpenPointStems", "jia,yi,bing,ding,wu,ji,geng,xin,ren,gui").split(QLatin1Char(','));
    const QStringList branches =
        languageText("OpenPointBranches", "zi,chou,yin,mao,chen,si,wu,wei,shen,you,xu,hai")
            .split(QLatin1Char(','));
    const auto name = [&](StemBranch sb) {
        return stems.value(sb.stem).trimmed() + QLatin1Char('-') + branches.value(sb.branch).trimmed();
    };
    const int day = CycleDayNumber(OpenPointDate, referenceDate, *referenceDayNumber);
    QStringList lines = {
        languageText("OpenPointCycleDay", "Day: %1").arg(name(DayStemBranch(day))),
        languageText("OpenPointCycleHour", "Hour: %1").arg(name(HourStemBranch(day, OpenPointPeriod)))};
    if (OpenPointPeriod == 9)
        lines << languageText("OpenPointZiHour", "from 23:00 on %1")
                     .arg(DateText::FormatDate(OpenPointDate.addDays(-1)));
    label->setText(lines.join(QLatin1Char('\n')));
}

// The new period: the dial, the list, and the first entry's marker.
void choosePeriod(int period) {
    hideMarker(true);
    // Between 23:00 and midnight today's zi hour is the one that opens tomorrow.
    const QDateTime now = ScheduleNow();
    QDateEdit* date = panel()->PointDate;
    if (period == 9 && date->date() == now.date())
        date->setDate(OpenPointDayOf(now));
    OpenPointPeriod = period;
    DrawHourDial(DialX, DialY, DialRadius, OpenPointPeriod);
    ComputeOpenPoints();
    TOpenPointPanel* p = panel();
    if (!p->PointGroup->Items().isEmpty()) {
        p->PointGroup->SetItemIndex(0);
        p->PointGroupClick(nullptr);
    }
}

} // namespace

QDate CycleReferenceDate() {
    return {2006, 3, 23};
}

void InitOpenPointClock() {
    OpenPointTablesReady = false;
    referenceDate = CycleReferenceDate();
    referenceDayNumber = ReadReferenceDayNumber(OpenPointDataFile(QStringLiteral("LastDay.dat")));
    const QDateTime now = ScheduleNow();
    startTime = now.time();
    OpenPointPeriod = CurrentDoubleHour();
    OpenPointDate = OpenPointDayOf(now);
}

void StartOpenPointPanel() {
    panel()->PointDate->setDate(OpenPointDate);
}

void FollowNewOpenPointDay(const QDate& previous, const QDate& today) {
    // A panel built later starts on the day it is built.
    auto* points = Shell()->Built<TOpenPointPanel>(PanelButton::OpenPoint);
    if (!points) {
        if (OpenPointDate == previous)
            OpenPointDate = today;
        return;
    }
    QDateEdit* date = points->PointDate;
    if (date->date() == previous)
        date->setDate(today);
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
    canvas.fill(Shell()->Window()->palette().color(QPalette::Window));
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
    panel()->ShowChosenPeriod(period);
}

void ComputeOpenPoints() {
    TOpenPointPanel* p = panel();
    const int method = p->MethodGroup->ItemIndex();
    if (method < 0 || method > 2)
        return;
    // The tables' window reads them when it is made, at the first computation.
    TRedactorPoint* store = RedactorPoint;
    if (!OpenPointTablesReady || !store)
        return;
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
    // The list's buttons go: a focus among them moves to the methods, while
    // a focus elsewhere (the date being stepped) stays where it is.
    if (p->PointGroup->isAncestorOf(QApplication::focusWidget()))
        p->MethodGroup->setFocus();
    p->PointGroup->SetItems({});
    showCycle();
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

void RenameOpenPointCycle() {
    if (!panel()->CycleLabel->text().isEmpty())
        showCycle();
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
        p->PointGroupClick(nullptr);
    }
}
