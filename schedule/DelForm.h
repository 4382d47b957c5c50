// The yes/no deletion question of the planning panel.
#pragma once

#include <QDialog>

class TDelForm : public QDialog {
public:
    explicit TDelForm(QWidget* parent = nullptr);
};

extern TDelForm* DelForm;
