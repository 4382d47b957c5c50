#include "FormSelect.h"

TFormSelect* FormSelect = nullptr;

// The window's controls are not built yet; it is an empty window of its class.
TFormSelect::TFormSelect(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormSelect"));
}
