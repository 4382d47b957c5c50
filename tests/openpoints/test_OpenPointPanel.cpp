// The open-points panel in the started program: the list it computes, the
// dial, and where the marker lands on the body pictures.
#include "BodyForm.h"
#include "ControlClass.h"
#include "DateText.h"
#include "DeseasePanel.h"
#include "MainUnit.h"
#include "OpenPointPanel.h"
#include "OpenPointTables.h"
#include "OpenPointUnit.h"
#include "PictureEdge.h"
#include "PlanPanel.h"
#include "ReminderSlots.h"
#include "ScheduleClock.h"
#include "Shape.h"
#include "StartedProgram.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace {

TOpenPointPanel* panel() {
    return Form1->Panel<TOpenPointPanel>();
}

void settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Enters the panel with the date and double hour given.
void enter(const QDate& date, int period) {
    panel()->PointDate->setDate(date);
    OpenPointPeriod = period;
    Form1->OpenPointBtn->click();
    settle();
}

void chooseMethod(int method) {
    panel()->MethodGroup->findChildren<QRadioButton*>().at(method)->click();
    settle();
}

// Clicks the list entry with this text; false when the list has none.
bool chooseEntry(const QString& text) {
    const int index = panel()->PointGroup->Items().indexOf(text);
    if (index < 0)
        return false;
    panel()->PointGroup->findChildren<QRadioButton*>().at(index)->click();
    settle();
    return true;
}

void chooseSide(bool right) {
    (right ? panel()->right : panel()->left)->click();
    settle();
}

QLabel* visiblePicture() {
    QLabel* shown = nullptr;
    for (int picture = 1; picture <= 4; ++picture)
        if (panel()->BodyImage(picture)->isVisible()) {
            EXPECT_EQ(shown, nullptr) << "two pictures shown";
            shown = panel()->BodyImage(picture);
        }
    return shown;
}

// The marker's top-left corner for reference point (y, x) of a picture whose
// coordinates are given in refWidth x refHeight.
QPoint expectedMarker(const QLabel* picture, int y, int x, int refWidth, int refHeight) {
    const QRect r = picture->geometry();
    return {static_cast<int>(double(r.width()) * x / refWidth + r.left()),
            static_cast<int>(double(r.height()) * y / refHeight + r.top())};
}

// A body picture is shown whole: no edge of it cuts the figure, and the
// panel it stands on does not cut the picture.
void expectWholeFigure(QWidget* picture, const std::string& name) {
    EXPECT_TRUE(picture->isVisible()) << name;
    EXPECT_TRUE(picture->parentWidget()->rect().contains(picture->geometry()))
        << name << " cut by its panel " << picture->parentWidget()->width() << "x"
        << picture->parentWidget()->height();
    const auto edge = FigureOnEdge(picture->grab().toImage());
    EXPECT_FALSE(edge) << name << " " << picture->width() << "x" << picture->height() << ": the figure at "
                       << (edge ? edge->x() : 0) << "," << (edge ? edge->y() : 0);
}

void saveScreenshot(QWidget* window, const QString& name) {
    const QByteArray folder = qgetenv("TAVIK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    window->grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name + QStringLiteral(".png")));
}

struct MarkerCase {
    const char* name;
    int method;
    QDate date;
    int period;
    const char* entry;
    bool right;
    const char* picture;
    int y;
    int x;
    int refWidth;
    int refHeight;
};

} // namespace

class OpenPointPanelTest : public testing::Test {
protected:
    // The blink is driven tick by tick where a test looks at it; on a loaded
    // machine its timer must not hide the marker between a click and a check.
    void SetUp() override {
        if (program.started)
            Form1->Panel<TOpenPointPanel>()->OpenPointTimer->setInterval(std::chrono::hours(1));
    }

    StartedProgram program;
};

