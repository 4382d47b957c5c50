#include "GuidePictures.h"

#include <QPainter>
#include <QTransform>
#include <QVector>

namespace {

// The four drawings, each in its own design box; the other pictures are
// their mirror images (the other side of the body) scaled to their sizes.
enum class View { Palm, HandBack, FootTop, FootMedial, FootLateral };

struct Picture {
    const char* name;
    View view;
    bool mirrored;
    QSize size;
};

// The palm and the back of the hand share one outline: the back of one
// hand is the mirror image of the palm of the other.
const Picture Pictures[] = {
    {"hand1", View::Palm, false, {264, 460}},        // left palm, thumb on the left
    {"hand3", View::Palm, true, {244, 464}},         // right palm
    {"hand5", View::HandBack, true, {223, 462}},     // back of the left hand, thumb on the right
    {"hand6", View::HandBack, false, {255, 462}},    // back of the right hand
    {"foot1", View::FootTop, false, {299, 460}},     // left foot from above, big toe on the right
    {"foot3", View::FootTop, true, {299, 461}},      // right foot from above
    {"foot2", View::FootMedial, false, {542, 459}},  // inner side of the left foot, toes to the right
    {"foot4", View::FootMedial, true, {504, 459}},   // inner side of the right foot
    {"foot5", View::FootLateral, false, {480, 461}}, // outer side of the right foot, toes to the right
    {"foot6", View::FootLateral, true, {465, 459}},  // outer side of the left foot
};

QSizeF designSize(View view) {
    switch (view) {
    case View::Palm:
    case View::HandBack:
        return {250, 460};
    case View::FootTop:
        return {300, 460};
    case View::FootMedial:
        return {520, 460};
    case View::FootLateral:
        return {470, 460};
    }
    return {};
}

const Picture* find(const QString& name) {
    for (const Picture& p : Pictures)
        if (name == QLatin1String(p.name))
            return &p;
    return nullptr;
}

// A closed smooth curve through the midpoints of the polygon's edges, with
// the corners as control points.
QPainterPath smoothClosed(const QVector<QPointF>& corners) {
    QPainterPath path;
    const int n = static_cast<int>(corners.size());
    auto mid = [&](int i) { return (corners[i % n] + corners[(i + 1) % n]) / 2.0; };
    path.moveTo(mid(0));
    for (int i = 1; i <= n; ++i)
        path.quadTo(corners[i % n], mid(i));
    path.closeSubpath();
    return path;
}

QPainterPath roundedDigit(QRectF rect, qreal angle, QPointF pivot) {
    QPainterPath digit;
    digit.addRoundedRect(rect, rect.width() / 2, rect.width() / 2);
    QTransform turn;
    turn.translate(pivot.x(), pivot.y());
    turn.rotate(angle);
    turn.translate(-pivot.x(), -pivot.y());
    return turn.map(digit);
}

// Thumb on the left, fingers up, the forearm leaving at the bottom.
QPainterPath handOutline() {
    QPainterPath hand = smoothClosed({{70, 470},
                                      {72, 350},
                                      {60, 300},
                                      {56, 200},
                                      {80, 168},
                                      {170, 168},
                                      {198, 195},
                                      {200, 270},
                                      {182, 345},
                                      {184, 470}});
    hand = hand.united(roundedDigit({64, 48, 30, 160}, -4, {79, 200}));
    hand = hand.united(roundedDigit({98, 22, 31, 180}, 0, {113, 200}));
    hand = hand.united(roundedDigit({132, 40, 29, 162}, 3, {146, 200}));
    hand = hand.united(roundedDigit({164, 92, 26, 116}, 9, {177, 206}));
    hand = hand.united(roundedDigit({62, 175, 34, 130}, -30, {79, 300}));
    return hand;
}

// The left foot from above: big toe on the right, the ankle at the bottom.
QPainterPath footTopOutline() {
    QPainterPath foot = smoothClosed({{98, 470},
                                      {94, 412},
                                      {76, 392},
                                      {72, 340},
                                      {62, 262},
                                      {56, 186},
                                      {90, 150},
                                      {250, 146},
                                      {258, 192},
                                      {248, 292},
                                      {240, 352},
                                      {230, 388},
                                      {214, 412},
                                      {210, 470}});
    foot = foot.united(roundedDigit({200, 26, 52, 150}, 0, {226, 170}));
    foot = foot.united(roundedDigit({166, 40, 32, 128}, -3, {182, 165}));
    foot = foot.united(roundedDigit({134, 58, 30, 110}, -6, {149, 165}));
    foot = foot.united(roundedDigit({104, 78, 28, 94}, -10, {118, 168}));
    foot = foot.united(roundedDigit({74, 104, 26, 76}, -16, {87, 176}));
    return foot;
}

// The inner side of the left foot: heel on the left, toes on the right.
QPainterPath footMedialOutline() {
    return smoothClosed({{92, -10},
                         {98, 250},
                         {86, 330},
                         {50, 392},
                         {66, 452},
                         {200, 444},
                         {262, 426},
                         {332, 428},
                         {420, 450},
                         {494, 446},
                         {522, 418},
                         {498, 390},
                         {420, 378},
                         {330, 342},
                         {236, 288},
                         {214, 230},
                         {206, -10}});
}

// The outer side of the right foot: heel on the left, toes on the right.
QPainterPath footLateralOutline() {
    return smoothClosed({{92, -10},
                         {98, 250},
                         {88, 332},
                         {52, 388},
                         {68, 452},
                         {250, 452},
                         {380, 450},
                         {440, 446},
                         {470, 428},
                         {458, 402},
                         {400, 384},
                         {310, 350},
                         {232, 300},
                         {212, 232},
                         {206, -10}});
}

QPainterPath designOutline(View view) {
    switch (view) {
    case View::Palm:
    case View::HandBack:
        return handOutline();
    case View::FootTop:
        return footTopOutline();
    case View::FootMedial:
        return footMedialOutline();
    case View::FootLateral:
        return footLateralOutline();
    }
    return {};
}

QTransform designToPicture(const Picture& p) {
    const QSizeF design = designSize(p.view);
    QTransform t;
    t.scale(p.size.width() / design.width(), p.size.height() / design.height());
    if (p.mirrored) {
        t.translate(design.width(), 0);
        t.scale(-1, 1);
    }
    return t;
}

void drawPalmLines(QPainter& g) {
    QPainterPath lines;
    lines.moveTo(80, 330); // the wrist creases
    lines.quadTo(125, 340, 172, 330);
    lines.moveTo(82, 344);
    lines.quadTo(125, 354, 170, 344);
    lines.moveTo(196, 205); // heart line
    lines.cubicTo(165, 215, 130, 205, 100, 186);
    lines.moveTo(60, 222); // head line
    lines.cubicTo(100, 235, 150, 245, 190, 262);
    lines.moveTo(66, 214); // life line around the ball of the thumb
    lines.cubicTo(105, 240, 115, 290, 108, 326);
    for (const QPointF base : {QPointF(79, 150), QPointF(113, 140), QPointF(146, 150), QPointF(176, 170)}) {
        lines.moveTo(base.x() - 11, base.y()); // the finger joints
        lines.lineTo(base.x() + 11, base.y());
        lines.moveTo(base.x() - 10, base.y() - 55);
        lines.lineTo(base.x() + 10, base.y() - 55);
    }
    g.drawPath(lines);
}

void drawHandBack(QPainter& g) {
    QPainterPath lines;
    for (const QPointF knuckle :
         {QPointF(81, 188), QPointF(113, 182), QPointF(146, 188), QPointF(176, 198)}) {
        lines.moveTo(knuckle.x() - 12, knuckle.y() + 4);
        lines.quadTo(knuckle.x(), knuckle.y() - 6, knuckle.x() + 12, knuckle.y() + 4);
        lines.moveTo(knuckle.x(), knuckle.y() + 12); // the tendon down to the wrist
        lines.lineTo(125 + (knuckle.x() - 125) * 0.3, 322);
    }
    lines.moveTo(84, 330); // the wrist
    lines.quadTo(125, 322, 170, 330);
    g.drawPath(lines);
    for (const QRectF nail :
         {QRectF(69, 56, 20, 22), QRectF(103, 30, 21, 24), QRectF(137, 48, 19, 22), QRectF(168, 100, 17, 19)})
        g.drawRoundedRect(nail, 6, 6);
    g.drawRoundedRect(QRectF(20, 196, 22, 22), 7, 7);
}

void drawFootTop(QPainter& g) {
    for (const QRectF nail : {QRectF(210, 36, 32, 30), QRectF(172, 48, 20, 20), QRectF(140, 66, 18, 18),
                              QRectF(109, 86, 17, 16), QRectF(79, 112, 15, 14)})
        g.drawRoundedRect(nail, 6, 6);
    QPainterPath lines;
    // The metatarsals as the tendons show them, toe base to instep.
    const QPointF bases[] = {{226, 176}, {182, 168}, {149, 168}, {118, 172}, {88, 180}};
    const QPointF ends[] = {{214, 262}, {178, 250}, {150, 258}, {124, 268}, {98, 276}};
    for (int i = 0; i < 5; ++i) {
        lines.moveTo(bases[i]);
        lines.lineTo(ends[i]);
    }
    lines.moveTo(88, 398); // the ankle crease between the two ankle bones
    lines.quadTo(154, 376, 222, 398);
    g.drawPath(lines);
    g.drawEllipse(QPointF(84, 396), 9, 14);
    g.drawEllipse(QPointF(224, 386), 9, 14);
}

void drawFootSide(QPainter& g, bool medial) {
    QPainterPath lines;
    lines.moveTo(104, 120); // the heel tendon
    lines.quadTo(110, 250, 100, 330);
    if (medial) {
        g.drawEllipse(QPointF(165, 296), 22, 20); // inner ankle bone
        g.drawEllipse(QPointF(426, 414), 14, 13); // the big toe's joint
        g.drawRoundedRect(QRectF(478, 398, 26, 18), 6, 6);
        lines.moveTo(72, 432); // where the sole's skin begins
        lines.cubicTo(200, 426, 330, 414, 500, 430);
    } else {
        g.drawEllipse(QPointF(158, 310), 20, 22); // outer ankle bone
        g.drawEllipse(QPointF(384, 428), 12, 10); // the little toe's joint
        g.drawRoundedRect(QRectF(442, 412, 18, 14), 5, 5);
        lines.moveTo(72, 436);
        lines.cubicTo(200, 440, 330, 438, 450, 436);
    }
    g.drawPath(lines);
}

} // namespace

