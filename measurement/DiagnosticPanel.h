// The measurement panel: the 24-point measurement of the current client.
#pragma once

#include <QFrame>

class TDiagnosticPanel : public QFrame {
public:
    explicit TDiagnosticPanel(QWidget* parent = nullptr);
};
