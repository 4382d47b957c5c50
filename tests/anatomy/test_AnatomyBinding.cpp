// The program's side of the 3D viewer: states and texts of a test's values,
// and the real viewer opened, coloured, placed and closed for a frame.
#include "AnatomyBinding.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "Unit4.h"
#include "ViewerFixture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

TAnalForm* FrameWithMean(TAnalForm& frame, float mean) {
    frame.StatMean = mean;
    frame.StatCorridor = 0;
    return &frame;
}

TEST(AnatomyBinding, StatesAndTextsOfValuesAroundTheMean) {
    struct Case {
        float mean;
        std::int32_t value;
        int state;
        const char* text; // nullptr: not checked
    };
    const std::vector<Case> cases{
        {50, 50, StateNorm, "0%"},
        {50, 55, StateNorm, "3%"},
        {50, 56, StateHyperactivity, "3%"},
        {50, 77, StateHyperactivity, nullptr},
        {50, 78, StateAcuteInflammation, "14%"},
        {50, 97, StateAcuteInflammation, nullptr},
        {50, 98, StateStrongInflammation, "24%"},
        {50, 44, StateHypoactivity, "6%"},
        {50, 35, StateHypoactivity, nullptr},
        {50, 34, StateElementaryDegeneration, "16%"},
        {50, 26, StateElementaryDegeneration, nullptr},
        {50, 25, StateStrongDegeneration, "25%"},
        {150, 160, StateNorm, "10%"},
        {150, 170, StateHyperactivity, nullptr},
        {150, 100, StateElementaryDegeneration, nullptr},
        {0, 0, StateNorm, "0%"},
        {0, 90, StateStrongInflammation, "45%"},
        // A mean at the top of the scale leaves no room above it.
        {230, 260, StateStrongInflammation, "100%"},
    };
    TAnalForm frame;
    for (const Case& c : cases) {
        FrameWithMean(frame, c.mean);
        EXPECT_EQ(OrganStateClass(&frame, c.value), c.state) << c.mean << " " << c.value;
        if (c.text) {
            EXPECT_EQ(StatisticsText(&frame, c.value), QString::fromLatin1(c.text))
                << c.mean << " " << c.value;
        }
    }
}

TEST(AnatomyBinding, OrgansTakeTheirSideOrTheFartherValueOfThePair) {
    TAnalForm frame;
    frame.LeftValues.fill(50);
    frame.RightValues.fill(50);
    frame.LeftValues[0] = 10, frame.RightValues[0] = 90; // LU: each lung its own side
    frame.LeftValues[1] = 20, frame.RightValues[1] = 70; // PC: the left is farther
    frame.LeftValues[7] = 45, frame.RightValues[7] = 55; // LV: a tie goes to the right
    frame.LeftValues[8] = 11, frame.RightValues[8] = 99; // KI: not paired
    FrameWithMean(frame, 50);
    const auto organs = AnatomyOrganValues(&frame);
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected{
        {4, 10},  {18, 90}, {2, 20}, {1, 50},  {7, 50},  {3, 50},  {8, 50},
        {15, 50}, {9, 55},  {5, 11}, {19, 99}, {17, 50}, {16, 50}, {6, 50}};
    EXPECT_EQ(std::vector(organs.begin(), organs.end()), expected);
}

TEST(AnatomyBinding, AFemaleClientGetsTheWomansBody) {
    for (const char* sex : {"1", "2", " 1 "})
        EXPECT_EQ(AnatomyBodyModel(QString::fromLatin1(sex)), BodyWoman) << sex;
    for (const char* sex : {"0", "", "3", "female"})
        EXPECT_EQ(AnatomyBodyModel(QString::fromLatin1(sex)), BodyMan) << sex;
}

class AnatomyViewer : public testing::Test {
protected:
    void SetUp() override {
        // LU left high, ST right low.
        frame.LeftValues.fill(50);
        frame.RightValues.fill(50);
        frame.LeftValues[0] = 85;
        frame.RightValues[11] = 2;
    }
    void TearDown() override { CloseAnatomyViewer(&frame); }

    static QString Text(QWidget* window, int n) {
        return window->findChild<QLabel*>(QStringLiteral("mer%1").arg(n))->text();
    }
    static QColor Box(QWidget* window, const char* name) {
        return window->findChild<QWidget*>(QLatin1String(name))->property("boxColor").value<QColor>();
    }

    TempHome home;
    ScriptedDialogs dialogs;
    TAnalForm frame;
};