QStringList GuidePictureNames() {
    QStringList names;
    for (const Picture& p : Pictures)
        names << QLatin1String(p.name);
    return names;
}

QSize GuideReferenceSize(const QString& name) {
    const Picture* p = find(name);
    return p ? p->size : QSize();
}

QPainterPath GuideOutline(const QString& name) {
    const Picture* p = find(name);
    return p ? designToPicture(*p).map(designOutline(p->view)) : QPainterPath();
}

QPixmap GuidePicture(const QString& name) {
    const Picture* p = find(name);
    if (!p)
        return {};
    QPixmap picture(p->size);
    picture.fill(Qt::white);
    QPainter g(&picture);
    g.setRenderHint(QPainter::Antialiasing);
    g.setTransform(designToPicture(*p));
    g.setPen(QPen(QColor(0x8a, 0x5a, 0x44), 2.5));
    g.setBrush(QColor(0xf7, 0xdf, 0xcb));
    g.drawPath(designOutline(p->view));
    g.setPen(QPen(QColor(0xb0, 0x84, 0x6c), 1.4));
    g.setBrush(Qt::NoBrush);
    switch (p->view) {
    case View::Palm:
        drawPalmLines(g);
        break;
    case View::HandBack:
        drawHandBack(g);
        break;
    case View::FootTop:
        drawFootTop(g);
        break;
    case View::FootMedial:
        drawFootSide(g, true);
        break;
    case View::FootLateral:
        drawFootSide(g, false);
        break;
    }
    return picture;
}