TEST_F(OpenPointPanelTest, EnteringThePanelMarksTheFirstPointOfTheFirstMethod) {
    ASSERT_TRUE(program.started);
    enter(QDate(1949, 10, 1), 9);
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(panel()->MethodGroup->ItemIndex(), 0);
    EXPECT_EQ(panel()->PointGroup->Items(), QStringList({"Pc 6  ", "Sp 4  "}));
    EXPECT_EQ(panel()->PointGroup->ItemIndex(), 0);
    EXPECT_TRUE(panel()->left->isChecked());
    QLabel* picture = visiblePicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->objectName(), QStringLiteral("Image3"));
    EXPECT_TRUE(panel()->my_shape->isVisible());
    EXPECT_EQ(panel()->my_shape->pos(), expectedMarker(picture, 252, 228, 279, 554));
    EXPECT_TRUE(panel()->OpenPointFoto->isVisible());
    EXPECT_TRUE(program.dialogs.shown.isEmpty());
}

TEST_F(OpenPointPanelTest, EachEntryPutsTheMarkerOnItsPicture) {
    ASSERT_TRUE(program.started);
    const MarkerCase cases[] = {
        {"Liv 2 on the right", 2, {2006, 3, 23}, 10, "Lv 2  ", true, "Image3", 528, 108, 279, 554},
        {"Liv 2 on the left", 2, {2006, 3, 23}, 10, "Lv 2  ", false, "Image3", 528, 159, 279, 554},
        {"Li 1 at the left edge", 2, {2006, 3, 22}, 1, "Li 1  ", false, "Image2", 303, 0, 282, 551},
        {"Lu 11 at the left edge", 2, {2006, 3, 23}, 0, "Lu 11  ", true, "Image3", 275, 0, 279, 554},
        {"Lu 8 on the wrist", 2, {2006, 3, 23}, 0, "Lu 8  ", true, "Image3", 255, 33, 279, 554},
        {"Sp 4 on the left", 0, {2006, 3, 23}, 3, "Sp 4  ", false, "Image4", 502, 171, 229, 553},
        {"Bl 62 on the right", 0, {2006, 3, 24}, 2, "Bl 62  ", true, "Image4", 521, 75, 229, 553},
        {"Ki 6 on the right", 1, {2006, 3, 24}, 2, "Ki 6  ", true, "Image1", 487, 59, 229, 553},
    };
    enter(QDate(2006, 3, 23), 9);
    for (const MarkerCase& c : cases) {
        chooseMethod(c.method);
        panel()->PointDate->setDate(c.date);
        OpenPointPeriod = c.period;
        ComputeOpenPoints();
        chooseSide(c.right);
        ASSERT_TRUE(chooseEntry(QLatin1String(c.entry)))
            << c.name << ": " << panel()->PointGroup->Items().join('|').toStdString() << " period "
            << OpenPointPeriod << " " << OpenPointDate.toString().toStdString();
        QLabel* picture = visiblePicture();
        ASSERT_NE(picture, nullptr) << c.name;
        EXPECT_EQ(picture->objectName(), QLatin1String(c.picture)) << c.name;
        EXPECT_TRUE(panel()->my_shape->isVisible()) << c.name;
        EXPECT_EQ(panel()->my_shape->pos(), expectedMarker(picture, c.y, c.x, c.refWidth, c.refHeight))
            << c.name;
    }
}

TEST_F(OpenPointPanelTest, LiTwoOnTheLeftLiesOnTheHandOfItsPicture) {
    ASSERT_TRUE(program.started);
    enter(QDate(2006, 3, 23), 0);
    chooseMethod(2);
    ASSERT_TRUE(chooseEntry(QStringLiteral("Li 2  ")));
    const QLabel* picture = visiblePicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->objectName(), QStringLiteral("Image1"));
    EXPECT_TRUE(picture->geometry().contains(panel()->my_shape->geometry()));
    EXPECT_EQ(panel()->my_shape->pos(), expectedMarker(picture, 265, 183, 229, 553));
}

TEST_F(OpenPointPanelTest, TheSideButtonsMoveTheMarkerAndDoNothingWithoutAnEntry) {
    ASSERT_TRUE(program.started);
    enter(QDate(2006, 3, 23), 3);
    ASSERT_TRUE(chooseEntry(QStringLiteral("Sp 4  ")));
    EXPECT_EQ(visiblePicture()->objectName(), QStringLiteral("Image4"));
    chooseSide(true);
    const QLabel* picture = visiblePicture();
    EXPECT_EQ(picture->objectName(), QStringLiteral("Image1"));
    EXPECT_EQ(panel()->my_shape->pos(), expectedMarker(picture, 502, 44, 229, 553));

    // A new date leaves the list without a choice: the sides show nothing.
    panel()->PointDate->setDate(QDate(2006, 3, 24));
    settle();
    EXPECT_EQ(panel()->PointGroup->ItemIndex(), -1);
    EXPECT_FALSE(panel()->my_shape->isVisible());
    chooseSide(false);
    EXPECT_FALSE(panel()->my_shape->isVisible());
}

