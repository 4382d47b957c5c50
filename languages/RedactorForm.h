// The language editor's value window: one text of the edited language.
#pragma once

#include "LazyForm.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TRedactorForm : public QDialog {
public:
    explicit TRedactorForm(QWidget* parent = nullptr);

    void FormShow();
    // The text into the editor's selected row (its line breaks as blanks).
    void EnterButtonClick();
    void ExitButtonClick();

    QPlainTextEdit* ValueMemo;
    QPushButton* EnterButton;
    QPushButton* ExitButton;

protected:
    void showEvent(QShowEvent* event) override;
};

// Made when first used.
extern LazyForm<TRedactorForm> RedactorForm;
