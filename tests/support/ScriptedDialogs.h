// Answers every message box in a test and remembers what it showed.
#pragma once

#include "Dialogs.h"

#include <QList>

class ScriptedDialogs : public DialogHandler {
public:
    ScriptedDialogs() { Dialogs::SetHandler(this); }
    ~ScriptedDialogs() override { Dialogs::SetHandler(nullptr); }

    // The next dialogs get these answers in turn; afterwards each gets its default button.
    void Queue(QMessageBox::StandardButton answer) { answers_ << answer; }
    QMessageBox::StandardButton Answer(const DialogRequest& request) override;

    // The next save dialogs pick these paths in turn; afterwards each is cancelled.
    void QueueSaveFile(const QString& path) { saveFiles_ << path; }
    QString SaveFileName(const SaveFileRequest& request) override;
    QList<SaveFileRequest> saveDialogs;

    QList<DialogRequest> shown;
    QStringList Texts() const;

private:
    QList<QMessageBox::StandardButton> answers_;
    QStringList saveFiles_;
};
