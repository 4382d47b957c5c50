#include "BodyPictures.h"

#include "OpenPointMarkers.h"
#include "OpenPointTables.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace {

constexpr int MarkerSize = 12;

// A limb: a line through its joints drawn with a width, rounded at the ends.
struct Limb {
    std::vector<QPointF> joints;
    qreal width;
};

QPainterPath limb(const Limb& l) {
    QPainterPath line(l.joints.front());
    for (std::size_t i = 1; i < l.joints.size(); ++i)
        line.lineTo(l.joints[i]);
    QPainterPathStroker stroker;
    stroker.setWidth(l.width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(line);
}

QPainterPath polygon(const std::vector<QPointF>& corners) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(corners.begin(), corners.end())));
    path.closeSubpath();
    return path;
}

QPainterPath ellipse(QPointF centre, qreal rx, qreal ry) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

QPainterPath unite(const std::vector<QPainterPath>& parts) {
    QPainterPath all;
    for (const QPainterPath& part : parts)
        all = all.united(part);
    return all;
}

// A shape with its corners rounded off, grown by three pixels.
QPainterPath rounded(const QPainterPath& shape) {
    QPainterPathStroker stroker;
    stroker.setWidth(6);
    stroker.setJoinStyle(Qt::RoundJoin);
    return shape.united(stroker.createStroke(shape));
}

// Seen from the front (picture 3) or from behind (picture 2): the figure
// stands with its arms hanging and the palms turned forward. The limbs of
// the figure's one half are given; the other half mirrors them.
std::vector<QPainterPath> frontOrBack(bool back) {
    const qreal c = 140.5;
    const qreal elbowX = back ? 74 : 60;
    const qreal elbowY = back ? 195 : 200;
    const std::vector<Limb> half = {
        {{{c - 42, 106}, {elbowX, elbowY}}, 24},             // upper arm
        {{{elbowX, elbowY}, {43, 262}}, 24},                 // forearm
        {{{43, 268}, {36, 294}}, 30},                        // palm
        {{{34, 294}, {16, 314}}, 12},                        // middle finger
        {{{38, 274}, {6, 281}}, 10},                         // thumb
        {{{36, 298}, {22, 321}}, 11},                        // little finger
        {{{34, 290}, {6, 309}}, 10},                         // index finger
        {{{c - 22, 290}, {c - 26, 405}, {c - 23, 506}}, 34}, // leg
    };
    std::vector<QPainterPath> parts = {
        ellipse({c, 42}, 25, 33),
        limb({{{c, 70}, {c, 100}}, 26}),
        rounded(polygon({{c - 42, 100},
                         {c + 42, 100},
                         {c + 35, 200},
                         {c + 31, 232},
                         {c + 39, 296},
                         {c - 39, 296},
                         {c - 31, 232},
                         {c - 35, 200}})),
    };
    const std::vector<QPointF> foot = {{c - 36, 502}, {c - 14, 502}, {c - 18, 545}, {c - 47, 545}};
    for (bool mirrored : {false, true}) {
        auto m = [&](QPointF q) { return mirrored ? QPointF(2 * c - q.x(), q.y()) : q; };
        for (const Limb& l : half) {
            Limb copy{{}, l.width};
            for (QPointF q : l.joints)
                copy.joints.push_back(m(q));
            parts.push_back(limb(copy));
        }
        std::vector<QPointF> corners;
        for (QPointF q : foot)
            corners.push_back(m(q));
        parts.push_back(rounded(polygon(corners)));
    }
    return {unite(parts)};
}

