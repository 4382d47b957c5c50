#include "Shape.h"

#include <QPainter>

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::SetBrushColor(const QColor& color) {
    brush_ = color;
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A rectangle's edges lie on whole pixels, where smoothing changes nothing
    // and only costs: an ellipse alone is smoothed.
    p.setRenderHint(QPainter::Antialiasing, ShapeKind == Kind::Ellipse);
    if (Filled)
        p.setBrush(brush_);
    if (PenWidth > 0)
        p.setPen(QPen(PenColor, PenWidth));
    else
        p.setPen(Qt::NoPen);
    const qreal inset = PenWidth > 0 ? PenWidth / 2.0 : 0;
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (ShapeKind == Kind::Ellipse)
        p.drawEllipse(r);
    else
        p.drawRect(r);
}
