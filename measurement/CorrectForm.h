// The measurement correction: every measured value shifted by a fixed
// percentage or a fixed number of points, to match a probe to a reference.
#pragma once

#include "LazyForm.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TCorrectForm : public QDialog {
public:
    explicit TCorrectForm(QWidget* parent = nullptr);

    QPushButton* CalBut = nullptr;
    QRadioButton* RadioButCal1 = nullptr;
    QRadioButton* RadioButCal2 = nullptr;
    QSpinBox* EditCal1 = nullptr;
    QSpinBox* EditCal2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;

    // Switches the correction on or off.
    void CalButClick(QObject* Sender = nullptr);
    // The stored correction into the controls; a value that is not a number counts as 0.
    void LoadCalibration();
    // The controls' correction into Options.INI [correct].
    void SaveCalibration();
    bool IsCorrectionOn() const;

protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing the window (button, Escape) stores the settings.
    void done(int result) override;

private:
    void setCorrectionControlsEnabled(bool on);
};

// Made when first used.
extern LazyForm<TCorrectForm> CorrectForm;

// The settings page's correction button: the correction window, made when
// first asked for, centred on `owner`.
void ShowCorrectForm(const QWidget* owner);

// x plus the correction in force: nothing when it is off, x × percent ÷ 100
// truncated toward zero in percent mode, the fixed points in points mode.
int CorrectValue(int x);
