// The yes/no question before an appointment is deleted from the planning panel.
#pragma once

#include "LazyForm.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TDelForm : public QDialog {
public:
    explicit TDelForm(QWidget* parent = nullptr);

    void yesClick(QObject* Sender = nullptr);
    void noClick(QObject* Sender = nullptr);

    QLabel* sLabel1;
    QPushButton* yes;
    QPushButton* no;

    // The row the question is about, as its close image's handler left it.
    QString BeginText;
    QString ClientCode;
    QString DayText; // the client list only
    QLabel* RowClose = nullptr;
};

// Made when first used.
extern LazyForm<TDelForm> DelForm;
