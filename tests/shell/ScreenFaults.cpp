#include "ScreenFaults.h"

#include "ScreenRoom.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QtMath>
#include <climits>
#include <typeinfo>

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

// The scroll area whose scrolled widget holds `w`, or null.
const QAbstractScrollArea* scrollingBox(const QWidget* w) {
    const QWidget* content = w->parentWidget();
    const QWidget* viewport = content ? content->parentWidget() : nullptr;
    const auto* area =
        viewport ? qobject_cast<const QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
    return area && area->viewport() == viewport ? area : nullptr;
}

QString plain(QString text) {
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text;
}

QString firstLine(const QString& text) {
    return text.left(60).replace(QLatin1Char('\n'), QLatin1Char('|'));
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

// A text label laid on a picture (a table drawn as one, its captions
// placed over its cells) whose text crosses a line of the picture: a dark
// pixel under the text's own rectangle.
bool crossesPictureLine(const QLabel* label, QRect* where) {
    const auto* picture = qobject_cast<const QLabel*>(label->parentWidget());
    if (!picture || picture->pixmap().isNull() || label->text().isEmpty() || !label->pixmap().isNull())
        return false;
    const QImage image = picture->pixmap().toImage();
    const QFontMetrics fm = label->fontMetrics();
    const QRect text = QStyle::alignedRect(
        Qt::LeftToRight, QStyle::visualAlignment(Qt::LeftToRight, label->alignment()),
        fm.size(0, plain(label->text())).boundedTo(QSize(100000, 100000)), label->contentsRect());
    // The glyphs' own box: the line's ascent and descent, no leading.
    const QRect glyphs = text.translated(label->pos());
    for (int y = glyphs.top(); y <= glyphs.bottom(); ++y)
        for (int x = glyphs.left(); x <= glyphs.right(); ++x)
            if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 64) {
                *where = glyphs;
                return true;
            }
    return false;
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

QString shortfall(int wide, int high) {
    return wide > 0 ? QStringLiteral("%1 px more width").arg(wide)
                    : QStringLiteral("%1 px more height").arg(high);
}

// The width a column shows: its own, or less where the view's edge cuts it.
int shownWidth(const QTableView* table, int column) {
    const int left = table->columnViewportPosition(column);
    return qMin(table->columnWidth(column), table->viewport()->width() - left);
}

// What a cell's text lacks of the room the view gives it: the cell within
// the grid lines less the delegate's margins, wrapped at word boundaries
// when the view wraps.
QSize cellShortfall(const QTableView* table, const QModelIndex& index, const QString& text) {
    const QVariant font = index.data(Qt::FontRole);
    const QFontMetricsF fm(font.isValid() ? font.value<QFont>() : table->font());
    const int grid = table->showGrid() ? 1 : 0;
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    const QSize room(shownWidth(table, index.column()) - grid - 2 * margin,
                     table->rowHeight(index.row()) - grid);
    // A fraction of a pixel too wide is enough for the view to shorten the text.
    const QRectF need = fm.boundingRect(QRectF(0, 0, qMax(room.width(), 1), 100000),
                                        table->wordWrap() ? Qt::TextWordWrap : 0, text);
    return QSize(qCeil(need.width() - 0.01), qCeil(need.height() - 0.01)) - room;
}

QList<ScreenFault> tableFaults(const QTableView* table, const QString& path) {
    QList<ScreenFault> faults;
    const QAbstractItemModel* model = table->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        if (table->isRowHidden(r) || table->rowHeight(r) <= 0)
            continue;
        for (int c = 0; c < model->columnCount(); ++c) {
            if (table->isColumnHidden(c) || table->columnWidth(c) <= 0 || table->columnSpan(r, c) > 1 ||
                table->rowSpan(r, c) > 1)
                continue;
            const QModelIndex index = model->index(r, c);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            const QSize lack = cellShortfall(table, index, text);
            if (lack.width() > 0 || lack.height() > 0)
                faults << ScreenFault{QStringLiteral("cell"), path,
                                      QStringLiteral("cell (%1,%2) \"%3\" needs %4")
                                          .arg(c)
                                          .arg(r)
                                          .arg(firstLine(text), shortfall(lack.width(), lack.height()))};
        }
    }
    // Each section of the column header shows its whole title, also where the view's edge cuts it.
    const QHeaderView* header = table->horizontalHeader();
    if (header->isVisible()) {
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section) || header->sectionSize(section) <= 0)
                continue;
            const QString text = model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            const int wide = header->sectionSizeHint(section) - shownWidth(table, section);
            if (wide > 0)
                faults << ScreenFault{QStringLiteral("header"), path,
                                      QStringLiteral("section %1 \"%2\" needs %3")
                                          .arg(section)
                                          .arg(firstLine(text), shortfall(wide, 0))};
        }
    }
    return faults;
}

// A text a control painted: where it stands, and the clip it was drawn in
// (empty when none).
struct PaintedText {
    QString text;
    QRectF rect;
    QRectF clip;
};

