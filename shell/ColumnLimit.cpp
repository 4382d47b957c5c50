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
// user told. A text the program puts in (a stored value) stays as it is.
void limitDocument(QWidget* input, QTextDocument* document, int length) {
    QObject::connect(document, &QTextDocument::contentsChange, input,
                     [input, document, length](int position, int, int added) {
                         const int excess = document->characterCount() - 1 - length;
                         if (excess <= 0 || added <= 0 || !input->hasFocus())
                             return;
                         QTextCursor cut(document);
                         const int end = position + added;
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
