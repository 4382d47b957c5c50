// The body point locator on its own window, with a point file of the test's.
#include "BodyForm.h"
#include "Shape.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The mark's top-left corner for reference point (x, y) on `picture`, with
// the locator's offset of 3 and the reference size of its view.
QPoint expected(const QLabel* picture, int x, int y, int refWidth) {
    // Scales the offset point by the picture's width over refWidth and its height over 556, then
    // adds the picture's top-left. For example x 100 with refWidth 281 on a picture 562 wide gives
    // 97 × 2 = 194 plus its left edge.
    const QRect r = picture->geometry();
    return {static_cast<int>((x - 3) * (double(r.width()) / refWidth) + r.left()),
            static_cast<int>((y - 3) * (double(r.height()) / 556) + r.top())};
}

// Checks the pictures in the order Back, Front, Side. Comparing the result with a one-element list
// also proves the other two are hidden.
QList<QLabel*> shownPictures(TBodyForm* f) {
    QList<QLabel*> shown;
    for (QLabel* p : {f->Back, f->Front, f->Side})
        if (!p->isHidden())
            shown << p;
    return shown;
}

} // namespace

class BodyFormTest : public testing::Test {
protected:
    // The form reads DesDotsNames.INI from TAVIK_PROGRAM_DIR, so the test's copy goes into a
    // folder under the temporary home, and the variable points there before the form is built. The
    // coordinates the tests expect are the ones in that file.
    void SetUp() override {
        oldProgramDir = qgetenv("TAVIK_PROGRAM_DIR");
        const QString folder = home.File(QStringLiteral("program"));
        QDir().mkpath(folder);
        QFile::copy(QStringLiteral(TREATMENT_DATA "/DesDotsNames.INI"),
                    folder + QStringLiteral("/DesDotsNames.INI"));
        qputenv("TAVIK_PROGRAM_DIR", folder.toUtf8());
        form = std::make_unique<TBodyForm>();
        form->show();
    }
    void TearDown() override {
        // The form is destroyed first, while the copied point file still exists; home is removed
        // only afterwards, when the fixture's members are destroyed.
        form.reset();
        qputenv("TAVIK_PROGRAM_DIR", oldProgramDir);
    }

    // Declared first, so it is built before SetUp runs and its $HOME change is already in place
    // when the form is made.
    TempHome home;
    QByteArray oldProgramDir;
    std::unique_ptr<TBodyForm> form;
};

TEST_F(BodyFormTest, APointIsMarkedOnItsPictureWithBothMarksAndRings) {
    form->ShowDot(QStringLiteral("Pt"));
    EXPECT_EQ(shownPictures(form.get()), QList<QLabel*>{form->Front});
    EXPECT_EQ(form->DotShape->pos(), expected(form->Front, 100, 200, 281));
    EXPECT_EQ(form->DotShape2->pos(), expected(form->Front, 181, 203, 281));
    EXPECT_EQ(form->CircleShape1->pos(), form->DotShape->pos() - QPoint(7, 7));
    EXPECT_EQ(form->CircleShape2->pos(), form->DotShape2->pos() - QPoint(7, 7));
    EXPECT_FALSE(form->CircleShape1->isHidden());
    EXPECT_EQ(form->CircleShape1->PenWidth, 6);
    EXPECT_EQ(form->DotShape->BrushColor(), QColor(255, 0, 0));
    EXPECT_TRUE(form->DotTimer->isActive());
    // ShowDot starts the blink timer and counts the first tick itself, so the count is 1 before
    // any timer call.
    EXPECT_EQ(form->BodyDotTicks, 1);
}

TEST_F(BodyFormTest, RingsShrinkAndVanishWhileTheDotsBlinkForTenTicks) {
    form->ShowDot(QStringLiteral("Pt"));
    const bool dotShownAtStart = !form->DotShape->isHidden();
    QList<int> pens;
    QList<bool> ringsShown;
    // The tick handler is called directly for ticks 2 to 10, so the test never waits on the real
    // timer.
    for (int tick = 2; tick <= 10; ++tick) {
        form->DotTimerTimer();
        pens << form->CircleShape1->PenWidth;
        ringsShown << !form->CircleShape1->isHidden();
        // The dot flips on every tick: on even ticks it is the opposite of its state right after
        // ShowDot.
        EXPECT_EQ(!form->DotShape->isHidden(), tick % 2 == 0 ? !dotShownAtStart : dotShownAtStart) << tick;
        EXPECT_TRUE(form->DotTimer->isActive());
    }
    // The ring pen starts at 6 and loses 1 per tick until 0. The rings are still shown at tick 7,
    // the first tick at pen 0, and hidden from tick 8.
    EXPECT_EQ(pens, (QList<int>{5, 4, 3, 2, 1, 0, 0, 0, 0}));
    EXPECT_EQ(ringsShown, (QList<bool>{true, true, true, true, true, true, false, false, false}));
    // The eleventh tick stops the timer. Both dots are left shown and the rings hidden, whatever
    // blink state they were in.
    form->DotTimerTimer();
    EXPECT_FALSE(form->DotTimer->isActive());
    EXPECT_FALSE(form->DotShape->isHidden());
    EXPECT_FALSE(form->DotShape2->isHidden());
    EXPECT_TRUE(form->CircleShape1->isHidden());
    EXPECT_TRUE(form->CircleShape2->isHidden());
}

