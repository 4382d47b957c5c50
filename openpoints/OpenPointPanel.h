// The open-points panel: the points open at a date and period.
#pragma once

#include "RadioGroup.h"

#include <QFrame>

class TOpenPointPanel : public QFrame {
public:
    explicit TOpenPointPanel(QWidget* parent = nullptr);

    TRadioGroup* MethodGroup;
    TRadioGroup* PointGroup;
};