TEST_F(OpenPointPanelTest, AResizeKeepsThePicturesInProportionAndTheMarkerOnItsPoint) {
    ASSERT_TRUE(program.started);
    enter(QDate(2006, 3, 23), 10);
    chooseMethod(2);
    chooseSide(true);
    ASSERT_TRUE(chooseEntry(QStringLiteral("Lv 2  ")));
    const int before = visiblePicture()->height();
    Form1->resize(1100, 820);
    settle();
    const QLabel* picture = visiblePicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->height(), before);
    EXPECT_EQ(picture->width(), picture->height() * 250 / 489);
    EXPECT_EQ(panel()->Image1->width(), panel()->Image1->height() * 204 / 489);
    EXPECT_EQ(panel()->Image4->width(), panel()->Image4->height() * 211 / 489);
    EXPECT_EQ(panel()->my_shape->pos(), expectedMarker(picture, 528, 108, 279, 554));
}

TEST_F(OpenPointPanelTest, TheDialChoosesTheDoubleHourAndItsCentreChangesNothing) {
    ASSERT_TRUE(program.started);
    enter(QDate(2006, 3, 23), 3);
    Image5MouseDown(120, 50);
    EXPECT_EQ(OpenPointPeriod, 9);
    EXPECT_EQ(panel()->PointGroup->Items(), QStringList({"Gb 41  ", "Th 5  "}));
    // The chosen sector is drawn green.
    EXPECT_EQ(panel()->Image5->Canvas.pixelColor(120, 40), QColor(0, 128, 0));
    EXPECT_NE(panel()->Image5->Canvas.pixelColor(180, 100), QColor(0, 128, 0));
    const QPoint marker = panel()->my_shape->pos();

    Image5MouseDown(120, 100);
    EXPECT_EQ(OpenPointPeriod, 9);
    EXPECT_EQ(panel()->PointGroup->Items(), QStringList({"Gb 41  ", "Th 5  "}));
    EXPECT_TRUE(panel()->my_shape->isVisible());
    EXPECT_EQ(panel()->my_shape->pos(), marker);

    Image5MouseDown(211, 100);
    EXPECT_EQ(OpenPointPeriod, 9);
    Image5MouseDown(210, 100);
    EXPECT_EQ(OpenPointPeriod, 0);

    // The meridian label "Pc" chooses 19-21 as its hour label does.
    QLabel* pc = panel()->findChild<QLabel*>(QStringLiteral("Label33"));
    ASSERT_NE(pc, nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), pc->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pc, &press);
    EXPECT_EQ(OpenPointPeriod, 7);
    EXPECT_EQ(panel()->PointGroup->ItemIndex(), 0);
}

TEST_F(OpenPointPanelTest, TheMarkerBlinksForFiveSecondsAndStopsWithARebuild) {
    ASSERT_TRUE(program.started);
    enter(QDate(2006, 3, 23), 9);
    ASSERT_TRUE(Form1->Panel<TOpenPointPanel>()->OpenPointTimer->isActive());
    QWidget* marker = panel()->my_shape;
    const bool shown[] = {false, true, false, true, true};
    for (bool expected : shown) {
        Form1->Panel<TOpenPointPanel>()->OpenPointTimerTimer(Form1->Panel<TOpenPointPanel>()->OpenPointTimer);
        EXPECT_EQ(marker->isVisible(), expected);
    }
    EXPECT_FALSE(Form1->Panel<TOpenPointPanel>()->OpenPointTimer->isActive());

    chooseSide(true);
    ASSERT_TRUE(Form1->Panel<TOpenPointPanel>()->OpenPointTimer->isActive());
    panel()->PointDate->setDate(QDate(2006, 3, 25));
    settle();
    EXPECT_FALSE(Form1->Panel<TOpenPointPanel>()->OpenPointTimer->isActive());
    EXPECT_FALSE(marker->isVisible());
}

