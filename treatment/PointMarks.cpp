/*
 * Draws the three body pictures once each at their reference sizes and places a point's marks on
 * them. PointMarkTopLeft turns an entry's reference coordinates into widget positions for the
 * picture's current geometry. PlacePointMarks sets the dots and rings and restarts the rings at
 * pen width 6. BlinkPointMarks is then called once per timer tick: it narrows the rings and
 * toggles the dots until it returns false.
 */
#include "PointMarks.h"

#include "BodyPictures.h"
#include "IniFile.h"
#include "Shape.h"

#include <QLabel>
#include <array>

namespace {

// The open-points figures are drawn in sizes of their own; ours are the
// same figures stretched to the reference sizes the point entries use.
int openPointPicture(BodyView view) {
    // The figure index BodyFigure takes for each view.
    switch (view) {
    case BodyView::Front:
        return 3;
    case BodyView::Side:
        return 4;
    default:
        return 2;
    }
}

int viewIndex(BodyView view) {
    // Back, Front and Side map to 0, 1 and 2, the slots of the picture cache.
    return static_cast<int>(view);
}

} // namespace

QSize BodyViewReferenceSize(BodyView view) {
    switch (view) {
    case BodyView::Front:
        return {281, 556};
    case BodyView::Side:
        return {232, 556};
    default:
        return {285, 556};
    }
}

QPixmap BodyViewPicture(BodyView view) {
    // One picture per view, made on first request and reused afterwards.
    static std::array<QPixmap, 3> made;
    QPixmap& pixmap = made[viewIndex(view)];
    if (!pixmap.isNull())
        return pixmap;
    pixmap = QPixmap::fromImage(BodyFigure(openPointPicture(view), BodyViewReferenceSize(view)));
    return pixmap;
}

PointMarkShapes MakePointMarkShapes(QWidget* parent) {
    auto shape = [parent](const char* name, QSize size, bool ring) {
        auto* s = new TShape(parent);
        s->setObjectName(QLatin1String(name));
        s->ShapeKind = TShape::Kind::Ellipse;
        s->resize(size);
        s->PenColor = Qt::red;
        s->SetBrushColor(Qt::red);
        s->Filled = !ring;
        s->PenWidth = ring ? 6 : 1;
        // The marks let mouse events through to the picture below them.
        s->setAttribute(Qt::WA_TransparentForMouseEvents);
        s->hide();
        return s;
    };
    return {shape("DotShape", {8, 8}, false), shape("DotShape2", {8, 8}, false),
            shape("CircleShape1", {21, 24}, true), shape("CircleShape2", {21, 21}, true)};
}

QPoint PointMarkTopLeft(const QRect& bounds, BodyView view, int x, int y, int offset) {
    const QSize reference = BodyViewReferenceSize(view);
    // Example: a back picture shown 570 pixels wide gives xScale = 570 / 285 = 2. Point x = 100
    // with offset 4 lands at (100 − 4) · 2 + left = 192 + left.
    const double xScale = double(bounds.width()) / reference.width();
    const double yScale = double(bounds.height()) / reference.height();
    return {static_cast<int>((x - offset) * xScale + bounds.left()),
            static_cast<int>((y - offset) * yScale + bounds.top())};
}

void PlacePointMarks(const PointMarkShapes& marks, QLabel* picture, const PointEntry& entry, int offset) {
    const BodyView view = BodyViewOf(entry.image);
    const QRect bounds = picture->geometry();
    marks.dot1->move(PointMarkTopLeft(bounds, view, entry.left1, entry.top1, offset));
    marks.dot2->move(PointMarkTopLeft(bounds, view, entry.left2, entry.top2, offset));
    // The ring's top-left sits 7 pixels up and left of its dot's top-left, centring the 21-pixel
    // ring roughly on the 8-pixel dot ((21 − 8) / 2 = 6.5).
    marks.ring1->move(marks.dot1->pos() - QPoint(7, 7));
    marks.ring2->move(marks.dot2->pos() - QPoint(7, 7));
    for (TShape* ring : {marks.ring1, marks.ring2}) {
        // Resetting the pen restarts the shrinking for a new placement, even after an earlier
        // blink hid the rings.
        ring->PenWidth = 6;
        ring->show();
        ring->raise();
        ring->update();
    }
    for (TShape* dot : {marks.dot1, marks.dot2}) {
        dot->SetBrushColor(entry.color);
        dot->raise();
    }
}

bool BlinkPointMarks(const PointMarkShapes& marks, int& ticks) {
    // From ticks = 0: each call toggles the dots and narrows the ring pens 6→0 over six calls;
    // later calls hide the rings. The eleventh call finds ticks = 10, leaves the dots shown and
    // returns false.
    if (ticks == 10) {
        marks.ring1->hide();
        marks.ring2->hide();
        marks.dot1->show();
        marks.dot2->show();
        return false;
    }
    ++ticks;
    marks.dot1->setVisible(marks.dot1->isHidden());
    marks.dot2->setVisible(marks.dot2->isHidden());
    if (marks.ring1->PenWidth <= 0) {
        marks.ring1->hide();
        marks.ring2->hide();
    } else {
        for (TShape* ring : {marks.ring1, marks.ring2}) {
            --ring->PenWidth;
            ring->update();
        }
    }
    return true;
}
