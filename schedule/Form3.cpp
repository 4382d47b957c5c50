#include "Form3.h"

TForm3* Form3 = nullptr;

// The window's controls are not built yet; it is an empty window of its class.
TForm3::TForm3(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form3"));
}