TEST_F(OpenPointPanelTest, AMissingOrDamagedTableIsReportedOnceAndListsNothing) {
    ASSERT_TRUE(program.started);
    const QString data = program.home.File(QStringLiteral("Quorvane/Z6/Data/"));
    ASSERT_TRUE(QFile::remove(data + QStringLiteral("Table2.dat")));
    WriteFile(data + QStringLiteral("Table32.dat"),
              QByteArray("Liv 2 \r\nLiv 2\r\n") + QByteArray(2000, '\x01'));
    enter(QDate(2006, 3, 23), 10);
    EXPECT_FALSE(panel()->PointGroup->Items().isEmpty());
    EXPECT_TRUE(program.dialogs.shown.isEmpty());

    chooseMethod(1);
    EXPECT_TRUE(panel()->PointGroup->Items().isEmpty());
    EXPECT_FALSE(panel()->my_shape->isVisible());
    ASSERT_EQ(program.dialogs.shown.size(), 1);
    EXPECT_TRUE(program.dialogs.shown[0].text.contains(QStringLiteral("Table2.dat")));

    chooseMethod(2);
    EXPECT_TRUE(panel()->PointGroup->Items().isEmpty());
    ASSERT_EQ(program.dialogs.shown.size(), 2);
    EXPECT_TRUE(program.dialogs.shown[1].text.contains(QStringLiteral("Table32.dat")));

    // Asking again tells nothing new.
    chooseMethod(1);
    Image5MouseDown(120, 50);
    EXPECT_EQ(program.dialogs.shown.size(), 2);
    EXPECT_TRUE(panel()->PointGroup->Items().isEmpty());
}

TEST_F(OpenPointPanelTest, TheDialCaptionsStandInTheirSectorsAndReadOnTheChosenOne) {
    ASSERT_TRUE(program.started);
    enter(QDate(2006, 3, 23), 3);
    Image5MouseDown(120, 50);
    const QPoint centre = panel()->Image5->pos() + QPoint(120, 100);
    // The sector of a point of the panel, by its direction from the dial's centre.
    const auto sectorOf = [centre](QPointF at) {
        const QPointF d = (at - QPointF(centre)) * 16;
        return DialSectorAt(0, 0, qRound(d.x()), qRound(d.y()), 1 << 20);
    };
    QList<QLabel*> captions;
    for (QLabel* label : panel()->Labels)
        if (label)
            captions << label;
    ASSERT_EQ(captions.size(), 24);
    for (QLabel* label : captions) {
        const std::string text = label->text().toStdString();
        const QRect r = label->geometry();
        const bool meridian = label->font().bold();
        const int sector = sectorOf(QRectF(r).center());
        EXPECT_GE(r.width(), label->fontMetrics().horizontalAdvance(label->text())) << text;
        EXPECT_TRUE(panel()->Bevel45->geometry().contains(r)) << text;
        QList<QWidget*> others = {panel()->PointDate, panel()->CycleLabel};
        for (QLabel* caption : captions)
            if (caption != label)
                others << caption;
        for (QWidget* other : others) {
            EXPECT_FALSE(r.intersects(other->geometry()))
                << text << " over " << other->objectName().toStdString();
        }
        for (const QPointF corner :
             {QRectF(r).topLeft(), QRectF(r).topRight(), QRectF(r).bottomLeft(), QRectF(r).bottomRight()}) {
            const QPointF d = corner - QPointF(centre);
            const double distance = std::hypot(d.x(), d.y());
            // A meridian inside its own sector; an hour outside the dial, facing its sector.
            if (meridian) {
                EXPECT_LT(distance, 90) << text;
                EXPECT_EQ(sectorOf(corner), sector) << text << " reaches into another sector";
            } else {
                EXPECT_GT(distance, 90) << text;
            }
        }
        // Light text on the dark green of the chosen 23-01, dark text elsewhere.
        label->ensurePolished();
        const QColor colour = label->palette().color(label->foregroundRole());
        if (meridian && sector == 9)
            EXPECT_EQ(colour, QColor(Qt::white)) << text;
        else
            EXPECT_LT(colour.lightness(), 100) << text;
    }
    // The hours and meridians in their sectors, clockwise from 05-07 and Li at 3 o'clock.
    EXPECT_EQ(sectorOf(QRectF(panel()->Labels[5]->geometry()).center()), 0);
    EXPECT_EQ(sectorOf(QRectF(panel()->Labels[6]->geometry()).center()), 0);
    EXPECT_EQ(sectorOf(QRectF(panel()->Labels[2]->geometry()).center()), 9);
    EXPECT_EQ(sectorOf(QRectF(panel()->Labels[14]->geometry()).center()), 9);
    EXPECT_EQ(sectorOf(QRectF(panel()->Labels[20]->geometry()).center()), 3);
    // The method and point captions show whole.
    for (QLabel* caption : {panel()->MethodLabel, panel()->PointLabel})
        EXPECT_GE(caption->width(), caption->fontMetrics().horizontalAdvance(caption->text()))
            << caption->text().toStdString();
}

