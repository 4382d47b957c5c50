// The manual page of the internet panel.
#pragma once

#include "WebPageFrame.h"

class TManual : public TWebPageFrame {
public:
    explicit TManual(QWidget* owner);
    ~TManual() override;
    // The one-time set-up: the page, font and texts.
    void FormShow(QWidget* parentPanel);
};

extern TManual* Manual;
