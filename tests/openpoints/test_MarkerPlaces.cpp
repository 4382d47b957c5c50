// Where the open points' markers stand on the four body pictures, judged on
// the figure as drawn: every marker painted on its picture, the two sides
// mirroring each other, and the points that are easily misplaced checked
// against their standard locations (the cun measured on the figure itself);
// the point locator, whose pictures are the same figures, marks each point
// where the open points' marker stands.
#include "BodyPictures.h"
#include "IniFile.h"
#include "OpenPointMarkers.h"
#include "OpenPointTables.h"
#include "PointMarks.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// The marker's centre of a midday-midnight or eightfold entry; far off the
// pictures when the entry has no row.
QPointF at(const char* entry, bool right) {
    const QString text = QLatin1String(entry);
    auto spot = MiddayMidnightSpot(text, right);
    if (!spot)
        spot = EightfoldSpot(text, right);
    return spot ? MarkerCentre(spot->picture, spot->y, spot->x) : QPointF(-1000, -1000);
}

int pictureOf(const char* entry, bool right) {
    const QString text = QLatin1String(entry);
    auto spot = MiddayMidnightSpot(text, right);
    if (!spot)
        spot = EightfoldSpot(text, right);
    return spot ? spot->picture : 0;
}

// The left and right edge of `shape` along the row through `inside`.
std::pair<qreal, qreal> edges(const QPainterPath& shape, QPointF inside) {
    qreal lo = inside.x();
    qreal hi = inside.x();
    while (lo > -20 && shape.contains(QPointF(lo - 0.25, inside.y())))
        lo -= 0.25;
    while (hi < 320 && shape.contains(QPointF(hi + 0.25, inside.y())))
        hi += 0.25;
    return {lo, hi};
}

// How far across `shape` a point lies from the edge on the side of the body's
// midline (0) to the outer edge (1), on the front and back pictures, whose
// midline is x = 140.5.
qreal fromInnerEdge(const QPainterPath& shape, QPointF point) {
    const auto [lo, hi] = edges(shape, point);
    const bool innerIsLow = lo > 140.5;
    return (innerIsLow ? point.x() - lo : hi - point.x()) / (hi - lo);
}

struct MirrorPicture {
    int picture;
    int mirrored;
    qreal width;
};

// The front and back figures are symmetric about x = 140.5; the side
// figures are each other's mirror image.
const MirrorPicture Mirrors[] = {{1, 4, 229}, {2, 2, 281}, {3, 3, 281}, {4, 1, 229}};

std::string nameOf(const QString& entry, bool right) {
    return entry.trimmed().toStdString() + (right ? " right" : " left");
}

const TMemIniFile& locator() {
    static const TMemIniFile ini(QStringLiteral(PROGRAM_DATA "/DesDotsNames.INI"));
    return ini;
}

// One mark of the point locator: the open points' picture whose figure its
// view shows, the side of the body it marks and its point in that picture's
// reference pixels.
struct LocatorMark {
    int picture;
    bool right;
    QPointF at;
};

// The locator's back, front and side views show the figures of Image2,
// Image3 and Image4 stretched to their own sizes. The one mark of a side
// view is on the near leg, the figure's right; the first mark of the front
// and back views is on the viewer's left, the figure's right from the front
// and its left from behind.
QList<LocatorMark> locatorMarks(const QString& name) {
    const PointEntry e = ReadPointEntry(locator(), name);
    const BodyView view = BodyViewOf(e.image);
    const int picture = view == BodyView::Front ? 3 : view == BodyView::Side ? 4 : 2;
    const QSize from = BodyViewReferenceSize(view);
    const QSize to = MarkerReferenceSize(picture);
    const auto onFigure = [&](int x, int y) {
        return QPointF(qreal(x) * to.width() / from.width(), qreal(y) * to.height() / from.height());
    };
    const QPointF first = onFigure(e.left1, e.top1);
    if (picture == 4)
        return {{4, true, first}};
    const bool firstIsRight = picture == 3;
    return {{picture, firstIsRight, first}, {picture, !firstIsRight, onFigure(e.left2, e.top2)}};
}

