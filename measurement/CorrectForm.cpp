#include "CorrectForm.h"

TCorrectForm* CorrectForm = nullptr;

// The window's controls are not built yet; it is an empty window of its class.
TCorrectForm::TCorrectForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CorrectForm"));
}
