#include "UpdateForm.h"

TUpdateForm* UpdateForm = nullptr;

// The window's controls are not built yet; it is an empty window of its class.
TUpdateForm::TUpdateForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("UpdateForm"));
}
