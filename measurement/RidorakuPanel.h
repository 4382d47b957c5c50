// The Ryodoraku page: the classification of a test's points.
#pragma once

#include <QFrame>

class QLabel;

class TRidorakuPanel : public QFrame {
public:
    explicit TRidorakuPanel(QWidget* parent = nullptr);

    QLabel* ShowSymptoms;
};
