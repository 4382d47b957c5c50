/*
 * Runs the schedule's modal windows and its sound file dialog, or functions installed in their
 * place. The dialog remembers its last folder in a static shared by every call.
 */
#include "ScheduleDialogs.h"

#include "Dialogs.h"
#include "ULocalization.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>

namespace {

std::function<int(QDialog*)>& installedRunner() {
    static std::function<int(QDialog*)> runner;
    return runner;
}

std::function<bool(QString&)>& installedChooser() {
    static std::function<bool(QString&)> chooser;
    return chooser;
}

QString& lastFolder() {
    static QString folder;
    return folder;
}

} // namespace

int RunModal(QDialog* dialog) {
    const auto& runner = installedRunner();
    // An installed runner replaces exec entirely; the dialog is then never shown by this function.
    return runner ? runner(dialog) : dialog->exec();
}

void SetModalRunner(std::function<int(QDialog*)> runner) {
    installedRunner() = std::move(runner);
}

bool ChooseSoundFile(QString& fileName) {
    // An installed chooser takes the place of the real dialog, and the last folder is left
    // untouched.
    if (const auto& chooser = installedChooser())
        return chooser(fileName);
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("OD1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(ProgramText(QStringLiteral("SoundFileType"), QStringLiteral("MP3 Audio File")) +
                         QStringLiteral(" (*.mp3 *.MP3)"));
    if (!lastFolder().isEmpty())
        dialog.setDirectory(lastFolder());
    Dialogs::PrepareFileDialog(dialog);
    const bool picked = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // Stored even when the dialog was cancelled, so the next one opens where this one was left.
    lastFolder() = dialog.directory().absolutePath();
    if (picked)
        fileName = dialog.selectedFiles().constFirst();
    return picked;
}

void SetSoundFileStart(const QString& file) {
    const QFileInfo info(file);
    // Only an existing file moves the start folder.
    if (info.exists())
        lastFolder() = info.absolutePath();
}

void SetSoundFileChooser(std::function<bool(QString&)> chooser) {
    installedChooser() = std::move(chooser);
}
