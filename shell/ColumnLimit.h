// A text input that writes a database column takes no more than the column
// holds (its length read from the schema), and says so at the input when a
// keystroke or a paste does not fit, instead of dropping the rest unseen.
#pragma once

class QLineEdit;
class QPlainTextEdit;
class QString;
class QTextEdit;
class QWidget;

// `designed` caps the length further where the form allows less than the
// column holds (a height of four digits in a column of ten); 0: the column's.
void LimitToColumn(QLineEdit* edit, const char* table, const char* column, int designed = 0);
void LimitToColumn(QPlainTextEdit* edit, const char* table, const char* column);
void LimitToColumn(QTextEdit* edit, const char* table, const char* column);

// The words shown at `input` when what was typed or pasted did not fit
// (`length` characters); the note stands until the next move of the mouse
// or keystroke elsewhere, as a tooltip does.
QString InputFullText(int length);
