// The analysis frame: elements and ratios of a test.
#pragma once

#include <QFrame>

class TAnalForm : public QFrame {
public:
    explicit TAnalForm(QWidget* parent = nullptr);
};

// The analysis tab of the Ryodoraku page, made on first use.
extern TAnalForm* AnalForm;
