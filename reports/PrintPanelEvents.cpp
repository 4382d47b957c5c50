// The print panel's events: each control calls the operation it stands for.
#include "PrintRecommendations.h"
#include "PrintStencils.h"

#include "DataUnit.h"
#include "Dialogs.h"
#include "PrintPanel.h"
#include "PrintUnit.h"
#include "SettingsPanel.h"
#include "Shell.h"
#include "TrimRight.h"
#include "ULocalization.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

// The shell is looked up from the panel's window each time an event fires, not when the handlers
// are connected, because the panel may not yet be inside a TShell then. The on wrapper runs a
// handler only when that lookup succeeds.
void ConnectPrintPanel(TPrintPanel* p) {
    auto form = [p]() { return dynamic_cast<TShell*>(p->window()); };
    auto on = [form](auto handler) {
        return [form, handler] {
            if (TShell* f = form())
                handler(f);
        };
    };
    // toggled also fires when code calls setChecked, so stencil loading that sets the boxes runs
    // the same handler as a user click.
    for (QCheckBox* box : p->SectionBoxes())
        QObject::connect(box, &QCheckBox::toggled, p, [form, box] {
            if (TShell* f = form())
                FIOBoxClick(f, box);
        });
    // Mirrors a recommendation list item into the generated box with the same text. Comparing
    // states first stops a loop: the box's own toggled handler sets this item, which emits
    // itemChanged again. A second pass finds the states equal and stops.
    QObject::connect(p->RecomList, &QListWidget::itemChanged, p, [](QListWidgetItem* item) {
        for (QCheckBox* box : PrintForm->RecommendationChecks)
            if (box->text() == item->text()) {
                const bool checked = item->checkState() == Qt::Checked;
                if (box->isChecked() != checked)
                    box->setChecked(checked);
                break;
            }
    });
    // itemChanged also fires on text changes and on check states set by code. Only a change to the
    // current item while the list is shown counts as the user ticking a section.
    QObject::connect(p->OrderBox, &QListWidget::itemChanged, p, [p, form](QListWidgetItem* item) {
        if (p->OrderBox->currentItem() != item || !p->OrderBox->isVisible())
            return;
        if (TShell* f = form())
            OrderBoxClickCheck(f);
    });
    // The Recommendations row opens the recommendation overlay only while it is checked. Trailing
    // spaces on the row's text are ignored.
    QObject::connect(p->OrderBox, &QListWidget::itemDoubleClicked, p, [p](QListWidgetItem* item) {
        if (TrimRight(item->text()) == p->RecomendationBox->text().trimmed() &&
            item->checkState() == Qt::Checked)
            p->RecomendationPanel->show();
    });
    // -1 moves the current row up and 1 moves it down.
    QObject::connect(p->UpOrder, &QToolButton::clicked, p, on([](TShell* f) { MoveOrderItem(f, -1); }));
    QObject::connect(p->DownOrder, &QToolButton::clicked, p, on([](TShell* f) { MoveOrderItem(f, 1); }));
    QObject::connect(p->CloseRecomendation, &QPushButton::clicked, p, [p] { p->RecomendationPanel->hide(); });
    QObject::connect(p->StencilsBox, &QComboBox::currentIndexChanged, p, on(StencilsBoxChange));
    // A click enables Edit and the order list only when the stencil table has a current row,
    // meaning it is not at end-of-file.
    QObject::connect(p->DBGrid1, &QAbstractItemView::clicked, p, [p] {
        if (!DataModule2->StencilTable->Eof()) {
            p->sButton12->setEnabled(true);
            p->OrderBox->setEnabled(true);
        }
    });
    // A new stencil can be saved but not edited, until it is saved or another row is clicked.
    p->sLabel25->OnClick = on([](TShell* f) {
        NewStencil(f);
        f->Panel<TPrintPanel>()->sButton11->setEnabled(true);
        f->Panel<TPrintPanel>()->sButton12->setEnabled(false);
    });
    // An empty name stops the save, shows a message and returns focus to the name field. After a
    // save, both buttons wait for the next New stencil or grid click.
    QObject::connect(p->sButton11, &QPushButton::clicked, p, on([](TShell* f) {
                         TPrintPanel* pp = f->Panel<TPrintPanel>();
                         if (pp->NewStencilName->text().isEmpty()) {
                             Dialogs::ShowMessage(LocalizedText(QStringLiteral("StencMustHaveName")));
                             pp->NewStencilName->setFocus();
                             return;
                         }
                         CreateStencil(f);
                         pp->sButton11->setEnabled(false);
                         pp->sButton12->setEnabled(false);
                     }));
    // The row key is taken before the list is refilled so the grid can return to the edited
    // stencil afterwards.
    QObject::connect(p->sButton12, &QPushButton::clicked, p, on([](TShell* f) {
                         TPrintPanel* pp = f->Panel<TPrintPanel>();
                         UpdateStencil(f);
                         const QString key = DataModule2->StencilTable->RowKey();
                         FillStencilList(f);
                         DataModule2->StencilTable->LocateKey(key);
                         pp->DBGrid1->setFocus();
                         pp->sButton11->setEnabled(false);
                         pp->sButton12->setEnabled(false);
                     }));
    QObject::connect(p->sButton9, &QPushButton::clicked, p, on(DeleteStencil));
    QObject::connect(p->PrintData, &QPushButton::clicked, p, on(PrintDataClick));
    QObject::connect(p->sButton10, &QPushButton::clicked, p, on(PrintWithStencilClick));
    // Clears the name, the description and the combo's edit text so a new recommendation can be
    // typed.
    p->NewLabel->OnClick = [p] {
        p->NewRecomName->clear();
        p->NewRecomDescription->clear();
        p->RecomendationCombo->setEditText(QString());
    };
    // Skips an empty combo. The name is cleared before the selected row fills the fields. Add is
    // disabled because the fields now show an existing recommendation.
    QObject::connect(p->RecomendationCombo, &QComboBox::currentIndexChanged, p, on([](TShell* f) {
                         TPrintPanel* pp = f->Panel<TPrintPanel>();
                         if (pp->RecomendationCombo->currentText().isEmpty())
                             return;
                         pp->NewRecomName->clear();
                         SelectRecommendation(f);
                         pp->sButton15->setEnabled(false);
                     }));
    // textEdited fires only on typing, so the name that SelectRecommendation writes in does not
    // enable Add.
    QObject::connect(p->NewRecomName, &QLineEdit::textEdited, p, [p] { p->sButton15->setEnabled(true); });
    // Adds only a non-empty name that differs from the combo's current text without its trailing
    // spaces. For example, with "Diet" selected and "Diet" in the name field, the message appears
    // and the field is cleared.
    QObject::connect(p->sButton15, &QPushButton::clicked, p, on([](TShell* f) {
                         TPrintPanel* pp = f->Panel<TPrintPanel>();
                         if (!pp->NewRecomName->text().isEmpty() &&
                             pp->NewRecomName->text() != TrimRight(pp->RecomendationCombo->currentText())) {
                             AddRecommendation(f);
                             return;
                         }
                         Dialogs::ShowMessage(LocalizedText(QStringLiteral("RecomMustHaveName")));
                         pp->NewRecomName->clear();
                         pp->NewRecomName->setFocus();
                     }));
    QObject::connect(p->sButton16, &QPushButton::clicked, p, on(DeleteRecommendation));
    // Saving needs a chosen recommendation; with an empty combo text nothing is written.
    QObject::connect(p->sButton8, &QPushButton::clicked, p, on([](TShell* f) {
                         if (!f->Panel<TPrintPanel>()->RecomendationCombo->currentText().isEmpty())
                             SaveRecommendationText(f);
                     }));
    // Shows one editor panel and hides the other. The active link gets a grey background and the
    // other a white one.
    auto showEditor = [p](bool header) {
        p->HeaderPanel->setVisible(header);
        p->FooterPanel->setVisible(!header);
        p->HeaderLabel->setStyleSheet(header ? QStringLiteral("background: rgb(212,212,212);")
                                             : QStringLiteral("background: white;"));
        p->FooterLabel->setStyleSheet(header ? QStringLiteral("background: white;")
                                             : QStringLiteral("background: rgb(212,212,212);"));
    };
    p->HeaderLabel->OnClick = [showEditor] { showEditor(true); };
    p->FooterLabel->OnClick = [showEditor] { showEditor(false); };
    // Every editing tool acts on whichever editor's panel is visible at the time of the click.
    auto visibleEditor = [p] { return p->HeaderPanel->isVisible() ? p->HeaderRich : p->FooterRich; };
    QObject::connect(p->ClearRich, &QToolButton::clicked, p, [visibleEditor] { visibleEditor()->clear(); });
    QObject::connect(p->CutRich, &QToolButton::clicked, p, [visibleEditor] { visibleEditor()->cut(); });
    QObject::connect(p->CopyRich, &QToolButton::clicked, p, [visibleEditor] { visibleEditor()->copy(); });
    QObject::connect(p->PasteRich, &QToolButton::clicked, p, [visibleEditor] { visibleEditor()->paste(); });
    QObject::connect(p->UndoRich, &QToolButton::clicked, p, [visibleEditor] { visibleEditor()->undo(); });
    QObject::connect(p->RedoRich, &QToolButton::clicked, p, [visibleEditor] { visibleEditor()->redo(); });
    QObject::connect(p->LeftRich, &QToolButton::clicked, p,
                     [visibleEditor] { visibleEditor()->setAlignment(Qt::AlignLeft); });
    QObject::connect(p->RightRich, &QToolButton::clicked, p,
                     [visibleEditor] { visibleEditor()->setAlignment(Qt::AlignRight); });
    QObject::connect(p->CenterRich, &QToolButton::clicked, p,
                     [visibleEditor] { visibleEditor()->setAlignment(Qt::AlignHCenter); });
    // Only existing JPEG files are offered. A file that does not load as an image is ignored
    // without a message. The picture goes into the document at the cursor.
    QObject::connect(p->ImageRich, &QToolButton::clicked, p, [p, visibleEditor] {
        QFileDialog dialog(p);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(ProgramText(QStringLiteral("JpegFileType"), QStringLiteral("JPEG Image")) +
                             QStringLiteral(" (*.jpg *.jpeg *.JPG *.JPEG)"));
        Dialogs::PrepareFileDialog(dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        const QString file = dialog.selectedFiles().constFirst();
        const QImage image(file);
        if (image.isNull())
            return;
        visibleEditor()->textCursor().insertImage(image);
    });
    // The chosen font applies to the whole text and to what is typed next. Collapsing the
    // selection afterwards leaves the cursor at the end of the text instead of everything staying
    // highlighted.
    QObject::connect(p->FontRich, &QToolButton::clicked, p, [p, visibleEditor] {
        QTextEdit* e = visibleEditor();
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, e->currentFont(), p);
        if (!ok)
            return;
        e->selectAll();
        e->setCurrentFont(font);
        QTextCursor c = e->textCursor();
        c.clearSelection();
        e->setTextCursor(c);
        e->setFocus();
    });
}
