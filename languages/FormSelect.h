// The language download choice: the languages the server offers.
#pragma once

#include "LazyForm.h"

#include <QDialog>

class QListWidget;
class QPushButton;

class TFormSelect : public QDialog {
public:
    explicit TFormSelect(QWidget* parent = nullptr);

    void FormShow();
    // Fetches the selected language into the languages folder; the dialog
    // stays open, so several can be fetched one after another.
    void OkButtonClick();
    void CanselButtonClick();

    QListWidget* List;
    QPushButton* OkButton;
    QPushButton* CanselButton;

protected:
    void showEvent(QShowEvent* event) override;
};

// Made when first used.
extern LazyForm<TFormSelect> FormSelect;