// Off until the points list is as high as its six buttons need: each is a pixel short today.
TEST_F(OpenPointPanelTest, SixOpenPointsStandInTwoColumnsWithoutCramming) {
    ASSERT_TRUE(program.started);
    // Ren-zi day, the heart's hour: Th 3, Sp 2, Ht 7, Si 3 with its source points Bl 64 and Th 4.
    enter(QDate(2006, 3, 24), 3);
    chooseMethod(2);
    const QList<QRadioButton*> buttons = panel()->PointGroup->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 6);
    const QRect inside = panel()->PointGroup->contentsRect();
    for (QRadioButton* b : buttons) {
        EXPECT_GE(b->height(), b->sizeHint().height()) << b->text().toStdString();
        EXPECT_TRUE(inside.contains(b->geometry())) << b->text().toStdString();
        for (QRadioButton* other : buttons) {
            if (other != b) {
                EXPECT_FALSE(b->geometry().intersects(other->geometry())) << b->text().toStdString();
            }
        }
    }
    EXPECT_EQ(buttons[0]->x(), buttons[2]->x());
    EXPECT_GT(buttons[3]->x(), buttons[0]->x());
}

// Each press of Up on the date's year steps the year once: rebuilding the
// list leaves the keyboard focus on the date.
TEST_F(OpenPointPanelTest, UpOnTheYearStepsOncePerPress) {
    ASSERT_TRUE(program.started);
    enter(QDate(2026, 12, 14), 3);
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    QApplication::setActiveWindow(Form1);
    QDateEdit* date = panel()->PointDate;
    date->setFocus();
    date->setCurrentSection(QDateTimeEdit::YearSection);
    ASSERT_EQ(QApplication::focusWidget(), date);
    for (int press = 1; press <= 5; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        settle();
        EXPECT_EQ(date->date(), QDate(2026 + press, 12, 14)) << press;
    }
    EXPECT_EQ(OpenPointDate, QDate(2031, 12, 14));
    EXPECT_EQ(panel()->MethodGroup->ItemIndex(), 0);
}

namespace {

// The schedule's clock, fixed where a test puts it, for as long as it lives.
struct FixedClock {
    explicit FixedClock(const QDateTime& at) : now(at) {
        SetScheduleClock([this] { return now; });
    }
    ~FixedClock() { SetScheduleClock({}); }
    QDateTime now;
};

struct NightCase {
    const char* name;
    QDateTime clock;
    QDate shown;
    int period;
    QStringList soaring;
    const char* day;
    const char* hour;
};

class OpenPointNightTest : public testing::TestWithParam<NightCase> {
protected:
    void SetUp() override {
        if (program.started)
            Form1->Panel<TOpenPointPanel>()->OpenPointTimer->setInterval(std::chrono::hours(1));
    }
    FixedClock clock{GetParam().clock};
    StartedProgram program;
};

} // namespace

