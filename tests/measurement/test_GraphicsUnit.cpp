/*
 * Checks the graphic panel of the measurement program through a fixture that stores tests, enters
 * the panel, switches the graph kind and then inspects chart series, widget visibility and the
 * pixels of the rendered picture. The helpers on the fixture classify a pixel into a primary
 * colour, find the middle of a bar from the chart's slot and value geometry, and pick or tick rows
 * in the test list and the comparison date list as a user would. Several tests need a fixed order:
 * tests are added, then `enter` switches to the panel, then kinds are chosen, and ticks or picks
 * follow. The last test changes the settings grid, which outlives a single test, so it restores
 * that grid at the end.
 */
#include "CircleDiagram.h"
#include "DataUnit.h"
#include "GraphChart.h"
#include "GraphicPanel.h"
#include "GraphicsUnit.h"
#include "MainUnit.h"
#include "MeasurementProgram.h"
#include "SettingsPanel.h"
#include "Shape.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>
#include <cmath>

namespace {

// Fixture with helpers for the graphic panel. It uses the stored data, dialogs and drawing calls
// of `MeasurementProgram`.
class GraphicsUnitTest : public MeasurementProgram {
protected:
    TGraphicPanel* panel() const { return Form1->Panel<TGraphicPanel>(); }
    TDBChart* chart() const { return panel()->DBChart1; }

    // A test of mean 50 and corridor 5 (10 %): left LU high, left PC normal, left HT low.
    static TTestValues sample() {
        // The 24 values sum to 21 × 50 + 70 + 54 + 30 = 1204, and 1204 / 24 truncates to a mean of
        // 50. With a 10 % corridor of 5, 70 lies above 55, 54 lies inside 45..55 and 30 lies below
        // 45.
        TTestValues v = filled(50);
        v[0] = 70;
        v[1] = 54;
        v[2] = 30;
        return v;
    }

    // Every test calls this before any graph kind is chosen. The assert checks that the panel
    // switch happened; a failed assert ends only this helper, not the calling test.
    void enter() {
        Form1->GraphBtnClick();
        ASSERT_EQ(Form1->PanelId, 3);
    }

    // Visibility is asked relative to the parent, so the check holds even when the top window has
    // not been shown on screen.
    static bool shown(QWidget* w) { return w->isVisibleTo(w->parentWidget()); }

    static QColor pixel(const QImage& image, double x, double y) {
        return image.pixelColor(static_cast<int>(x), static_cast<int>(y));
    }

    // The dominant primary of a pixel: 'r', 'g', 'b', or '?' for none.
    static char dominant(const QColor& c) {
        const int r = c.red(), g = c.green(), b = c.blue();
        if (r > 150 && g < 110 && b < 110)
            return 'r';
        if (g > 90 && r < 90 && b < 90)
            return 'g';
        if (b > 150 && r < 110 && g < 110)
            return 'b';
        if (r > 200 && g > 200 && b < 110)
            return 'y';
        return '?';
    }

    // The colour in the middle of the bar in `slot` that runs from `from` to `to`.
    static char barColour(const QImage& image, bool view3D, int slot, int from, int to) {
        // Adding 0.5 to the slot puts x in the horizontal middle of the slot rather than on its
        // left edge.
        const double x = TDBChart::SlotX(image.size(), view3D, slot + 0.5);
        // y is the pixel row halfway between the rows of the two values. For example, a bar from
        // 50 to 70 is sampled midway between the rows for 50 and 70.
        const double y =
            (TDBChart::ValueY(image.size(), view3D, from) + TDBChart::ValueY(image.size(), view3D, to)) / 2;
        return dominant(pixel(image, x, y));
    }

    // Picks a row of the test list as a click does.
    void pickRow(int row) {
        TDBGrid* grid = panel()->DBGrid2;
        // The grid fetches its rows as it is painted; here they are fetched at once.
        while (grid->model()->canFetchMore(QModelIndex()))
            grid->model()->fetchMore(QModelIndex());
        ASSERT_LT(row, grid->model()->rowCount());
        // Setting the current index is what the panel reacts to, just as it does for a mouse click
        // on the row.
        grid->setCurrentIndex(grid->model()->index(row, 0));
    }

