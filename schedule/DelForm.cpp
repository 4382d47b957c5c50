#include "DelForm.h"

TDelForm* DelForm = nullptr;

// The window's controls are not built yet; it is an empty window of its class.
TDelForm::TDelForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DelForm"));
}
