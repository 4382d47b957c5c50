// The internet panel: the manual, help and update pages.
#pragma once

#include <QFrame>

class TInternetPanel : public QFrame {
public:
    explicit TInternetPanel(QWidget* parent = nullptr);
};
