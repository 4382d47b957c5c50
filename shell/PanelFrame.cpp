#include "PanelFrame.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

void ShowPlaceholder(QFrame* panel, const QString& title) {
    auto* label = new QLabel(title, panel);
    label->setObjectName(QStringLiteral("PanelPlaceholder"));
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(label);
}
