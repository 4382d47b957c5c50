/*
 * TClickLabel turns left-button releases inside the label into OnClick and left double clicks into
 * OnDblClick, and it swallows the release that ends a double click.
 */
#include "ClickLabel.h"

#include <QMouseEvent>

void TClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (afterDoubleClick_) {
        afterDoubleClick_ = false;
        return;
    }
    if (OnClick && rect().contains(event->position().toPoint()))
        OnClick();
}

void TClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    afterDoubleClick_ = true;
    if (OnDblClick)
        OnDblClick();
}
