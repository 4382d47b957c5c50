/*
 * Builds the test-date rows of the treatment pages and shows them only as they come into view.
 * Each TTreatmentFrame holds a clickable date and two icons in the same corner, of which
 * ShowCommentState keeps exactly one visible. Clicking the date saves the shown treatment, loads
 * the row's test, calls SelectHandler and bolds the date; clicking either icon opens the comment
 * editor for the row. ShowRowsInView reveals hidden rows that overlap the box's visible span, and
 * FollowRowsInView reruns it on every scroll and every viewport resize, holding the list by
 * reference, so the list must outlive the box.
 */
#include "TreatmentFrameUnit.h"

#include "ControlClass.h"
#include "SettingsPanel.h"
#include "Shell.h"
#include "TreatmentCommentUnit.h"
#include "TreatmentUnit.h"
#include "ULocalization.h"

#include <QEvent>
#include <QFontMetrics>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Every row gets a name of its own however often the lists are rebuilt.
int RowsCreated = 0;

// The date font at 11 pixels; plain for a row, bold for the selected one.
QFont dateFont(bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

} // namespace

// Asking for each font's height makes the font system resolve the font now; the height itself is
// thrown away.
void LoadTreatmentDateFonts() {
    for (const bool bold : {false, true})
        static_cast<void>(QFontMetrics(dateFont(bold)).height());
}

TTreatmentFrame::TTreatmentFrame(QWidget* parent) : QFrame(parent) {
    // The counter only grows, so rows made after a list is rebuilt never share an object name with
    // earlier ones.
    setObjectName(QStringLiteral("TreatmentFrame%1").arg(RowsCreated++));
    SetControlClass(this, "TTreatmentFrame");
    SetComponentOwner(this);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    Date = MakeControl<TClickLabel>(this, "Date", "TsLabel");
    Date->setGeometry(4, 5, 228, 16);
    Date->setCursor(Qt::PointingHandCursor);
    Date->setFont(dateFont(false));
    NoComment = MakeControl<TClickLabel>(this, "NoComment", "TImage");
    NoComment->setGeometry(239, 6, 12, 12);
    NoComment->setText(QStringLiteral("\u25CB"));
    Comment = MakeControl<TClickLabel>(this, "Comment", "TImage");
    // The comment icon is larger and overlaps the no-comment icon; only one of the two is ever
    // shown.
    Comment->setGeometry(236, 3, 18, 18);
    Comment->setText(QStringLiteral("\u270E"));
    Comment->hide();
    for (TClickLabel* icon : {NoComment, Comment}) {
        icon->setCursor(Qt::PointingHandCursor);
        icon->setAlignment(Qt::AlignCenter);
        // Both icons open the same editor, so a row with or without a comment edits it the same
        // way.
        icon->OnClick = [this] { NoCommentClick(this); };
    }
    Date->OnClick = [this] { DateClick(this); };
    resize(257, 25);
}

void TTreatmentFrame::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The date and the icons keep to the right edge, as the row widens or narrows.
    Date->resize(width() - 29, Date->height());
    NoComment->move(width() - 18, NoComment->y());
    Comment->move(width() - 21, Comment->y());
}

void TTreatmentFrame::ShowCommentState(bool hasComment) {
    Comment->setVisible(hasComment);
    NoComment->setVisible(!hasComment);
}

void TTreatmentFrame::SelectFrame(QObject*) {
    QFont f = Date->font();
    f.setBold(true);
    Date->setFont(f);
    update();
}

void TTreatmentFrame::DeselectFrame(QObject*) {
    QFont f = Date->font();
    // A row that is already plain is left alone, so deselecting every row repaints only the bold
    // one.
    if (!f.bold())
        return;
    f.setBold(false);
    Date->setFont(f);
    update();
}

void TTreatmentFrame::DateClick(QObject*) {
    // The shown treatment is saved before this row's test replaces it.
    SaveShownTreatment();
    if (Shell())
        Shell()->SelectedTestCode = TestCode.trimmed().toInt();
    // When the test cannot be loaded, the handler is not called and the row stays unselected.
    if (!LoadTreatmentTest(ClientCode, TestCode))
        return;
    // The handler runs before SelectFrame, so even if it deselects every row, this one ends up
    // bold.
    if (SelectHandler)
        SelectHandler(this);
    SelectFrame(this);
}

void TTreatmentFrame::NoCommentClick(QObject*) {
    TreatmentComment->EditComment(this);
}

void ShowRowsInView(const QScrollArea* box, const QList<TTreatmentFrame*>& list) {
    // The box's own height, not its view's: a hidden box has its view sized
    // only when it is shown, and a row more is cheap.
    const int from = box->verticalScrollBar()->value();
    const int to = from + box->height();
    for (TTreatmentFrame* row : list)
        if (row->isHidden() && row->y() < to && row->y() + row->height() > from)
            row->show();
}

namespace {

// Shows the rows that a larger view brings into sight.
class RowsInViewOnResize : public QObject {
public:
    // Parented to the box, the filter is deleted along with it.
    RowsInViewOnResize(QScrollArea* box, const QList<TTreatmentFrame*>& list)
        : QObject(box), box_(box), list_(list) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            ShowRowsInView(box_, list_);
        // The base result is returned, so the resize still reaches the viewport.
        return QObject::eventFilter(watched, event);
    }

private:
    QScrollArea* box_;
    const QList<TTreatmentFrame*>& list_;
};

} // namespace

void FollowRowsInView(QScrollArea* box, const QList<TTreatmentFrame*>& list) {
    // With the box as context, the connection ends when the box is destroyed.
    QObject::connect(box->verticalScrollBar(), &QScrollBar::valueChanged, box,
                     [box, &list] { ShowRowsInView(box, list); });
    box->viewport()->installEventFilter(new RowsInViewOnResize(box, list));
}
