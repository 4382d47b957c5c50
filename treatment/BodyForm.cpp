#include "BodyForm.h"

TBodyForm* BodyForm = nullptr;

// The window's controls are not built yet; it is an empty window of its class.
TBodyForm::TBodyForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BodyForm"));
}