// Seen from one side, facing +x (picture 4) or, mirrored, -x (picture 1):
// the near arm swings back, the far arm is raised forward, the far leg steps
// forward. Drawn from the far side to the near one.
std::vector<QPainterPath> side(bool facingLeft) {
    auto p = [facingLeft](qreal x, qreal y) { return QPointF(facingLeft ? 229 - x : x, y); };
    return {
        // The far arm, raised forward and bent down at the elbow.
        unite({limb({{p(118, 110), p(200, 133), p(214, 206)}, 20}), limb({{p(214, 206), p(218, 236)}, 16})}),
        // The far leg stepping forward, its foot seen from inside.
        unite({limb({{p(122, 290), p(146, 400), p(164, 484)}, 32}),
               rounded(polygon({p(152, 472), p(178, 478), p(210, 506), p(208, 516), p(148, 516)}))}),
        // Head, neck and trunk.
        unite({ellipse(p(116, 48), 24, 32), polygon({p(130, 42), p(145, 52), p(133, 60)}),
               limb({{p(108, 70), p(110, 102)}, 24}),
               rounded(polygon({p(88, 100), p(134, 102), p(146, 168), p(133, 232), p(136, 296), p(84, 296),
                                p(89, 232), p(84, 160)}))}),
        // The near leg, its foot seen from outside.
        unite(
            {limb({{p(100, 290), p(98, 408), p(84, 512)}, 34}),
             rounded(polygon({p(64, 508), p(96, 506), p(124, 526), p(143, 536), p(141, 548), p(62, 548)}))}),
        // The near arm, swung back, and its hand.
        unite({limb({{p(106, 112), p(72, 182), p(50, 240)}, 20}),
               limb({{p(50, 238), p(42, 258), p(38, 278)}, 20})}),
    };
}

// The figure in the order its parts are drawn.
std::vector<QPainterPath> bodyLayers(int picture) {
    switch (picture) {
    case 1:
        return side(true);
    case 2:
        return frontOrBack(true);
    case 3:
        return frontOrBack(false);
    default:
        return side(false);
    }
}

const QColor Skin(246, 224, 206);
const QColor Outline(120, 84, 68);

// A colour per meridian, the yin and yang meridians of one element alike.
QColor meridianColour(const QString& entry) {
    static const std::map<QString, QColor> colours = {
        {"Lu", {120, 120, 120}}, {"Li", {120, 120, 120}}, {"St", {214, 160, 30}}, {"Sp", {214, 160, 30}},
        {"Ht", {200, 40, 40}},   {"Si", {200, 40, 40}},   {"Bl", {40, 80, 190}},  {"Ki", {40, 80, 190}},
        {"Pc", {220, 90, 20}},   {"Th", {220, 90, 20}},   {"Gb", {30, 140, 60}},  {"Lv", {30, 140, 60}},
        {"Lj", {120, 120, 120}}, {"Sj", {200, 40, 40}},
    };
    const auto found = colours.find(entry.left(2));
    return found == colours.end() ? QColor(Qt::black) : found->second;
}

} // namespace

QPainterPath BodyOutline(int picture) {
    return unite(bodyLayers(picture));
}

QList<std::pair<QString, MarkerSpot>> BodyPictureSpots(int picture) {
    QList<std::pair<QString, MarkerSpot>> spots;
    for (bool right : {true, false}) {
        for (const MarkerRow& row : EightfoldMarkerTable())
            if (const auto spot = EightfoldSpot(row.entry, right); spot && spot->picture == picture)
                spots.append({row.entry, *spot});
        for (const QString& code : MiddayMidnightCodes()) {
            const QString entry = MiddayMidnightEntry(code, true);
            if (const auto spot = MiddayMidnightSpot(entry, right); spot && spot->picture == picture)
                spots.append({entry, *spot});
        }
    }
    return spots;
}

QPointF MarkerCentre(int picture, int y, int x) {
    // The marker keeps its size while the picture is scaled to about 0.9.
    const QSize reference = MarkerReferenceSize(picture);
    const qreal scale = 491.0 / reference.height();
    return {x + MarkerSize / 2 / scale, y + MarkerSize / 2 / scale};
}

QPixmap BodyPicture(int picture) {
    static std::array<QPixmap, 4> made;
    const int n = std::clamp(picture, 1, 4);
    QPixmap& pixmap = made[n - 1];
    if (!pixmap.isNull())
        return pixmap;
    const QSize size = MarkerReferenceSize(n);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Outline, 1.6));
    p.setBrush(Skin);
    for (const QPainterPath& layer : bodyLayers(n))
        p.drawPath(layer);
    p.setPen(Qt::NoPen);
    for (const auto& [entry, spot] : BodyPictureSpots(n)) {
        p.setBrush(meridianColour(entry));
        p.drawEllipse(MarkerCentre(n, spot.y, spot.x), 2.6, 2.6);
    }
    p.end();
    pixmap = QPixmap::fromImage(image);
    return pixmap;
}
