// The print panel in the started program: stencils, recommendations and the
// generated recommendation check boxes.
#include "ClientPanel.h"
#include "DataUnit.h"
#include "MainUnit.h"
#include "Navigation.h"
#include "PrintPanel.h"
#include "PrintRecommendations.h"
#include "PrintStencils.h"
#include "PrintUnit.h"
#include "SettingsPanel.h"
#include "SqlRows.h"
#include "StartedProgram.h"
#include "ULocalization.h"
#include "WebBrowser.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

namespace {

class PrintPanelTest : public testing::Test {
protected:
    // Each test gets a fresh started program with the main form shown on the print panel; ASSERT
    // ends the test if the program did not start.
    void SetUp() override {
        program = std::make_unique<StartedProgram>();
        ASSERT_TRUE(program->started);
        Form1->show();
        ShowPrintPanel(Form1);
    }
    void TearDown() override {
        // Built() is asked first so that tear-down does not create the report window just to hide
        // it; the program is released last.
        if (PrintForm.Built())
            PrintForm->hide();
        program.reset();
    }
    TPrintPanel* panel() { return Form1->Panel<TPrintPanel>(); }
    // Rows come back trimmed, with their columns joined by '|', as in "Short|0".
    QStringList rows(const QString& sql) {
        return SqlRows(DataModule2->IBDatabase1->Sql(), sql, {}, SqlRowText::Trimmed);
    }
    void exec(const QString& sql) { SqlRows(DataModule2->IBDatabase1->Sql(), sql); }
    // Starts a new stencil, names it, ticks each order-list item whose caption equals one of the
    // given boxes' captions, and saves it with sButton11.
    void makeStencil(const QString& name, QList<QCheckBox*> checked) {
        panel()->sLabel25->OnClick();
        panel()->NewStencilName->setText(name);
        for (QCheckBox* box : checked)
            for (int i = 0; i < panel()->OrderBox->count(); ++i)
                if (panel()->OrderBox->item(i)->text() == box->text())
                    panel()->OrderBox->item(i)->setCheckState(Qt::Checked);
        panel()->sButton11->click();
    }
    void addRecommendation(const QString& name, const QString& description) {
        panel()->NewLabel->OnClick();
        panel()->NewRecomName->setText(name);
        panel()->NewRecomDescription->setPlainText(description);
        // click() does nothing on a disabled button, so the button is enabled first to make the
        // add happen.
        panel()->sButton15->setEnabled(true);
        panel()->sButton15->click();
    }
    void select(const QString& stencil) {
        // findText gives -1 for an unknown name, and index -1 clears the combo box's selection.
        panel()->StencilsBox->setCurrentIndex(panel()->StencilsBox->findText(stencil));
    }
    // A click of the mouse on a section box, scrolled into sight first.
    void click(QCheckBox* box) {
        panel()->sScrollBox2->ensureWidgetVisible(box);
        // The box is scrolled into view first so that the click lands on it inside the scroll box.
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    }
    // The user ticks or unticks the order list's item `text`: it becomes the current item and its mark changes.
    void clickOrderItem(const QString& text) {
        QListWidget* list = panel()->OrderBox;
        // Exactly one item must match, so the tick goes to a single, known item.
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->setCurrentItem(found[0]);
        found[0]->setCheckState(found[0]->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    // The order list's items and the section boxes of the same captions, each ticked or not.
    QStringList orderTicks() {
        QStringList ticks;
        for (int i = 0; i < panel()->OrderBox->count(); ++i)
            ticks << panel()->OrderBox->item(i)->text() +
                         (panel()->OrderBox->item(i)->checkState() == Qt::Checked ? QStringLiteral(" +")
                                                                                  : QString());
        return ticks;
    }
    QStringList sectionTicks() {
        QStringList ticks;
        // Boxes are gathered in the order list's order, so comparing this list with orderTicks()
        // compares the tick of each caption. A caption with no box makes the two lists differ in
        // length.
        for (int i = 0; i < panel()->OrderBox->count(); ++i)
            for (QCheckBox* box : panel()->SectionBoxes())
                if (box->text() == panel()->OrderBox->item(i)->text())
                    ticks << box->text() + (box->isChecked() ? QStringLiteral(" +") : QString());
        return ticks;
    }
    // The text of the page the report window shows, once it holds `wanted` (or when a minute is over).
    QString reportText(const QString& wanted) {
        QString text;
        // One deadline bounds both the retries and each wait for the asynchronous page-text
        // callback. On timeout the last text read is returned, and the caller's checks fail with
        // it in view.
        const QDeadlineTimer loaded(60000);
        while (!text.contains(wanted) && !loaded.hasExpired()) {
            bool ready = false;
            PrintForm->PrintBrowser->PageText([&](const QString& t) {
                text = t;
                ready = true;
            });
            while (!ready && !loaded.hasExpired())
                QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return text;
    }

    std::unique_ptr<StartedProgram> program;
};

TEST_F(PrintPanelTest, WithoutStoredStencilsOnlyTheDefaultIsThere) {
    // With no stored rows only the built-in stencil is listed, its order list is disabled and the
    // save-changes button is off; the list still holds eleven sections.
    EXPECT_EQ(panel()->StencilsBox->count(), 1);
    EXPECT_EQ(panel()->StencilsBox->currentText(), QStringLiteral("Default stencil"));
    EXPECT_FALSE(panel()->OrderBox->isEnabled());
    EXPECT_FALSE(panel()->sButton12->isEnabled());
    EXPECT_EQ(panel()->OrderBox->count(), 11);
}

TEST_F(PrintPanelTest, SelectingAStencilMarksItAndChecksItsSections) {
    makeStencil(QStringLiteral("Short"), {panel()->FIOBox, panel()->HistogramBox});
    makeStencil(QStringLiteral("Long"), {panel()->TestingDateBox});
    // Rows are ordered by name, so value(1) is Short. Its queue holds each of the eleven captions
    // followed by 1 if ticked or 0 if not, ended by '&'; here Full name and Histogram are 1.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT NAME, PRIORITY, LANGUAGE, QUEUE FROM STENCILS ORDER BY NAME")).value(1),
        QStringLiteral("Short|0|English|Full name#1#Birth date#0#Registration date#0#Testing date#0#Circle "
                       "diagram#0#Histogram#1#General graphics#0#Recommendations#0#Treatment#0#Acupressure#0#"
                       "Symptoms#0#&"));
    EXPECT_EQ(panel()->StencilsBox->count(), 3);
    // The stored stencils come first, and the default stencil is last, at index 2.
    EXPECT_EQ(panel()->StencilsBox->itemText(2), QStringLiteral("Default stencil"));

    select(QStringLiteral("Short"));
    // Selecting Short gives it PRIORITY 1 and the other stencil 0; selecting the default stencil
    // further down sets every row back to 0.
    EXPECT_EQ(rows(QStringLiteral("SELECT NAME, PRIORITY FROM STENCILS ORDER BY NAME")),
              QStringList({QStringLiteral("Long|0"), QStringLiteral("Short|1")}));
    EXPECT_TRUE(panel()->FIOBox->isChecked());
    EXPECT_TRUE(panel()->HistogramBox->isChecked());
    EXPECT_FALSE(panel()->TestingDateBox->isChecked());
    EXPECT_TRUE(panel()->OrderBox->isEnabled());

    // Entering the panel again selects the marked stencil.
    ShowPrintPanel(Form1);
    EXPECT_EQ(panel()->StencilsBox->currentText(), QStringLiteral("Short"));

    select(QStringLiteral("Default stencil"));
    EXPECT_EQ(rows(QStringLiteral("SELECT NAME, PRIORITY FROM STENCILS ORDER BY NAME")),
              QStringList({QStringLiteral("Long|0"), QStringLiteral("Short|0")}));
    EXPECT_FALSE(panel()->FIOBox->isChecked());
}

TEST_F(PrintPanelTest, AQueueDropsRetiredItemsAndRenamesTheFullNameAndRecommendationsItems) {
    exec(QStringLiteral("INSERT INTO STENCILS (NAME, PRIORITY, LANGUAGE, QUEUE) VALUES ('Old', 1, 'English', "
                        "'Dots diagram#1#FIO#1#Recomendation#1#Observation prescription#0#Histogram#0#&')"));
    // The row was inserted outside the table, so the table is refreshed and the panel shown again;
    // PRIORITY 1 makes Old the selected stencil.
    DataModule2->StencilTable->Refresh();
    ShowPrintPanel(Form1);
    EXPECT_EQ(panel()->StencilsBox->currentText(), QStringLiteral("Old"));
    EXPECT_EQ(panel()->OrderBox->item(0)->text(), QStringLiteral("Full name"));
    EXPECT_EQ(panel()->OrderBox->item(1)->text(), QStringLiteral("Recommendations"));
    EXPECT_EQ(panel()->OrderBox->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(panel()->OrderBox->item(2)->text(), QStringLiteral("Histogram"));
    EXPECT_TRUE(panel()->RecomendationBox->isChecked());
}

TEST_F(PrintPanelTest, AChangeGoesToTheStencilShown) {
    makeStencil(QStringLiteral("First"), {});
    panel()->sLabel25->OnClick();
    panel()->NewStencilName->setText(QStringLiteral("Second"));
    // Only Second gets a header, and later this shows which row the rename reached.
    panel()->HeaderRich->setPlainText(QStringLiteral("Second's header"));
    panel()->sButton11->click();
    select(QStringLiteral("Second"));
    EXPECT_EQ(panel()->HeaderRich->toPlainText(), QStringLiteral("Second's header"));
    EXPECT_EQ(panel()->NewStencilName->text(), QStringLiteral("Second"));
    // The table's cursor moves on; the change still goes to the stencil shown.
    DataModule2->StencilScrollLock = true;
    DataModule2->StencilTable->First();
    DataModule2->StencilScrollLock = false;
    // StencilScrollLock is held only around First(), so the cursor moves while the panel keeps
    // showing Second.
    panel()->NewStencilName->setText(QStringLiteral("Second renamed"));
    // sButton12 saves changes to the stencil shown; it is enabled so that click() is not ignored.
    panel()->sButton12->setEnabled(true);
    panel()->sButton12->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT NAME FROM STENCILS ORDER BY NAME")),
              QStringList({QStringLiteral("First"), QStringLiteral("Second renamed")}));
    // Only the row holding Second's header carries the new name, so the rename went to the stencil
    // shown and not to the row under the cursor.
    EXPECT_EQ(rows(QStringLiteral("SELECT NAME FROM STENCILS WHERE HEADER IS NOT NULL")),
              QStringList({QStringLiteral("Second renamed")}));
}

TEST_F(PrintPanelTest, AStencilKeepsItsHeaderAndFooterThroughAChange) {
    panel()->sLabel25->OnClick();
    panel()->NewStencilName->setText(QStringLiteral("Framed"));
    panel()->HeaderRich->setPlainText(QStringLiteral("Clinic of the north"));
    panel()->FooterRich->setPlainText(QStringLiteral("Signed"));
    panel()->sButton11->click();
    const QString stored =
        QStringLiteral("SELECT CAST(HEADER AS VARCHAR(8000)), CAST(FOOTER AS VARCHAR(8000)) FROM STENCILS");
    ASSERT_EQ(rows(stored).size(), 1);
    EXPECT_TRUE(rows(stored).value(0).contains(QStringLiteral("Clinic of the north")))
        << rows(stored).value(0).toStdString();
    EXPECT_TRUE(rows(stored).value(0).contains(QStringLiteral("Signed")));

    select(QStringLiteral("Framed"));
    EXPECT_EQ(panel()->HeaderRich->toPlainText(), QStringLiteral("Clinic of the north"));
    panel()->HeaderRich->setPlainText(QStringLiteral("Clinic of the south"));
    // sButton12 stores the edited header, and the footer must stay as it was saved.
    panel()->sButton12->click();
    EXPECT_TRUE(rows(stored).value(0).contains(QStringLiteral("Clinic of the south")))
        << rows(stored).value(0).toStdString();
    EXPECT_TRUE(rows(stored).value(0).contains(QStringLiteral("Signed")));

    // Switching away and back makes both editors reload from the stored row instead of keeping
    // their own text.
    select(QStringLiteral("Default stencil"));
    select(QStringLiteral("Framed"));
    EXPECT_EQ(panel()->HeaderRich->toPlainText(), QStringLiteral("Clinic of the south"));
    EXPECT_EQ(panel()->FooterRich->toPlainText(), QStringLiteral("Signed"));
}

TEST_F(PrintPanelTest, DeletingAStencilOrARecommendationAsksFirst) {
    makeStencil(QStringLiteral("Doomed"), {});
    // The queued answers go to the confirmation dialogs in order: No keeps the row, Yes deletes
    // it, and two dialogs are shown in all.
    DataModule2->StencilTable->First();
    program->dialogs.Queue(QMessageBox::No);
    panel()->sButton9->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM STENCILS")), QStringList({QStringLiteral("1")}));
    program->dialogs.Queue(QMessageBox::Yes);
    panel()->sButton9->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM STENCILS")), QStringList({QStringLiteral("0")}));
    EXPECT_EQ(program->dialogs.shown.size(), 2);

    addRecommendation(QStringLiteral("Sleep"), QStringLiteral("Early"));
    addRecommendation(QStringLiteral("Diet"), QStringLiteral("Less salt"));
    // Index 0 shows Sleep, as the name field confirms.
    panel()->RecomendationCombo->setCurrentIndex(0);
    EXPECT_EQ(panel()->NewRecomName->text(), QStringLiteral("Sleep"));
    program->dialogs.Queue(QMessageBox::No);
    panel()->sButton16->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM RECOMENDATION")), QStringList({QStringLiteral("2")}));
    // The cursor elsewhere: the row shown is the one deleted.
    DataModule2->RecomendationTable->Last();
    program->dialogs.Queue(QMessageBox::Yes);
    panel()->sButton16->click();
    // Sleep, the row shown, is gone even though the cursor had been moved to the last row.
    EXPECT_EQ(rows(QStringLiteral("SELECT NAME FROM RECOMENDATION")), QStringList({QStringLiteral("Diet")}));
}

TEST_F(PrintPanelTest, ARecommendationsTextIsSavedToTheRowShown) {
    addRecommendation(QStringLiteral("Sleep"), QStringLiteral("Early"));
    addRecommendation(QStringLiteral("Diet"), QStringLiteral("Less salt"));
    panel()->RecomendationCombo->setCurrentIndex(0);
    // The cursor is moved away from the shown row before saving; sButton8 must still write "Before
    // ten" to Sleep and leave Diet's text alone.
    DataModule2->RecomendationTable->Last();
    panel()->NewRecomDescription->setPlainText(QStringLiteral("Before ten"));
    panel()->sButton8->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT NAME, DESCRIPTION FROM RECOMENDATION ORDER BY NAME")),
              QStringList({QStringLiteral("Diet|Less salt"), QStringLiteral("Sleep|Before ten")}));
}

TEST_F(PrintPanelTest, CheckBoxesArePlacedBelowAndPairWithRowsByName) {
    for (const char* name : {"A", "B", "C"})
        addRecommendation(QLatin1String(name), QStringLiteral("text ") + QLatin1String(name));
    // The panel is shown again so that one check box is made for each of A, B and C.
    ShowPrintPanel(Form1);
    panel()->RecomendationBox->setChecked(true);
    const QList<QCheckBox*> boxes = PrintForm->RecommendationChecks;
    ASSERT_EQ(boxes.size(), 3);
    // The first box sits at y 338 and each following box 5 pixels below the one above. The
    // Treatment box sits 5 pixels below the last box, and Acupressure 22 below Treatment.
    EXPECT_EQ(boxes[0]->y(), 338);
    EXPECT_EQ(boxes[1]->y(), 338 + boxes[0]->height() + 5);
    EXPECT_EQ(panel()->TreatmentBox->y(), boxes[2]->y() + boxes[2]->height() + 5);
    EXPECT_EQ(panel()->AcupressBox->y(), panel()->TreatmentBox->y() + 22);

    // Ticking a box ticks its list item, and the other way round.
    boxes[2]->setChecked(true);
    // A box and a list item share the index of their row, so box 2 and item 2 are both C.
    EXPECT_EQ(panel()->RecomList->item(2)->checkState(), Qt::Checked);
    panel()->RecomList->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(boxes[1]->isChecked());

    // A row goes away under the boxes: each row still goes with its own box.
    exec(QStringLiteral("DELETE FROM RECOMENDATION WHERE NAME = 'A'"));
    // Once A is gone, pairing by position would give B box 0, which is unticked, and give C box 1.
    // Pairing by name gives B its own ticked box 1 and C its box 2, so both come back checked.
    DataModule2->RecomendationTable->Refresh();
    const QList<ReportRecommendation> paired = ReportRecommendations();
    ASSERT_EQ(paired.size(), 2);
    EXPECT_EQ(paired[0].name, QStringLiteral("B"));
    EXPECT_TRUE(paired[0].checked);
    EXPECT_EQ(paired[1].name, QStringLiteral("C"));
    EXPECT_TRUE(paired[1].checked);

    panel()->RecomendationBox->setChecked(false);
    // Unticking the section removes the generated boxes, and Treatment returns to 22 pixels below
    // the recommendations box.
    EXPECT_TRUE(PrintForm->RecommendationChecks.isEmpty());
    EXPECT_EQ(panel()->TreatmentBox->y(), panel()->RecomendationBox->y() + 22);
}

TEST_F(PrintPanelTest, TheReportsLanguageFilterBindsItsValue) {
    addRecommendation(QStringLiteral("Mine"), QStringLiteral("x"));
    // The doubled quotes store the value O'Brien' OR '1'='1, the same text that is set as the
    // current language below.
    exec(QStringLiteral("INSERT INTO RECOMENDATION (NAME, DESCRIPTION, LANGUAGE) VALUES ('Quoted', 'y', "
                        "'O''Brien'' OR ''1''=''1')"));
    SetCurrentLanguage(QStringLiteral("O'Brien' OR '1'='1"));
    ReportRecommendations();
    // The boxes are made from the rows of that language.
    panel()->RecomendationBox->setChecked(true);
    // Only the row whose LANGUAGE equals that whole text is paired. Mine, stored under the
    // language in use before the switch, must not appear, and that holds only if the text is
    // compared as one value.
    const QList<ReportRecommendation> rowsOfLanguage = ReportRecommendations();
    ASSERT_EQ(rowsOfLanguage.size(), 1);
    EXPECT_EQ(rowsOfLanguage[0].name, QStringLiteral("Quoted"));
}

TEST_F(PrintPanelTest, AStencilWithoutANameIsRefused) {
    panel()->sLabel25->OnClick();
    // Saving with an empty name shows one message and stores no row.
    panel()->sButton11->click();
    EXPECT_EQ(program->dialogs.Texts(), QStringList({QStringLiteral("The stencil must have a name.")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM STENCILS")), QStringList({QStringLiteral("0")}));
}

// A picture inserted into a header or footer is stored with the stencil and comes back with it.
TEST_F(PrintPanelTest, APictureInAHeaderOrFooterSurvivesSaving) {
    // The picture is 6 by 4 pixels in a single colour, so its size and any inner pixel show
    // whether it came back unchanged.
    QImage logo(6, 4, QImage::Format_RGB32);
    logo.fill(QColor(200, 10, 30));
    panel()->sLabel25->OnClick();
    panel()->NewStencilName->setText(QStringLiteral("Logo"));
    panel()->HeaderRich->setPlainText(QStringLiteral("Clinic "));
    // In the header the picture goes after the text; in the footer it is the only content.
    panel()->HeaderRich->moveCursor(QTextCursor::End);
    panel()->HeaderRich->textCursor().insertImage(logo);
    panel()->FooterRich->textCursor().insertImage(logo);
    panel()->sButton11->click();
    // Switching to the default stencil and clearing both editors means the pictures can only come
    // back from the stored stencil.
    select(QStringLiteral("Default stencil"));
    panel()->HeaderRich->clear();
    panel()->FooterRich->clear();
    select(QStringLiteral("Logo"));
    for (QTextEdit* editor : {panel()->HeaderRich, panel()->FooterRich}) {
        SCOPED_TRACE(editor->objectName().toStdString());
        QTextDocument* doc = editor->document();
        QImage shown;
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) {
                    const QVariant picture =
                        doc->resource(QTextDocument::ImageResource,
                                      QUrl(it.fragment().charFormat().toImageFormat().name()));
                    // The document may hold the resource as a QImage or as encoded bytes, and both
                    // forms are turned into an image.
                    shown = picture.userType() == QMetaType::QImage ? picture.value<QImage>()
                                                                    : QImage::fromData(picture.toByteArray());
                }
        // A null image means no picture fragment was found in this editor; the trace names which
        // editor.
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.size(), logo.size());
        // Pixel 2,2 lies inside the 6 by 4 picture, so its colour checks the stored pixels.
        EXPECT_EQ(shown.pixelColor(2, 2), QColor(200, 10, 30));
    }
    EXPECT_TRUE(panel()->HeaderRich->toPlainText().startsWith(QStringLiteral("Clinic")));
}

// A stencil stores its recommendations as names ended by "#", the list by "&": such names are refused.
TEST_F(PrintPanelTest, ARecommendationNameWithTheStencilsSeparatorsIsRefused) {
    for (const char* name : {"Sleep#early", "Salt & sugar"}) {
        SCOPED_TRACE(name);
        // The list is cleared each round so that the count below covers only this name's dialog.
        program->dialogs.shown.clear();
        addRecommendation(QLatin1String(name), QStringLiteral("text"));
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM RECOMENDATION")),
                  QStringList({QStringLiteral("0")}));
        ASSERT_EQ(program->dialogs.shown.size(), 1);
        EXPECT_EQ(program->dialogs.shown[0].text,
                  QStringLiteral(
                      "A recommendation's name cannot contain \"#\" or \"&\". Please choose another name."));
    }
    // The same words without the separators are accepted and stored.
    addRecommendation(QStringLiteral("Salt and sugar"), QStringLiteral("text"));
    EXPECT_EQ(rows(QStringLiteral("SELECT NAME FROM RECOMENDATION")),
              QStringList({QStringLiteral("Salt and sugar")}));
}

// A stored order of fewer than eleven items keeps nothing of the stencil shown before it.
TEST_F(PrintPanelTest, AShortStoredOrderKeepsNothingOfThePreviousStencil) {
    exec(
        QStringLiteral("INSERT INTO STENCILS (NAME, PRIORITY, LANGUAGE, QUEUE) VALUES ('Full', 0, 'English', "
                       "'Symptoms#1#FIO#1#Birth date#1#Registration date#0#Testing date#0#Circle diagram#0#"
                       "Histogram#0#General graphics#0#Recomendations#0#Treatment#0#Acupressure#0#&')"));
    exec(QStringLiteral(
        "INSERT INTO STENCILS (NAME, PRIORITY, LANGUAGE, QUEUE) VALUES ('Short', 0, 'English', "
        "'Histogram#1#FIO#0#&')"));
    DataModule2->StencilTable->Refresh();
    ShowPrintPanel(Form1);
    select(QStringLiteral("Full"));
    EXPECT_TRUE(panel()->BirthDayBox->isChecked());
    select(QStringLiteral("Short"));
    QStringList order;
    for (int i = 0; i < panel()->OrderBox->count(); ++i)
        order << panel()->OrderBox->item(i)->text() + (panel()->OrderBox->item(i)->checkState() == Qt::Checked
                                                           ? QStringLiteral(" +")
                                                           : QString());
    // The two stored items come first, in stored order and with their ticks, FIO shown as Full
    // name. The other nine follow in the default order, all unticked, so no tick of Full remains.
    EXPECT_EQ(order, QStringList({QStringLiteral("Histogram +"), QStringLiteral("Full name"),
                                  QStringLiteral("Birth date"), QStringLiteral("Registration date"),
                                  QStringLiteral("Testing date"), QStringLiteral("Circle diagram"),
                                  QStringLiteral("General graphics"), QStringLiteral("Recommendations"),
                                  QStringLiteral("Treatment"), QStringLiteral("Acupressure"),
                                  QStringLiteral("Symptoms")}));
    EXPECT_TRUE(panel()->HistogramBox->isChecked());
    EXPECT_FALSE(panel()->BirthDayBox->isChecked());
    EXPECT_FALSE(panel()->SymptomBox->isChecked());
}

// Delete acts on the stencil shown, wherever the stencil table's cursor stands.
TEST_F(PrintPanelTest, DeleteActsOnTheStencilShown) {
    makeStencil(QStringLiteral("Keep"), {});
    makeStencil(QStringLiteral("Drop"), {});
    select(QStringLiteral("Drop"));
    ASSERT_EQ(panel()->NewStencilName->text(), QStringLiteral("Drop"));
    TIBTable* t = DataModule2->StencilTable;
    // The lock is held while the cursor walks to Keep, so the panel keeps showing Drop.
    DataModule2->StencilScrollLock = true;
    for (t->First();
         !t->Eof() && t->FieldByName(QStringLiteral("NAME")).AsString().trimmed() != QLatin1String("Keep");)
        t->Next();
    DataModule2->StencilScrollLock = false;
    // The walk stops at Eof if Keep is missing, so this check makes sure the cursor stands on
    // Keep.
    ASSERT_EQ(t->FieldByName(QStringLiteral("NAME")).AsString().trimmed(), QStringLiteral("Keep"));
    program->dialogs.Queue(QMessageBox::Yes);
    panel()->sButton9->click();
    ASSERT_EQ(program->dialogs.shown.size(), 1);
    // The confirmation names the stencil shown on its last line, and only Keep is left.
    EXPECT_TRUE(program->dialogs.shown[0].text.endsWith(QStringLiteral("\nDrop")));
    EXPECT_EQ(rows(QStringLiteral("SELECT NAME FROM STENCILS")), QStringList({QStringLiteral("Keep")}));
}

// A stencil made by ticking sections on the left with the mouse stores them,
// comes back with them and prints them; the order list and the boxes on the
// left always show the same ticks, wherever the user ticked.
TEST_F(PrintPanelTest, AStencilMadeByTickingOnTheLeftKeepsAndPrintsItsSections) {
    // Z61 is picked so that the printed report has a client, and the panel is shown again for it.
    LocateClient(Form1, QStringLiteral("Z61"));
    ShowPrintPanel(Form1);
    // Real mouse and key events are used, so the panel's own handlers enable the save button and
    // fill in the name.
    QTest::mouseClick(panel()->sLabel25, Qt::LeftButton, Qt::NoModifier, panel()->sLabel25->rect().center());
    ASSERT_TRUE(panel()->sButton11->isEnabled());
    QTest::keyClicks(panel()->NewStencilName, QStringLiteral("Ticked"));
    panel()->HeaderRich->setPlainText(QStringLiteral("Clinic of the north"));
    for (QCheckBox* box : {panel()->FIOBox, panel()->BirthDayBox, panel()->TestingDateBox,
                           panel()->GeneralGraphBox, panel()->SymptomBox})
        click(box);
    EXPECT_EQ(orderTicks(), sectionTicks());
    // Ticked in the order list, the section is ticked on the left; and untick.
    ASSERT_TRUE(panel()->OrderBox->isEnabled());
    // The first toggle ticks Registration date in the list and its box on the left; the second
    // unticks both.
    clickOrderItem(QStringLiteral("Registration date"));
    EXPECT_TRUE(panel()->RegistrDateBox->isChecked());
    clickOrderItem(QStringLiteral("Registration date"));
    EXPECT_FALSE(panel()->RegistrDateBox->isChecked());
    EXPECT_EQ(orderTicks(), sectionTicks());
    QTest::mouseClick(panel()->sButton11, Qt::LeftButton);
    // The stored queue keeps the default order of the eleven captions, with 1 for each section
    // ticked by mouse and 0 for Registration date after its double toggle.
    EXPECT_EQ(rows(QStringLiteral("SELECT NAME, QUEUE FROM STENCILS")),
              QStringList({QStringLiteral(
                  "Ticked|Full name#1#Birth date#1#Registration date#0#Testing date#1#Circle diagram#0#"
                  "Histogram#0#General graphics#1#Recommendations#0#Treatment#0#Acupressure#0#Symptoms#1#&")}));

    // All boxes are cleared first, so the ticks seen after selecting can only come from the stored
    // stencil.
    ClearSectionChecks(Form1);
    select(QStringLiteral("Ticked"));
    QStringList shown;
    for (QCheckBox* box : panel()->SectionBoxes())
        if (box->isChecked())
            shown << box->text();
    EXPECT_EQ(shown, QStringList({QStringLiteral("Full name"), QStringLiteral("Birth date"),
                                  QStringLiteral("Testing date"), QStringLiteral("General graphics"),
                                  QStringLiteral("Symptoms")}));
    EXPECT_EQ(orderTicks(), sectionTicks());

    QTest::mouseClick(panel()->PrintData, Qt::LeftButton);
    // A null browser means the web view could not be made, and its error is printed.
    ASSERT_NE(PrintForm->PrintBrowser, nullptr) << WebBrowserError().toStdString();
    // The wait ends once the Symptoms caption is on the page.
    const QString text = reportText(panel()->SymptomBox->text());
    for (const QString& part : {QStringLiteral("Clinic of the north"), Form1->Panel<TClientPanel>()->Name->text(),
                                QStringLiteral("N0"), Form1->Panel<TClientPanel>()->BirthRadio->text(),
                                panel()->TestingDateBox->text(), panel()->GeneralGraphBox->text(),
                                panel()->SymptomBox->text()})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n---\n" << text.toStdString();
    // Registration date was unticked, so its caption must not be printed.
    EXPECT_FALSE(text.contains(panel()->RegistrDateBox->text())) << text.toStdString();
}

} // namespace

// The list of stencils offers every stored stencil of the language by name.
TEST_F(PrintPanelTest, TheListOfStencilsNamesTheStoredStencils) {
    makeStencil(QStringLiteral("Short"), {panel()->FIOBox});
    makeStencil(QStringLiteral("Long"), {panel()->TestingDateBox});
    QStringList shown;
    // Every visible cell of the grid is gathered and then sorted, so the grid's row order plays no
    // part in the check.
    const QAbstractItemModel* model = panel()->DBGrid1->model();
    ASSERT_NE(model, nullptr);
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            if (!panel()->DBGrid1->isColumnHidden(column))
                shown << model->index(row, column).data().toString().trimmed();
    shown.sort();
    EXPECT_EQ(shown, QStringList({QStringLiteral("Long"), QStringLiteral("Short")}));
    // Headed in the language's words, not by the column's name in the database.
    for (int column = 0; column < model->columnCount(); ++column) {
        if (!panel()->DBGrid1->isColumnHidden(column)) {
            // Each visible column must carry the header Name.
            EXPECT_EQ(model->headerData(column, Qt::Horizontal).toString(), QStringLiteral("Name"));
        }
    }
}