    // Changing the check state alone is expected to redraw the comparison; no other call follows
    // it in the tests.
    void tick(int item) { panel()->DateList->item(item)->setCheckState(Qt::Checked); }
};

} // namespace

TEST_F(GraphicsUnitTest, EachKindShowsItsSeriesAndLegend) {
    addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), sample());
    enter();
    struct Case {
        int kind;
        QList<int> series;
        bool view3D, swatches, labels, paintBox, dateList;
    };
    // Each row gives the kind, the series expected to be active in their order, and then whether
    // the chart is 3D, whether the side swatches, the side labels, the circle paint box and the
    // date list are shown.
    const Case cases[] = {
        {GraphBySide, {BarSeries, MeanSeries, UpperSeries, LowerSeries}, false, false, true, false, false},
        {GraphPaired, {BarSeries, MeanSeries, UpperSeries, LowerSeries}, false, false, false, false, false},
        {GraphCompare, {CompareSeries, CompareMeanSeries}, false, false, true, false, true},
        {Graph3D, {BarSeries}, true, true, true, false, false},
        {GraphCircle, {}, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        // The comparison draws no series until a test is ticked, so row 0 is ticked to get its two
        // series.
        if (c.kind == GraphCompare) {
            GraphButtonClick(GraphCompare);
            tick(0);
        } else {
            GraphButtonClick(c.kind);
        }
        EXPECT_EQ(Form1->Panel<TGraphicPanel>()->GraphKind, c.kind);
        EXPECT_EQ(chart()->ActiveSeries(), c.series) << c.kind;
        EXPECT_EQ(chart()->View3D, c.view3D) << c.kind;
        EXPECT_EQ(shown(panel()->RShape), c.swatches) << c.kind;
        EXPECT_EQ(shown(panel()->LShape), c.swatches) << c.kind;
        EXPECT_EQ(shown(panel()->LLabel), c.labels) << c.kind;
        EXPECT_EQ(shown(panel()->RLabel), c.labels) << c.kind;
        EXPECT_EQ(shown(panel()->PaintBox1), c.paintBox) << c.kind;
        EXPECT_EQ(shown(panel()->DateList), c.dateList) << c.kind;
        // The test grid and the comparison date list take turns: exactly one of them is shown for
        // each kind.
        EXPECT_EQ(shown(panel()->DBGrid2), !c.dateList) << c.kind;
    }
    // The bars of kind 1 run left then right, labelled with the abbreviations.
    GraphButtonClick(GraphBySide);
    const TChartSeries& bars = chart()->Series[BarSeries];
    // There are 24 points, 12 meridians per side, so point 12 is the first bar of the right side
    // and again carries Lu.
    ASSERT_EQ(bars.points.size(), 24);
    EXPECT_EQ(bars.points[0].label, QStringLiteral("Lu"));
    EXPECT_EQ(bars.points[12].label, QStringLiteral("Lu"));
    EXPECT_EQ(bars.points[3].label, QStringLiteral("Si"));
    EXPECT_TRUE(bars.fromOrigin);
    // The bars grow from the mean of 50, up for high values and down for low ones.
    EXPECT_EQ(bars.origin, 50);
    // Kind 2 pairs them: left LU, right LU, left PC ...
    GraphButtonClick(GraphPaired);
    // In paired order point 1 is right LU (50 from `filled`) and point 2 is left PC (54).
    EXPECT_EQ(chart()->Series[BarSeries].points[1].value, 50);
    EXPECT_EQ(chart()->Series[BarSeries].points[2].value, 54);
    // Kind 4 labels only the right bar of each meridian.
    GraphButtonClick(Graph3D);
    // In 3D only the odd, right-hand points carry the abbreviation, and the bars stand on the axis
    // instead of on the mean.
    EXPECT_EQ(chart()->Series[BarSeries].points[0].label, QString());
    EXPECT_EQ(chart()->Series[BarSeries].points[1].label, QStringLiteral("Lu"));
    EXPECT_FALSE(chart()->Series[BarSeries].fromOrigin);
    // The footer names the meridians by their abbreviations.
    EXPECT_TRUE(chart()->Footer.value(0).startsWith(QStringLiteral("Lu-Lung   Pc-Heart constrictor")));
    EXPECT_TRUE(chart()->Footer.value(1).endsWith(QStringLiteral("Bl-Urinary bladder")));
}

