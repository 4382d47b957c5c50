// The print panel: report templates and recommendations.
#pragma once

#include <QFrame>

class TPrintPanel : public QFrame {
public:
    explicit TPrintPanel(QWidget* parent = nullptr);
};