TEST_F(AnatomyViewer, OpensColoursAndClosesTheViewer) {
    ASSERT_TRUE(AnatomyLibraryAvailable());
    ASSERT_TRUE(ShowAnatomyViewer(&frame, QStringLiteral("0")));
    EXPECT_EQ(frame.StatMean, 49.0f); // (22 * 50 + 85 + 2) / 24, in whole numbers
    ASSERT_NE(frame.ViewerWindow, 0);
    QWidget* window = FindAnatomyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(ViewerLibraryMapped());
    // LU left: acute inflammation, 18% above the mean; ST right: strong
    // degeneration, 48% below.
    EXPECT_EQ(Text(window, 1), QStringLiteral("18%"));
    EXPECT_EQ(Text(window, 2), QStringLiteral("1%"));
    EXPECT_EQ(Text(window, 24), QStringLiteral("48%"));
    EXPECT_EQ(Box(window, "l1"), QColor(240, 0, 0));
    EXPECT_EQ(Box(window, "r1"), QColor(0, 149, 0));
    EXPECT_EQ(Box(window, "r12"), QColor(0, 0, 151));
    // The left lung is inflamed: red shows in the picture.
    EXPECT_GT(CountPixels(GrabFrame(window), Reddish), 200);

    PlaceAnatomyWindow(&frame, 40, 30);
    EXPECT_EQ(window->pos(), QPoint(40, 30));
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("DisplayView"))->size(), QSize(709, 455));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->isVisible());

    CloseAnatomyViewer(&frame);
    EXPECT_EQ(FindAnatomyWindow(), nullptr);
    EXPECT_EQ(frame.AnatomyLibrary, nullptr);
    EXPECT_FALSE(ViewerLibraryMapped());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// Counts the times a window is hidden.
class HideCounter : public QObject {
public:
    explicit HideCounter(QWidget* window) { window->installEventFilter(this); }
    int hides = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            ++hides;
        return false;
    }
};

// Placed right after it opened, as the Ryodoraku page places it, the viewer
// stays the window it was: never hidden, its window on the screen kept, and
// on top; its first picture on screen has the test's colours.
TEST_F(AnatomyViewer, PlacingKeepsTheShownWindowOnScreen) {
    ASSERT_TRUE(ShowAnatomyViewer(&frame, QStringLiteral("0")));
    QWidget* window = FindAnatomyWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    const WId native = window->winId();
    HideCounter counter(window);
    PlaceAnatomyWindow(&frame, 30, 20);
    EXPECT_EQ(counter.hides, 0);
    EXPECT_EQ(window->winId(), native);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_TRUE(window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window->pos(), QPoint(30, 20));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return CountPixels(ViewOnScreen(window), Reddish) > 200; }, 5000))
        << "the inflamed lung shows";
    // Placed again, nothing changes.
    PlaceAnatomyWindow(&frame, 30, 20);
    EXPECT_EQ(counter.hides, 0);
    EXPECT_EQ(window->winId(), native);
}

// Counts the frames a view draws.
class FrameCounter : public QObject {
public:
    explicit FrameCounter(QWidget* view) { view->installEventFilter(this); }
    int frames = 0;
    // True when a frame came within `ms`; the count starts again after it
    // and after what follows it in the same moment.
    bool FrameWithin(int ms) {
        const bool drawn = QTest::qWaitFor([&] { return frames > 0; }, ms);
        QTest::qWait(50);
        frames = 0;
        return drawn;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++frames;
        return false;
    }
};

// Reddish pixels of the view as the screen shows it (the X server's), left of
// the statistics panel and its legend.
int RedOnScreen(QWidget* view) {
    const int panel = view->window()->findChild<QWidget*>(QStringLiteral("Panel1"))->width();
    const QRect r(view->mapToGlobal(QPoint(0, 0)), QSize(view->width() - panel, view->height()));
    return CountPixels(
        QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage(),
        Reddish);
}

