/*
 * Shows a radio button whose text wraps: the text's room is the style's contents rectangle for the
 * button, heightForWidth measures the wrapped text in it, and paintEvent draws the indicator
 * without text and then the wrapped text into the same room. The whole widget rectangle takes
 * clicks.
 */
#include "AnswerButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int TextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

} // namespace

QRect TAnswerButton::textRoom(const QRect& button) const {
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = button;
    return style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
}

int TAnswerButton::heightForWidth(int width) const {
    const int oneLine = sizeHint().height();
    const QRect room = textRoom(QRect(0, 0, width, oneLine));
    const QFontMetrics fm = fontMetrics();
    const int textHeight =
        fm.boundingRect(QRect(0, 0, std::max(room.width(), 1), 1 << 20), TextFlags, text()).height();
    // The style's own room above and below one line stays around every line.
    return std::max(oneLine, textHeight + oneLine - fm.height());
}

void TAnswerButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString shown = option.text;
    // The text is cleared so the style draws only the indicator, not a single unwrapped line over
    // the wrapped one.
    option.text.clear();
    painter.drawControl(QStyle::CE_RadioButton, option);
    style()->drawItemText(&painter, textRoom(rect()), TextFlags, palette(), isEnabled(), shown,
                          QPalette::WindowText);
}

bool TAnswerButton::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}