// The open points' marker of a point named as the locator names it ("Gb34"):
// its picture and centre on one side, if the open points have it.
std::optional<std::pair<int, QPointF>> openPointMarker(const QString& name, bool right) {
    QStringList entries;
    for (const MarkerRow& row : EightfoldMarkerTable())
        entries << row.entry;
    for (const QString& code : MiddayMidnightCodes())
        entries << MiddayMidnightEntry(code, true);
    for (const QString& entry : entries)
        if (entry.simplified().remove(u' ') == name) {
            const QByteArray latin = entry.toLatin1();
            return std::pair{pictureOf(latin.constData(), right), at(latin.constData(), right)};
        }
    return std::nullopt;
}

// Every place a point is marked on `picture`: by the open points' marker on
// either side and by the locator's marks.
QList<QPointF> placesOn(const char* name, int picture) {
    QList<QPointF> places;
    for (bool right : {true, false})
        if (const auto open = openPointMarker(QLatin1String(name), right); open && open->first == picture)
            places << open->second;
    if (locator().SectionExists(QLatin1String(name)))
        for (const LocatorMark& mark : locatorMarks(QLatin1String(name)))
            if (mark.picture == picture)
                places << mark.at;
    return places;
}

std::string described(QPointF p) {
    return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")";
}

} // namespace

// Every marker drawn on its picture as the panel draws it (a red disc of 12
// pixels on the picture at the panel's size) lands on the figure;
// TAVIK_SCREENSHOT_DIR, when set, receives the pictures with every marker and
// its name, to be looked at.
TEST(MarkerPlaces, EveryMarkerIsDrawnOnTheFigure) {
    const QSize shown[] = {{204, 491}, {250, 491}, {250, 491}, {211, 491}};
    const QByteArray folder = qgetenv("TAVIK_SCREENSHOT_DIR");
    for (int picture = 1; picture <= 4; ++picture) {
        const QSize size = shown[picture - 1];
        const QImage figure = BodyPicture(picture).toImage().scaled(size);
        QImage drawn =
            BodyPicture(picture).toImage().scaled(size * 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPainter p(&drawn);
        p.setRenderHint(QPainter::Antialiasing);
        QFont font = p.font();
        font.setPixelSize(10);
        p.setFont(font);
        for (const auto& [entry, spot] : BodyPictureSpots(picture)) {
            const QPoint corner = MarkerTopLeft(QRect(QPoint(0, 0), size), spot);
            const QPoint centre = corner + QPoint(6, 6);
            EXPECT_NE(figure.pixelColor(centre), QColor(Qt::white))
                << "Image" << picture << " " << entry.toStdString() << " off the figure";
            p.setPen(QPen(Qt::red, 1));
            p.setBrush(QColor(255, 0, 0, 60));
            p.drawEllipse(QRectF(corner * 3, QSizeF(36, 36)));
            p.setBrush(Qt::red);
            p.drawEllipse(QPointF(centre * 3), 1.5, 1.5);
            p.setPen(Qt::black);
            p.drawText(QPointF(centre * 3) + QPointF(4, -3), entry.trimmed());
        }
        p.end();
        if (!folder.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(folder));
            drawn.save(QDir(QString::fromLocal8Bit(folder))
                           .filePath(QStringLiteral("Markers-Image%1.png").arg(picture)));
        }
    }
}

// The figure is symmetric: a point's marker on the left side is the mirror
// image of its marker on the right, so a marker moved on one side shows.
TEST(MarkerPlaces, TheLeftSideMirrorsTheRight) {
    QStringList entries;
    for (const MarkerRow& row : EightfoldMarkerTable())
        entries << row.entry;
    for (const QString& code : MiddayMidnightCodes())
        entries << MiddayMidnightEntry(code, true);
    for (const QString& entry : entries) {
        const QByteArray latin = entry.toLatin1();
        const int right = pictureOf(latin.constData(), true);
        const int left = pictureOf(latin.constData(), false);
        ASSERT_NE(right, 0) << entry.toStdString();
        const MirrorPicture& mirror = Mirrors[right - 1];
        EXPECT_EQ(left, mirror.mirrored) << entry.toStdString();
        const QPointF r = at(latin.constData(), true);
        const QPointF l = at(latin.constData(), false);
        EXPECT_LE(std::abs(mirror.width - r.x() - l.x()), 3.0)
            << entry.toStdString() << " right x " << r.x() << " left x " << l.x();
        EXPECT_LE(std::abs(r.y() - l.y()), 2.0) << entry.toStdString();
    }
}

