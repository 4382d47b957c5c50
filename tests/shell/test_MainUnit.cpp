/*
 * Tests for the main window and the helpers around it: loading the point table from an INI file,
 * splitting the status bar on resize, choosing relayout steps per panel, restoring the window
 * width, fitting a small screen, and the timers' settings. The INI loader and the status-bar split
 * run as parameterised suites over case tables. The window tests build a TForm1 and, where
 * geometry matters, show it and pump events with processEvents or a short QEventLoop, so that
 * layout changes land before the checks. Points() is one shared table that each LoadPoints call
 * refills, so every loader test sees only what its own load left there.
 */
#include "ClientPanel.h"
#include "DataUnit.h"
#include "DeseasePanel.h"
#include "DiagnosticPanel.h"
#include "Dialogs.h"
#include "DotsTable.h"
#include "MainUnit.h"
#include "Navigation.h"
#include "NetbookScreen.h"
#include "OpenPointPanel.h"
#include "Paths.h"
#include "PrintUnit.h"
#include "Relayout.h"
#include "ReminderSlots.h"
#include "RidorakuPanel.h"
#include "ScriptedDialogs.h"
#include "StartUp.h"
#include "TempHome.h"
#include "TreatmentPanel.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>
#include <QWindowStateChangeEvent>
#include <gtest/gtest.h>

// A Dots.INI section and what each field of its point becomes.
struct DotsCase {
    // Used by PrintTo and by the instance-name lambda, so a failing case is reported by this name.
    const char* name;
    const char* section; // the text of section [1]
    // The value field set here is not compared: whatever the file holds, the test expects value to
    // come back as 0.
    tPoint expected;
};

// gtest calls PrintTo to show a parameter in failure output, so only the case name is printed and
// not the whole tPoint.
void PrintTo(const DotsCase& c, std::ostream* os) {
    *os << c.name;
}

class DotsTableTest : public testing::TestWithParam<DotsCase> {};

// The file holds a single section headed [1], and the test reads it back from Points()[0], so
// section numbers count from 1 while the table counts from 0.
TEST_P(DotsTableTest, MissingKeysTakeTheirDefaults) {
    TempHome home;
    const QString file =
        WriteFile(home.File(QStringLiteral("Dots.INI")), QByteArray("[1]\n") + GetParam().section);
    // A leftover value placed here before the load shows that LoadPoints resets value even though
    // no section names it.
    Points()[0].value = 77;
    LoadPoints(file);
    const tPoint& p = Points()[0];
    const tPoint& e = GetParam().expected;
    EXPECT_EQ(p.name, e.name);
    EXPECT_EQ(p.meridian, e.meridian);
    EXPECT_EQ(p.energy, e.energy);
    EXPECT_EQ(p.comment, e.comment);
    EXPECT_EQ(p.value, 0);
    EXPECT_EQ(p.cx, e.cx);
    EXPECT_EQ(p.cy, e.cy);
    EXPECT_EQ(p.col, e.col);
    EXPECT_EQ(p.row, e.row);
    EXPECT_EQ(p.inyan, e.inyan);
    EXPECT_EQ(p.leftright, e.leftright);
    EXPECT_EQ(p.picture, e.picture);
    // The other 119 sections are missing: all defaults.
    EXPECT_EQ(Points()[119].cx, 1);
    EXPECT_TRUE(Points()[119].inyan);
    EXPECT_TRUE(Points()[119].name.isEmpty());
}

// Builds an expected point from its keys. energy, comment and value keep whatever a default tPoint
// holds, and those are compared against a section that names none of them.
tPoint point(const char* name, const char* meridian, int cx, int cy, int col, int row, bool inyan,
             bool leftright, const char* picture) {
    tPoint p;
    p.name = QString::fromUtf8(name);
    p.meridian = QString::fromUtf8(meridian);
    p.cx = cx;
    p.cy = cy;
    p.col = col;
    p.row = row;
    p.inyan = inyan;
    p.leftright = leftright;
    p.picture = QString::fromUtf8(picture);
    return p;
}

