#include "LoadFreqUnit.h"

TLoadFreqForm* LoadFreqForm = nullptr;

// The window's controls are not built yet; it is an empty window of its class.
TLoadFreqForm::TLoadFreqForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LoadFreqForm"));
}
