/*
 * Checks WriteInquirerWorkbook against ReadXlsx. A sample client with three answers must land in
 * the expected cells of a single sheet. Each failed write must return a non-empty reason, leave
 * the old file byte for byte as it was and leave no extra file in the folder. sample() builds the
 * same workbook for every test. A full disk is imitated in two ways: by FullDisk, and by a
 * per-process file-size limit that makes the library's own writes fail, whose reason
 * IsNoRoomReason must recognise.
 */
#include "DateText.h"
#include "FullDisk.h"
#include "InquirerCells.h"
#include "InquirerWorkbook.h"
#include "TempHome.h"
#include "XlsxCells.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

InquirerWorkbook sample() {
    InquirerWorkbook book;
    book.clientId = QStringLiteral("Z61");
    book.inquirerDate = QDateTime(QDate(2026, 3, 2), QTime(14, 5, 9));
    book.name = QStringLiteral("Anna");
    book.surname = QStringLiteral("Smith");
    book.birthDate = QDate(1980, 4, 2);
    book.country = QStringLiteral("Norway");
    book.city = QStringLiteral("Bergen");
    book.zipCode = QStringLiteral("5003");
    book.phone = QStringLiteral("55 11 22");
    book.cellPhone = QStringLiteral("900 11 222");
    book.email = QStringLiteral("anna@example.org");
    // The three answers cover markup characters that the sheet's XML must escape, an empty answer
    // and Cyrillic text.
    book.answers = {{QStringLiteral("Colour of the face"), QStringLiteral("Pale & white <cold>")},
                    {QStringLiteral("Voice"), QString()},
                    {QStringLiteral("Сон"), QStringLiteral("Плохой")}};
    return book;
}

} // namespace

TEST(InquirerWorkbook, HoldsTheClientAndTheAnswersInTheirCells) {
    TempHome home;
    const QString path = home.File(QStringLiteral("answers.xlsx"));
    // An empty string means success; ASSERT stops the test here so a file that was never written
    // is not read.
    ASSERT_EQ(WriteInquirerWorkbook(sample(), path), QString());
    const XlsxContent x = ReadXlsx(path);
    ASSERT_TRUE(x.read);
    EXPECT_EQ(x.sheetNames, QStringList{QStringLiteral("Client answers")});
    QMap<QString, QString> expected = AnnaSmithCells(QDateTime(QDate(2026, 3, 2), QTime(14, 5, 9)));
    // Answers start at row 21, with the question in column A and the answer in B; B22 is left out
    // because the empty answer of Voice must leave no cell text.
    expected.insert({
        {"A21", "Colour of the face"},
        {"B21", "Pale & white <cold>"},
        {"A22", "Voice"},
        {"A23", "Сон"},
        {"B23", "Плохой"},
    });
    EXPECT_EQ(x.cells, expected);
}

TEST(InquirerWorkbook, AFailedWriteSaysWhyAndLeavesTheOldFile) {
    TempHome home;
    EXPECT_NE(WriteInquirerWorkbook(sample(), home.File(QStringLiteral("no such folder/answers.xlsx"))),
              QString());

    // A cell text beyond what a sheet cell holds fails the workbook.
    const QString path = WriteFile(home.File(QStringLiteral("answers.xlsx")), "the old file");
    InquirerWorkbook huge = sample();
    // 40000 characters are more than the 32767 a sheet cell holds, so the whole workbook must
    // fail.
    huge.answers.append({QStringLiteral("Long"), QString(40000, QLatin1Char('x'))});
    EXPECT_NE(WriteInquirerWorkbook(huge, path), QString());
    EXPECT_EQ(ReadFile(path), QByteArray("the old file"));
    // Hidden is included so that a hidden temporary file left by the failed write would also be
    // counted.
    EXPECT_EQ(QDir(home.Path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("answers.xlsx")})
        << "no part of a workbook stays behind";

    // A disk that fills up while the workbook is written.
    {
        FullDisk full;
        EXPECT_NE(WriteInquirerWorkbook(sample(), path), QString());
    }
    EXPECT_EQ(ReadFile(path), QByteArray("the old file"));
    EXPECT_EQ(QDir(home.Path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("answers.xlsx")});

    ASSERT_EQ(WriteInquirerWorkbook(sample(), path), QString());
    EXPECT_TRUE(ReadXlsx(path).read) << "a good workbook replaces the old file";
}

TEST(InquirerWorkbook, ADiskThatFillsWhileTheLibraryWritesIsNamedAsSuch) {
    TempHome home;
    const QString path = WriteFile(home.File(QStringLiteral("answers.xlsx")), "the old file");
    // Every file of the process stops growing at 512 bytes, as on a disk that
    // fills up: the library's own writes of the workbook fail first.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limit = previous;
    limit.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const QString reason = WriteInquirerWorkbook(sample(), path);
    // The limit and the signal are put back before any check, so gtest's own output and the tests
    // after this one can still write.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousSignal);
    EXPECT_TRUE(IsNoRoomReason(reason)) << reason.toStdString();
    EXPECT_EQ(ReadFile(path), QByteArray("the old file"));
    EXPECT_EQ(QDir(home.Path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("answers.xlsx")});
}
