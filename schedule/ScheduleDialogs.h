// The schedule's own windows shown modally (note dialog, alarm box, delete
// question, countdown window) and the sound file dialog. Tests replace both
// with scripts that work the real widgets, so no test waits on a window.
#pragma once

#include <QString>
#include <functional>

class QDialog;

// Shows `dialog` modally and returns its result.
int RunModal(QDialog* dialog);
// An empty function restores QDialog::exec.
void SetModalRunner(std::function<int(QDialog*)> runner);

// The open dialog for MP3 files that the planning panel and the countdown
// window share; it opens where it was last left. True when a file was
// picked; its path is then in `fileName`.
bool ChooseSoundFile(QString& fileName);
// The folder the next dialog opens in: that of `file`.
void SetSoundFileStart(const QString& file);
// An empty function restores the real dialog.
void SetSoundFileChooser(std::function<bool(QString& fileName)> chooser);
