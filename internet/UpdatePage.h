// The update page of the internet panel.
#pragma once

#include "WebPageFrame.h"

class TUpdateUn : public TWebPageFrame {
public:
    explicit TUpdateUn(QWidget* owner);
    ~TUpdateUn() override;
    // The one-time set-up: font, the version on the tab, the page.
    void FormShow(QWidget* parentPanel);
};

extern TUpdateUn* UpdateUn;
