#include "RedactorPoint.h"

TRedactorPoint* RedactorPoint = nullptr;

// The window's controls are not built yet; it is an empty window of its class.
TRedactorPoint::TRedactorPoint(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RedactorPoint"));
}
