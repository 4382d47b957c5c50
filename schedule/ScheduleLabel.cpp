/*
 * Turns left-button releases and double clicks into OnClick and OnDblClick calls. A flag set by
 * the double click swallows the release that follows it.
 */
#include "ScheduleLabel.h"

#include <QMouseEvent>

void TScheduleLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (afterDoubleClick_) {
        afterDoubleClick_ = false;
        return;
    }
    // A press dragged out of the label and released there is no click.
    if (OnClick && rect().contains(event->position().toPoint()))
        OnClick();
}

void TScheduleLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    afterDoubleClick_ = true;
    if (OnDblClick)
        OnDblClick();
}