TEST_F(GraphicsUnitTest, BarsInThePictureTakeTheirCorridorColour) {
    addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), sample());
    enter();
    // Entering the panel draws the current test, which sets these globals from the sample: mean
    // 50, corridor 5.
    EXPECT_EQ(GraphMean, 50);
    EXPECT_EQ(GraphCorridor, 5);
    const QImage side = GraphPicture();
    // Each bar takes the colour of its class: 70 is above the corridor (red), 54 is inside it
    // (green) and 30 is below it (blue).
    EXPECT_EQ(barColour(side, false, 0, 50, 70), 'r');
    EXPECT_EQ(barColour(side, false, 1, 50, 54), 'g');
    EXPECT_EQ(barColour(side, false, 2, 30, 50), 'b');
    // The mean line (lime) runs across the chart between the bars.
    const QColor mean =
        pixel(side, TDBChart::SlotX(side.size(), false, 12.0), TDBChart::ValueY(side.size(), false, 50));
    EXPECT_GT(mean.green(), 200);
    EXPECT_LT(mean.red(), 100);

    GraphButtonClick(Graph3D);
    const QImage bars = GraphPicture();
    // In 3D the colour marks the side, not the corridor: left LU at 70 is blue although high, and
    // right LU at 50 is red although normal.
    EXPECT_EQ(barColour(bars, true, 0, 0, 70), 'b'); // left LU
    EXPECT_EQ(barColour(bars, true, 1, 0, 50), 'r'); // right LU
}

TEST_F(GraphicsUnitTest, PairedAndComparisonPicturesTakeTheirColours) {
    // The test added later is the current one on entry, so the paired picture below shows the
    // sample values.
    addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), filled(40));
    addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 2), QTime(10, 0)), sample());
    enter();
    // Kind 2 pairs the sides: left LU, right LU, left PC, right PC, left HT ...
    GraphButtonClick(GraphPaired);
    const QImage paired = GraphPicture();
    // Even slots hold left bars, so slots 0, 2 and 4 are left LU, PC and HT.
    EXPECT_EQ(barColour(paired, false, 0, 50, 70), 'r'); // left LU
    EXPECT_EQ(barColour(paired, false, 2, 50, 54), 'g'); // left PC
    EXPECT_EQ(barColour(paired, false, 4, 30, 50), 'b'); // left HT

    // Kind 3: each ticked test's line in its own colour, the first ticked first.
    GraphButtonClick(GraphCompare);
    // The date list runs newest first, so row 1 is the older test with all values 40 and row 0 is
    // the sample.
    tick(1); // the older test, all 40
    tick(0); // the newer one
    const QImage compared = GraphPicture();
    // A tolerance of 40 per channel allows for antialiasing where the sampled point meets the
    // line.
    const auto near = [](const QColor& seen, QRgb wanted) {
        const QColor w = QColor::fromRgb(wanted);
        return std::abs(seen.red() - w.red()) < 40 && std::abs(seen.green() - w.green()) < 40 &&
               std::abs(seen.blue() - w.blue()) < 40;
    };
    // Slot 12.5 is the middle of point 12, right LU. Its value is 50 in the sample and 40 in the
    // older test, so each line is sampled at its own height.
    const QColor newest = pixel(compared, TDBChart::SlotX(compared.size(), false, 12.5),
                                TDBChart::ValueY(compared.size(), false, 50));
    const QColor older = pixel(compared, TDBChart::SlotX(compared.size(), false, 12.5),
                               TDBChart::ValueY(compared.size(), false, 40));
    // Row 0 gets the first comparison colour although it was ticked second, because slots follow
    // list order.
    EXPECT_TRUE(near(newest, 0xFF8080)) << newest.name().toStdString();
    EXPECT_TRUE(near(older, 0xC09000)) << older.name().toStdString();
}

// Every comparison colour can be told from the chart's white ground: a
// contrast ratio of at least 2 (relative luminances, sRGB).
TEST(CompareColours, EveryOneStandsOutOnWhite) {
    // Converts an 8-bit sRGB channel to linear light before the channels are weighted into
    // relative luminance.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    for (int k = 0; k < MaxComparedTests; ++k) {
        const QColor c = CompareColor(k);
        const double luminance =
            0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
        // White has luminance 1, so this is the contrast ratio against white. A ratio of at least
        // 2 means luminance ≤ 0.475.
        EXPECT_GE(1.05 / (luminance + 0.05), 2.0) << k << " " << c.name().toStdString();
    }
}

