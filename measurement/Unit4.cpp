#include "Unit4.h"

#include "MainUnit.h"

TAnalForm* AnalForm = nullptr;

// The analysis frame is not built yet: an empty frame, and its label does nothing.
TAnalForm::TAnalForm(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("AnalForm"));
}

void TForm1::AnalLabelClick(QObject*) {}
