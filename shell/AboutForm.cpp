#include "AboutForm.h"

TAboutForm* AboutForm = nullptr;

// The window's controls are not built yet; it is an empty window of its class.
TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutForm"));
}