TEST_F(GraphicsUnitTest, CircleDiagramShowsItsRingsInThePicture) {
    addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), filled(50));
    enter();
    GraphButtonClick(GraphCircle);
    const QImage image = GraphPicture();
    const QRect box = panel()->PaintBox1->geometry();
    // One scale for both directions, the drawing centred in the box.
    const double s = std::min(box.width() / 691.0, box.height() / 390.0);
    const double ox = (box.width() - 691 * s) / 2, oy = (box.height() - 390 * s) / 2;
    // Mean 50, corridor 5, m = 55: blue to 94, green to 104.5, yellow to 115 design units.
    const auto at = [&](double r) {
        const double a = M_PI / 12; // between two spokes
        // Maps a point at design radius r from the diagram centre at (175, 195) to image pixels. y
        // is subtracted because image rows grow downward.
        return dominant(pixel(image, box.x() + ox + (175 + r * std::cos(a)) * s,
                              box.y() + oy + (195 - r * std::sin(a)) * s));
    };
    // Each radius is chosen to lie inside one ring's band.
    EXPECT_EQ(at(50), 'b');
    EXPECT_EQ(at(99.5), 'g');
    EXPECT_EQ(at(110), 'y');
    // The rings have no value axis: nothing dark beside the diagram, where the bars' scale stands.
    int dark = 0;
    // Counts dark pixels in every column left of the paint box, across the whole picture height.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < box.x(); ++x)
            dark += QColor(image.pixel(x, y)).lightness() < 128;
    EXPECT_EQ(dark, 0);
}

TEST_F(GraphicsUnitTest, ComparisonDrawsTickedTestsByCodeWithTheirMarks) {
    // Three tests with distinct flat values. Which value appears in a series shows which test that
    // series came from.
    TTestValues first = filled(40), second = filled(60), third = filled(80);
    addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), first);
    const int middle = addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 2), QTime(10, 0)), second);
    const int newest = addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 3), QTime(10, 0)), third);
    enter();
    GraphButtonClick(GraphCompare);
    // Right after switching to the comparison nothing is ticked, so no series is active.
    EXPECT_TRUE(chart()->ActiveSeries().isEmpty());
    ASSERT_EQ(panel()->DateList->count(), 3);
    // The list holds one row per test, newest first, and each row keeps the code that `addTest`
    // returned.
    EXPECT_EQ(panel()->DateList->item(0)->data(Qt::UserRole).toInt(), newest);
    EXPECT_EQ(panel()->DateList->item(1)->data(Qt::UserRole).toInt(), middle);
    tick(1);
    tick(2);
    // Each ticked row gets one line series and one mean series at offset k from its base series,
    // where k is its comparison slot.
    EXPECT_EQ(chart()->ActiveSeries(),
              (QList<int>{CompareSeries, CompareSeries + 1, CompareMeanSeries, CompareMeanSeries + 1}));
    // Slot 0 is row 1 (the middle test, 60) and slot 1 is row 2 (the first test, 40), which
    // follows list order.
    EXPECT_EQ(chart()->Series[CompareSeries].points[0].value, 60);
    EXPECT_EQ(chart()->Series[CompareSeries + 1].points[0].value, 40);
    // A mean series is flat at its test's mean, so any point, here 5, shows 40.
    EXPECT_EQ(chart()->Series[CompareMeanSeries + 1].points[5].value, 40);
    EXPECT_EQ(chart()->Series[CompareMeanSeries].color, QColor(0xFF, 0x80, 0x80));
    // The marks are indexed by list row. The unticked row 0 has none, and each ticked row's mark
    // takes its slot's colour.
    EXPECT_FALSE(Form1->Panel<TGraphicPanel>()->GraphDateMarks[0]->isVisibleTo(panel()));
    EXPECT_TRUE(Form1->Panel<TGraphicPanel>()->GraphDateMarks[1]->isVisibleTo(panel()));
    EXPECT_EQ(Form1->Panel<TGraphicPanel>()->GraphDateMarks[1]->BrushColor(), QColor(0xFF, 0x80, 0x80));
    EXPECT_EQ(Form1->Panel<TGraphicPanel>()->GraphDateMarks[2]->BrushColor(), QColor(0xC0, 0x90, 0x00));
    // The current test stays where it was.
    EXPECT_EQ(DataModule2->TestsTable->FieldByName(QStringLiteral("CODE_TEST")).AsInteger(), newest);
    // Back to kind 1 the list gives way to the grid and the marks go.
    GraphButtonClick(GraphBySide);
    EXPECT_FALSE(Form1->Panel<TGraphicPanel>()->GraphDateMarks[1]->isVisibleTo(panel()));
}

