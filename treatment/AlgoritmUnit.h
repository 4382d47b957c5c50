// The frequency-range table.
#pragma once

#include <QDialog>

class TAlgoritmForm : public QDialog {
public:
    explicit TAlgoritmForm(QWidget* parent = nullptr);
};

extern TAlgoritmForm* AlgoritmForm;

// Writes the frequency-range table to Options.INI [Algoritm].
void SaveAlgoritm(TAlgoritmForm* Form);
