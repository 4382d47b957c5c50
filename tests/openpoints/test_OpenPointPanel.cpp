// The open-points panel in the started program: the list it computes, the
// dial, and where the marker lands on the body pictures.
#include "MainUnit.h"
#include "OpenPointPanel.h"
#include "OpenPointUnit.h"
#include "Shape.h"
#include "StartedProgram.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <gtest/gtest.h>

namespace {

TOpenPointPanel* panel() {
    return Form1->OpenPointPanel;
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
            Form1->OpenPointTimer->setInterval(std::chrono::hours(1));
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
    EXPECT_EQ(panel()->my_shape->pos(), expectedMarker(picture, 255, 231, 279, 554));
    EXPECT_TRUE(panel()->OpenPointFoto->isVisible());
    EXPECT_TRUE(program.dialogs.shown.isEmpty());
}

TEST_F(OpenPointPanelTest, EachEntryPutsTheMarkerOnItsPicture) {
    ASSERT_TRUE(program.started);
    const MarkerCase cases[] = {
        {"Liv 2 on the right", 2, {2006, 3, 23}, 10, "Lv 2()  ", true, "Image3", 535, 101, 279, 554},
        {"Liv 2 on the left", 2, {2006, 3, 23}, 10, "Lv 2()  ", false, "Image3", 535, 168, 279, 554},
        {"Li 1 at the left edge", 2, {2006, 3, 22}, 1, "Lj 1()  ", false, "Image2", 303, 0, 282, 551},
        {"Lu 11 at the left edge", 2, {2006, 3, 23}, 0, "Lu 11()  ", true, "Image3", 275, 0, 279, 554},
        {"Lu 8 takes its second row", 2, {2006, 3, 23}, 0, "Lu 8()  ", true, "Image3", 255, 33, 279, 554},
        {"Sp 4 on the left", 0, {2006, 3, 23}, 3, "Sp 4  ", false, "Image4", 503, 185, 229, 553},
        {"Bl 62 on the right", 0, {2006, 3, 24}, 2, "Bl 62  ", true, "Image4", 520, 81, 229, 553},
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

TEST_F(OpenPointPanelTest, LiTwoOnTheLeftLiesBelowThePicture) {
    ASSERT_TRUE(program.started);
    enter(QDate(2006, 3, 23), 0);
    chooseMethod(2);
    ASSERT_TRUE(chooseEntry(QStringLiteral("Li 2()  ")));
    const QLabel* picture = visiblePicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->objectName(), QStringLiteral("Image1"));
    EXPECT_GT(panel()->my_shape->y(), picture->geometry().bottom());
}

TEST_F(OpenPointPanelTest, TheSideButtonsMoveTheMarkerAndDoNothingWithoutAnEntry) {
    ASSERT_TRUE(program.started);
    enter(QDate(2006, 3, 23), 3);
    ASSERT_TRUE(chooseEntry(QStringLiteral("Sp 4  ")));
    EXPECT_EQ(visiblePicture()->objectName(), QStringLiteral("Image4"));
    chooseSide(true);
    const QLabel* picture = visiblePicture();
    EXPECT_EQ(picture->objectName(), QStringLiteral("Image1"));
    EXPECT_EQ(panel()->my_shape->pos(), expectedMarker(picture, 503, 34, 229, 553));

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
    ASSERT_TRUE(chooseEntry(QStringLiteral("Lv 2()  ")));
    const int before = visiblePicture()->height();
    Form1->resize(1100, 820);
    settle();
    const QLabel* picture = visiblePicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->height(), before);
    EXPECT_EQ(picture->width(), picture->height() * 250 / 489);
    EXPECT_EQ(panel()->Image1->width(), panel()->Image1->height() * 204 / 489);
    EXPECT_EQ(panel()->Image4->width(), panel()->Image4->height() * 211 / 489);
    EXPECT_EQ(panel()->my_shape->pos(), expectedMarker(picture, 535, 101, 279, 554));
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
    ASSERT_TRUE(Form1->OpenPointTimer->isActive());
    QWidget* marker = panel()->my_shape;
    const bool shown[] = {false, true, false, true, true};
    for (bool expected : shown) {
        Form1->OpenPointTimerTimer(Form1->OpenPointTimer);
        EXPECT_EQ(marker->isVisible(), expected);
    }
    EXPECT_FALSE(Form1->OpenPointTimer->isActive());
    // The other blinking views keep their own count.
    EXPECT_EQ(Form1->BlinkTicks, 0);

    chooseSide(true);
    ASSERT_TRUE(Form1->OpenPointTimer->isActive());
    panel()->PointDate->setDate(QDate(2006, 3, 25));
    settle();
    EXPECT_FALSE(Form1->OpenPointTimer->isActive());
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
