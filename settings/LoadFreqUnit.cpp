/*
 * Runs the import dialog. The user types or browses a file name and picks the separator; OK reads
 * the file, turns every line into an entry and stores them all at once through StoreFreqImport.
 * The editor's disease list is read anew only after a full success. An unreadable file or a
 * refused line ends in an error box and stores nothing. The file picker sits behind a replaceable
 * function, so the dialog can run without a real file dialog.
 */
#include "LoadFreqUnit.h"

#include "ControlClass.h"
#include "Dialogs.h"
#include "FreqDesEditor.h"
#include "FreqDesStore.h"
#include "FreqImport.h"
#include "ULocalization.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

LazyForm<TLoadFreqForm> LoadFreqForm;

namespace {

// The default picker accepts only existing files and shows the text-file filter. It gives the
// first file chosen, or the empty name on cancel.
FreqFileDialog freqFileDialog = [] {
    QFileDialog dialog(LoadFreqForm);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(ProgramText(QStringLiteral("TextFileType"), QStringLiteral("Text documents")) +
                         QStringLiteral(" (*.txt)"));
    Dialogs::PrepareFileDialog(dialog);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().constFirst()
               : QString();
};

} // namespace

TLoadFreqForm::TLoadFreqForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LoadFreqForm"));
    setWindowFlag(Qt::Tool);
    auto* layout = new QGridLayout(this);
    FileName = MakeControl<QLabel>(this, "FileName", "TsLabel");
    FileName->setText(QStringLiteral("File name"));
    FileNameEdit = MakeControl<QLineEdit>(this, "FileNameEdit", "TsEdit");
    FileNameEdit->setMinimumWidth(320);
    Browse = MakeControl<QPushButton>(this, "Browse", "TsButton");
    Browse->setText(QStringLiteral("Browse"));
    FreqSlash = MakeControl<QLabel>(this, "FreqSlash", "TsLabel");
    FreqSlash->setText(QStringLiteral("Frequencies delimiter"));
    SlashBox = MakeControl<QComboBox>(this, "SlashBox", "TsComboBox");
    SlashBox->addItems({QStringLiteral("comma"), QStringLiteral("apostrophe")});
    OK = MakeControl<QPushButton>(this, "OK", "TsButton");
    OK->setText(QStringLiteral("OK"));
    layout->addWidget(FileName, 0, 0);
    layout->addWidget(FileNameEdit, 0, 1);
    layout->addWidget(Browse, 0, 2);
    layout->addWidget(FreqSlash, 1, 0);
    layout->addWidget(SlashBox, 1, 1);
    layout->addWidget(OK, 2, 2);
    connect(SlashBox, &QComboBox::currentIndexChanged, this, [this] { SlashBoxChange(SlashBox); });
    connect(Browse, &QPushButton::clicked, this, [this] { BrowseClick(Browse); });
    connect(OK, &QPushButton::clicked, this, [this] { OKClick(OK); });
}

void TLoadFreqForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow(this);
}

void TLoadFreqForm::FormShow(QObject*) {
    // Each showing starts over with the comma. Setting index 0 emits no change when the box
    // already shows it, so the separator is also set directly here.
    SlashBox->setCurrentIndex(0);
    FreqSeparator = QLatin1Char(',');
}

void TLoadFreqForm::SlashBoxChange(QObject*) {
    FreqSeparator = SlashBox->currentIndex() == 1 ? QLatin1Char('\'') : QLatin1Char(',');
}

void TLoadFreqForm::BrowseClick(QObject*) {
    const QString picked = freqFileDialog();
    if (!picked.isEmpty())
        FileNameEdit->setText(picked);
}

void TLoadFreqForm::OKClick(QObject*) {
    const QString path = FileNameEdit->text().trimmed();
    bool ok = false;
    // An empty name is never read, so ok stays false and it is reported as unreadable like any
    // other file.
    const QStringList lines = path.isEmpty() ? QStringList() : ReadFreqImportFile(path, &ok);
    if (!ok) {
        Dialogs::ShowError(LocalizedText(QStringLiteral("FreqFileUnreadable")).arg(path));
        return;
    }
    if (ImportFreqLines(lines, FreqSeparator))
        LoadFreqDesList();
}

bool ImportFreqLines(const QStringList& lines, QChar separator) {
    QList<FreqImportEntry> entries;
    // Each entry stands for the line at the same index, blank lines included, so the number in a
    // refusal is the file's own line number.
    entries.reserve(lines.size());
    for (const QString& line : lines)
        entries.append(ParseFreqImportLine(line, separator));
    const std::optional<FreqImportFailure> failure = StoreFreqImport(entries);
    if (!failure)
        return true;
    const QString text =
        failure->line > 0
            ? LocalizedText(QStringLiteral("FreqLineRefused")).arg(failure->line).arg(failure->reason)
            : LocalizedText(QStringLiteral("FreqImportFailed")).arg(failure->reason);
    Dialogs::ShowError(text);
    return false;
}

void SetFreqFileDialog(FreqFileDialog dialog) {
    // BrowseClick calls whichever picker was set last.
    freqFileDialog = std::move(dialog);
}