// The two rows of a midday-midnight code, and an eightfold point that is
// also a midday-midnight point, mark one place.
TEST(MarkerPlaces, OnePointHasOnePlace) {
    const QList<MarkerRow>& rows = MiddayMidnightMarkerTable();
    for (qsizetype i = 0; i + 1 < rows.size(); i += 2)
        for (bool right : {true, false}) {
            const MarkerSpot a = right ? rows[i].right : rows[i].left;
            const MarkerSpot b = right ? rows[i + 1].right : rows[i + 1].left;
            EXPECT_TRUE(a.picture == b.picture && a.y == b.y && a.x == b.x) << nameOf(rows[i].entry, right);
        }
    for (const MarkerRow& row : EightfoldMarkerTable())
        for (bool right : {true, false})
            if (const auto midday = MiddayMidnightSpot(row.entry, right)) {
                const MarkerSpot eightfold = right ? row.right : row.left;
                EXPECT_TRUE(midday->picture == eightfold.picture && midday->y == eightfold.y &&
                            midday->x == eightfold.x)
                    << nameOf(row.entry, right);
            }
}

// Two points never share one spot: each marker shows a point of its own.
TEST(MarkerPlaces, EachPointHasASpotOfItsOwn) {
    QStringList entries;
    for (const MarkerRow& row : EightfoldMarkerTable())
        entries << row.entry;
    for (const QString& code : MiddayMidnightCodes())
        if (const QString entry = MiddayMidnightEntry(code, true); !entries.contains(entry))
            entries << entry;
    for (bool right : {true, false})
        for (qsizetype i = 0; i < entries.size(); ++i)
            for (qsizetype j = i + 1; j < entries.size(); ++j) {
                const QByteArray a = entries[i].toLatin1();
                const QByteArray b = entries[j].toLatin1();
                if (pictureOf(a.constData(), right) != pictureOf(b.constData(), right))
                    continue;
                const QPointF d = at(a.constData(), right) - at(b.constData(), right);
                EXPECT_GE(std::hypot(d.x(), d.y()), 4)
                    << nameOf(entries[i], right) << " and " << entries[j].trimmed().toStdString();
            }
}

// From behind: Bl 40 in the middle of the popliteal crease, Ki 10 at its
// medial end on the same crease; Sp 9 is seen on the inner side of the far
// leg on a side picture, below the medial condyle of the tibia (about two
// cun below the crease, which Lv 8 marks at its medial end) and in front of Lv 8.
TEST(MarkerPlaces, TheKneePointsLieOnTheirSidesOfTheKnee) {
    for (bool right : {true, false}) {
        const BodyPart leg = right ? BodyPart::RightLeg : BodyPart::LeftLeg;
        const QPainterPath back = BodyPartOutline(2, leg);
        const QPointF bl40 = at("Bl 40  ", right);
        const QPointF ki10 = at("Ki 10  ", right);
        EXPECT_EQ(pictureOf("Ki 10  ", right), 2) << right;
        EXPECT_NEAR(fromInnerEdge(back, bl40), 0.5, 0.1) << right;
        EXPECT_LT(fromInnerEdge(back, ki10), 0.25) << right << " Ki 10 at " << ki10.x();
        EXPECT_NEAR(ki10.y(), bl40.y(), 2) << right;

        const int side = right ? 1 : 4;
        const BodyPart farLeg = right ? BodyPart::RightLeg : BodyPart::LeftLeg;
        EXPECT_EQ(pictureOf("Sp 9  ", right), side) << right;
        EXPECT_EQ(pictureOf("Lv 8  ", right), side) << right;
        const QPointF sp9 = at("Sp 9  ", right);
        const QPointF lv8 = at("Lv 8  ", right);
        EXPECT_TRUE(BodyPartShown(side, farLeg).contains(sp9))
            << right << " Sp 9 at " << sp9.x() << "," << sp9.y();
        // The crease to the medial malleolus (Ki 3's level) is 15 cun.
        const qreal cun = (at("Ki 3  ", right).y() - lv8.y()) / 15;
        EXPECT_NEAR((sp9.y() - lv8.y()) / cun, 2, 1) << right;
        // The figure faces left on Image1 and right on Image4.
        const qreal forward = right ? lv8.x() - sp9.x() : sp9.x() - lv8.x();
        EXPECT_GT(forward, 4) << right;
    }
}