// Started at night, the panel shows the date and double hour whose points
// are open: from 23:00:01 the zi hour that opens the next date, with the
// stems and branches of that day and hour beside the dial.
TEST_P(OpenPointNightTest, StartedAtNightTheListBelongsToTheOpenDay) {
    ASSERT_TRUE(program.started);
    const NightCase& c = GetParam();
    Form1->OpenPointBtn->click();
    settle();
    EXPECT_EQ(panel()->PointDate->date(), c.shown);
    EXPECT_EQ(OpenPointPeriod, c.period);
    EXPECT_EQ(panel()->PointGroup->Items(), c.soaring);
    const QString cycle = panel()->CycleLabel->text();
    EXPECT_TRUE(cycle.contains(QLatin1String(c.day))) << cycle.toStdString();
    EXPECT_TRUE(cycle.contains(QLatin1String(c.hour))) << cycle.toStdString();
    EXPECT_EQ(cycle.contains(DateText::FormatDate(c.shown.addDays(-1))), c.period == 9)
        << cycle.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Clock, OpenPointNightTest,
    testing::Values(
        // 14.12.2026 is a ren-xu day: its hai hour is xin-hai, Si 3 with Bl 62 by the hour stem xin.
        NightCase{"22:59:59",
                  {{2026, 12, 14}, {22, 59, 59}},
                  {2026, 12, 14},
                  8,
                  {"Bl 62  ", "Si 3  "},
                  "ren-xu",
                  "xin-hai"},
        NightCase{"23:00:00",
                  {{2026, 12, 14}, {23, 0, 0}},
                  {2026, 12, 14},
                  8,
                  {"Bl 62  ", "Si 3  "},
                  "ren-xu",
                  "xin-hai"},
        // The gui-hai day's zi hour is ren-zi: Pc 6 with Sp 4.
        NightCase{"23:00:01",
                  {{2026, 12, 14}, {23, 0, 1}},
                  {2026, 12, 15},
                  9,
                  {"Pc 6  ", "Sp 4  "},
                  "gui-hai",
                  "ren-zi"},
        NightCase{"23:30",
                  {{2026, 12, 14}, {23, 30}},
                  {2026, 12, 15},
                  9,
                  {"Pc 6  ", "Sp 4  "},
                  "gui-hai",
                  "ren-zi"},
        NightCase{
            "00:30", {{2026, 12, 15}, {0, 30}}, {2026, 12, 15}, 9, {"Pc 6  ", "Sp 4  "}, "gui-hai", "ren-zi"},
        // 29.02.2028 is a jia-shen day; 01.03.2028 yi-you, its zi hour bing-zi: Pc 6 with Sp 4.
        NightCase{"leap day",
                  {{2028, 2, 29}, {23, 30}},
                  {2028, 3, 1},
                  9,
                  {"Pc 6  ", "Sp 4  "},
                  "yi-you",
                  "bing-zi"}),
    [](const testing::TestParamInfo<NightCase>& info) { return std::to_string(info.index); });

TEST_F(OpenPointPanelTest, ChoosingTheZiHourOfTodayAtNightTakesTheNextDate) {
    ASSERT_TRUE(program.started);
    FixedClock clock({{2026, 12, 14}, {23, 30}});
    QLabel* zi = panel()->findChild<QLabel*>(QStringLiteral("Label2"));
    ASSERT_NE(zi, nullptr);
    const struct {
        const char* name;
        QDateTime clock;
        QDate shown;
        QDate taken;
    } cases[] = {
        {"today at 23:30", {{2026, 12, 14}, {23, 30}}, {2026, 12, 14}, {2026, 12, 15}},
        {"today at 23:00:01", {{2026, 12, 14}, {23, 0, 1}}, {2026, 12, 14}, {2026, 12, 15}},
        {"today at 22:59:59", {{2026, 12, 14}, {22, 59, 59}}, {2026, 12, 14}, {2026, 12, 14}},
        {"today at 00:30", {{2026, 12, 15}, {0, 30}}, {2026, 12, 15}, {2026, 12, 15}},
        {"another day at 23:30", {{2026, 12, 14}, {23, 30}}, {2026, 12, 20}, {2026, 12, 20}},
        {"the leap day at 23:30", {{2028, 2, 29}, {23, 30}}, {2028, 2, 29}, {2028, 3, 1}},
    };
    for (const auto& c : cases) {
        clock.now = c.clock;
        enter(c.shown, 3);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), zi->mapToGlobal(QPointF(2, 2)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(zi, &press);
        settle();
        EXPECT_EQ(OpenPointPeriod, 9) << c.name;
        EXPECT_EQ(panel()->PointDate->date(), c.taken) << c.name;
        EXPECT_EQ(OpenPointDate, c.taken) << c.name;
    }
}