TEST_F(BodyFormTest, ASecondPointWhileTheFirstBlinksMovesTheMarksAndRestartsTheCount) {
    form->ShowDot(QStringLiteral("Pt"));
    // Five ticks take the count to 6 and the pen to 1, partway through the blink.
    for (int i = 0; i < 5; ++i)
        form->DotTimerTimer();
    // A new point starts over: the count goes back to 1 and the pen to 6.
    form->ShowDot(QStringLiteral("Half"));
    EXPECT_EQ(shownPictures(form.get()), QList<QLabel*>{form->Side});
    EXPECT_EQ(form->BodyDotTicks, 1);
    EXPECT_EQ(form->CircleShape1->PenWidth, 6);
    EXPECT_EQ(form->DotShape->pos(), expected(form->Side, 40, 60, 232));
    // Without left2 and top2 the second mark goes to the picture's corner.
    EXPECT_EQ(form->DotShape2->pos(), expected(form->Side, 0, 0, 232));
    EXPECT_EQ(form->DotShape->BrushColor(), QColor(0, 0, 255));
}

TEST_F(BodyFormTest, AnUnknownPictureLetterMeansTheBackPicture) {
    form->ShowDot(QStringLiteral("Odd"));
    EXPECT_EQ(shownPictures(form.get()), QList<QLabel*>{form->Back});
    EXPECT_EQ(form->DotShape->pos(), expected(form->Back, 50, 60, 285));
    EXPECT_EQ(form->DotShape->BrushColor(), QColor(0, 255, 0));
}

TEST_F(BodyFormTest, APointTheFileDoesNotKnowHidesTheMarks) {
    form->ShowDot(QStringLiteral("Pt"));
    // After a known point, an unknown one hides all four marks, stops the timer and falls back to
    // the back picture.
    form->ShowDot(QStringLiteral("Nowhere"));
    EXPECT_EQ(shownPictures(form.get()), QList<QLabel*>{form->Back});
    for (TShape* s : {form->DotShape, form->DotShape2, form->CircleShape1, form->CircleShape2})
        EXPECT_TRUE(s->isHidden()) << s->objectName().toStdString();
    EXPECT_FALSE(form->DotTimer->isActive());
}

TEST_F(BodyFormTest, AnEmptyNameLeavesTheWindowAsItWas) {
    form->ShowDot(QStringLiteral("Pt"));
    form->DotTimerTimer();
    const QPoint at = form->DotShape->pos();
    // The empty name is ignored: the tick count stays at 2, from the earlier call.
    form->ShowDot(QString());
    EXPECT_EQ(form->DotShape->pos(), at);
    EXPECT_EQ(form->BodyDotTicks, 2);
    EXPECT_EQ(shownPictures(form.get()), QList<QLabel*>{form->Front});
}

TEST_F(BodyFormTest, ResizingKeepsTheMarksOnTheSameBodySpot) {
    form->ShowDot(QStringLiteral("Pt"));
    form->DotTimerTimer();
    // The pictures grow with the window. expected reads the new geometry, so equal positions show
    // that the marks moved with the body.
    form->resize(form->width() + 140, form->height() + 280);
    // A shown window's new size comes back from the display server in its own time.
    const QDeadlineTimer resized(10000);
    // Runs the event loop in 20 ms passes for up to 10 seconds. A timeout shows up as a failure in
    // the checks after the loop.
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    while (form->Front->height() != 556 + 280 && !resized.hasExpired());
    EXPECT_EQ(form->Front->height(), 556 + 280);
    EXPECT_EQ(form->DotShape->pos(), expected(form->Front, 100, 200, 281));
    EXPECT_EQ(form->BodyDotTicks, 1);
}
