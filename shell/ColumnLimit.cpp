#include "ColumnLimit.h"

#include "ColumnLengths.h"
#include "ULocalization.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>
#include <algorithm>

namespace {

int lengthOf(const char* table, const char* column, int designed = 0) {
    const int length = TextColumnLength(QLatin1String(table), QLatin1String(column));
    if (designed > 0 && (length == 0 || designed < length))
        return designed;
    return length;
}

void tellFull(QWidget* input, int length) {
    QToolTip::showText(input->mapToGlobal(QPoint(0, input->height())), InputFullText(length), input);
}

// A memo has no length of its own: what the user's typing or pasting brings
// beyond the length is taken out of the insertion again at once, and the
// user told. The user types into the memo its window gives the input to,
// whether or not the display has made that window active yet; a text the
// program puts into another memo (a stored value) stays as it is.
void limitDocument(QWidget* input, QTextDocument* document, int length) {
    QObject::connect(document, &QTextDocument::contentsChange, input,
                     [input, document, length](int position, int, int added) {
                         const int excess = document->characterCount() - 1 - length;
                         if (excess <= 0 || added <= 0 || input->window()->focusWidget() != input)
                             return;
                         QTextCursor cut(document);
                         // A whole new text is said as one more character than it
                         // holds (the end of its last paragraph).
                         const int end = std::min(position + added, document->characterCount() - 1);
                         cut.setPosition(std::max(position, end - excess));
                         cut.setPosition(end, QTextCursor::KeepAnchor);
                         cut.removeSelectedText();
                         tellFull(input, length);
                     });
}

} // namespace

QString InputFullText(int length) {
    return ProgramText(QStringLiteral("InputFull"),
                       QStringLiteral("This field holds no more than %1 characters; the rest was not taken."))
        .arg(length);
}

void LimitToColumn(QLineEdit* edit, const char* table, const char* column, int designed) {
    const int length = lengthOf(table, column, designed);
    if (length <= 0)
        return;
    edit->setMaxLength(length);
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit] {
        // A validator refuses characters too; only a full field is said so.
        if (edit->text().size() >= edit->maxLength())
            tellFull(edit, edit->maxLength());
    });
}

void LimitToColumn(QPlainTextEdit* edit, const char* table, const char* column) {
    if (const int length = lengthOf(table, column); length > 0)
        limitDocument(edit, edit->document(), length);
}

void LimitToColumn(QTextEdit* edit, const char* table, const char* column) {
    if (const int length = lengthOf(table, column); length > 0)
        limitDocument(edit, edit->document(), length);
}
