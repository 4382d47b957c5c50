// The proxy settings and update check.
#pragma once

#include <QDialog>

class TUpdateForm : public QDialog {
public:
    explicit TUpdateForm(QWidget* parent = nullptr);
};

extern TUpdateForm* UpdateForm;