TEST(GraphicsUnit, AtMostTwentyTicksAreCompared) {
    // 25 ticked rows: only the first 20 get slots 0..19, and the rest get -1.
    QList<bool> all(25, true);
    const QList<int> slots = CompareSlotsForTicks(all);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(slots[i], i);
    for (int i = 20; i < 25; ++i)
        EXPECT_EQ(slots[i], -1);
    // Slots count only ticked rows, top down. Rows 1 and 4 become slots 0 and 1, and unticked rows
    // get -1.
    EXPECT_EQ(CompareSlotsForTicks({false, true, false, false, true}), (QList<int>{-1, 0, -1, -1, 1}));
    EXPECT_EQ(CompareSlotsForTicks({false, false}), (QList<int>{-1, -1}));
}

TEST_F(GraphicsUnitTest, PickingATestInTheListRedrawsIt) {
    addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), filled(30));
    addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 2), QTime(10, 0)), filled(90));
    enter();
    // The newest test (90) is current on entry. Picking row 1 redraws with the older test (30) and
    // records the picked row.
    EXPECT_EQ(GraphMean, 90);
    pickRow(1);
    EXPECT_EQ(GraphMean, 30);
    EXPECT_EQ(chart()->Series[BarSeries].points[0].value, 30);
    EXPECT_EQ(Form1->Panel<TGraphicPanel>()->GraphTestPicked, 1);
}

TEST_F(GraphicsUnitTest, PanelShowsTheCurrentClientsTestsOnly) {
    addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), filled(30));
    addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 2), QTime(10, 0)), filled(40));
    addTest(QStringLiteral("Z62"), QDateTime(QDate(2026, 3, 3), QTime(10, 0)), filled(70));
    // A filter is then left on the other client. Entering the panel must still show only the two
    // tests of the picked client, with the newer one's mean of 40.
    pickClient(QStringLiteral("Z61"));
    // A filter left on another client (as storing a card leaves it) is put right.
    DataModule2->TestsTable->SetFilter(
        TFilter::SameText(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z62")));
    enter();
    EXPECT_EQ(panel()->DateList->count(), 2);
    EXPECT_EQ(DataModule2->IBQuery1->RecordCount(), 2);
    EXPECT_EQ(GraphMean, 40);
}

TEST_F(GraphicsUnitTest, ClientWithoutTestsLeavesTheScreenAsItWas) {
    // This client has no tests, so clicking the graph button is expected to leave the panel id at
    // 1 and keep the graphic panel hidden.
    pickClient(QStringLiteral("Z62"));
    Form1->GraphBtnClick();
    EXPECT_EQ(Form1->PanelId, 1);
    EXPECT_FALSE(panel()->isVisible());
}

TEST_F(GraphicsUnitTest, DeleteRemovesTheHighlightedTestAfterYes) {
    const int older = addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), filled(30));
    const int newer = addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 2), QTime(11, 0)), filled(40));
    enter();
    pickRow(1); // the older test
    // The queued answer is given to the next confirmation dialog. With No, both tests stay and
    // exactly one dialog has been shown.
    program->dialogs.Queue(QMessageBox::No);
    DeleteDiagClick();
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM TESTS WHERE CODE_CLIENT = 'Z61'")),
              QStringList{"2"});
    ASSERT_EQ(program->dialogs.shown.size(), 1);
    // The confirmation text must name the highlighted test's year.
    EXPECT_TRUE(program->dialogs.shown[0].text.contains(QStringLiteral("2026")))
        << program->dialogs.shown[0].text.toStdString();

    program->dialogs.Queue(QMessageBox::Yes);
    DeleteDiagClick();
    // Committed at once: a connection of its own no longer sees the test.
    EXPECT_EQ(committed(QStringLiteral("SELECT CODE_TEST FROM TESTS WHERE CODE_CLIENT = 'Z61'")),
              QStringList{QString::number(newer)});
    EXPECT_EQ(DataModule2->IBQuery1->RecordCount(), 1);
    ASSERT_EQ(panel()->DateList->count(), 1);
    EXPECT_EQ(panel()->DateList->item(0)->data(Qt::UserRole).toInt(), newer);
    // After the deletion only the newer test remains, so it is drawn and its mean of 40 is set.
    EXPECT_EQ(GraphMean, 40);
    (void)older;
}

