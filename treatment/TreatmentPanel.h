// The treatment panel: colour, frequency and acupuncture-point treatment.
#pragma once

#include <QFrame>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QScrollArea;
class QTableWidget;

class TTreatmentPanel : public QFrame {
public:
    explicit TTreatmentPanel(QWidget* parent = nullptr);

    QTableWidget* LeftGrid;     // colour page: the left side's values
    QListWidget* TestDateList;  // colour page: the client's test dates
    QListWidget* TestDateList2; // frequency page: the client's test dates
    QLabel* LeftUp;             // arrows of the grids, disabled on a client change
    QLabel* LeftDown;
    QLabel* RightUp;
    QLabel* RightDown;
    QPlainTextEdit* DeseaseComment; // frequency page: the list's comment
    QListWidget* FreqList;          // frequency page: the list's frequencies
    QComboBox* sComboBoxEx1;        // frequency page: the image combo box
    QScrollArea* InqScrollBox2;     // acupuncture-point questionnaire
    // Set by the treatment page when the questionnaire's answers changed.
    int InqScrollBox2Tag = 0;
};
