// The language download choice.
#pragma once

#include <QDialog>

class TFormSelect : public QDialog {
public:
    explicit TFormSelect(QWidget* parent = nullptr);
};

extern TFormSelect* FormSelect;