TEST_F(GraphicsUnitTest, DeletingTheLastTestEmptiesTheChart) {
    addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), filled(30));
    enter();
    program->dialogs.Queue(QMessageBox::Yes);
    DeleteDiagClick();
    // Deleting the only test leaves the table, the date list and the chart series empty.
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM TESTS")), QStringList{"0"});
    EXPECT_EQ(panel()->DateList->count(), 0);
    EXPECT_TRUE(chart()->ActiveSeries().isEmpty());
    // With nothing left to delete nothing is asked.
    DeleteDiagClick();
    EXPECT_EQ(program->dialogs.shown.size(), 1);
}

TEST_F(GraphicsUnitTest, UnusablePercentIsReportedOnceAndDrawsNoCorridor) {
    addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), sample());
    // The percent setting is a spin box; its inner line edit is blanked so that the typed text
    // cannot be parsed.
    QLineEdit* percent = Form1->Panel<TSettingsPanel>()->MiddlePercent->findChild<QLineEdit*>();
    ASSERT_NE(percent, nullptr);
    percent->setText(QString());
    enter();
    GraphButtonClick(GraphPaired);
    GraphButtonClick(GraphCircle);
    // Three drawings with the same bad percent produce only one message.
    EXPECT_EQ(program->dialogs.shown.size(), 1);
    GraphButtonClick(GraphBySide);
    // Without a usable percent the corridor is 0, and only the bars and the mean line are drawn.
    EXPECT_EQ(GraphCorridor, 0);
    EXPECT_EQ(chart()->ActiveSeries(), (QList<int>{BarSeries, MeanSeries}));
    // Set right again, the corridor comes back; a later fault is reported anew.
    Form1->Panel<TSettingsPanel>()->MiddlePercent->setValue(10);
    GraphButtonClick(GraphBySide);
    EXPECT_EQ(GraphCorridor, 5);
    EXPECT_EQ(chart()->ActiveSeries().size(), 4);
    percent->setText(QStringLiteral("abc"));
    GraphButtonClick(GraphBySide);
    EXPECT_EQ(program->dialogs.shown.size(), 2);
}

TEST_F(GraphicsUnitTest, AbbreviationsComeFromTheSettingsGrid) {
    addTest(QStringLiteral("Z61"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), sample());
    auto* grid = Form1->Panel<TSettingsPanel>()->MeridianNameGrid;
    // Row 1 of column 2 holds Lu's abbreviation and row 12 holds Bl's. Surrounding spaces are
    // trimmed, so " P " becomes P.
    grid->setItem(1, 2, new QTableWidgetItem(QStringLiteral(" P ")));  // Lu
    grid->setItem(12, 2, new QTableWidgetItem(QStringLiteral("   "))); // Bl: blank keeps the default
    LoadMeridianAbbreviations();
    enter();
    EXPECT_EQ(chart()->Series[BarSeries].points[0].label, QStringLiteral("P"));
    // The circle labels use their own order: index 12 is Lu and index 9 is Bl.
    EXPECT_EQ(CircleLabels.value(12), QStringLiteral("P"));
    EXPECT_EQ(CircleLabels.value(9), QStringLiteral("Bl"));
    EXPECT_TRUE(chart()->Footer.value(0).startsWith(QStringLiteral("P-Lung")));
    // The settings grid outlives this test, so Lu's abbreviation is restored and reloaded for the
    // tests that follow.
    grid->setItem(1, 2, new QTableWidgetItem(QStringLiteral("Lu")));
    LoadMeridianAbbreviations();
}