struct ToeCase {
    const char* entry;
    qreal from; // across the foot from its inner (big toe) edge
    qreal to;
    bool atTheTip; // at a nail, else at a web between toes
};

// On the front picture the toes end at the foot's lower edge, the big toe at
// its inner edge: Sp 1 and Lv 1 at the medial and lateral corners of the big
// toe's nail, Lv 2 in the web between the first and second toes, St 45 at
// the lateral corner of the second toe's nail, St 44 in the web between the
// second and third toes; the webs lie above the nails, Lv 3 and St 43 above
// the webs.
TEST(MarkerPlaces, TheToePointsStandOnTheirToes) {
    const ToeCase cases[] = {
        {"Sp 1  ", 0.0, 0.17, true},  {"Lv 1  ", 0.17, 0.32, true},   {"Lv 2  ", 0.22, 0.38, false},
        {"St 45  ", 0.36, 0.5, true}, {"St 44  ", 0.42, 0.58, false},
    };
    for (bool right : {true, false}) {
        const QPainterPath foot = BodyPartOutline(3, right ? BodyPart::RightFoot : BodyPart::LeftFoot);
        for (const ToeCase& c : cases) {
            const std::string name = std::string(c.entry) + (right ? "right" : "left");
            EXPECT_EQ(pictureOf(c.entry, right), 3) << name;
            const QPointF point = at(c.entry, right);
            ASSERT_TRUE(foot.contains(point)) << name;
            const qreal across = fromInnerEdge(foot, point);
            EXPECT_GE(across, c.from) << name;
            EXPECT_LE(across, c.to) << name;
            const QPointF web = at("Lv 2  ", right);
            if (c.atTheTip) {
                EXPECT_GT(point.y(), web.y() + 3) << name;
            } else {
                EXPECT_NEAR(point.y(), web.y(), 1) << name;
            }
        }
        EXPECT_GT(at("Lv 2  ", right).y(), at("Lv 3  ", right).y() + 3) << right;
        EXPECT_GT(at("St 44  ", right).y(), at("St 43  ", right).y() + 3) << right;
    }
}

// On the front of the forearm, where the elbow crease (Lu 5) lies 12 cun
// above the wrist crease (Lu 9): Lu 8 1 cun and Lu 7 1.5 cun above the wrist
// crease, Lu 7 on the radial edge beyond Lu 8; Pc 6 2 cun and Pc 5 3 cun
// above Pc 7. On the back: Th 5 2 cun and Th 6 3 cun above Th 4.
TEST(MarkerPlaces, TheForearmPointsStandTheirCunAboveTheWrist) {
    for (bool right : {true, false}) {
        const qreal cun = (at("Lu 9  ", right).y() - at("Lu 5  ", right).y()) / 12;
        const auto above = [&](const char* point, const char* wrist) {
            return (at(wrist, right).y() - at(point, right).y()) / cun;
        };
        EXPECT_NEAR(above("Lu 8  ", "Lu 9  "), 1, 0.3) << right;
        EXPECT_NEAR(above("Lu 7  ", "Lu 9  "), 1.5, 0.3) << right;
        EXPECT_GT(above("Lu 7  ", "Lu 9  "), above("Lu 8  ", "Lu 9  ")) << right;
        // Radial is outwards: to the viewer's left on the figure's right arm.
        const qreal outwards = right ? -1 : 1;
        EXPECT_GT((at("Lu 7  ", right).x() - at("Lu 8  ", right).x()) * outwards, 2) << right;
        EXPECT_NEAR(above("Pc 6  ", "Pc 7  "), 2, 0.3) << right;
        EXPECT_NEAR(above("Pc 5  ", "Pc 7  "), 3, 0.3) << right;

        const qreal backCun = (at("Th 4  ", right).y() - at("Th 10  ", right).y()) / 13;
        EXPECT_NEAR((at("Th 4  ", right).y() - at("Th 5  ", right).y()) / backCun, 2, 0.3) << right;
        EXPECT_NEAR((at("Th 4  ", right).y() - at("Th 6  ", right).y()) / backCun, 3, 0.3) << right;
    }
}