// An open viewer left alone draws nothing; what changes on it (new values, a
// drag, a resize) draws it once, and a window that was covered shows the
// model again when uncovered.
TEST_F(AnatomyViewer, AViewerLeftAloneDrawsNoFrameUntilSomethingChanges) {
    ASSERT_TRUE(ShowAnatomyViewer(&frame, QStringLiteral("0")));
    PlaceAnatomyWindow(&frame, 0, 0);
    QWidget* window = FindAnatomyWindow();
    ASSERT_TRUE(window && QTest::qWaitForWindowExposed(window));
    auto* view = window->findChild<QWidget*>(QStringLiteral("DisplayView"));
    ASSERT_NE(view, nullptr);
    // The screen is shared with other tests' windows: this one stays on top.
    const auto red = [&] {
        window->raise();
        QTest::qWait(20);
        return RedOnScreen(view);
    };
    FrameCounter counter(view);
    QTest::qWait(300);
    counter.frames = 0;
    QTest::qWait(1000);
    EXPECT_EQ(counter.frames, 0) << "left alone, the viewer draws nothing";
    EXPECT_TRUE(QTest::qWaitFor([&] { return red() > 200; }, 5000)) << "the inflamed lung shows";

    // New values: the lung is normal again, and the picture says so.
    frame.LeftValues[0] = 50;
    ColourAnatomyOrgans(&frame);
    EXPECT_TRUE(counter.FrameWithin(5000)) << "new values";
    EXPECT_TRUE(QTest::qWaitFor([&] { return red() < 20; }, 5000));
    QTest::qWait(200);
    counter.frames = 0;
    QTest::qWait(500);
    EXPECT_EQ(counter.frames, 0);

    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(300, 100));
    QTest::mouseMove(view, QPoint(310, 100));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(310, 100));
    EXPECT_TRUE(counter.FrameWithin(5000)) << "a drag";

    window->resize(window->width() + 20, window->height() + 10);
    EXPECT_TRUE(counter.FrameWithin(5000)) << "a resize";
    QTest::qWait(500);
    EXPECT_EQ(counter.frames, 0);

    // Covered by another window and uncovered: the screen shows the model.
    frame.LeftValues[0] = 85;
    ColourAnatomyOrgans(&frame);
    EXPECT_TRUE(counter.FrameWithin(5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return red() > 200; }, 5000));
    QWidget cover;
    cover.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    cover.setGeometry(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
    cover.setAutoFillBackground(true);
    cover.setPalette(QPalette(Qt::black));
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    EXPECT_TRUE(QTest::qWaitFor([&] { return RedOnScreen(view) == 0; }, 5000)) << "covered";
    cover.hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return red() > 200; }, 5000)) << "uncovered";
    QTest::qWait(200);
    counter.frames = 0;
    QTest::qWait(500);
    EXPECT_EQ(counter.frames, 0) << "and left alone again";
}

TEST_F(AnatomyViewer, OpeningAgainLeavesOneViewerForTheNewTest) {
    ASSERT_TRUE(ShowAnatomyViewer(&frame, QStringLiteral("1")));
    frame.LeftValues[0] = 50;
    ASSERT_TRUE(ShowAnatomyViewer(&frame, QStringLiteral("1")));
    ASSERT_EQ(ViewerWindows().size(), 1);
    // The library was loaded afresh: its counters start at the first box.
    EXPECT_EQ(Text(FindAnatomyWindow(), 1), QStringLiteral("1%")); // 50 against a mean of 48
    EXPECT_EQ(Box(FindAnatomyWindow(), "l1"), QColor(0, 149, 0));
}

TEST_F(AnatomyViewer, AMissingLibraryGivesAMessageAndTheProgramGoesOn) {
    QTemporaryDir empty;
    qputenv("TAVIK_PROGRAM_DIR", empty.path().toUtf8());
    const bool shown = ShowAnatomyViewer(&frame, QStringLiteral("0"));
    const bool available = AnatomyLibraryAvailable();
    qputenv("TAVIK_PROGRAM_DIR", TAVIK_BUILD_DIR);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(available);
    EXPECT_EQ(frame.AnatomyLibrary, nullptr);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.endsWith(QStringLiteral(" anatomy.so")));
    EXPECT_EQ(dialogs.shown[0].kind, DialogKind::Plain);
    // Nothing to close, nothing placed.
    PlaceAnatomyWindow(&frame, 1, 1);
    CloseAnatomyViewer(&frame);
    CloseAnatomyViewer(nullptr);
}

TEST_F(AnatomyViewer, DestroyingTheFrameClosesItsViewerFirst) {
    {
        TAnalForm other;
        other.LeftValues.fill(50);
        other.RightValues.fill(50);
        ASSERT_TRUE(ShowAnatomyViewer(&other, QStringLiteral("0")));
        ASSERT_NE(FindAnatomyWindow(), nullptr);
    }
    EXPECT_EQ(FindAnatomyWindow(), nullptr);
    EXPECT_FALSE(ViewerLibraryMapped());
}

} // namespace
