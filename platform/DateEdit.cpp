#include "DateEdit.h"

#include "DateText.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>

namespace {

// The calendar's day table may need more room than the popup's size hint
// gives it under the skin's borders and fonts; the popup grows by what is
// missing, so the last week is never cut off.
void showWhole(QCalendarWidget* calendar) {
    const auto* days = calendar->findChild<QTableView*>();
    if (!days)
        return;
    const int missingHeight = days->verticalHeader()->length() - days->viewport()->height();
    const int missingWidth = days->horizontalHeader()->length() - days->viewport()->width();
    if (missingHeight <= 0 && missingWidth <= 0)
        return;
    QWidget* popup = calendar->window();
    popup->resize(popup->width() + qMax(0, missingWidth), popup->height() + qMax(0, missingHeight));
}

} // namespace

namespace {

// The locale's short date form with the month as a number: a date is typed
// as digits, and a month name cannot be typed into its section.
QString typedDateFormat() {
    QString format = DateText::DateFormat();
    static const QRegularExpression monthName(QStringLiteral("M{3,}"));
    format.replace(monthName, QStringLiteral("MM"));
    return format;
}

} // namespace

TDateEdit::TDateEdit(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(typedDateFormat());
    setCalendarPopup(true);
    setMinimumDate(NoDate());
    setSpecialValueText(QStringLiteral(" "));
    setDate(NoDate());
}

QDate TDateEdit::NoDate() {
    return QDate(1899, 12, 30);
}

void TDateEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool digit = !typed.isEmpty() && typed.front().isDigit();
    const QLineEdit* line = lineEdit();
    // Typing from the start of the field, or over a selection that begins
    // there, is a new date: it replaces the one shown section by section.
    const bool fromStart =
        line->hasSelectedText() ? line->selectionStart() == 0 : line->cursorPosition() == 0;
    if (digit && (IsEmpty() || fromStart)) {
        // The empty field shows no sections to type into; today's date gives
        // them. The first section is selected so the typing replaces it.
        if (IsEmpty())
            setDate(QDate::currentDate());
        setCurrentSectionIndex(0);
        setSelectedSection(currentSection());
        movedOnByTyping_ = false;
    }
    // A full section moves on by itself; the separator typed after it must
    // not move on once more and skip the next section.
    if (!typed.isEmpty() && typed.front().isPrint() && !typed.front().isLetterOrNumber() &&
        movedOnByTyping_) {
        movedOnByTyping_ = false;
        event->accept();
        return;
    }
    const int section = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    movedOnByTyping_ = digit && currentSectionIndex() != section;
}

void TDateEdit::mousePressEvent(QMouseEvent* event) {
    QDateEdit::mousePressEvent(event);
    QCalendarWidget* calendar = calendarWidget();
    if (!calendarPopup() || !calendar || !calendar->isVisible())
        return;
    openCalendarOnShownDate();
    showWhole(calendar);
    // The day table takes its final size once the popup's layout has run.
    QTimer::singleShot(0, calendar, [calendar] { showWhole(calendar); });
}

void TDateEdit::openCalendarOnShownDate() {
    QCalendarWidget* calendar = calendarWidget();
    const QDate shown = IsEmpty() ? QDate::currentDate() : date();
    {
        // Only marked: the field takes a date when the user picks one.
        const QSignalBlocker quiet(calendar);
        calendar->setSelectedDate(shown);
    }
    calendar->setCurrentPage(shown.year(), shown.month());
}

bool TDateEdit::focusNextPrevChild(bool next) {
    // Without a date there are no sections for Tab to walk through.
    if (IsEmpty())
        return QWidget::focusNextPrevChild(next);
    return QDateEdit::focusNextPrevChild(next);
}

void TDateEdit::focusOutEvent(QFocusEvent* event) {
    if (lineEdit()->text().trimmed().isEmpty())
        setDate(NoDate());
    QDateEdit::focusOutEvent(event);
}
