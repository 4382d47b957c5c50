// The treatment comment dialog: reads and stores the comment of one test's
// colour or frequency treatment.
#pragma once

#include "LazyForm.h"
#include "TreatmentRecords.h"

#include <QDialog>

class QFrame;
class QPlainTextEdit;
class QPushButton;
class TClickLabel;
class TIBTable;
class TTreatmentFrame;

class TTreatmentComment : public QDialog {
public:
    explicit TTreatmentComment(QWidget* parent = nullptr);

    QFrame* Panel1;
    QPlainTextEdit* CommentText;
    QFrame* Panel2;
    QPushButton* Save;
    TClickLabel* SendPlayImage;
    QPushButton* Cansel;
    TClickLabel* Image1;
    // The icons of the row whose comment is edited.
    QWidget* CommentIcon = nullptr;
    QWidget* NoCommentIcon = nullptr;
    // The treatment table of the page the row is on, and the row's test.
    TIBTable* Table = nullptr;
    TreatmentTestKey Test;

    // Shows the dialog modally for the comment of `row`'s test.
    void EditComment(TTreatmentFrame* row);

    void FormShow(QObject* Sender = nullptr);
    void SaveClick(QObject* Sender = nullptr);
    void CanselClick(QObject* Sender = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

// Made when first used.
extern LazyForm<TTreatmentComment> TreatmentComment;
