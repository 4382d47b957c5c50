// The reminder note dialog.
#pragma once

#include <QDialog>

class TForm3 : public QDialog {
public:
    explicit TForm3(QWidget* parent = nullptr);
};

extern TForm3* Form3;
