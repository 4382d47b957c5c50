// The measurement correction window.
#pragma once

#include <QDialog>

class TCorrectForm : public QDialog {
public:
    explicit TCorrectForm(QWidget* parent = nullptr);
};

extern TCorrectForm* CorrectForm;