// Left running across midnight, the open-points date and the schedule's day
// view that showed the old day move to the new one, once; a field set to
// another day stays where the user put it.
TEST_F(OpenPointPanelTest, AtMidnightTheFieldsShowingTheOldDayMoveToTheNewOne) {
    ASSERT_TRUE(program.started);
    FixedClock clock({{2026, 12, 14}, {23, 59, 58}});
    Ttt(nullptr);
    ClearReminderSlots();
    LoadTodayReminders();
    enter(QDate(2026, 12, 14), 8);
    QDateEdit* day = Form1->Panel<TPlanPanel>()->ScheduleDate;
    day->setDate(QDate(2026, 12, 14));
    clock.now = {{2026, 12, 14}, {23, 59, 59}};
    Ttt(nullptr);
    EXPECT_EQ(panel()->PointDate->date(), QDate(2026, 12, 14));
    EXPECT_EQ(day->date(), QDate(2026, 12, 14));

    clock.now = {{2026, 12, 15}, {0, 0, 1}};
    Ttt(nullptr);
    settle();
    EXPECT_EQ(ReminderSlotsDay(), QDate(2026, 12, 15));
    EXPECT_EQ(panel()->PointDate->date(), QDate(2026, 12, 15));
    EXPECT_EQ(OpenPointDate, QDate(2026, 12, 15));
    EXPECT_EQ(day->date(), QDate(2026, 12, 15));

    // The next change of day, with the fields set to other days meanwhile.
    panel()->PointDate->setDate(QDate(2027, 1, 1));
    day->setDate(QDate(2026, 12, 20));
    clock.now = {{2026, 12, 16}, {0, 0, 1}};
    Ttt(nullptr);
    EXPECT_EQ(ReminderSlotsDay(), QDate(2026, 12, 16));
    EXPECT_EQ(panel()->PointDate->date(), QDate(2027, 1, 1));
    EXPECT_EQ(day->date(), QDate(2026, 12, 20));
    EXPECT_TRUE(program.dialogs.shown.isEmpty()) << program.dialogs.Texts().join(u'|').toStdString();
}

// Every body picture shows its whole figure, hands and feet included, in a
// main window of a small and of a common screen: the open points' four
// pictures, the diseases panel's three and the point locator's three.
// TAVIK_SCREENSHOT_DIR, when set, receives the windows to be looked at.
TEST_F(OpenPointPanelTest, EveryBodyPictureShowsItsWholeFigure) {
    ASSERT_TRUE(program.started);
    for (const QSize size : {QSize(1020, 600), QSize(1280, 800)}) {
        const std::string at = " at " + std::to_string(size.width()) + "x" + std::to_string(size.height());
        const QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        Form1->resize(size);
        enter(QDate(2006, 3, 23), 9);
        for (int picture = 1; picture <= 4; ++picture) {
            QLabel* image = panel()->BodyImage(picture);
            ShowPanelImage(panel()->ImagesPanel, image->objectName());
            settle();
            expectWholeFigure(image, image->objectName().toStdString() + at);
            saveScreenshot(Form1, QStringLiteral("OpenPoints-%1-%2").arg(image->objectName(), tag));
        }
        Form1->DeseaseBtn->click();
        settle();
        TDeseasePanel* diseases = Form1->Panel<TDeseasePanel>();
        for (QLabel* picture : {diseases->back, diseases->Front, diseases->Side}) {
            for (QLabel* other : {diseases->back, diseases->Front, diseases->Side})
                other->setVisible(other == picture);
            settle();
            expectWholeFigure(picture, "diseases " + picture->objectName().toStdString() + at);
            saveScreenshot(Form1, QStringLiteral("Diseases-%1-%2").arg(picture->objectName(), tag));
        }
        // The locator opens over the main window at its own size.
        for (const char* point : {"Li6", "St36", "Gb34", "Gb20", "Si8"}) {
            BodyForm->ShowDot(QLatin1String(point));
            BodyForm->show();
            settle();
            for (QLabel* picture : {BodyForm->Back, BodyForm->Front, BodyForm->Side})
                if (!picture->isHidden())
                    expectWholeFigure(picture, "locator " + picture->objectName().toStdString() + at);
            saveScreenshot(BodyForm.get(), QStringLiteral("Locator-%1-%2").arg(QLatin1String(point), tag));
            BodyForm->close();
        }
        Form1->ClientsBtn->click();
        settle();
    }
}
