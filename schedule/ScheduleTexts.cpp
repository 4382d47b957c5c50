/*
 * Looks up the schedule's texts by key, falling back to built-in English. It also puts the texts
 * of the current language into the countdown window's unit labels and the reminder box title.
 */
#include "ScheduleTexts.h"

#include "MessageTexts.h"
#include "ReminderList.h"
#include "ScheduleLabel.h"
#include "Shell.h"
#include "ULocalization.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

QString ScheduleText(const char* key, const char* builtIn) {
    QString text;
    try {
        // A failing lookup is treated like a missing key and yields the built-in text.
        text = LocalizedText(QLatin1String(key));
    } catch (...) {
    }
    return text.isEmpty() ? QString::fromUtf8(builtIn) : text;
}

void ApplyScheduleLanguage(TShell*) {
    MessageTexts().TextTimeOut = ScheduleText("TimeOut", "Reminder");
    // The other captions of the schedule's windows come from the key table.
    if (TReminderForm* r = ReminderForm) {
        // Labels are found by object name; before the rows are built none exist and each row is
        // skipped.
        for (int row = 0; row < TReminderForm::RowCount; ++row) {
            const QString number = QString::number(row + 1);
            if (auto* hours = r->findChild<QLabel*>(QStringLiteral("HourLabel") + number))
                hours->setText(ScheduleText("Hour", "h."));
            if (auto* minutes = r->findChild<QLabel*>(QStringLiteral("MinuteLabel") + number))
                minutes->setText(ScheduleText("Minute", "min."));
        }
    }
}
