// The diseases panel: the disease catalogue.
#pragma once

#include <QFrame>

class TDeseasePanel : public QFrame {
public:
    explicit TDeseasePanel(QWidget* parent = nullptr);
};
