// The reminder alarm box.
#pragma once

#include <QDialog>

class TPlayer : public QDialog {
public:
    explicit TPlayer(QWidget* parent = nullptr);
};

extern TPlayer* Player;
