/*
 * The alarm box is a fixed-size tool dialog with a label and a Stop button. ShowAlarm stores the
 * text first, then either refreshes the box that is already open or opens it modally, and
 * showEvent draws the stored text. However the box is hidden, hideEvent stops the reminder form's
 * sound player when that form exists.
 */
#include "Player.h"

#include "ControlClass.h"
#include "ReminderList.h"
#include "ScheduleDialogs.h"
#include "ScheduleTexts.h"
#include "SoundOutput.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LazyForm<TPlayer> Player;

TPlayer::TPlayer(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Player"));
    SetControlClass(this, "TPlayer");
    setWindowFlag(Qt::Tool);
    setFixedSize(192, 120);
    auto* v = new QVBoxLayout(this);
    StopLabel = MakeControl<QLabel>(this, "StopLabel", "TsLabel");
    StopLabel->setTextFormat(Qt::PlainText);
    StopLabel->setWordWrap(true);
    StopLabel->setAlignment(Qt::AlignCenter);
    v->addWidget(StopLabel, 1);
    Stop = MakeControl<QPushButton>(this, "Stop", "TsButton");
    Stop->setText(ScheduleText("Stop", "Stop"));
    v->addWidget(Stop, 0, Qt::AlignHCenter);
    connect(Stop, &QPushButton::clicked, this, [this] { StopClick(Stop); });
}

void TPlayer::ShowAlarm(const QString& text) {
    AlarmText = text;
    // An open box gets no new showEvent, so the text is redrawn here and the call returns without
    // waiting.
    if (isVisible()) {
        showText();
        raise();
        return;
    }
    RunModal(this);
}

void TPlayer::showText() {
    const QString over = ScheduleText("TimeOver", "Time Over");
    // Text "Tea" shows as "Tea", a line break, then "Time Over"; an empty text shows "Time Over"
    // alone.
    StopLabel->setText(AlarmText.isEmpty() ? over : AlarmText + QLatin1Char('\n') + over);
}

void TPlayer::StopClick(QObject*) {
    close();
}

void TPlayer::showEvent(QShowEvent* event) {
    showText();
    QDialog::showEvent(event);
}

void TPlayer::hideEvent(QHideEvent* event) {
    // However the box closes, the sound ends with it.
    if (ReminderForm && ReminderForm->MediaPlayer1)
        ReminderForm->MediaPlayer1->Stop();
    QDialog::hideEvent(event);
}
