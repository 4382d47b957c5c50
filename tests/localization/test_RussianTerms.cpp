// The shipped Russian texts name one thing one way: the language file, the
// questionnaire, the diagnosis and recipe files, the reference tables and the
// disease catalogue the database starts with.
#include "LanguageFile.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString Source = QStringLiteral(TAVIK_SOURCE_DIR);

QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Every shipped file that holds Russian texts, by its path under the source tree.
QStringList russianFiles() {
    QStringList files = {QStringLiteral("data/program/Z6/languages/Russian.lang"),
                         QStringLiteral("data/program/InquirerRussian.INI"),
                         QStringLiteral("data/program/TablesRussian/FullNames/Names.INI"),
                         QStringLiteral("data/sql/seed.sql")};
    for (const char* folder : {"data/program/main/Russian", "data/program/TablesRussian"})
        for (const QString& name : QDir(Source + u'/' + QLatin1String(folder)).entryList(QDir::Files))
            files << QLatin1String(folder) + u'/' + name;
    return files;
}

// The text of a reference table's cells, row by row, without their markup.
QList<QStringList> tableRows(const QString& page) {
    QList<QStringList> rows;
    const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"));
    const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)</td>"));
    const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    for (auto r = row.globalMatch(page); r.hasNext();) {
        QStringList cells;
        for (auto c = cell.globalMatch(r.next().captured(1)); c.hasNext();)
            cells << c.next().captured(1).remove(tag);
        if (!cells.isEmpty())
            rows << cells;
    }
    return rows;
}

struct TermCase {
    const char* wrong; // a pattern of the lower-case text
    const char* right;
};

} // namespace

// Terms that read oddly to a Russian practitioner or name one thing two ways.
TEST(RussianTerms, EachThingHasOneName) {
    const TermCase terms[] = {
        {"(тонк|толст)[а-яё]* кишечник", "меридиан тонкой / толстой кишки"},
        {"ровн[а-яё]* метод", "гармонизирующий метод"},
        {"восьми парящих", "Фэй-тэн ба-фа"},
        {"священной черепахи", "Лин-гуй ба-фа"},
        // A finger's breadth is about three quarters of a cun: distances are in cun.
        {"поперечн", "цунь (ширина большого пальца)"},
        {"на (пол|один|одну|полтора|два|две|три|четыре|пять|шесть|семь|восемь|[0-9,]+) ?пальц",
         "на N цуней"},
        // "Jing" alone names both the well and the river point.
        {"(?<![а-яё-])цзин(?![а-яё-])", "цзин-колодец / цзин-река"},
        {"риодораку", "Рёдораку"},
        {"стимуляц", "тонизация"},
        {"тонизирующ|седативн", "тонизация / седация"},
        // A named pipe ("именованный канал") is the file system's term, no meridian.
        {"(?<![а-яё])(?<!именованный )канал", "меридиан"},
        // Only the thumb's breadth is a cun.
        {"ширин[а-яё]* (?!большого )(?:[а-яё]+ )?пальц", "на N цуней"},
        {"ассоциат", "сочувственные точки спины (шу)"},
        {"(?<![а-яё])ло-точк|связующ", "точка ло"},
        {"источник", "точка юань"},
        {"поджелуд|подж\\.", "селезёнка"},
        {"акупунктурн[а-яё]* рецепт|рецепт[а-яё]* акупунктур", "рецепт иглоукалывания"},
        // The transport points are named with their image, as цзин-колодец is.
        {"точк[а-яё]* (ин|шу|хэ)(?![а-яё-])|точк[а-яё]* моря", "точка ин-ручей / шу-поток / хэ-море"},
    };
    const QStringList files = russianFiles();
    EXPECT_GT(files.size(), 25);
    for (const QString& file : files) {
        const QString text = readText(Source + u'/' + file).toLower();
        ASSERT_FALSE(text.isEmpty()) << file.toStdString();
        for (const TermCase& term : terms) {
            const auto found = QRegularExpression(QString::fromUtf8(term.wrong)).match(text);
            EXPECT_FALSE(found.hasMatch()) << file.toStdString() << ": \"" << found.captured().toStdString()
                                           << "\" where Russian texts say \"" << term.right << "\"";
        }
    }
    bool ok = false;
    const QStringList lines =
        ReadLanguageLines(Source + QStringLiteral("/data/program/Z6/languages/Russian.lang"), &ok);
    ASSERT_TRUE(ok);
    const auto value = [&](const char* key) {
        return LanguageValue(lines, QStringLiteral("language"), QLatin1String(key), QString());
    };
    EXPECT_TRUE(value("OpenPointMethod1").contains(QStringLiteral("Фэй-тэн ба-фа")));
    EXPECT_TRUE(value("OpenPointMethod2").contains(QStringLiteral("Лин-гуй ба-фа")));
    EXPECT_TRUE(value("MerSI").startsWith(QStringLiteral("Меридиан тонкой кишки")));
    EXPECT_TRUE(value("MerLI").startsWith(QStringLiteral("Меридиан толстой кишки")));
    EXPECT_TRUE(value("DotSP6_1").contains(QStringLiteral("на 3 цуня")));
    EXPECT_TRUE(value("DotLV3_1").contains(QStringLiteral("цуня")));
    EXPECT_TRUE(value("LoItem").contains(QStringLiteral("точках ло")));
    EXPECT_TRUE(value("PmerPass").contains(QStringLiteral("сочувственные точки спины (шу)")));
    EXPECT_TRUE(value("AcupunctureRecipe").startsWith(QStringLiteral("Рецепт иглоукалывания")));
    EXPECT_TRUE(value("MerSP").startsWith(QStringLiteral("Меридиан селезёнки")));
}

