// The tables panel: the reference tables.
#pragma once

#include <QFrame>

class TTablePanel : public QFrame {
public:
    explicit TTablePanel(QWidget* parent = nullptr);
};
