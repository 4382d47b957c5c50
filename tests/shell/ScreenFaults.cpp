#include "ScreenFaults.h"

#include "ScreenRoom.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolButton>

namespace {

QString pathOf(const QWidget* w, const QWidget* window) {
    QStringList parts;
    for (const QWidget* p = w; p && p != window; p = p->parentWidget())
        parts.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                                : p->objectName());
    return parts.join(QLatin1Char('/'));
}

// Qt's own parts of a control (scroll bars, viewports, headers, the line
// edit of a spin box ...) are the control's business, not the screen's.
bool isInnerPart(const QWidget* w) {
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    if (qobject_cast<const QAbstractScrollArea*>(w->parentWidget()))
        return true; // a scroll area's viewport, scroll bars and corner
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QComboBox*>(p))
            return true;
    return false;
}

// A control that is scrolled: its parent is a scroll area's viewport.
bool isScrolledContent(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    return parent && qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) &&
           static_cast<const QAbstractScrollArea*>(parent->parentWidget())->viewport() == parent;
}

QString plain(QString text) {
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text;
}

// The width the text of `w` needs beyond the width it has; 0 when it fits.
int textShortfall(const QWidget* w, QString* text) {
    const QFontMetrics fm = w->fontMetrics();
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return 0;
        *text = label->text();
        const QRect room = label->contentsRect().adjusted(
            label->margin() + qMax(0, label->indent()), label->margin(), -label->margin(), -label->margin());
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        if (label->wordWrap() || rich) {
            QTextDocument doc;
            doc.setDefaultFont(label->font());
            doc.setDocumentMargin(0);
            if (rich)
                doc.setHtml(label->text());
            else
                doc.setPlainText(label->text());
            if (label->wordWrap()) {
                doc.setTextWidth(room.width());
                const int high = int(doc.size().height()) - room.height();
                const int wide = int(doc.idealWidth()) - room.width();
                return qMax(0, qMax(wide, high));
            }
            return qMax(0, int(doc.idealWidth()) - room.width());
        }
        int widest = 0;
        const QStringList lines = plain(label->text()).split(QLatin1Char('\n'));
        for (const QString& line : lines)
            widest = qMax(widest, fm.horizontalAdvance(line));
        const int wide = widest - room.width();
        const int high = fm.height() * int(lines.size()) - room.height() - fm.descent();
        return qMax(0, qMax(wide, high));
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(w)) {
        if (edit->text().isEmpty() || edit->echoMode() != QLineEdit::Normal)
            return 0;
        *text = edit->text();
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth =
            edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        const QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        const QMargins margins = edit->textMargins();
        // Qt keeps two pixels on either side of the text.
        return qMax(0, fm.horizontalAdvance(edit->text()) + 4 -
                           (room.width() - margins.left() - margins.right()));
    }
    if (auto* group = qobject_cast<const QGroupBox*>(w)) {
        if (group->title().isEmpty())
            return 0;
        *text = group->title();
        return qMax(0, fm.horizontalAdvance(plain(group->title())) - (group->width() - 16));
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->text().isEmpty())
            return 0;
        *text = button->text();
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        QStyle::SubElement element = QStyle::SE_PushButtonContents;
        if (qobject_cast<const QCheckBox*>(w))
            element = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<const QRadioButton*>(w))
            element = QStyle::SE_RadioButtonContents;
        QRect room = button->style()->subElementRect(element, &option, button);
        if (qobject_cast<const QToolButton*>(w))
            room = button->rect().adjusted(3, 3, -3, -3);
        int need = fm.horizontalAdvance(plain(button->text()));
        if (!button->icon().isNull() && element == QStyle::SE_PushButtonContents &&
            !qobject_cast<const QToolButton*>(w))
            need += button->iconSize().width() + 4;
        return qMax(0, need - room.width());
    }
    return 0;
}

// Controls that carry what the user reads or works: two of them must not lie over each other.
bool isContentControl(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w))
        return !label->text().isEmpty() && label->pixmap().isNull();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QGroupBox*>(w);
}

QString rectText(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

QList<ScreenFault> FindScreenFaults(QWidget* window) {
    QList<ScreenFault> faults;
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!w->isVisible() || w->isWindow() || isInnerPart(w))
            continue;
        QString text;
        if (const int short_ = textShortfall(w, &text))
            faults << ScreenFault{QStringLiteral("text"), pathOf(w, window),
                                  QStringLiteral("\"%1\" needs %2 px more in %3")
                                      .arg(text.left(60))
                                      .arg(short_)
                                      .arg(rectText(w->geometry()))};
        QWidget* parent = w->parentWidget();
        if (parent && !isScrolledContent(w) && !parent->rect().contains(w->geometry()))
            faults << ScreenFault{
                QStringLiteral("outside"), pathOf(w, window),
                QStringLiteral("%1 reaches out of %2 %3")
                    .arg(rectText(w->geometry()), pathOf(parent, window), rectText(parent->rect()))};
    }
    // The cells of the showing tables.
    for (QTableWidget* table : window->findChildren<QTableWidget*>()) {
        if (!table->isVisible() || isInnerPart(table))
            continue;
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c) {
                const QTableWidgetItem* item = table->item(r, c);
                if (!item || item->text().isEmpty() || table->isColumnHidden(c) || table->columnWidth(c) <= 0)
                    continue;
                const QFontMetrics cellMetrics(item->data(Qt::FontRole).isValid() ? item->font()
                                                                                  : table->font());
                const int need = cellMetrics.horizontalAdvance(item->text()) + 6 - table->columnWidth(c);
                if (need > 0)
                    faults << ScreenFault{QStringLiteral("cell"), pathOf(table, window),
                                          QStringLiteral("cell (%1,%2) \"%3\" needs %4 px more")
                                              .arg(c)
                                              .arg(r)
                                              .arg(item->text().left(60))
                                              .arg(need)};
            }
    }
    for (QWidget* w : all) {
        if (!w->isVisible() || w->isWindow() || isInnerPart(w) || !isContentControl(w))
            continue;
        const QObjectList siblings = w->parentWidget()->children();
        for (int i = int(siblings.indexOf(w)) + 1; i < siblings.size(); ++i) {
            auto* other = qobject_cast<QWidget*>(siblings[i]);
            if (!other || !other->isVisible() || other->isWindow() || isInnerPart(other) ||
                !isContentControl(other))
                continue;
            const QRect common = w->geometry() & other->geometry();
            // Frames that share a border line of up to two pixels do not count.
            if (common.width() > 2 && common.height() > 2)
                faults << ScreenFault{
                    QStringLiteral("overlap"), pathOf(w, window),
                    QStringLiteral("%1 lies over %2 %3")
                        .arg(rectText(w->geometry()), pathOf(other, window), rectText(other->geometry()))};
        }
    }
    return faults;
}

QList<ScreenFault> FindOffScreenFaults(QWidget* window) {
    const QRect area = AvailableArea(window);
    const QRect outer(window->pos(), window->size().grownBy(WindowFrame(window)));
    if (area.contains(outer))
        return {};
    return {ScreenFault{
        QStringLiteral("screen"), QString(),
        QStringLiteral("the window with its frame %1 reaches out of the screen's available area %2")
            .arg(rectText(outer), rectText(area))}};
}
