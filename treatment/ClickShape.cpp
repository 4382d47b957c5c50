/*
 * Reports each mouse press and release to the OnMouseDown or OnMouseUp callback, when one is set,
 * after the base shape has handled the event.
 */
#include "ClickShape.h"

#include <QMouseEvent>

TClickShape::TClickShape(QWidget* parent) : TShape(parent) {
    setCursor(Qt::PointingHandCursor);
}

void TClickShape::mousePressEvent(QMouseEvent* event) {
    TShape::mousePressEvent(event);
    if (OnMouseDown)
        OnMouseDown(event->button());
}

void TClickShape::mouseReleaseEvent(QMouseEvent* event) {
    TShape::mouseReleaseEvent(event);
    if (OnMouseUp)
        OnMouseUp(event->button());
}
