// The frequency-range table's window: it reads the table when it is made and
// the main window writes the table back when it closes.
#pragma once

#include "FreqRangeTable.h"
#include "LazyForm.h"

#include <QDialog>

class QListWidget;

class TAlgoritmForm : public QDialog {
public:
    explicit TAlgoritmForm(QWidget* parent = nullptr);

    // One line per range: "10-20 Hz=50 %".
    QListWidget* AlgoritmMemo;
    FrequencyRangeTable FrequencyRanges;

    void FormCreate(QObject* Sender = nullptr);
};

// Made when first used.
extern LazyForm<TAlgoritmForm> AlgoritmForm;

// Reads Options.INI [Algoritm] into the window's table and list.
void LoadAlgoritm(TAlgoritmForm* Form);
// Writes the frequency-range table to Options.INI [Algoritm].
void SaveAlgoritm(TAlgoritmForm* Form);
