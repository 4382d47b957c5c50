// The hidden form that holds the open-point tables.
#pragma once

#include <QWidget>

class TRedactorPoint : public QWidget {
public:
    explicit TRedactorPoint(QWidget* parent = nullptr);
};

extern TRedactorPoint* RedactorPoint;
