/*
 * Paints a column of fixed-height checkable entries in one frame, each drawn by the style as an
 * item view item, and keeps each entry's tick, a current entry and the entry a left press fell on.
 * The mouse and key handlers go through entryAt, onCheckBox, setCurrent and toggle; setCheckState
 * repaints only the entry whose tick changed, and SetEntries and ClearChecks reset the ticks and
 * the current entry.
 */
#include "CheckList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionViewItem>

TCheckList::TCheckList(int entryHeight, QWidget* parent) : QFrame(parent), entryHeight_(entryHeight) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
}

void TCheckList::SetEntries(const QStringList& texts) {
    texts_ = texts;
    pressed_ = -1;
    ClearChecks();
}

Qt::CheckState TCheckList::checkState(int entry) const {
    // vector::at throws std::out_of_range for an entry outside the list, where setCheckState
    // quietly ignores one.
    return checked_.at(entry) ? Qt::Checked : Qt::Unchecked;
}

void TCheckList::setCheckState(int entry, Qt::CheckState state) {
    // Entries outside the list and unchanged states are ignored, so nothing is repainted for them.
    if (entry < 0 || entry >= count() || checked_[entry] == (state == Qt::Checked))
        return;
    checked_[entry] = state == Qt::Checked;
    update(EntryRect(entry));
}

void TCheckList::ClearChecks() {
    // Resizes the ticks to the current texts, so it must follow any change of texts_.
    checked_.assign(texts_.size(), false);
    current_ = -1;
    update();
}

QRect TCheckList::EntryRect(int entry) const {
    const QRect inside = contentsRect();
    return QRect(inside.left(), inside.top() + entry * entryHeight_, inside.width(), entryHeight_);
}

QStyleOptionViewItem TCheckList::entryOption(int entry) const {
    QStyleOptionViewItem option;
    option.initFrom(this);
    // Hover and focus taken from the widget are dropped; focus is given back below only to the
    // current entry.
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    // As in a list view, the entries are drawn active only while the list has the focus.
    if (!hasFocus())
        option.state &= ~QStyle::State_Active;
    else if (entry == current_)
        option.state |= QStyle::State_HasFocus;
    option.rect = EntryRect(entry);
    option.font = font();
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = Qt::ElideRight;
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.checkState = checkState(entry);
    option.text = texts_[entry];
    option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
    option.widget = this;
    return option;
}

void TCheckList::paintEvent(QPaintEvent* event) {
    // The entries lie over the frame's inner edge, as a list view's viewport does.
    QPainter painter(this);
    drawFrame(&painter);
    // Clipping keeps the entries inside the frame's border; only entries meeting the exposed
    // rectangle are drawn.
    painter.setClipRect(contentsRect());
    painter.fillRect(contentsRect(), palette().brush(QPalette::Base));
    for (int entry = 0; entry < count(); ++entry) {
        const QStyleOptionViewItem option = entryOption(entry);
        if (option.rect.intersects(event->rect()))
            style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, this);
    }
}

int TCheckList::entryAt(const QPoint& point) const {
    if (!contentsRect().contains(point))
        return -1;
    // Integer division by the entry height: with 20-pixel entries and a contents top of 2, y = 45
    // gives (45 - 2) / 20 = entry 2.
    const int entry = (point.y() - contentsRect().top()) / entryHeight_;
    return entry < count() ? entry : -1;
}

bool TCheckList::onCheckBox(int entry, const QPoint& point) const {
    const QStyleOptionViewItem option = entryOption(entry);
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this).contains(point);
}

void TCheckList::toggle(int entry) {
    setCheckState(entry, checked_[entry] ? Qt::Unchecked : Qt::Checked);
}

void TCheckList::setCurrent(int entry) {
    if (entry == current_)
        return;
    if (current_ >= 0)
        update(EntryRect(current_));
    current_ = entry;
    if (current_ >= 0)
        update(EntryRect(current_));
}

void TCheckList::mousePressEvent(QMouseEvent* event) {
    // Only a left press records an entry; any other button clears it, so the release that follows
    // cannot tick.
    pressed_ = event->button() == Qt::LeftButton ? entryAt(event->position().toPoint()) : -1;
    if (pressed_ >= 0)
        setCurrent(pressed_);
}

void TCheckList::mouseReleaseEvent(QMouseEvent* event) {
    // A tick is made where the press and the release both fall on the
    // entry's box, as in a list view.
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && pressed_ >= 0 && entryAt(at) == pressed_ &&
        onCheckBox(pressed_, at))
        toggle(pressed_);
    pressed_ = -1;
}

void TCheckList::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        // With no current entry (-1), Up and Down both land on entry 0.
        if (count() > 0)
            setCurrent(std::max(0, current_ - 1));
        return;
    case Qt::Key_Down:
        if (count() > 0)
            setCurrent(std::min(count() - 1, current_ + 1));
        return;
    case Qt::Key_Space:
        if (current_ >= 0)
            toggle(current_);
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}
