#include "Form3.h"

#include "ColumnLimit.h"
#include "ControlClass.h"
#include "ScheduleDialogs.h"
#include "ScheduleTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

LazyForm<TForm3> Form3;

TForm3::TForm3(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form3"));
    SetControlClass(this, "TForm3");
    setWindowFlag(Qt::Tool);
    setFixedSize(320, 210);
    auto* v = new QVBoxLayout(this);
    Prompt = MakeControl<QLabel>(this, "Prompt", "TsLabel");
    Prompt->setText(ScheduleText("NotePrompt", "The message shown when the reminder rings:"));
    Prompt->setWordWrap(true);
    v->addWidget(Prompt);
    Message = MakeControl<QPlainTextEdit>(this, "Message", "TsMemo");
    Message->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v->addWidget(Message, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OK = MakeControl<QPushButton>(this, "OK", "TsButton");
    OK->setText(ScheduleText("OK", "OK"));
    OK->setDefault(true);
    Cansel = MakeControl<QPushButton>(this, "Cansel", "TsButton");
    Cansel->setText(ScheduleText("CanselButton", "Cancel"));
    buttons->addWidget(OK);
    buttons->addWidget(Cansel);
    v->addLayout(buttons);

    connect(OK, &QPushButton::clicked, this, [this] { OKClick(OK); });
    connect(Cansel, &QPushButton::clicked, this, [this] { CanselClick(Cansel); });
    // The note goes into the appointment's TEXT.
    LimitToColumn(Message, "REMINDER", "TEXT");
}

int TForm3::EditNote(QString& text) {
    Message->setPlainText(text);
    Message->moveCursor(QTextCursor::End);
    cancelled_ = false;
    const int result = RunModal(this);
    if (result == QDialog::Accepted)
        text = Message->toPlainText();
    else if (cancelled_)
        text.clear();
    return result;
}

void TForm3::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The user opens the box to type the message: the cursor stands in it,
    // never on a button that the first space would press (the window would
    // otherwise give the focus back to the button last clicked).
    Message->setFocus(Qt::OtherFocusReason);
}

void TForm3::OKClick(QObject*) {
    accept();
}

void TForm3::CanselClick(QObject*) {
    Message->clear();
    cancelled_ = true;
    reject();
}