// On the back of the hand the small intestine runs along the ulnar edge: Si 3
// beside the fifth knuckle, Si 4 at the base of the fifth metacarpal and Si 5
// at the wrist each within a few pixels of that edge, Si 5 apart from Th 4 in
// the middle of the wrist; at the little finger Si 1 lies on its ulnar side,
// Ht 9 on its radial side, towards the other fingers.
TEST(MarkerPlaces, TheUlnarPointsKeepToTheUlnarEdge) {
    const QPainterPath figure = BodyOutline(2);
    for (bool right : {true, false}) {
        for (const char* entry : {"Si 3  ", "Si 4  ", "Si 5  "}) {
            const QPointF point = at(entry, right);
            const auto [lo, hi] = edges(figure, point);
            // The ulnar edge is the one towards the body.
            const qreal fromEdge = right ? point.x() - lo : hi - point.x();
            EXPECT_LT(fromEdge, 6) << entry << (right ? "right" : "left") << " at " << point.x();
        }
        EXPECT_GT(std::abs(at("Si 5  ", right).x() - at("Th 4  ", right).x()), 8) << right;
        // Ulnar is towards the body: the viewer's left on the figure's right hand.
        const qreal ulnar = right ? -1 : 1;
        EXPECT_GT((at("Si 1  ", right).x() - at("Ht 9  ", right).x()) * ulnar, 2) << right;
    }
}

// The point locator and the open points show the same figures: a point both
// mark on one picture, on one side of the body, stands in one place.
TEST(MarkerPlaces, BothPicturesMarkAPointInOnePlace) {
    int shared = 0;
    for (const QString& name : locator().ReadSections())
        for (const LocatorMark& mark : locatorMarks(name)) {
            const auto open = openPointMarker(name, mark.right);
            if (!open || open->first != mark.picture)
                continue;
            ++shared;
            const QPointF d = open->second - mark.at;
            EXPECT_LE(std::hypot(d.x(), d.y()), 3)
                << name.toStdString() << (mark.right ? " right" : " left") << " on Image" << mark.picture
                << ": the locator at " << described(mark.at) << ", the open points at "
                << described(open->second);
        }
    // The wrist, elbow, knee and foot points of both are compared.
    EXPECT_GE(shared, 30);
}

// On the back of the forearm (12 cun from the elbow crease to the wrist;
// Th 10 lies 13 cun above Th 4) the luo points the locator shows stand on the
// borders: Li6 on the radial border, away from the body, 3 cun above Li 5;
// Si7 on the ulnar border, towards the body, 5 cun above Si 5; Th 6 keeps the
// middle.
TEST(MarkerPlaces, TheLocatorsLuoPointsKeepToTheirBordersOfTheForearm) {
    const struct {
        const char* point;
        const char* wrist;
        qreal cun;
        bool radial;
    } cases[] = {{"Li6", "Li 5  ", 3, true}, {"Si7", "Si 5  ", 5, false}};
    for (const auto& c : cases)
        for (const LocatorMark& mark : locatorMarks(QLatin1String(c.point))) {
            const std::string name = std::string(c.point) + (mark.right ? " right" : " left");
            ASSERT_EQ(mark.picture, 2) << name;
            const QPainterPath arm = BodyPartOutline(2, mark.right ? BodyPart::RightArm : BodyPart::LeftArm);
            ASSERT_TRUE(arm.contains(mark.at)) << name << " at " << described(mark.at);
            const qreal across = fromInnerEdge(arm, mark.at);
            if (c.radial) {
                EXPECT_GT(across, 0.75) << name << " at " << described(mark.at);
            } else {
                EXPECT_LT(across, 0.25) << name << " at " << described(mark.at);
            }
            const qreal cun = (at("Th 4  ", mark.right).y() - at("Th 10  ", mark.right).y()) / 13;
            EXPECT_NEAR((at(c.wrist, mark.right).y() - mark.at.y()) / cun, c.cun, 0.3) << name;
        }
}

struct LegCase {
    const char* point;
    int picture; // 3 from the front, 4 from the side (and Image1, its mirror)
    qreal belowTheKnee;
};

