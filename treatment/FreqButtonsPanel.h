// The frequency page's player controls: the frequency and time played, the
// source of the frequencies, the generator's level, the time per frequency
// and the play, pause and stop buttons.
#pragma once

#include <QFrame>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class TClickLabel;

class TFreqButtonsPanel : public QFrame {
public:
    explicit TFreqButtonsPanel(QWidget* parent);

    QLineEdit* FreqFreq;         // the frequency being played
    QLineEdit* FreqTimer;        // the time left on it
    QLabel* Label64;             // "Use"
    QRadioButton* UseTable;      // the page's 24 frequencies
    QRadioButton* sRadioButton4; // the chosen disease's list
    QLabel* Label63;             // "signal"
    QSlider* PowerBar;
    QSpinBox* PowerEdit;
    QCheckBox* FreqAutoNext;
    QLabel* Label53; // "Time"
    QSpinBox* FreqMin;
    QLabel* Label54; // "min."
    QSpinBox* FreqSec;
    QLabel* Label55; // "sec."
    QPushButton* FreqPlay;
    TClickLabel* FreqPlayImage;
    QPushButton* sButton6; // pause
    TClickLabel* sButton6Image;
    QPushButton* sButton7; // stop
    TClickLabel* sButton7Image;
};
