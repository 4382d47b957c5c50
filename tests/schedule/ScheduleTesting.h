// What the schedule's tests share: a sound output that only records, a
// clock the test sets, and scripts that answer the schedule's own modal
// windows by working their real widgets.
#pragma once

#include "ScheduleClock.h"
#include "ScheduleDialogs.h"
#include "SoundOutput.h"

#include <QApplication>
#include <QDialog>
#include <QMap>
#include <QStringList>
#include <functional>

class RecordedSound : public TSoundOutput {
public:
    void Play(const QString& fileName) override { played << fileName; }
    void Stop() override { ++stops; }
    void Beep(int frequency, int milliseconds) override {
        beeps << QStringLiteral("%1/%2").arg(frequency).arg(milliseconds);
    }

    QStringList played;
    QStringList beeps;
    int stops = 0;
};

// The clock of the schedule stands where the test puts it.
class TestClock {
public:
    explicit TestClock(const QDateTime& start) : now(start) {
        SetScheduleClock([this] { return now; });
    }
    ~TestClock() { SetScheduleClock({}); }
    QDateTime now;
};

// Shows each modal window without a nested loop and runs the script given
// for its object name; a window the script leaves open is rejected.
class ModalScripts {
public:
    using Script = std::function<void(QDialog*)>;

    ModalScripts() {
        SetModalRunner([this](QDialog* dialog) {
            shown << dialog->objectName();
            dialog->setResult(QDialog::Rejected);
            dialog->show();
            const Script script = scripts.value(dialog->objectName());
            if (script)
                script(dialog);
            if (dialog->isVisible())
                dialog->reject();
            return dialog->result();
        });
        SetSoundFileChooser([this](QString& fileName) {
            if (files.isEmpty())
                return false;
            fileName = files.takeFirst();
            return true;
        });
    }
    ~ModalScripts() {
        SetModalRunner({});
        SetSoundFileChooser({});
    }

    QMap<QString, Script> scripts;
    QStringList shown;
    // The files the sound file dialog picks in turn; none left: it is cancelled.
    QStringList files;
};
