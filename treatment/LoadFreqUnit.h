// The import of a disease-frequency file.
#pragma once

#include <QDialog>

class TLoadFreqForm : public QDialog {
public:
    explicit TLoadFreqForm(QWidget* parent = nullptr);
};

extern TLoadFreqForm* LoadFreqForm;