// A paint engine that keeps the texts painted on it and draws nothing else.
class TextRecorder : public QPaintEngine {
public:
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QList<PaintedText> texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        const QTransform transform = painter()->combinedTransform();
        const QRectF local(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        const QRectF clip =
            painter()->hasClipping() ? transform.mapRect(painter()->clipBoundingRect()) : QRectF();
        texts << PaintedText{item.text(), transform.mapRect(local), clip};
    }
};

// A device of a control's size and resolution whose paint engine is a TextRecorder.
class TextCanvas : public QPaintDevice {
public:
    explicit TextCanvas(const QWidget* widget) : widget_(widget) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    const QList<PaintedText>& Texts() const { return engine_.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return widget_->width();
        case PdmHeight:
            return widget_->height();
        case PdmWidthMM:
            return widget_->widthMM();
        case PdmHeightMM:
            return widget_->heightMM();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDpiX:
            return widget_->logicalDpiX();
        case PdmDpiY:
            return widget_->logicalDpiY();
        case PdmPhysicalDpiX:
            return widget_->physicalDpiX();
        case PdmPhysicalDpiY:
            return widget_->physicalDpiY();
        default:
            return 0;
        }
    }

private:
    const QWidget* widget_;
    mutable TextRecorder engine_;
};

// A control of the program's own that paints itself (a chart, a diagram):
// a widget whose class is the program's, not one of Qt's.
bool paintsItsOwnText(const QWidget* w) {
    return w->metaObject() == &QWidget::staticMetaObject && typeid(*w) != typeid(QWidget);
}

// Which rules the texts a control paints must keep: within their area always,
// apart from each other where the control places them itself (a chart), and
// unshortened where the control shortens what does not fit (an item view).
enum class PaintedRules { Chart, ItemView };

QList<ScreenFault> paintedTextFaults(QWidget* w, const QString& path, PaintedRules rules,
                                     bool scrollsSideways = true) {
    TextCanvas canvas(w);
    w->render(&canvas, QPoint(), QRegion(), QWidget::RenderFlags());
    QList<PaintedText> texts;
    for (const PaintedText& t : canvas.Texts())
        if (!t.text.trimmed().isEmpty())
            texts << t;
    QList<ScreenFault> faults;
    const auto at = [](const QRectF& r) { return rectText(r.toAlignedRect()); };
    // A chart's texts stay within the chart and within the clip each is drawn
    // in; a view's within their cell's clip, while the view's edge cuts
    // what scrolls. Glyphs reach a pixel beyond their advance; that much is no fault.
    for (const PaintedText& t : texts) {
        QRectF area = rules == PaintedRules::Chart ? QRectF(w->rect()) : t.rect;
        if (!t.clip.isNull())
            area &= t.clip;
        if (!area.adjusted(-1, -1, 1, 1).contains(t.rect))
            faults << ScreenFault{QStringLiteral("painted"), path,
                                  QStringLiteral("\"%1\" at %2 runs past its area %3")
                                      .arg(firstLine(t.text), at(t.rect), at(area))};
    }
    if (rules == PaintedRules::ItemView) {
        // A view that does not scroll sideways shows its texts whole across.
        for (const PaintedText& t : texts)
            if (!scrollsSideways && t.rect.right() > w->width() + 1)
                faults << ScreenFault{QStringLiteral("painted"), path,
                                      QStringLiteral("\"%1\" at %2 runs past the view's right edge %3")
                                          .arg(firstLine(t.text), at(t.rect))
                                          .arg(w->width())};
        for (const PaintedText& t : texts)
            if (t.text.contains(QChar(0x2026)))
                faults << ScreenFault{
                    QStringLiteral("painted"), path,
                    QStringLiteral("\"%1\" at %2 is cut short").arg(firstLine(t.text), at(t.rect))};
        return faults;
    }
    for (int i = 0; i < texts.size(); ++i)
        for (int j = i + 1; j < texts.size(); ++j) {
            const QRectF common = texts[i].rect & texts[j].rect;
            if (common.width() > 1 && common.height() > 1)
                faults << ScreenFault{QStringLiteral("painted"), path,
                                      QStringLiteral("\"%1\" at %2 lies over \"%3\" at %4")
                                          .arg(firstLine(texts[i].text), at(texts[i].rect),
                                               firstLine(texts[j].text), at(texts[j].rect))};
        }
    return faults;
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
        QRect crossing;
        if (auto* label = qobject_cast<const QLabel*>(w); label && crossesPictureLine(label, &crossing))
            faults << ScreenFault{QStringLiteral("picture"), pathOf(w, window),
                                  QStringLiteral("\"%1\" at %2 crosses a line of the picture below")
                                      .arg(firstLine(label->text()), rectText(crossing))};
        // A line that starts in a scrolled box's view is read there whole,
        // without scrolling sideways; content placed further on is scrolled to.
        if (auto* label = qobject_cast<const QLabel*>(w); label && !label->text().isEmpty()) {
            if (const QAbstractScrollArea* box = scrollingBox(w);
                box && box->horizontalScrollBar()->isVisible()) {
                const int left = w->mapTo(box->viewport(), QPoint()).x();
                const int past = left + w->width() - box->viewport()->width();
                if (left < box->viewport()->width() && past > 0)
                    faults << ScreenFault{
                        QStringLiteral("sideways"), pathOf(w, window),
                        QStringLiteral("\"%1\" reaches %2 px past the right edge of its box")
                            .arg(firstLine(label->text()))
                            .arg(past)};
            }
        }
        QWidget* parent = w->parentWidget();
        if (parent && !isScrolledContent(w) && !parent->rect().contains(w->geometry()))
            faults << ScreenFault{
                QStringLiteral("outside"), pathOf(w, window),
                QStringLiteral("%1 reaches out of %2 %3")
                    .arg(rectText(w->geometry()), pathOf(parent, window), rectText(parent->rect()))};
    }
    // The cells and header sections of the showing tables, those of data
    // sets as well as those the program fills itself.
    for (QTableView* table : window->findChildren<QTableView*>()) {
        if (!table->isVisible() || isInnerPart(table) || !table->model())
            continue;
        faults << tableFaults(table, pathOf(table, window));
    }
    // The texts that charts and other drawn controls paint themselves.
    for (QWidget* w : all) {
        if (!w->isVisible() || w->isWindow() || isInnerPart(w) || !paintsItsOwnText(w))
            continue;
        faults << paintedTextFaults(w, pathOf(w, window), PaintedRules::Chart);
    }
    // The items, cells and header sections as the views paint them.
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        if (!view->isVisible() || isInnerPart(view))
            continue;
        QList<QWidget*> painted{view->viewport()};
        if (auto* table = qobject_cast<QTableView*>(view))
            painted << table->horizontalHeader()->viewport() << table->verticalHeader()->viewport();
        const bool sideways = view->horizontalScrollBar()->isVisible();
        for (QWidget* part : painted)
            if (part->isVisible())
                faults << paintedTextFaults(part, pathOf(view, window), PaintedRules::ItemView, sideways);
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

