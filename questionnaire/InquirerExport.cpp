/*
 * Collects the current client's row and the shown questions into a workbook, asks the user where
 * to save it, writes it and opens it. A write failure is told in a dialog that adds that the
 * answers stay stored; a cancel or failure returns an empty path. Opening goes through an opener
 * installed by tests or, when none is, the desktop, and only for an existing absolute .xlsx file.
 */
#include "InquirerExport.h"

#include "ClientUnit.h"
#include "DataUnit.h"
#include "DatabaseFailure.h"
#include "Dialogs.h"
#include "FileReplace.h"
#include "IBTable.h"
#include "InquirerUnit.h"
#include "InquirerWorkbook.h"
#include "MessageTexts.h"
#include "Paths.h"
#include "SettingsPanel.h"
#include "Shell.h"
#include "StatusNote.h"
#include "ULocalization.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>

namespace {

// Empty until SetWorkbookOpener installs one; an empty function means the desktop opens workbooks.
std::function<bool(const QUrl&)>& installedOpener() {
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

// Reads the current row of ClientsTable and InquirerTable, so both must already be positioned on
// the client and questionnaire being exported; text fields are trimmed.
InquirerWorkbook currentWorkbook() {
    InquirerWorkbook book;
    TIBTable* clients = DataModule2->ClientsTable;
    const auto text = [clients](const char* field) {
        return clients->FieldByName(QLatin1String(field)).AsString().trimmed();
    };
    book.clientId = text("CODE_CLIENT");
    book.name = text("NAME");
    book.surname = text("SURNAME");
    book.birthDate = clients->FieldByName(QStringLiteral("BIRTHDAY")).AsDateTime().date();
    book.country = text("COUNTRY");
    book.city = text("CITY");
    book.zipCode = text("INDEX1");
    book.phone = text("TEL2");
    book.cellPhone = text("TEL3");
    book.email = text("E_MAIL");
    book.inquirerDate = DataModule2->InquirerTable->FieldByName(QStringLiteral("INQDATE")).AsDateTime();
    // One row per shown question, in the order ShownQuestions gives; a question whose check mark
    // is hidden, or that has no checked button, gets an empty answer.
    for (const TInquirerQuestion* q : ShownQuestions()) {
        QString answer;
        if (!q->checkMark->isHidden())
            for (const QRadioButton* b : q->answers)
                if (b->isChecked()) {
                    answer = b->text();
                    break;
                }
        book.answers.append({q->label->text(), answer});
    }
    return book;
}

} // namespace

QString ExportInquirerToExcel() {
    const InquirerWorkbook book = currentWorkbook();
    SaveFileRequest request;
    request.objectName = QStringLiteral("SD2");
    request.caption = MessageTexts().TextSafeFile;
    request.nameFilter = ProgramText(QStringLiteral("InquirerSpreadsheet"), QStringLiteral("Spreadsheet")) +
                         QStringLiteral(" (*.xlsx)");
    request.defaultSuffix = QStringLiteral("xlsx");
    request.directory = ProfileFolder();
    // An empty path means the user cancelled the dialog, so nothing is written.
    const QString path = Dialogs::GetSaveFileName(request);
    if (path.isEmpty())
        return QString();
    const QString failure = WriteInquirerWorkbook(book, path);
    if (!failure.isEmpty()) {
        Dialogs::MessageDlg(
            FileWriteFailureText(EFileWriteError(path, failure)) + QLatin1Char('\n') +
                ProgramText(QStringLiteral("InquirerAnswersKept"),
                            QStringLiteral("The answers stay stored in the program and can be "
                                           "exported again.")),
            DialogKind::Error, QMessageBox::Ok);
        return QString();
    }
    // Whether a program took the workbook does not change the result: the written path is returned
    // either way.
    OpenExportedWorkbook(path);
    return path;
}

bool OpenExportedWorkbook(const QString& path) {
    const QFileInfo file(path);
    // A relative path, a folder, a missing file or another suffix is refused before any URL is
    // built.
    if (!file.isAbsolute() || !file.isFile() ||
        file.suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0)
        return false;
    const QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
    if (const auto& opener = installedOpener())
        return opener(url);
    return QDesktopServices::openUrl(url);
}

void SetWorkbookOpener(std::function<bool(const QUrl&)> opener) {
    installedOpener() = std::move(opener);
}
