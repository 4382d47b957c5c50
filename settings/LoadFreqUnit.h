// The import of a file of disease frequency lists into FREQ_DES.
#pragma once

#include "LazyForm.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TLoadFreqForm : public QDialog {
public:
    explicit TLoadFreqForm(QWidget* parent = nullptr);

    QLabel* FileName;
    QLineEdit* FileNameEdit;
    QPushButton* Browse;
    QLabel* FreqSlash;
    QComboBox* SlashBox; // item 0 the comma, item 1 the apostrophe
    QPushButton* OK;
    // The separator of the frequencies in the imported lines.
    QChar FreqSeparator = QLatin1Char(',');

    void FormShow(QObject* Sender = nullptr);
    void SlashBoxChange(QObject* Sender = nullptr);
    void BrowseClick(QObject* Sender = nullptr);
    void OKClick(QObject* Sender = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

// Made when first used.
extern LazyForm<TLoadFreqForm> LoadFreqForm;

// Stores one FREQ_DES row per line, all in one transaction; a refused line
// is said with its number and nothing is stored. True when all were stored.
bool ImportFreqLines(const QStringList& lines, QChar separator);

// The dialog that picks the file to import: its full name, empty when the
// user cancels. Tests put their own in its place.
using FreqFileDialog = std::function<QString()>;
void SetFreqFileDialog(FreqFileDialog dialog);
