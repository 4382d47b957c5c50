#include "Form2.h"

TForm2* Form2 = nullptr;

// The window's controls are not built yet; it is an empty window of its class.
TForm2::TForm2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form2"));
}
