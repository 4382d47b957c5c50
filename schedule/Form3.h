// The note dialog: the text a reminder shows when it is due.
#pragma once

#include "LazyForm.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TForm3 : public QDialog {
public:
    explicit TForm3(QWidget* parent = nullptr);

    // Shows the dialog modally with `text` in the memo. OK gives back the
    // memo's text, Cancel an empty text; closing the window otherwise leaves
    // `text` as it was. Returns the dialog's result.
    int EditNote(QString& text);

    void OKClick(QObject* Sender = nullptr);
    void CanselClick(QObject* Sender = nullptr);

    // Says what the text is for: the message shown when the reminder rings.
    QLabel* Prompt;
    QPlainTextEdit* Message;
    QPushButton* OK;
    QPushButton* Cansel;

    // The planning panel's note, accepted with OK; empty at start.
    QString NoteText;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool cancelled_ = false;
};

// Made when first used.
extern LazyForm<TForm3> Form3;