// The legs are drawn through their knee and ankle joints: on the front
// picture the knee at y 405 and the ankle at 506, on the side pictures the
// near leg's knee at y 408 and ankle at 512; the knee joint lies 16 cun above
// the malleoli. St36 3 cun below the knee, a finger-breadth lateral of the
// tibia's crest (the middle of the leg from the front); Sp6 3 cun above the
// medial malleolus; on the outside of the leg Gb37, Gb38 and Gb39 5, 4 and 3
// cun above the lateral malleolus, so Gb38 above Gb39. On the inner side of
// the far leg Ki 7 2 cun above Ki 3, where Lv 8 at the knee crease stands 15
// cun above Ki 3.
TEST(MarkerPlaces, TheLegPointsStandTheirCunFromKneeAndAnkle) {
    const LegCase cases[] = {
        {"St36", 3, 3}, {"Sp6", 3, 13}, {"Gb37", 4, 11}, {"Gb38", 4, 12}, {"Gb39", 4, 13}};
    for (const LegCase& c : cases) {
        const qreal knee = c.picture == 3 ? 405 : 408;
        const qreal cun = ((c.picture == 3 ? 506 : 512) - knee) / 16;
        QList<QPointF> places = placesOn(c.point, c.picture);
        if (c.picture == 4)
            places << placesOn(c.point, 1);
        EXPECT_FALSE(places.isEmpty()) << c.point;
        for (const QPointF& place : places)
            EXPECT_NEAR((place.y() - knee) / cun, c.belowTheKnee, 0.3)
                << c.point << " at " << described(place);
    }
    for (const QPointF& st36 : placesOn("St36", 3)) {
        const bool rightLeg = st36.x() < 140.5;
        // The leg's middle from the knee (x 114.5 on the figure's right) to the ankle (117.5).
        const qreal middle = 114.5 + 3 * (st36.y() - 405) / 101;
        const qreal lateral = (rightLeg ? middle - st36.x() : st36.x() - (281 - middle)) / (101.0 / 16);
        EXPECT_GT(lateral, 0.4) << "St36 at " << described(st36);
        EXPECT_LT(lateral, 1.2) << "St36 at " << described(st36);
    }
    for (bool right : {true, false}) {
        const QPointF gb38 = at("Gb 38  ", right);
        for (const LocatorMark& gb39 : locatorMarks(QStringLiteral("Gb39")))
            EXPECT_LT(gb38.y(), gb39.at.y() - 3) << "Gb 38 " << right;
        const qreal cun = (at("Ki 3  ", right).y() - at("Lv 8  ", right).y()) / 15;
        EXPECT_NEAR((at("Ki 3  ", right).y() - at("Ki 7  ", right).y()) / cun, 2, 0.3) << right;
    }
}

// The inner side of the foot is seen on the far foot of the side pictures
// (Image1 the right foot, Image4 the left). Along its sole from the heel to
// the tip of the big toe: Sp 4 at the base of the first metatarsal, about
// half-way and behind Ki 1 in the sole's front third; Sp 3 behind and Sp 2
// in front of the big toe's joint, some way short of its tip, where Sp 1 lies.
TEST(MarkerPlaces, TheInnerFootPointsStandAlongTheFoot) {
    const struct {
        const char* entry;
        qreal from;
        qreal to;
    } cases[] = {{"Sp 4  ", 0.42, 0.57}, {"Sp 3  ", 0.64, 0.78}, {"Sp 2  ", 0.72, 0.86}};
    for (bool right : {true, false}) {
        const int picture = right ? 1 : 4;
        const QPainterPath foot = BodyPartShown(picture, right ? BodyPart::RightFoot : BodyPart::LeftFoot);
        const QRectF box = foot.boundingRect();
        const auto [lo, hi] = edges(foot, QPointF(box.center().x(), box.bottom() - 4));
        // The figure faces left on Image1: its heel is at the right.
        const auto fromHeel = [&](QPointF point) {
            return (right ? hi - point.x() : point.x() - lo) / (hi - lo);
        };
        for (const auto& c : cases) {
            const std::string name = c.entry + std::string(right ? "right" : "left");
            ASSERT_EQ(pictureOf(c.entry, right), picture) << name;
            const QPointF point = at(c.entry, right);
            EXPECT_TRUE(foot.contains(point)) << name << " at " << described(point);
            EXPECT_GE(fromHeel(point), c.from) << name << " at " << described(point);
            EXPECT_LE(fromHeel(point), c.to) << name << " at " << described(point);
        }
        ASSERT_EQ(pictureOf("Ki 1  ", right), picture) << right;
        EXPECT_LT(fromHeel(at("Sp 4  ", right)), fromHeel(at("Ki 1  ", right))) << right;
        EXPECT_GT(fromHeel(at("Sp 2  ", right)), fromHeel(at("Sp 3  ", right)) + 0.04) << right;
    }
}

