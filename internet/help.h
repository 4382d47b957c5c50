// The help page of the internet panel.
#pragma once

#include "WebPageFrame.h"

class THelpForm : public TWebPageFrame {
public:
    explicit THelpForm(QWidget* owner);
    ~THelpForm() override;
    // The one-time set-up: font, texts and the page.
    void FormShow(QWidget* parentPanel);
};

extern THelpForm* HelpForm;
