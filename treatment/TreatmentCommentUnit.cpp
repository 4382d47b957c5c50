#include "TreatmentCommentUnit.h"

TTreatmentComment* TreatmentComment = nullptr;

// The window's controls are not built yet; it is an empty window of its class.
TTreatmentComment::TTreatmentComment(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TreatmentComment"));
}