QList<ScreenFault> FindTitleFaults(QWidget* window) {
    // The window system writes the title with the program's name after it,
    // in the bold title font, beside the title bar's icon and buttons.
    constexpr int TitleBarButtons = 100;
    QString title = window->windowTitle();
    const QString program = QGuiApplication::applicationDisplayName();
    if (!program.isEmpty() && !title.endsWith(program))
        title += title.isEmpty() ? program : QStringLiteral(" \u2014 ") + program;
    QFont font = QApplication::font();
    font.setBold(true);
    const int need = QFontMetrics(font).horizontalAdvance(title) + TitleBarButtons - window->width();
    if (need <= 0)
        return {};
    return {ScreenFault{QStringLiteral("title"), QString(),
                        QStringLiteral("the title \"%1\" needs %2 px more than the window's width %3")
                            .arg(title)
                            .arg(need)
                            .arg(window->width())}};
}

namespace {

// A command the user clicks: a button, or a label that takes a click.
bool isCommand(const QWidget* w) {
    if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w))
        return true;
    const auto* label = qobject_cast<const QLabel*>(w);
    return label && ((w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor) ||
                     (label->textInteractionFlags() & Qt::LinksAccessibleByMouse &&
                      label->text().contains(QLatin1String("href"))));
}

// Whether `w` is a row of a box of rows: scrolled in a scroll area other
// than the main window's panel area, which must not be scrolled to reach a command.
bool inBoxOfRows(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
        if (area && area->viewport() == p)
            return area->objectName() != QLatin1String("PanelArea");
    }
    return false;
}

QRect inWindow(const QWidget* w, const QWidget* window) {
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

} // namespace

QList<ScreenFault> FindOutOfSightFaults(QWidget* window) {
    QList<ScreenFault> faults;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || isInnerPart(w) || !isCommand(w) || inBoxOfRows(w))
            continue;
        const QRect whole = inWindow(w, window);
        QRect seen = whole & window->rect();
        for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            seen &= inWindow(p, window);
        if (seen != whole)
            faults << ScreenFault{QStringLiteral("sight"), pathOf(w, window),
                                  QStringLiteral("%1 shows only %2 of the window %3 without scrolling")
                                      .arg(rectText(whole), seen.isEmpty() ? QStringLiteral("nothing")
                                                                            : rectText(seen),
                                           rectText(window->rect()))};
    }
    return faults;
}

QList<ScreenFault> FindNarrowInputFaults(QWidget* form, int characters) {
    QList<ScreenFault> faults;
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
        if (!edit->isVisible() || isInnerPart(edit))
            continue;
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth =
            edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        const QMargins margins = edit->textMargins();
        // Qt keeps two pixels on either side of the text.
        const int room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() -
                         margins.left() - margins.right() - 4;
        const int need = edit->fontMetrics().averageCharWidth() * characters;
        if (room < need)
            faults << ScreenFault{QStringLiteral("room"), pathOf(edit, form),
                                  QStringLiteral("%1 px for its text, %2 average characters need %3 px")
                                      .arg(room)
                                      .arg(characters)
                                      .arg(need)};
    }
    return faults;
}