// The back picture's arms are drawn through their elbow joints at y 195 and
// end at the wrist at y 265 (the forearm's end at 262, the hand from 268):
// 12 cun. Si 8 lies at the elbow, between the olecranon in the middle of the
// arm and the medial epicondyle at its inner edge, 12 cun above Si 5.
TEST(MarkerPlaces, SiEightStandsAtTheElbow) {
    const qreal elbow = 195;
    const qreal cun = (265 - elbow) / 12;
    for (bool right : {true, false}) {
        ASSERT_EQ(pictureOf("Si 8  ", right), 2) << right;
        const QPointF si8 = at("Si 8  ", right);
        EXPECT_NEAR((si8.y() - elbow) / cun, 0, 0.4) << right << " Si 8 at " << described(si8);
        EXPECT_NEAR((at("Si 5  ", right).y() - si8.y()) / cun, 12, 0.6) << right;
        const QPainterPath arm = BodyPartOutline(2, right ? BodyPart::RightArm : BodyPart::LeftArm);
        ASSERT_TRUE(arm.contains(si8)) << right << " Si 8 at " << described(si8);
        const qreal across = fromInnerEdge(arm, si8);
        EXPECT_GT(across, 0.1) << right << " Si 8 at " << described(si8);
        EXPECT_LT(across, 0.45) << right << " Si 8 at " << described(si8);
    }
}

// The locator's and the disease panel's marks are dots of 8 pixels placed
// at their point less an offset (3 pixels, 2 on a picture 500 pixels high or
// more): at the sizes the pictures are shown in, the middle of every dot
// lies within the figure's outline, not on it or beyond it.
TEST(MarkerPlaces, EveryLocatorDotStandsWithinTheFigure) {
    const int heights[] = {420, 556, 700};
    for (const QString& name : locator().ReadSections()) {
        const PointEntry e = ReadPointEntry(locator(), name);
        const BodyView view = BodyViewOf(e.image);
        const int picture = view == BodyView::Front ? 3 : view == BodyView::Side ? 4 : 2;
        const QSize reference = BodyViewReferenceSize(view);
        const QSize figure = MarkerReferenceSize(picture);
        const QPainterPath outline = BodyOutline(picture);
        for (int height : heights) {
            const QRect bounds(0, 0, height * reference.width() / 556, height);
            const int offset = height >= 500 ? 2 : 3;
            for (const QPoint& mark : {QPoint(e.left1, e.top1), QPoint(e.left2, e.top2)}) {
                const QPointF centre =
                    QPointF(PointMarkTopLeft(bounds, view, mark.x(), mark.y(), offset)) + QPointF(4, 4);
                const QPointF onFigure(centre.x() * figure.width() / bounds.width(),
                                       centre.y() * figure.height() / bounds.height());
                EXPECT_TRUE(outline.contains(onFigure)) << name.toStdString() << " at height " << height
                                                        << ": the dot's middle at " << described(onFigure)
                                                        << " on the figure is off it";
            }
        }
    }
}

// Gb20 lies at the back of the neck below the skull, in the hollow on
// either side of the spine: both dots within the neck, below the head's
// widest rows, one each side of the midline.
TEST(MarkerPlaces, GbTwentyIsMarkedOnTheNeckBelowTheSkull) {
    const QPainterPath head = BodyPartOutline(2, BodyPart::Head);
    // The neck is 26 pixels wide; the skull is wider down to its lower edge.
    const qreal neck = 27;
    const QList<LocatorMark> marks = locatorMarks(QStringLiteral("Gb20"));
    ASSERT_EQ(marks.size(), 2);
    for (const LocatorMark& mark : marks) {
        ASSERT_EQ(mark.picture, 2);
        ASSERT_TRUE(head.contains(mark.at)) << described(mark.at);
        const auto [lo, hi] = edges(head, mark.at);
        EXPECT_LE(hi - lo, neck) << described(mark.at) << " is on the skull";
        EXPECT_GT(std::abs(mark.at.x() - 140.5), 3) << described(mark.at) << " is on the spine";
    }
    EXPECT_LT((marks[0].at.x() - 140.5) * (marks[1].at.x() - 140.5), 0) << "both on one side";
}
