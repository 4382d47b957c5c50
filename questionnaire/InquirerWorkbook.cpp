#include "InquirerWorkbook.h"

#include "FileReplace.h"

#include "DateText.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Row and column as counted in the sheet, from 1.
struct Cell {
    int row;
    int column;
    QString text;
};

QList<Cell> cellsOf(const InquirerWorkbook& book) {
    const auto date = [](const QDate& d) { return d.isValid() ? DateText::FormatDate(d) : QString(); };
    QList<Cell> cells = {
        {1, 1, QStringLiteral("Questionnaire results")},
        {3, 1, QStringLiteral("Client ID")},
        {3, 2, book.clientId},
        {4, 1, QStringLiteral("Questionnaire date")},
        {4, 2, date(book.inquirerDate.date())},
        {5, 1, QStringLiteral("Questionnaire time")},
        {5, 2, book.inquirerDate.isValid() ? DateText::FormatTime(book.inquirerDate.time()) : QString()},
        {7, 1, QStringLiteral("Client Name")},
        {7, 2, book.name},
        {8, 1, QStringLiteral("Surname")},
        {8, 2, book.surname},
        {9, 1, QStringLiteral("Birth date")},
        {9, 2, date(book.birthDate)},
        {10, 1, QStringLiteral("Country")},
        {10, 2, book.country},
        {11, 1, QStringLiteral("City")},
        {11, 2, book.city},
        {12, 1, QStringLiteral("Zip code")},
        {12, 2, book.zipCode},
        {13, 1, QStringLiteral("Phone")},
        {13, 2, book.phone},
        {14, 1, QStringLiteral("Cell phone")},
        {14, 2, book.cellPhone},
        {15, 1, QStringLiteral("Fax")},
        {15, 2, QString()},
        {16, 1, QStringLiteral("E-mail")},
        {16, 2, book.email},
        {18, 1, QStringLiteral("ANSWERS")},
    };
    for (int n = 1; n <= book.answers.size(); ++n) {
        cells.append({20 + n, 1, book.answers[n - 1].first});
        cells.append({20 + n, 2, book.answers[n - 1].second});
    }
    return cells;
}

// Why the library failed: the system's reason when a file operation failed
// (a full disk ends its zip writer with "ZIP_ERRNO"), else its own words.
QString failure(lxw_error error, int systemError) {
    const bool fileError = error == LXW_ERROR_CREATING_XLSX_FILE || error == LXW_ERROR_CREATING_TMPFILE ||
                           error == LXW_ERROR_READING_TMPFILE || error == LXW_ERROR_ZIP_FILE_OPERATION ||
                           error == LXW_ERROR_ZIP_FILE_ADD || error == LXW_ERROR_ZIP_CLOSE;
    return fileError && systemError != 0 ? SystemErrorText(systemError)
                                         : QString::fromUtf8(lxw_strerror(error));
}

} // namespace

QString WriteInquirerWorkbook(const InquirerWorkbook& book, const QString& path) {
    // The workbook is made next to its place and renamed over it, so a failed
    // export never leaves half a file where the user's old one was.
    const QFileInfo target(path);
    QTemporaryFile part(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!part.open())
        return part.errorString();
    const QByteArray partName = QFile::encodeName(part.fileName());
    part.close();

    errno = 0;
    lxw_workbook* workbook = workbook_new(partName.constData());
    if (!workbook)
        return failure(LXW_ERROR_CREATING_XLSX_FILE, errno);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Client answers");
    lxw_error error = sheet ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    if (sheet)
        worksheet_set_column(sheet, 0, 1, 40, nullptr);
    for (const Cell& cell : cellsOf(book)) {
        if (error != LXW_NO_ERROR)
            break;
        // An empty text leaves the cell empty.
        if (!cell.text.isEmpty())
            error = worksheet_write_string(sheet, static_cast<lxw_row_t>(cell.row - 1),
                                           static_cast<lxw_col_t>(cell.column - 1),
                                           cell.text.toUtf8().constData(), nullptr);
    }
    errno = 0;
    const lxw_error closed = workbook_close(workbook);
    const int closeError = errno;
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR)
        return failure(error, closeError);
    // Copied into place through the one writer that checks every byte and the
    // flush, since the library's own writes may fail unseen on a full disk.
    QFile made(part.fileName());
    if (!made.open(QIODevice::ReadOnly))
        return made.errorString();
    QString written;
    ReplaceFile(target.absoluteFilePath(), made.readAll(), FileAccess::AsBefore, &written);
    return written;
}
