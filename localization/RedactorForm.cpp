#include "RedactorForm.h"

TRedactorForm* RedactorForm = nullptr;

// The window's controls are not built yet; it is an empty window of its class.
TRedactorForm::TRedactorForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RedactorForm"));
}
