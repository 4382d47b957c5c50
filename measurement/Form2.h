// The measurement's helper window.
#pragma once

#include <QWidget>

class TForm2 : public QWidget {
public:
    explicit TForm2(QWidget* parent = nullptr);
};

extern TForm2* Form2;