// Missing keys give cx, cy, col and row 1, inyan and leftright true, and empty strings. Only 0
// reads as false: 2 and -1 both read as true. Text that is not a number (cx=abc, inyan=x) falls
// back to the default. An explicit cx=0 is kept as 0, so zero is a real value and not taken as
// missing. NAME and Meridian are read despite their capitals.
INSTANTIATE_TEST_SUITE_P(
    Table, DotsTableTest,
    testing::Values(
        DotsCase{"Empty", "", point("", "", 1, 1, 1, 1, true, true, "")},
        DotsCase{"NoCx", "name=LU9\ncy=40\n", point("LU9", "", 1, 40, 1, 1, true, true, "")},
        DotsCase{"InyanZero", "inyan=0\nleftright=0\n", point("", "", 1, 1, 1, 1, false, false, "")},
        DotsCase{"InyanTwo", "inyan=2\nleftright=-1\n", point("", "", 1, 1, 1, 1, true, true, "")},
        DotsCase{"NotANumber", "cx=abc\ninyan=x\n", point("", "", 1, 1, 1, 1, true, true, "")},
        DotsCase{"AllKeys",
                 "NAME=HT7 Shenmen\nMeridian=HT\ncx=0\ncy=5\ncol=1\nrow=3\ninyan=1\nleftright=1\n"
                 "picture=hand\n",
                 point("HT7 Shenmen", "HT", 0, 5, 1, 3, true, true, "hand")}),
    [](const auto& info) { return std::string(info.param.name); });

// When the file does not exist the load still runs and leaves defaults, here at index 5: cx 1 and
// leftright true.
TEST(DotsTable, MissingFileGivesDefaults) {
    LoadPoints(QStringLiteral("/nonexistent/Dots.INI"));
    EXPECT_EQ(Points()[5].cx, 1);
    EXPECT_TRUE(Points()[5].leftright);
}

// The shipped table holds, at the places the measurement grid reads, the 24
// measuring points of their meridians on their sides.
TEST(DotsTable, ShippedTableHasTheMeasuringPointsWhereTheGridLooks) {
    // Loads the Dots.INI kept with the sources under data/program, located through ResolvePath.
    LoadPoints(ResolvePath(QStringLiteral(TAVIK_SOURCE_DIR "/data/program"), QStringLiteral("Dots.INI")));
    struct Cell {
        int index;
        const char* meridian;
        bool left;
    };
    // Each of the twelve meridian codes appears twice, once with left true and once with left
    // false. That gives the 24 measuring cells, and each must also have a nonzero col.
    const Cell cells[] = {{93, "LU", true},  {96, "PC", true},  {101, "HT", true}, {19, "LV", true},
                          {112, "SP", true}, {119, "KI", true}, {33, "LU", false}, {36, "PC", false},
                          {41, "HT", false}, {79, "LV", false}, {52, "SP", false}, {59, "KI", false},
                          {60, "LI", true},  {68, "TH", true},  {73, "SI", true},  {105, "ST", true},
                          {86, "GB", true},  {82, "BL", true},  {0, "LI", false},  {8, "TH", false},
                          {13, "SI", false}, {45, "ST", false}, {26, "GB", false}, {22, "BL", false}};
    for (const Cell& c : cells) {
        const tPoint& p = Points()[c.index];
        EXPECT_EQ(p.meridian, QLatin1String(c.meridian)) << c.index;
        EXPECT_EQ(p.leftright, c.left) << c.index;
        EXPECT_NE(p.col, 0) << c.index;
    }
    // Besides those cells, every entry of the shipped table must carry a name.
    for (const tPoint& p : Points())
        EXPECT_FALSE(p.name.isEmpty());
}

// The status bar's three labels share the panel host's width W: W / 3 each,
// the remainder and 4 pixels to the clock, each overlapping its neighbour by 2.
struct ResizeCase {
    // Example with W = 1021: client and machine get 1021 / 3 = 340 each, and the date gets 1021 -
    // 680 + 4 = 345. With W = 1000 the date gets 334 + 4 = 338.
    int width;
    int client, mashine, date;
};

class FormResizeTest : public testing::TestWithParam<ResizeCase> {};

TEST_P(FormResizeTest, StatusLabelsShareTheWidth) {
    TForm1 form;
    // The width that counts is FonePanel's and not the form's, so only the panel is resized.
    // FormResize is then called directly rather than waiting for a resize event.
    form.FonePanel->resize(GetParam().width, 400);
    form.FormResize();
    EXPECT_EQ(form.ClientLabel->width(), GetParam().client);
    EXPECT_EQ(form.MashineLabel->width(), GetParam().mashine);
    EXPECT_EQ(form.DateLabel->width(), GetParam().date);
    // Each label starts 2 pixels before its left neighbour ends; for example, at W = 1000 the
    // machine label starts at the client's x + 331.
    EXPECT_EQ(form.MashineLabel->x(), form.ClientLabel->x() + GetParam().client - 2);
    EXPECT_EQ(form.DateLabel->x(), form.MashineLabel->x() + GetParam().mashine - 2);
}

