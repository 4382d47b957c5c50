#include "CircleDiagram.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

const QSize Design(691, 390);

TTestValues filled(int value) {
    TTestValues v;
    v.fill(value);
    return v;
}

// The disc of `color` for side 0 (left) or 1 (right).
QRect disc(const CircleDiagramLayout& layout, QRgb color, int side) {
    int seen = 0;
    for (const CircleDiagramLayout::Disc& d : layout.discs)
        if ((d.color.rgb() & 0xFFFFFF) == color && seen++ == side)
            return d.rect;
    return QRect();
}

} // namespace

TEST(CircleDiagram, RedDiscsSpokesAndDrawingOrder) {
    const CircleDiagramLayout layout = LayoutCircleDiagram(filled(50), MeanCorridor{50, 5}, Design);
    ASSERT_EQ(layout.discs.size(), 8);
    EXPECT_EQ(disc(layout, 0xFF0000, 0), QRect(QPoint(60, 80), QPoint(290, 310)));
    EXPECT_EQ(disc(layout, 0xFF0000, 1), QRect(QPoint(380, 80), QPoint(610, 310)));
    // From the outside in: red, yellow, green, blue; left before right.
    const QRgb order[] = {0xFF0000, 0xFF0000, 0xFFFF00, 0xFFFF00, 0x008000, 0x008000, 0x0000FF, 0x0000FF};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(layout.discs[i].color.rgb() & 0xFFFFFF, order[i]) << i;
    ASSERT_EQ(layout.spokes.size(), 24);
    EXPECT_EQ(layout.spokes[0], QLine(175, 195, 290, 195)); // 0 degrees: to the right
    EXPECT_EQ(layout.spokes[3], QLine(175, 195, 175, 80));  // 90 degrees: up
    EXPECT_EQ(layout.labels[0], QPoint(300, 190));
    EXPECT_EQ(layout.labels[18], QPoint(365, 190));
}

TEST(CircleDiagram, NormalTestScalesEachSideToItsLargestValue) {
    TTestValues v = filled(40);
    v[0] = 95;  // left LU, the left side's largest: m = 100
    v[12] = 45; // right LU, the right side's largest: m = 50
    const CircleDiagramLayout layout = LayoutCircleDiagram(v, MeanCorridor{42, 4}, Design);
    EXPECT_EQ(layout.scale[0], 100);
    EXPECT_EQ(layout.scale[1], 50);
    // LU lies to the right of the centre at 95 x 115 / 100 = 109.25.
    EXPECT_EQ(layout.profiles[0][0], QPoint(284, 195));
    // BL (9) lies below the centre: 40 x 115 / 100 = 46.
    EXPECT_EQ(layout.profiles[0][9], QPoint(175, 241));
    // Green disc of the left side: the mean 42 at radius 48.3.
    EXPECT_EQ(disc(layout, 0x008000, 0), QRect(QPoint(126, 146), QPoint(223, 243)));
    // Scaled to a smaller box each coordinate is truncated last.
    const CircleDiagramLayout half = LayoutCircleDiagram(v, MeanCorridor{42, 4}, QSize(345, 195));
    EXPECT_EQ(disc(half, 0xFF0000, 0), QRect(QPoint(29, 40), QPoint(144, 154)));
}

// A box of other proportions than the design's: the circles stay round and
// inside the box, the drawing centred along the longer side.
TEST(CircleDiagram, CirclesStayRoundAndInsideAnyBox) {
    for (const QSize box : {QSize(1000, 390), QSize(691, 800), QSize(1200, 330), QSize(300, 600)}) {
        const CircleDiagramLayout layout = LayoutCircleDiagram(filled(50), MeanCorridor{50, 5}, box);
        for (const CircleDiagramLayout::Disc& d : layout.discs) {
            EXPECT_LE(std::abs(d.rect.width() - d.rect.height()), 1) << box.width() << "x" << box.height();
            EXPECT_TRUE(QRect(QPoint(0, 0), box).contains(d.rect)) << box.width() << "x" << box.height();
        }
    }
    const CircleDiagramLayout wide = LayoutCircleDiagram(filled(50), MeanCorridor{50, 5}, QSize(1000, 390));
    EXPECT_EQ(disc(wide, 0xFF0000, 0), QRect(QPoint(214, 80), QPoint(444, 310)));
}

TEST(CircleDiagram, AllZeroGivesPointProfilesAndEmptyRings) {
    const CircleDiagramLayout layout = LayoutCircleDiagram(filled(0), MeanCorridor{0, 0}, Design);
    EXPECT_EQ(layout.scale[0], 5);
    EXPECT_EQ(layout.scale[1], 5);
    EXPECT_EQ(disc(layout, 0x008000, 0), QRect(QPoint(175, 195), QPoint(175, 195)));
    EXPECT_EQ(disc(layout, 0x0000FF, 1), QRect(QPoint(495, 195), QPoint(495, 195)));
    for (int side = 0; side < 2; ++side)
        for (const QPoint& corner : layout.profiles[side])
            EXPECT_EQ(corner, QPoint(side ? 495 : 175, 195));
}

TEST(CircleDiagram, OneSideZeroUsesTheSmallestScale) {
    TTestValues v = filled(0);
    for (int i = 12; i < 24; ++i)
        v[i] = 100;
    const CircleDiagramLayout layout = LayoutCircleDiagram(v, MeanCorridor{50, 5}, Design);
    EXPECT_EQ(layout.scale[0], 5);
    EXPECT_EQ(layout.scale[1], 105);
    // The left side's mean ring (50 x 115 / 5) is far larger than its red disc.
    EXPECT_GT(disc(layout, 0x008000, 0).width(), disc(layout, 0xFF0000, 0).width() * 5);
    EXPECT_EQ(layout.profiles[0][4], QPoint(175, 195));
}
