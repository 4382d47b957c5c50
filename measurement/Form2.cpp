#include "Form2.h"

LazyForm<TForm2> Form2;

// The window's controls are not built yet; it is an empty window of its class.
TForm2::TForm2(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form2"));
}