// The organ clock names each double hour with the word the open-points panel
// shows for it, in each language.
TEST(RussianTerms, TheOrganClockNamesTheDoubleHoursAsTheOpenPointsPanel) {
    for (const char* language : {"English", "Russian"}) {
        bool ok = false;
        const QStringList lines = ReadLanguageLines(Source + QStringLiteral("/data/program/Z6/languages/") +
                                                        QLatin1String(language) + QStringLiteral(".lang"),
                                                    &ok);
        ASSERT_TRUE(ok) << language;
        const QStringList branches =
            LanguageValue(lines, QStringLiteral("language"), QStringLiteral("OpenPointBranches"), QString())
                .split(u',');
        ASSERT_EQ(branches.size(), 12) << language;
        const QList<QStringList> rows =
            tableRows(readText(Source + QStringLiteral("/data/program/Tables") + QLatin1String(language) +
                               QStringLiteral("/OrganClock.htm")));
        ASSERT_EQ(rows.size(), 12) << language;
        for (const QStringList& row : rows) {
            // The zi double hour runs from 23 o'clock; each row starts at an odd hour.
            const int start = row.value(0).left(2).toInt();
            const int branch = (start + 1) / 2 % 12;
            EXPECT_EQ(row.value(1).toLower(), branches[branch]) << language << " " << start;
        }
    }
}

// The reference tables write a point's name as the catalogue and the recipes
// of the same language do: in Russian transliteration, never in pinyin.
TEST(RussianTerms, TheTablesWritePointNamesAsTheRecipes) {
    // "Lv3&Тай-чун, между ..." in the recipes' point lists; other entries
    // say what kind of point it is ("точка ло, седация").
    QMap<QString, QString> recipeNames;
    const QRegularExpression recipePoint(QStringLiteral("([A-Za-z]+[0-9]+)&([А-ЯЁ][а-яё]*(?:-[а-яё]+)+),"));
    const QDir recipes(Source + QStringLiteral("/data/program/main/Russian"));
    for (const QString& file : recipes.entryList({QStringLiteral("*.txt")}))
        for (auto m = recipePoint.globalMatch(readText(recipes.filePath(file))); m.hasNext();) {
            const auto point = m.next();
            recipeNames.insert(point.captured(1).toUpper(), point.captured(2));
        }
    ASSERT_GT(recipeNames.size(), 10);
    const QRegularExpression tablePoint(QStringLiteral("^(?:[HF][1-6] )?([A-Z]{2}[0-9]+) (.+)$"));
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    int named = 0;
    int compared = 0;
    for (const char* page : {"Meridians.htm", "MeasuringPoints.htm"}) {
        const QList<QStringList> rows = tableRows(
            readText(Source + QStringLiteral("/data/program/TablesRussian/") + QLatin1String(page)));
        for (const QStringList& row : rows)
            for (const QString& cell : row) {
                const auto point = tablePoint.match(cell);
                if (!point.hasMatch())
                    continue;
                ++named;
                const QString name = point.captured(2);
                EXPECT_FALSE(name.contains(latin)) << page << ": " << cell.toStdString();
                if (recipeNames.contains(point.captured(1))) {
                    ++compared;
                    EXPECT_EQ(name.toStdString(), recipeNames.value(point.captured(1)).toStdString()) << page;
                }
            }
    }
    EXPECT_EQ(named, 24);
    EXPECT_GT(compared, 2);
}
