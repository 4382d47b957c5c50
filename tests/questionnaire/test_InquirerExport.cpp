/*
 * Checks the export that follows saving a questionnaire. Answering Yes to the save question opens
 * a save dialog, the answers go to a one-sheet .xlsx, and the workbook is handed to the desktop
 * opener. A cancel, a missing folder and a full disk each still leave the questionnaire stored.
 * The fixture swaps the workbook opener for one that records each URL, and the last test checks
 * which paths OpenExportedWorkbook refuses.
 */
#include "DateText.h"
#include "FullDisk.h"
#include "InquirerCells.h"
#include "InquirerExport.h"
#include "InquirerProgram.h"
#include "MainUnit.h"
#include "MessageTexts.h"
#include "XlsxCells.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

class InquirerExport : public InquirerProgram {
protected:
    // The opener is installed after the base SetUp and cleared before the base TearDown, so no
    // recording lambda outlives the fixture it captures.
    void SetUp() override {
        InquirerProgram::SetUp();
        SetWorkbookOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override {
        SetWorkbookOpener({});
        InquirerProgram::TearDown();
    }
    QList<QUrl> opened;
};

TEST_F(InquirerExport, TheSavedQuestionnaireIsWrittenWhereChosenAndOpened) {
    // Kind 1 shows questions 19 to 24. Answer 2 of shown question 0 and answer 1 of shown question
    // 2 therefore land on questions 19 and 21, giving the six tokens 2&0&1&0&0&0&#.
    selectType(1);
    answer(0, 2);
    answer(2, 1);
    const QString path = home.File(QStringLiteral("anna.xlsx"));
    // Yes answers the save question, and the queued path answers the save dialog that follows.
    dialogs.Queue(QMessageBox::Yes);
    dialogs.QueueSaveFile(path);
    click(p->sBitBtn1);

    ASSERT_EQ(dialogs.saveDialogs.size(), 1);
    EXPECT_EQ(dialogs.saveDialogs[0].objectName, QStringLiteral("SD2"));
    EXPECT_TRUE(dialogs.saveDialogs[0].nameFilter.endsWith(QLatin1String("(*.xlsx)")));
    EXPECT_EQ(dialogs.saveDialogs[0].defaultSuffix, QStringLiteral("xlsx"));
    // The closing message says where the answers went.
    EXPECT_EQ(dialogs.Texts(), (QStringList{MessageTexts().TextSafeFile,
                                            MessageTexts().TextAddAns + QLatin1Char(' ') + path}));
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(path)});

    const XlsxContent x = ReadXlsx(path);
    ASSERT_TRUE(x.read);
    EXPECT_EQ(x.sheetNames, QStringList{QStringLiteral("Client answers")});
    // The expected date and time cells are parsed back from the combo's text for the saved
    // questionnaire, so the test does not depend on the clock.
    const QDateTime saved = DateText::ParseDateTime(p->SymptomDate->currentText());
    QMap<QString, QString> expected = AnnaSmithCells(saved);
    // Answer rows start at row 21. Every shown question gets a row in column A, but column B only
    // where an answer is marked.
    expected.insert({
        {"A21", "Question 19"},
        {"B21", "Answer 19.2"},
        {"A22", "Question 20"},
        {"A23", "Question 21"},
        {"B23", "Answer 21.1"},
        {"A24", "Question 22"},
        {"A25", "Question 23"},
        {"A26", "Question 24"},
    });
    EXPECT_EQ(x.cells, expected);
    EXPECT_EQ(stored(), QStringList{QStringLiteral("Z61|1|2&0&1&0&0&0&#")});
}

TEST_F(InquirerExport, ACancelledOrFailedExportReportsNoSuccessButTheQuestionnaireIsStored) {
    answer(0, 1);
    dialogs.Queue(QMessageBox::Yes);
    click(p->sBitBtn1);
    // No path is queued, so the save dialog comes back empty and counts as cancelled: only the
    // save question is shown, with no error.
    EXPECT_EQ(dialogs.saveDialogs.size(), 1) << "cancelled";
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Save file")});

    dialogs.shown.clear();
    dialogs.Queue(QMessageBox::Yes);
    // The folder gone does not exist, so writing fails and the second dialog is an error naming
    // the path. The second save updates the first one's row, hence one stored row.
    dialogs.QueueSaveFile(home.File(QStringLiteral("gone/anna.xlsx")));
    click(p->sBitBtn1);
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[1].kind, DialogKind::Error);
    EXPECT_TRUE(dialogs.shown[1].text.contains(home.File(QStringLiteral("gone/anna.xlsx"))));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(stored().size(), 1);
}

TEST_F(InquirerExport, AFullDiskNamesTheFileAndTheReasonAndWhatIsKept) {
    answer(0, 1);
    const QString path = WriteFile(home.File(QStringLiteral("anna.xlsx")), "the old file");
    dialogs.Queue(QMessageBox::Yes);
    dialogs.QueueSaveFile(path);
    {
        // The full disk lasts only for this scope, so the checks below run with room again.
        FullDisk full;
        click(p->sBitBtn1);
    }
    ASSERT_EQ(dialogs.shown.size(), 2) << dialogs.Texts().join(u'\n').toStdString();
    EXPECT_EQ(dialogs.shown[1].kind, DialogKind::Error);
    const QString text = dialogs.shown[1].text;
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("no room left on the disk"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("answers stay stored"))) << text.toStdString();
    // The old file's content survives, so a failed write does not replace the target.
    EXPECT_EQ(ReadFile(path), QByteArray("the old file"));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(stored().size(), 1);
}

TEST_F(InquirerExport, WithoutAProgramToOpenItTheSavedPlaceIsSaid) {
    // This opener records the URL but reports failure.
    SetWorkbookOpener([this](const QUrl& url) {
        opened << url;
        return false;
    });
    answer(0, 1);
    const QString path = home.File(QStringLiteral("anna.xlsx"));
    dialogs.Queue(QMessageBox::Yes);
    dialogs.QueueSaveFile(path);
    click(p->sBitBtn1);
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    ASSERT_EQ(dialogs.shown.size(), 2) << dialogs.Texts().join(u'\n').toStdString();
    // With no program to open the workbook, the closing message still names the path, in native
    // separators.
    EXPECT_EQ(dialogs.shown[1].text,
              MessageTexts().TextAddAns + QLatin1Char(' ') + QDir::toNativeSeparators(path));
    EXPECT_TRUE(ReadXlsx(path).read);
}

TEST(InquirerOpening, OnlyAnExistingWorkbookIsHandedToTheDesktop) {
    TempHome home;
    QList<QUrl> opened;
    SetWorkbookOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    // The cases are an upper-case .XLSX file, a .desktop file carrying a command, a missing file,
    // a folder whose name ends in .xlsx, and a relative path. Only the first reaches the opener.
    const QString book = WriteFile(home.File(QStringLiteral("a.XLSX")), "x");
    const QString script =
        WriteFile(home.File(QStringLiteral("a.desktop")), "[Desktop Entry]\nExec=rm -rf ~\n");
    WriteFile(home.File(QStringLiteral("folder.xlsx/x")), "x");
    EXPECT_FALSE(OpenExportedWorkbook(script));
    EXPECT_FALSE(OpenExportedWorkbook(home.File(QStringLiteral("missing.xlsx"))));
    EXPECT_FALSE(OpenExportedWorkbook(home.File(QStringLiteral("folder.xlsx"))));
    EXPECT_FALSE(OpenExportedWorkbook(QStringLiteral("a.XLSX")));
    EXPECT_TRUE(OpenExportedWorkbook(book));
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(book)});
    SetWorkbookOpener({});
}
