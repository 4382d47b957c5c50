/*
 * Builds the frequency-range window around a single list and fills it at construction.
 * LoadAlgoritm reads the table from the options file and lists one line per entry; SaveAlgoritm
 * writes the table back.
 */
#include "AlgoritmUnit.h"

#include "ControlClass.h"
#include "UserDataFolder.h"

#include <QListWidget>
#include <QVBoxLayout>

LazyForm<TAlgoritmForm> AlgoritmForm;

TAlgoritmForm::TAlgoritmForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AlgoritmForm"));
    auto* layout = new QVBoxLayout(this);
    AlgoritmMemo = MakeControl<QListWidget>(this, "AlgoritmMemo", "TsListBox");
    layout->addWidget(AlgoritmMemo);
    FormCreate(this);
}

void TAlgoritmForm::FormCreate(QObject*) {
    // The table is read while the program starts; nothing in it may stop the start.
    try {
        LoadAlgoritm(this);
    } catch (const std::exception&) {
        // A failed read leaves the window with an empty table instead of passing the exception on.
        FrequencyRanges = {};
    }
}

void LoadAlgoritm(TAlgoritmForm* Form) {
    Form->FrequencyRanges = ReadFrequencyRangeTable(OptionsFile());
    Form->AlgoritmMemo->clear();
    for (const AlgoritmEntry& e : Form->FrequencyRanges.entries)
        Form->AlgoritmMemo->addItem(AlgoritmLine(e));
}

void SaveAlgoritm(TAlgoritmForm* Form) {
    if (Form)
        WriteFrequencyRangeTable(OptionsFile(), Form->FrequencyRanges);
}
