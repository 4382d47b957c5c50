#include "AlgoritmUnit.h"

TAlgoritmForm* AlgoritmForm = nullptr;

// The window's controls are not built yet; it is an empty window of its class.
TAlgoritmForm::TAlgoritmForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AlgoritmForm"));
}

void SaveAlgoritm(TAlgoritmForm*) {}
