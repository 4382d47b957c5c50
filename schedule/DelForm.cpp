/*
 * Builds the yes/no dialog shown before an appointment is deleted. "no" is the default button, so
 * Enter declines. "yes" runs DeletePlannedAppointment with the dialog's fields and then accepts
 * the dialog. "no" only rejects it.
 */
#include "DelForm.h"

#include "ControlClass.h"
#include "DaySchedule.h"
#include "ScheduleTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LazyForm<TDelForm> DelForm;

TDelForm::TDelForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DelForm"));
    SetControlClass(this, "TDelForm");
    setWindowFlag(Qt::Tool);
    setFixedSize(282, 135);
    auto* v = new QVBoxLayout(this);
    sLabel1 = MakeControl<QLabel>(this, "sLabel1", "TsLabel");
    // Plain text keeps a client name from being read as rich text in the question.
    sLabel1->setTextFormat(Qt::PlainText);
    sLabel1->setWordWrap(true);
    sLabel1->setAlignment(Qt::AlignCenter);
    v->addWidget(sLabel1, 1);
    auto* buttons = new QHBoxLayout;
    yes = MakeControl<QPushButton>(this, "yes", "TsButton");
    yes->setText(ScheduleText("Yes", "yes"));
    no = MakeControl<QPushButton>(this, "no", "TsButton");
    no->setText(ScheduleText("No", "no"));
    no->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(yes);
    buttons->addWidget(no);
    buttons->addStretch(1);
    v->addLayout(buttons);
    connect(yes, &QPushButton::clicked, this, [this] { yesClick(yes); });
    connect(no, &QPushButton::clicked, this, [this] { noClick(no); });
}

void TDelForm::yesClick(QObject*) {
    // The dialog closes also when the database refuses the deletion.
    struct CloseAfter {
        TDelForm* form;
        // A local object's destructor runs both on a normal return and while an exception unwinds,
        // so accept is reached either way.
        ~CloseAfter() { form->accept(); }
    } closeAfter{this};
    DeletePlannedAppointment(this);
}

void TDelForm::noClick(QObject*) {
    reject();
}
