// The language editor's value window.
#pragma once

#include <QDialog>

class TRedactorForm : public QDialog {
public:
    explicit TRedactorForm(QWidget* parent = nullptr);
};

extern TRedactorForm* RedactorForm;