INSTANTIATE_TEST_SUITE_P(Table, FormResizeTest,
                         testing::Values(ResizeCase{1000, 333, 333, 338}, ResizeCase{1020, 340, 340, 344},
                                         ResizeCase{1021, 340, 340, 345}, ResizeCase{1400, 466, 466, 472}));

// RelayoutSteps depends only on the panel id and the open-points flag. Ids 1, 15 and 61 need no
// steps. With open points, ScaleBodyPictures is added after RefreshPointGuide for id 2 but before
// ScaleDotPictures for id 8. The lists are compared whole, so the order matters.
TEST(FormResize, RelayoutFollowsTheVisiblePanel) {
    using R = RelayoutStep;
    struct Case {
        int panelId;
        bool openPoints;
        QList<RelayoutStep> steps;
    };
    const Case cases[] = {
        {1, false, {}},
        {2, false, {R::RefreshPointGuide}},
        {3, false, {R::PlaceSideLabels}},
        {4, false, {R::LayoutRyodorakuFilters}},
        {6, false, {R::LayoutTreatmentPanel}},
        {8, false, {R::ScaleDotPictures}},
        {14, false, {R::LayoutSettingsPage}},
        {15, false, {}},
        {61, false, {}},
        // The open-points panel keeps the id of the panel before it.
        {2, true, {R::RefreshPointGuide, R::ScaleBodyPictures}},
        {8, true, {R::ScaleBodyPictures, R::ScaleDotPictures}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RelayoutSteps(c.panelId, c.openPoints), c.steps) << c.panelId;
}

// RestoreWindow sets the width to 1020, keeps the height and centres the window on its screen. For
// example, on a 1920 x 1080 screen the window lands at x (1920 - 1020) / 2 = 450 and y (1080 -
// 700) / 2 = 190.
TEST(RestoreWindow, WidthIs1020CentredHeightKept) {
    TForm1 form;
    form.show();
    form.resize(1200, 700);
    form.RestoreWindow();
    const QRect screen = form.screen()->geometry();
    EXPECT_EQ(form.width(), 1020);
    EXPECT_EQ(form.height(), 700);
    EXPECT_EQ(form.x(), (screen.width() - 1020) / 2);
    EXPECT_EQ(form.y(), (screen.height() - 700) / 2);
    // The status bar follows the new width.
    EXPECT_EQ(form.ClientLabel->width(), form.FonePanel->width() / 3);
}

TEST(RestoreWindow, ComingBackFromMaximisedAppliesTheRule) {
    TForm1 form;
    form.show();
    form.resize(1300, 650);
    // The constructor's argument is the old state, so this event reports a window that has just
    // left the maximised state.
    QWindowStateChangeEvent change(Qt::WindowMaximized);
    QApplication::sendEvent(&form, &change);
    // The 50 ms loop lets any handling queued by the event run before the size is checked. The
    // test expects width 1020 with the height of 650 kept.
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(form.width(), 1020);
    EXPECT_EQ(form.height(), 650);
}

TEST(MainWindow, OnANetbookScreenTheButtonsPanelAndStatusBarStayInSight) {
    // While a NetbookScreen is in scope, the first showing of the window must fit inside Area once
    // the Frame margins are added around it.
    NetbookScreen screen;
    TForm1 form;
    form.show();
    QApplication::processEvents();
    // room is the area a maximised window gets: the screen's Area less the window frame.
    const QRect room = NetbookScreen::Area.marginsRemoved(NetbookScreen::Frame);
    EXPECT_TRUE(NetbookScreen::Area.contains(QRect(form.pos(), form.size().grownBy(NetbookScreen::Frame))));
    // Maximised, the window system gives the window the room its screen has.
    form.setGeometry(room);
    QApplication::processEvents();
    EXPECT_EQ(form.size(), room.size());
    // BottomPanel's rectangle, mapped into the form's coordinates, must lie inside the form, and
    // ClientsBtn must not start above its top. Both stay reachable at this size.
    const QRect status(form.BottomPanel->mapTo(&form, QPoint()), form.BottomPanel->size());
    EXPECT_TRUE(form.rect().contains(status)) << status.y() << " + " << status.height();
    EXPECT_GE(form.ClientsBtn->mapTo(&form, QPoint()).y(), 0);
    // The clients panel, laid out to the room it has, shows whole; a panel
    // whose controls stand at the design's places is scrolled to what it lacks.
    EXPECT_EQ(form.PanelArea->verticalScrollBar()->maximum(), 0);
    ShowOnlyPanel(&form, form.Panel<TDiagnosticPanel>());
    QApplication::processEvents();
    EXPECT_GT(form.PanelArea->verticalScrollBar()->maximum(), 0);
    form.hide();
}

// On a small screen the panels scroll; the next panel opens at its own top,
// with its title and first rows in sight, while the shown one keeps its place.
TEST(MainWindow, APanelShownAnewStartsAtItsTop) {
    // The checks rely on the diagnostic panel needing a scroll range at this size, which the
    // ASSERT below guards.
    NetbookScreen screen;
    TForm1 form;
    form.show();
    form.setGeometry(NetbookScreen::Area.marginsRemoved(NetbookScreen::Frame));
    QApplication::processEvents();
    // The measurement panel places its controls where the design puts them
    // and scrolls on this screen.
    ShowOnlyPanel(&form, form.Panel<TDiagnosticPanel>());
    QApplication::processEvents();
    QScrollBar* down = form.PanelArea->verticalScrollBar();
    ASSERT_GT(down->maximum(), 0);
    down->setValue(down->maximum());
    // Showing the panel that is already on screen must not move the scroll bar.
    ShowOnlyPanel(&form, form.Panel<TDiagnosticPanel>());
    EXPECT_EQ(down->value(), down->maximum()) << "the panel on screen stays where it was scrolled";
    // Each panel here is shown right after the bar was scrolled to the bottom. The client panel
    // comes first, then the diagnostic one, so that both a change of panel and a return start from
    // a scrolled position.
    for (QFrame* next :
         std::initializer_list<QFrame*>{form.Panel<TClientPanel>(), form.Panel<TDiagnosticPanel>()}) {
        ShowOnlyPanel(&form, next);
        QApplication::processEvents();
        EXPECT_EQ(down->value(), down->minimum()) << next->objectName().toStdString();
        down->setValue(down->maximum());
    }
    form.hide();
}

TEST(MainWindow, TimersHaveTheirIntervalsAndStartStates) {
    // Only the client panel exists after construction; the 13 panel buttons and the 1020 x 600
    // minimum size are fixed from the start.
    TForm1 form;
    struct Case {
        QTimer* timer;
        const char* name;
        int interval;
        bool active;
    };
    EXPECT_EQ(form.PanelButtons().size(), 13);
    // The other panels are built when first asked for.
    EXPECT_EQ(form.BuiltPanels(), QList<QFrame*>{form.Panel<TClientPanel>()});
    EXPECT_EQ(form.minimumSize(), QSize(1020, 600));
    // The frame's own timers, the reminders' clock that runs from the start,
    // and the timers each panel brings when it is built.
    StartReminderClock(&form);
    const Case cases[] = {
        {form.DateTimer, "DateTimer", 1000, true},
        {form.TestTimer, "TestTimer", 100, false},
        {form.USB_FIND, "USB_FIND", 5000, false},
        {PlanTimer(), "PlanTimer", 1000, true},
        {form.Panel<TDiagnosticPanel>()->PointDiagnosticTimer, "PointDiagnosticTimer", 500, true},
        {form.Panel<TDiagnosticPanel>()->TimerAutoNext, "TimerAutoNext", 1000, false},
        {form.Panel<TTreatmentPanel>()->TimerZone, "TimerZone", 1000, false},
        {form.Panel<TTreatmentPanel>()->TaskTimer, "TaskTimer", 1000, false},
        {form.Panel<TTreatmentPanel>()->SendColorTimer, "SendColorTimer", 1000, false},
        {form.Panel<TTreatmentPanel>()->FreqTaskTimer, "FreqTaskTimer", 1000, false},
        {form.Panel<TDeseasePanel>()->DotTimer, "DotTimer", 1000, false},
        {form.Panel<TOpenPointPanel>()->OpenPointTimer, "OpenPointTimer", 1000, false},
    };
    // Each timer's objectName must match its label here, so a wrong entry in the table shows up as
    // a name mismatch.
    for (const Case& c : cases) {
        EXPECT_EQ(c.timer->objectName(), QLatin1String(c.name));
        EXPECT_EQ(c.timer->interval(), c.interval) << c.name;
        EXPECT_EQ(c.timer->isActive(), c.active) << c.name;
    }
}
