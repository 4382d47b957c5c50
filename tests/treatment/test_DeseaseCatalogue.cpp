// The disease catalogue in the started program: the list, the dialog that
// adds a disease, searching, deleting, the herbs with and without picture,
// and the marks of a clicked point on the body pictures.
#include "DataUnit.h"
#include "DeseaseForm.h"
#include "DeseasePanel.h"
#include "IBTable.h"
#include "IniFile.h"
#include "LanguageUnit.h"
#include "MainUnit.h"
#include "Paths.h"
#include "ScheduleDialogs.h"
#include "SettingsPanel.h"
#include "Shape.h"
#include "SkinStyle.h"
#include "SqlRows.h"
#include "StartedProgram.h"
#include "UserDataFolder.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Fetches the disease panel from the main form on every call instead of keeping a pointer.
TDeseasePanel* panel() {
    return Form1->Panel<TDeseasePanel>();
}

// Collects the list box texts in row order; an empty box gives an empty list.
QStringList listed() {
    QStringList items;
    for (int i = 0; i < panel()->DeseaseListBox->count(); ++i)
        items << panel()->DeseaseListBox->item(i)->text();
    return items;
}

// Encodes a 40×30 solid dark green image as JPEG in memory, so a test gets picture bytes that
// decode without needing a file.
QByteArray jpeg() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// The section of DesDots.INI that names `point`.
int sectionOf(const QString& point) {
    // Scans sections 0 to DotCount-1 and returns the first whose "name" equals `point` exactly, or
    // -1 when none does; reading DeseaseForm here builds the dialog if it is not built yet.
    for (int i = 0; i < DeseaseForm->DotCount; ++i)
        if (DeseaseForm->DesDotsIni->ReadString(QString::number(i), QStringLiteral("name"), QString()) ==
            point)
            return i;
    return -1;
}

} // namespace

// Each test starts from a started program and may queue picture files in `pictures` for the
// dialog's picture chooser.
class DeseaseCatalogueTest : public testing::Test {
protected:
    // The installed chooser hands out queued files front first and reports a cancelled choice once
    // the queue is empty.
    void SetUp() override {
        ASSERT_TRUE(program.started);
        SetDeseasePictureChooser([this](QString& file) {
            if (pictures.isEmpty())
                return false;
            file = pictures.takeFirst();
            return true;
        });
    }
    // Clears the chooser because its lambda captures this fixture, which is destroyed after the
    // test.
    void TearDown() override { SetDeseasePictureChooser({}); }

    // Rows come back as text with columns joined by '|' and NULL written as "null", as the
    // expectations below compare them.
    QStringList sql(const QString& text, const QVariantList& binds = {}) {
        return SqlRows(DataModule2->IBDatabase1->Sql(), text, binds, SqlRowText::NullMarked);
    }

    // A disease written behind the program's back.
    void store(const QString& name, const QString& dots, const QVariant& about = {},
               const QVariant& plant = {}, const QVariant& picture = {}) {
        // Goes straight to the DESEASE table, so the panel sees the row only after a Refresh, as
        // enter() does.
        sql(QStringLiteral(
                "INSERT INTO DESEASE (NAME, DOTS, ABOUT, PLANT, PLANT_PIC) VALUES (?, ?, ?, ?, ?)"),
            {name, dots, about, plant, picture});
    }

    // The table is refreshed and the list refilled before the panel is entered, so rows written by
    // store() are listed; processEvents lets queued layout and show events run.
    void enter() {
        DataModule2->DeseaseTable->Refresh();
        FillDeseaseList();
        Form1->DeseaseBtn->click();
        QApplication::processEvents();
    }

    // Fills the dialog as the user does and presses Save.
    void add(const QString& name, const QString& dots, const QString& about = {}, const QString& plant = {}) {
        // FormShow runs first, as when the dialog opens; the fields are then set and Save clicked
        // directly, so no modal loop is needed.
        DeseaseForm->FormShow();
        DeseaseForm->DesName->setText(name);
        DeseaseForm->DotsList->setText(dots);
        DeseaseForm->AboutDesease->setPlainText(about);
        DeseaseForm->PlRecomendation->setPlainText(plant);
        DeseaseForm->SaveDesease->click();
    }

