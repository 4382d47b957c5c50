// The body point locator window.
#pragma once

#include <QWidget>

class TBodyForm : public QWidget {
public:
    explicit TBodyForm(QWidget* parent = nullptr);
};

extern TBodyForm* BodyForm;
