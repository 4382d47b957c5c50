/*
 * Lets the user read and store a comment on one test's treatment row, in either the colour or the
 * frequency treatment table. EditComment keeps the row's two comment icons and its test key, picks
 * the table from the page being shown, and runs the dialog modally. Showing the dialog calls
 * FormShow, which loads the stored comment. Save edits the test's row, or inserts it when missing,
 * then switches the row's icons. Both Cancel controls only close the dialog.
 */
#include "TreatmentCommentUnit.h"

#include "ColorTreatment.h"
#include "ColumnLimit.h"
#include "ControlClass.h"
#include "DataUnit.h"
#include "SettingsPanel.h"
#include "Shell.h"
#include "TreatmentFrameUnit.h"
#include "TreatmentPanel.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

LazyForm<TTreatmentComment> TreatmentComment;

TTreatmentComment::TTreatmentComment(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TreatmentComment"));
    resize(378, 303);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Panel1 = MakeControl<QFrame>(this, "Panel1", "TPanel");
    auto* memoLayout = new QVBoxLayout(Panel1);
    memoLayout->setContentsMargins(0, 0, 0, 0);
    CommentText = MakeControl<QPlainTextEdit>(Panel1, "CommentText", "TsMemo");
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    CommentText->setFont(font);
    CommentText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The three treatment tables keep the comment in columns of one length.
    LimitToColumn(CommentText, "COLOR_TREATMENT", "COMMENT");
    memoLayout->addWidget(CommentText);
    layout->addWidget(Panel1, 1);
    Panel2 = MakeControl<QFrame>(this, "Panel2", "TsPanel");
    Panel2->setFixedHeight(52);
    auto* buttons = new QHBoxLayout(Panel2);
    SendPlayImage = MakeControl<TClickLabel>(Panel2, "SendPlayImage", "TImage");
    SendPlayImage->setText(QStringLiteral("\u2714"));
    Save = MakeControl<QPushButton>(Panel2, "Save", "TsBitBtn");
    Save->setText(QStringLiteral("Save"));
    Image1 = MakeControl<TClickLabel>(Panel2, "Image1", "TImage");
    Image1->setText(QStringLiteral("\u2715"));
    Cansel = MakeControl<QPushButton>(Panel2, "Cansel", "TsBitBtn");
    Cansel->setText(QStringLiteral("Cancel"));
    buttons->addStretch();
    // The stretch comes first, so the four controls sit at the right edge in this order.
    for (QWidget* w : std::initializer_list<QWidget*>{SendPlayImage, Save, Image1, Cansel})
        buttons->addWidget(w);
    layout->addWidget(Panel2);

    // Each action has a button and a clickable symbol, and both call the same handler.
    connect(Save, &QPushButton::clicked, this, [this] { SaveClick(Save); });
    SendPlayImage->OnClick = [this] { SaveClick(SendPlayImage); };
    connect(Cansel, &QPushButton::clicked, this, [this] { CanselClick(Cansel); });
    Image1->OnClick = [this] { CanselClick(Image1); };
}

void TTreatmentComment::EditComment(TTreatmentFrame* row) {
    CommentIcon = row->Comment;
    NoCommentIcon = row->NoComment;
    Test = {row->ClientCode, row->TestCode};
    const TTreatmentPanel* p = Shell()->Panel<TTreatmentPanel>();
    // The frequency table is used only while the frequency page is visible; otherwise the colour
    // table is used.
    Table = p->FreqPanel->isVisible() ? DataModule2->FreqTreatmentTable : DataModule2->ColorTreatmentTable;
    // Blocks until SaveClick accepts or CanselClick rejects; showEvent loads the text before the
    // user sees it.
    exec();
}

void TTreatmentComment::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow(this);
}

void TTreatmentComment::FormShow(QObject*) {
    // With no table, or no stored row for the test, the editor starts empty.
    const bool found = Table && FindTreatmentRow(Table, Test);
    CommentText->setPlainText(found ? Table->FieldByName(QStringLiteral("COMMENT")).AsString().trimmed()
                                    : QString());
}

void TTreatmentComment::SaveClick(QObject*) {
    const QString text = CommentText->toPlainText();
    // With no table or an empty test key nothing is written, but the icons below are still updated
    // and the dialog is accepted.
    if (Table && !Test.IsEmpty()) {
        if (FindTreatmentRow(Table, Test)) {
            Table->Edit();
        } else {
            // A test with no treatment row yet gets a new row keyed by test and client, with
            // TREATMENT set to EmptyText.
            Table->Insert();
            Table->FieldByName(QStringLiteral("TREATMENT")).SetAsString(EmptyText);
            Table->FieldByName(QStringLiteral("CODE_TEST")).SetAsString(Test.testCode);
            Table->FieldByName(QStringLiteral("CODE_CLIENT")).SetAsString(Test.clientCode);
        }
        Table->FieldByName(QStringLiteral("COMMENT")).SetAsString(text.isNull() ? EmptyText : text);
        Table->Post();
    }
    // The icon changes only once the comment is stored.
    const bool has = !text.trimmed().isEmpty();
    if (CommentIcon)
        CommentIcon->setVisible(has);
    if (NoCommentIcon)
        NoCommentIcon->setVisible(!has);
    accept();
}

void TTreatmentComment::CanselClick(QObject*) {
    reject();
}