    // Its `dialogs` records each message shown (shown, Texts) and answers questions from a queue
    // (Queue).
    StartedProgram program;
    // Consumed front first by the chooser installed in SetUp.
    QStringList pictures;
};

// The dialog is made when first used; made after a change of language it
// speaks the language in use, in the program's font and skin, and later
// changes reach it too.
TEST_F(DeseaseCatalogueTest, TheDialogMadeLateSpeaksTheLanguageInUseInTheSkin) {
    // Built() reports the dialog only if it already exists and does not build it.
    EXPECT_EQ(DeseaseForm.Built(), nullptr);
    // Writes the language into Options.INI and applies it to the main form, as the settings do.
    const auto choose = [](const char* language) {
        TIniFile(UserDataFile(QStringLiteral("Options.INI")))
            .WriteString(QStringLiteral("language"), QStringLiteral("value"), QLatin1String(language));
        ApplyLanguage(Form1);
    };
    choose("Russian");
    // A language change alone does not build the dialog.
    EXPECT_EQ(DeseaseForm.Built(), nullptr);

    // Reading DeseaseForm as a pointer builds the dialog, and Built() then returns that same
    // object.
    TDeseaseForm* form = DeseaseForm;
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(DeseaseForm.Built(), form);
    EXPECT_EQ(form->SaveDesease->text(), QStringLiteral("Сохранить"));
    EXPECT_EQ(form->ExitDesease->text(), QStringLiteral("Выход"));
    EXPECT_EQ(form->DeseaseName->text(), QStringLiteral("Название заболевания"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Заболевание"));
    EXPECT_EQ(form->font().family(), Form1->ProgramFont->family());
    EXPECT_EQ(form->SaveDesease->font().family(), Form1->ProgramFont->family());
    // The dialog uses the program's skin style.
    EXPECT_NE(dynamic_cast<const TSkinStyle*>(form->style()), nullptr);

    // Switching language again relabels the already built dialog.
    choose("English");
    EXPECT_EQ(form->SaveDesease->text(), QStringLiteral("Save"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Disease"));
}

// The panel lists and shows the diseases, their points and a clicked point's
// mark without the dialog that adds a disease: that is made when first opened.
TEST_F(DeseaseCatalogueTest, ThePanelShowsADiseaseAndMarksItsPointWithoutMakingTheDialog) {
    // The sections are read from the point file itself: asking the dialog would make it.
    const TMemIniFile points(QDir(ProgramFolder()).filePath(QStringLiteral("DesDots.INI")));
    // Counts sections from the file's Count key, the same lookup as sectionOf but without touching
    // the dialog.
    const auto section = [&points](const QString& point) {
        const int count = points.ReadInteger(QStringLiteral("Count"), QStringLiteral("value"), 0);
        for (int i = 0; i < count; ++i)
            if (points.ReadString(QString::number(i), QStringLiteral("name"), QString()) == point)
                return i;
        return -1;
    };
    // DOTS holds name&section& pairs ended by '#', such as "GV20&<section>&Li4&<section>&#".
    store(QStringLiteral("Headache"),
          QStringLiteral("GV20&%1&Li4&%2&#")
              .arg(section(QStringLiteral("GV20")))
              .arg(section(QStringLiteral("Li4"))),
          QStringLiteral("Pressing pain"));
    DataModule2->DeseaseTable->Refresh();
    Form1->DeseaseBtn->click();
    QApplication::processEvents();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Headache")});
    EXPECT_EQ(panel()->ShownDesease, QStringLiteral("Headache"));
    EXPECT_TRUE(panel()->DopInfoMemo->toPlainText().contains(QStringLiteral("Pressing pain")));
    // One label per stored point, in stored order.
    ASSERT_EQ(panel()->DotLabels.size(), 2);
    EXPECT_EQ(panel()->DotLabels[1].label->text(), QStringLiteral("Li4"));
    // Clicking a point's label shows the front body picture and starts the blinking timer.
    panel()->DotLabels[1].label->OnClick();
    EXPECT_FALSE(panel()->Front->isHidden());
    EXPECT_TRUE(panel()->DotTimer->isActive());
    panel()->resize(panel()->width() - 60, panel()->height() - 120);
    QApplication::processEvents();
    // After a resize the front picture keeps its 281:556 ratio; with a height of 556 the width is
    // 281, and the division is an integer one.
    EXPECT_EQ(panel()->Front->width(), panel()->Front->height() * 281 / 556);
    // Nothing so far has built the dialog.
    EXPECT_EQ(DeseaseForm.Built(), nullptr);

    QDialog* opened = nullptr;
    // The modal runner records the dialog and rejects it at once, so no modal loop blocks the
    // test.
    SetModalRunner([&opened](QDialog* dialog) {
        opened = dialog;
        return int(QDialog::Rejected);
    });
    // The guard restores the runner even when an ASSERT below ends the test early.
    const auto restore = qScopeGuard([] { SetModalRunner({}); });
    // Pressing New builds the dialog on its first use and runs it through the modal runner.
    panel()->NewDesease->click();
    ASSERT_NE(DeseaseForm.Built(), nullptr);
    EXPECT_EQ(opened, DeseaseForm.Built());
}

TEST_F(DeseaseCatalogueTest, AnEmptyCatalogueShowsNothingAndDeleteDoesNothing) {
    enter();
    // The panel id set by the disease button.
    EXPECT_EQ(Form1->PanelId, 8);
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_TRUE(listed().isEmpty());
    // With nothing listed, Delete asks no question.
    Form1->Panel<TDeseasePanel>()->sBitBtn6Click();
    EXPECT_TRUE(program.dialogs.shown.isEmpty());
}

TEST_F(DeseaseCatalogueTest, AnAddedDiseaseIsStoredWithItsPointsAndListedByName) {
    // A row stored beforehand shows that the list is sorted by name: "Common cold" comes before
    // "Migraine".
    store(QStringLiteral("Migraine"), QStringLiteral("Li4&%1&#").arg(sectionOf(QStringLiteral("Li4"))));
    enter();
    // Points may be separated by a comma, a space or both.
    add(QStringLiteral("Common cold"), QStringLiteral("Lu7, Li4 Gb20"), QStringLiteral("Wind-cold"),
        QStringLiteral("Ginger\nCinnamon twig"));
    EXPECT_EQ(program.dialogs.Texts(),
              QStringList{QStringLiteral("The disease has been added to the catalogue.")});
    // The expected DOTS text uses each point's own section in the point file.
    const QString dots = QStringLiteral("Lu7&%1&Li4&%2&Gb20&%3&#")
                             .arg(sectionOf(QStringLiteral("Lu7")))
                             .arg(sectionOf(QStringLiteral("Li4")))
                             .arg(sectionOf(QStringLiteral("Gb20")));
    EXPECT_EQ(
        sql(QStringLiteral("SELECT NAME, DOTS, PLANT, PLANT_PIC FROM DESEASE WHERE NAME = 'Common cold'")),
        QStringList{QStringLiteral("Common cold|%1|Ginger\nCinnamon twig|null").arg(dots)});
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Common cold"), QStringLiteral("Migraine")}));
    // The dialog keeps what was typed.
    EXPECT_EQ(DeseaseForm->DesName->text(), QStringLiteral("Common cold"));

    // Row 0 is "Common cold", so its details replace the ones shown.
    panel()->DeseaseListBox->setCurrentRow(0);
    Form1->Panel<TDeseasePanel>()->DeseaseListBoxClick();
    EXPECT_TRUE(panel()->DopInfoMemo->toPlainText().contains(QStringLiteral("Wind-cold")));
    EXPECT_EQ(panel()->WithoutImageMemo->toPlainText(), QStringLiteral("Ginger\nCinnamon twig"));
    QStringList labels;
    for (const auto& d : panel()->DotLabels)
        labels << d.label->text();
    EXPECT_EQ(labels, (QStringList{"Lu7", "Li4", "Gb20"}));
}

TEST_F(DeseaseCatalogueTest, PointListsAreReadOneByOneAndMalformedOnesRefused) {
    enter();
    // A null message means the points are accepted and the disease is stored.
    struct Case {
        const char* dots;
        const char* message; // nullptr: accepted
    } cases[] = {
        {"St36", nullptr},
        {"St36,Sp6;Ki3", nullptr},
        {"St 36", "IncorrectDotsName"},
        {"St036", "IncorrectDotsName"},
        {"Xy9", "IncorrectDotsName"},
        {"36St", "incorrect dots name"},
    };
    // Each case gets its own name, so the check for an existing name never refuses a case.
    int n = 0;
    for (const Case& c : cases) {
        program.dialogs.shown.clear();
        const QString name = QStringLiteral("Disease %1").arg(n++);
        add(name, QLatin1String(c.dots));
        const bool stored = !sql(QStringLiteral("SELECT NAME FROM DESEASE WHERE NAME = ?"), {name}).isEmpty();
        EXPECT_EQ(stored, c.message == nullptr) << c.dots;
        // A list that starts with a digit gets the short message; a point that is not in the file
        // or is badly spelled gets the longer "A point is written wrongly…" text.
        if (c.message && QLatin1String(c.message) == QLatin1String("incorrect dots name")) {
            EXPECT_EQ(program.dialogs.Texts(), QStringList{QStringLiteral("incorrect dots name")}) << c.dots;
        } else if (c.message) {
            EXPECT_TRUE(
                program.dialogs.Texts().value(0).startsWith(QStringLiteral("A point is written wrongly")))
                << c.dots;
        }
    }
    // No points at all: nothing is stored and nothing said.
    program.dialogs.shown.clear();
    // An empty point list is refused without any message.
    add(QStringLiteral("Without points"), QString());
    EXPECT_TRUE(program.dialogs.shown.isEmpty());
    EXPECT_TRUE(sql(QStringLiteral("SELECT NAME FROM DESEASE WHERE NAME = 'Without points'")).isEmpty());
}

// Codes match the point file in any case but are stored with the file's spelling, for example
// "bl23" becomes "Bl23" and "gv4" becomes "GV4".
TEST_F(DeseaseCatalogueTest, PointCodesAreTakenInAnyCaseAndStoredAsThePointFileSpellsThem) {
    enter();
    struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"BL23", "Bl23"}, {"bl23", "Bl23"}, {"Bl23", "Bl23"},          {"bL23", "Bl23"},
        {"GV4", "GV4"},   {"gv4", "GV4"},   {"st36, SP6", "St36&Sp6"},
    };
    int n = 0;
    for (const Case& c : cases) {
        program.dialogs.shown.clear();
        const QString name = QStringLiteral("Spelling %1").arg(n++);
        add(name, QLatin1String(c.typed));
        QString dots;
        // For "St36&Sp6" this builds "St36&<s1>&Sp6&<s2>&" and then adds '#'.
        for (const QString& point : QString::fromLatin1(c.stored).split(u'&'))
            dots += QStringLiteral("%1&%2&").arg(point).arg(sectionOf(point));
        EXPECT_EQ(sql(QStringLiteral("SELECT DOTS FROM DESEASE WHERE NAME = ?"), {name}),
                  QStringList{dots + u'#'})
            << c.typed << " " << program.dialogs.Texts().join(u' ').toStdString();
    }
}

TEST_F(DeseaseCatalogueTest, NamesAreCheckedExactlyAndAgainstTheColumnLengths) {
    store(QStringLiteral("Gastritis"), QStringLiteral("St36&0&#"));
    enter();
    // Spaces around a name are trimmed before the check for an existing name, so this repeats
    // "Gastritis"; the refusal also empties the name field.
    add(QStringLiteral("  Gastritis "), QStringLiteral("St36"));
    EXPECT_EQ(program.dialogs.Texts().value(0),
              QStringLiteral("A disease of this name is already in the catalogue."));
    EXPECT_TRUE(DeseaseForm->DesName->text().isEmpty());
    // The check is case-sensitive, so "gastritis" is stored as a new disease.
    add(QStringLiteral("gastritis"), QStringLiteral("St36"));
    add(QStringLiteral("   "), QStringLiteral("St36"));
    EXPECT_EQ(program.dialogs.Texts().last(), QStringLiteral("The disease must have a name."));
    // 101 characters is one more than NAME holds.
    add(QString(101, u'x'), QStringLiteral("St36"));
    EXPECT_TRUE(program.dialogs.Texts().last().contains(QStringLiteral("at most 100")));
    // Seven points take 57 characters stored: more than DOTS holds.
    add(QStringLiteral("Too many points"), QStringLiteral("Bl13 Bl14 Bl15 Bl17 Bl18 Bl19 Bl20"));
    EXPECT_TRUE(program.dialogs.Texts().last().contains(QStringLiteral("at most 50")));
    // Only the stored row and "gastritis" remain; every other attempt was refused.
    EXPECT_EQ(sql(QStringLiteral("SELECT NAME FROM DESEASE ORDER BY NAME")),
              (QStringList{QStringLiteral("Gastritis"), QStringLiteral("gastritis")}));
    // The refused saves leave the table in Browse, with no insert left open.
    EXPECT_EQ(DataModule2->DeseaseTable->GetState(), TDataSet::State::Browse);
}

TEST_F(DeseaseCatalogueTest, ASearchInLowerCaseSelectsTheFirstMatchWithoutShowingIt) {
    store(QStringLiteral("ASTHMA"), QStringLiteral("Lu7&3&#"), {}, QStringLiteral("Licorice"));
    store(QStringLiteral("Back pain"), QStringLiteral("Bl23&0&#"), {}, QStringLiteral("Eucommia"));
    enter();
    // On entry the first row, ASTHMA, is shown with its herbs.
    EXPECT_EQ(panel()->WithoutImageMemo->toPlainText(), QStringLiteral("Licorice"));
    panel()->DeseaseListBox->setCurrentRow(1);
    // "sthm" matches ASTHMA without regard to case and selects row 0, the first match.
    panel()->FoundDesEdit->setText(QStringLiteral("sthm"));
    panel()->sBitBtn4->click();
    EXPECT_EQ(panel()->DeseaseListBox->currentRow(), 0);
    panel()->FoundDesEdit->setText(QStringLiteral("pain"));
    panel()->sBitBtn4->click();
    EXPECT_EQ(panel()->DeseaseListBox->currentRow(), 1);
    // A search only moves the selection; the shown herbs are still those of ASTHMA.
    EXPECT_EQ(panel()->WithoutImageMemo->toPlainText(), QStringLiteral("Licorice"));
}

// The search for "back" selects row 1, but Delete names "Asthma", the disease shown, not the row
// selected.
TEST_F(DeseaseCatalogueTest, DeleteRemovesTheDiseaseShownAfterTheUserSaysYesToItsName) {
    store(QStringLiteral("Asthma"), QStringLiteral("Lu7&3&#"));
    store(QStringLiteral("Back pain"), QStringLiteral("Bl23&0&#"));
    enter();
    panel()->FoundDesEdit->setText(QStringLiteral("back"));
    panel()->sBitBtn4->click();
    // Answering No leaves both rows stored.
    program.dialogs.Queue(QMessageBox::No);
    panel()->sBitBtn6->click();
    EXPECT_EQ(program.dialogs.Texts(),
              QStringList{QStringLiteral("Delete the disease \"Asthma\" from the catalogue?")});
    EXPECT_EQ(sql(QStringLiteral("SELECT NAME FROM DESEASE ORDER BY NAME")).size(), 2);
    program.dialogs.Queue(QMessageBox::Yes);
    panel()->sBitBtn6->click();
    EXPECT_EQ(sql(QStringLiteral("SELECT NAME FROM DESEASE")), QStringList{QStringLiteral("Back pain")});
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Back pain")});
    // After the deletion nothing is shown, so the point labels are gone.
    EXPECT_TRUE(panel()->DotLabels.isEmpty());
    // Nothing is shown now, so a further delete asks nothing.
    program.dialogs.shown.clear();
    panel()->sBitBtn6->click();
    EXPECT_TRUE(program.dialogs.shown.isEmpty());
}

// Rows list as A, B, C; B's PLANT_PIC "0" marks a picture that is gone, and C holds bytes that do
// not decode as a picture.
TEST_F(DeseaseCatalogueTest, TheHerbsShowBesideTheirPictureOrAloneWithoutOne) {
    store(QStringLiteral("A with picture"), QStringLiteral("Lu7&3&#"), {}, QStringLiteral("Mint"), jpeg());
    store(QStringLiteral("B picture gone"), QStringLiteral("Lu7&3&#"), {}, QStringLiteral("Sage"),
          QByteArray("0"));
    store(QStringLiteral("C broken picture"), QStringLiteral("Lu7&3&#"), {}, QStringLiteral("Thyme"),
          QByteArray("\xff\xd8\xff garbage", 12));
    enter();
    // A picture that decodes shows beside the herbs in WithMemo; rows 1 and 2 below fall back to
    // WithoutImageMemo alone.
    EXPECT_FALSE(panel()->PlantImage->isHidden());
    EXPECT_FALSE(panel()->PlantImage->pixmap().isNull());
    EXPECT_FALSE(panel()->WithMemo->isHidden());
    EXPECT_TRUE(panel()->WithoutImageMemo->isHidden());
    EXPECT_EQ(panel()->WithMemo->toPlainText(), QStringLiteral("Mint"));
    for (int row : {1, 2}) {
        panel()->DeseaseListBox->setCurrentRow(row);
        Form1->Panel<TDeseasePanel>()->DeseaseListBoxClick();
        EXPECT_TRUE(panel()->PlantImage->isHidden()) << row;
        EXPECT_TRUE(panel()->WithMemo->isHidden()) << row;
        EXPECT_FALSE(panel()->WithoutImageMemo->isHidden()) << row;
        EXPECT_EQ(panel()->WithoutImageMemo->toPlainText(),
                  row == 1 ? QStringLiteral("Sage") : QStringLiteral("Thyme"));
    }
}

TEST_F(DeseaseCatalogueTest, APictureIsStoredOnlyWhenItDecodes) {
    enter();
    // herb.jpg decodes, bad.jpg does not, and gone.jpg is never written.
    const QString good = WriteFile(program.home.File(QStringLiteral("herb.jpg")), jpeg());
    const QString bad = WriteFile(program.home.File(QStringLiteral("bad.jpg")), QByteArray("not a picture"));
    struct Case {
        const char* name;
        QString file;
        const char* stored;
    } cases[] = {
        {"Good", good, "picture"},
        {"Bad", bad, nullptr},
        {"Gone", program.home.File(QStringLiteral("gone.jpg")), "0"},
    };
    for (const Case& c : cases) {
        DeseaseForm->FormShow();
        // The chooser returns exactly this file at the next pick.
        pictures = {c.file};
        // Picking a picture reveals identity2 whether or not the file can be read.
        DeseaseForm->identity->OnClick();
        EXPECT_FALSE(DeseaseForm->identity2->isHidden()) << c.name;
        DeseaseForm->DesName->setText(QLatin1String(c.name));
        DeseaseForm->DotsList->setText(QStringLiteral("Lu7"));
        DeseaseForm->SaveDesease->click();
        const QStringList rows =
            sql(QStringLiteral("SELECT PLANT_PIC FROM DESEASE WHERE NAME = ?"), {QLatin1String(c.name)});
        // An undecodable file stores nothing; a missing file stores "0", the same mark used for a
        // picture that is gone; a good file stores one row.
        if (!c.stored)
            EXPECT_TRUE(rows.isEmpty()) << c.name;
        else if (QLatin1String(c.stored) == QLatin1String("0"))
            EXPECT_EQ(rows, QStringList{QStringLiteral("0")}) << c.name;
        else
            EXPECT_EQ(rows.size(), 1) << c.name;
    }
    // The undecodable file is the one that produces this message.
    EXPECT_TRUE(program.dialogs.Texts().contains(
        QStringLiteral("The chosen picture cannot be read as a JPEG picture; nothing was saved.")));
}

TEST_F(DeseaseCatalogueTest, AClickedPointIsMarkedOnItsPictureAndFollowsAResize) {
    store(QStringLiteral("Headache"), QStringLiteral("GV20&%1&Li4&%2&#")
                                          .arg(sectionOf(QStringLiteral("GV20")))
                                          .arg(sectionOf(QStringLiteral("Li4"))));
    enter();
    ASSERT_EQ(panel()->DotLabels.size(), 2);
    TClickLabel* li4 = panel()->DotLabels[1].label;
    // Labels are laid out left to right with 5 pixels between them.
    EXPECT_EQ(li4->x(), panel()->DotLabels[0].label->x() + panel()->DotLabels[0].label->width() + 5);
    li4->OnClick();
    // The point's entry from its section gives the picture, the position on the 281×556 picture
    // and the colour.
    const PointEntry e =
        ReadPointEntry(*DeseaseForm->DesDotsIni, QString::number(sectionOf(QStringLiteral("Li4"))));
    // Image "f" selects the front picture, so the back one stays hidden.
    EXPECT_EQ(e.image, QStringLiteral("f"));
    EXPECT_TRUE(panel()->back->isHidden());
    EXPECT_FALSE(panel()->Front->isHidden());
    // The mark's position is the point's position less an offset of 2, or 3 below a height of 500,
    // scaled to the shown picture: with height 278 and width 140, left1 of 100 gives
    // (100-3)×140/281 ≈ 48.3, truncated to 48, plus the picture's left edge.
    const auto expected = [&] {
        const QRect r = panel()->Front->geometry();
        const int o = r.height() >= 500 ? 2 : 3;
        return QPoint(static_cast<int>((e.left1 - o) * (double(r.width()) / 281) + r.left()),
                      static_cast<int>((e.top1 - o) * (double(r.height()) / 556) + r.top()));
    };
    EXPECT_EQ(panel()->DotShape->pos(), expected());
    EXPECT_EQ(panel()->DotShape->BrushColor(), e.color);
    EXPECT_TRUE(Form1->Panel<TDeseasePanel>()->DotTimer->isActive());
    // Ten ticks end the blinking: the timer stops, the mark stays shown and the circle is hidden.
    for (int i = 0; i < 10; ++i)
        Form1->Panel<TDeseasePanel>()->DotTimerTimer();
    EXPECT_FALSE(Form1->Panel<TDeseasePanel>()->DotTimer->isActive());
    EXPECT_FALSE(panel()->DotShape->isHidden());
    EXPECT_TRUE(panel()->CircleShape1->isHidden());

    // After a resize the mark is placed again on the resized picture, and the blinking restarts
    // with a tick count of 1.
    panel()->resize(panel()->width() - 60, panel()->height() - 120);
    QApplication::processEvents();
    EXPECT_EQ(panel()->Front->width(), panel()->Front->height() * 281 / 556);
    EXPECT_EQ(panel()->DotShape->pos(), expected());
    EXPECT_TRUE(Form1->Panel<TDeseasePanel>()->DotTimer->isActive());
    EXPECT_EQ(Form1->Panel<TDeseasePanel>()->DeseaseDotTicks, 1);
}
