// The point files that ship with the program: every point the rule and
// recipe files name can be located, the catalogue's points agree with the
// locator's, and every mark lies on the body in its picture.
#include "IniFile.h"
#include "PointMarks.h"
#include "PunctRules.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPointF>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const QString Data = QStringLiteral(PROGRAM_DATA);

QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The point names of lo01.txt (fields 5 and 6) and of every recipe's value and value2 lists.
QSet<QString> namedPoints() {
    QSet<QString> points;
    for (const QString& line :
         readText(Data + QStringLiteral("/main/lo01.txt")).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'#');
        points << fields.value(4) << fields.value(5);
    }
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Russian")}) {
        const QDir folder(Data + QStringLiteral("/main/") + language);
        for (const QString& file : folder.entryList({QStringLiteral("*.txt")})) {
            if (!file.front().isDigit())
                continue;
            const TMemIniFile recipe(folder.filePath(file));
            for (int s = 1; s <= 10; ++s) {
                const QString section = QString::number(s);
                for (const QString& entry : recipe.ReadString(section, QStringLiteral("value"), QString())
                                                .split(u'#', Qt::SkipEmptyParts))
                    points << entry.section(u'&', 0, 0);
                const QString value2 = recipe.ReadString(section, QStringLiteral("value2"), QString());
                for (const QString& p : value2.section(u'&', 1).split(u'#', Qt::SkipEmptyParts))
                    points << p;
            }
        }
    }
    points.remove(QString());
    return points;
}

} // namespace

TEST(PointData, EveryPointTheRulesAndRecipesNameHasALocatorEntry) {
    const TMemIniFile names(Data + QStringLiteral("/DesDotsNames.INI"));
    const QSet<QString> points = namedPoints();
    EXPECT_GT(points.size(), 40);
    for (const QString& p : points)
        EXPECT_TRUE(names.SectionExists(p)) << p.toStdString();
}

TEST(PointData, TheCatalogueListsItsPointsLikeTheLocator) {
    const TMemIniFile dots(Data + QStringLiteral("/DesDots.INI"));
    const TMemIniFile names(Data + QStringLiteral("/DesDotsNames.INI"));
    const int count = dots.ReadInteger(QStringLiteral("Count"), QStringLiteral("value"), 0);
    EXPECT_EQ(count, names.ReadSections().size());
    const QRegularExpression typable(QStringLiteral("^[A-Za-z]+[1-9][0-9]*$"));
    for (int i = 0; i < count; ++i) {
        const QString section = QString::number(i);
        const QString name = dots.ReadString(section, QStringLiteral("name"), QString());
        EXPECT_TRUE(typable.match(name).hasMatch()) << name.toStdString();
        ASSERT_TRUE(names.SectionExists(name)) << name.toStdString();
        for (const char* key : {"image", "left1", "top1", "left2", "top2", "Color"})
            EXPECT_EQ(dots.ReadString(section, QLatin1String(key), QString()),
                      names.ReadString(name, QLatin1String(key), QString()))
                << name.toStdString() << " " << key;
    }
}

TEST(PointData, EveryMarkLiesOnTheBodyInItsPicture) {
    const TMemIniFile names(Data + QStringLiteral("/DesDotsNames.INI"));
    for (const QString& name : names.ReadSections()) {
        const PointEntry e = ReadPointEntry(names, name);
        EXPECT_TRUE(e.image == QLatin1String("b") || e.image == QLatin1String("f") ||
                    e.image == QLatin1String("s"))
            << name.toStdString();
        const QImage picture = BodyViewPicture(BodyViewOf(e.image)).toImage();
        for (const QPoint& mark : {QPoint(e.left1, e.top1), QPoint(e.left2, e.top2)}) {
            ASSERT_TRUE(picture.rect().contains(mark)) << name.toStdString();
            EXPECT_NE(picture.pixelColor(mark), QColor(Qt::white)) << name.toStdString() << " off the body";
        }
    }
}

struct CunCase {
    const char* point;
    const char* below; // the point it stands above
    double cun;
};

// On the front of the forearm, whose elbow crease (Lu5) lies 12 cun above the
// wrist crease (Lu9): Lu7 1.5 cun above the wrist crease, radial of Lu9's line;
// Pc6 2 cun above Pc7, Ht5 1 cun above Ht7. On the foot St44 lies in the web
// between the second and third toes, lateral of Lv3 and below St42.
TEST(PointData, TheLocatorsLimbPointsStandWhereTheyBelong) {
    const TMemIniFile names(Data + QStringLiteral("/DesDotsNames.INI"));
    const auto mark = [&](const char* name) {
        const PointEntry e = ReadPointEntry(names, QLatin1String(name));
        EXPECT_EQ(e.image, QStringLiteral("f")) << name;
        return QPointF(e.left1, e.top1);
    };
    const double cun = (mark("Lu9").y() - mark("Lu5").y()) / 12;
    const CunCase cases[] = {{"Lu7", "Lu9", 1.5}, {"Pc6", "Pc7", 2}, {"Ht5", "Ht7", 1}};
    for (const CunCase& c : cases)
        EXPECT_NEAR((mark(c.below).y() - mark(c.point).y()) / cun, c.cun, 0.3) << c.point;
    // The first mark is on the figure's right, the viewer's left: radial and lateral are to the left.
    EXPECT_LE(mark("Lu7").x(), mark("Lu9").x()) << "Lu7 radial";
    EXPECT_LT(mark("St44").x(), mark("Lv3").x() - 4) << "St44 lateral of Lv3";
    EXPECT_GT(mark("St44").y(), mark("Lv3").y()) << "St44 towards the toes";
    EXPECT_LT(mark("St42").y(), mark("Lv3").y() - 6) << "St42 on the instep";
}

// The shipped database starts its disease catalogue with the conditions whose
// acupuncture recipes ship, in both languages: each under the name the
// recipe list gives it, with the points of its first recipe as the catalogue
// stores them (name, section of DesDots.INI) and the recipes as its text.
TEST(PointData, TheCatalogueShipsTheConditionsOfTheRecipes) {
    const QString seed = readText(QStringLiteral(TAVIK_SOURCE_DIR "/data/sql/seed.sql"));
    const QRegularExpression row(QStringLiteral(
        R"(INSERT INTO "DESEASE" \("NAME", "DOTS", "ABOUT"\) VALUES \('([^']*)', '([^']*)',\s*'((?:[^']|'')*)'\);)"));
    QMap<QString, std::pair<QString, QString>> shipped;
    for (auto it = row.globalMatch(seed); it.hasNext();) {
        const auto m = it.next();
        shipped.insert(m.captured(1), {m.captured(2), m.captured(3)});
    }
    const TMemIniFile dots(Data + QStringLiteral("/DesDots.INI"));
    int conditions = 0;
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Russian")}) {
        const QString folder = Data + QStringLiteral("/main/") + language + QLatin1Char('/');
        for (const QString& line :
             readText(folder + QStringLiteral("diag_m.txt")).split(u'\n', Qt::SkipEmptyParts)) {
            const QString number = line.section(u'=', 0, 0).trimmed();
            const QString name = line.section(u'=', 1).trimmed();
            ++conditions;
            ASSERT_TRUE(shipped.contains(name)) << name.toStdString();
            const auto& [stored, about] = shipped.value(name);
            EXPECT_LE(stored.size(), 50) << name.toStdString();
            const TMemIniFile recipe(folder + number + QStringLiteral(".txt"));
            QStringList points;
            for (const QString& entry :
                 recipe.ReadString(QStringLiteral("1"), QStringLiteral("value"), QString())
                     .split(u'#', Qt::SkipEmptyParts))
                points << entry.section(u'&', 0, 0);
            points << recipe.ReadString(QStringLiteral("1"), QStringLiteral("value2"), QString())
                          .section(u'&', 1)
                          .split(u'#', Qt::SkipEmptyParts);
            QString expected;
            for (const QString& point : points) {
                int section = -1;
                for (int i = 0; i < dots.ReadInteger(QStringLiteral("Count"), QStringLiteral("value"), 0);
                     ++i)
                    if (dots.ReadString(QString::number(i), QStringLiteral("name"), QString()) == point)
                        section = i;
                ASSERT_GE(section, 0) << point.toStdString();
                expected += point + u'&' + QString::number(section) + u'&';
                EXPECT_TRUE(about.contains(point)) << name.toStdString() << " " << point.toStdString();
            }
            EXPECT_EQ(stored, expected + u'#') << name.toStdString();
        }
    }
    EXPECT_EQ(conditions, 16);
    EXPECT_EQ(shipped.size(), conditions);
}

// A recipe's second list says what its points are: back-shu points are the
// bladder's points beside the spine (Bl13 to Bl28); front-mu and lower sea
// points stand in it only under a heading that names them, in both languages.
TEST(PointData, RecipeHeadingsNameTheKindOfTheirPoints) {
    const QSet<QString> backShu = {"Bl13", "Bl14", "Bl15", "Bl16", "Bl17", "Bl18", "Bl19", "Bl20",
                                   "Bl21", "Bl22", "Bl23", "Bl24", "Bl25", "Bl26", "Bl27", "Bl28"};
    const QSet<QString> frontMu = {"Lu1", "CV17", "CV14", "CV12", "CV4",  "CV3",
                                   "CV5", "Lv13", "Lv14", "Gb24", "Gb25", "St25"};
    const QSet<QString> lowerSea = {"St36", "St37", "St39", "Bl39", "Bl40", "Gb34"};
    const struct {
        const char* language;
        QString backShuWords;
        QString frontMuWords;
        QString lowerSeaWords;
    } languages[] = {
        {"English", QStringLiteral("Back-shu"), QStringLiteral("front-mu"), QStringLiteral("lower sea")},
        {"Russian", QStringLiteral("(шу)"), QStringLiteral("(му)"), QStringLiteral("хэ-моря")},
    };
    QMap<QString, int> headings;
    for (const auto& l : languages) {
        const QDir folder(Data + QStringLiteral("/main/") + QLatin1String(l.language));
        for (const QString& file : folder.entryList({QStringLiteral("*.txt")})) {
            if (!file.front().isDigit())
                continue;
            const TMemIniFile recipe(folder.filePath(file));
            for (int s = 1; s <= 10; ++s) {
                const QString value2 =
                    recipe.ReadString(QString::number(s), QStringLiteral("value2"), QString());
                const QString heading = value2.section(u'&', 0, 0);
                if (!heading.contains(l.backShuWords))
                    continue;
                ++headings[QLatin1String(l.language)];
                for (const QString& point : value2.section(u'&', 1).split(u'#', Qt::SkipEmptyParts)) {
                    const bool named = backShu.contains(point) ||
                                       (heading.contains(l.frontMuWords) && frontMu.contains(point)) ||
                                       (heading.contains(l.lowerSeaWords) && lowerSea.contains(point));
                    EXPECT_TRUE(named) << l.language << " " << file.toStdString() << ": "
                                       << point.toStdString() << " under \"" << heading.toStdString() << "\"";
                }
            }
        }
    }
    // The Russian headings say back-shu where the English ones do.
    EXPECT_GT(headings.value(QStringLiteral("English")), 15);
    EXPECT_EQ(headings.value(QStringLiteral("Russian")), headings.value(QStringLiteral("English")));
    // The small intestine's excess is dispersed at its sedation point, Si8, not at Si3, its tonification
    // point.
    for (const char* language : {"English", "Russian"}) {
        const TMemIniFile excess(Data + QStringLiteral("/main/") + QLatin1String(language) +
                                 QStringLiteral("/91.txt"));
        const QStringList points = excess.ReadString(QStringLiteral("1"), QStringLiteral("value"), QString())
                                       .split(u'#', Qt::SkipEmptyParts);
        QStringList names;
        for (const QString& entry : points)
            names << entry.section(u'&', 0, 0);
        EXPECT_TRUE(names.contains(QStringLiteral("Si8"))) << language;
        EXPECT_FALSE(names.contains(QStringLiteral("Si3"))) << language;
    }
}

namespace {

// A location as a list of its clauses, compared without case, the final
// stop and the letter ё: "On the top of the foot, in the hollow ..." gives
// {"on the top of the foot", "in the hollow ..."}. Only a comma before a
// space ends a clause, so "1,5 цуня" stays whole.
QStringList clauses(QString text) {
    text = text.simplified().toLower().replace(u'ё', u'е');
    while (text.endsWith(u'.'))
        text.chop(1);
    return text.split(QStringLiteral(", "));
}

// The locator's description of each point, by its code in capitals ("LV3"):
// the first part of its text in the language file, named by Dots.INI.
QMap<QString, QStringList> locatorPlaces(const QString& language) {
    const TMemIniFile dots(Data + QStringLiteral("/Dots.INI"));
    const TMemIniFile texts(Data + QStringLiteral("/Z6/languages/") + language + QStringLiteral(".lang"));
    QMap<QString, QStringList> places;
    for (const QString& section : dots.ReadSections()) {
        const QString code = dots.ReadString(section, QStringLiteral("name"), QString()).section(u' ', 0, 0);
        const QString key = dots.ReadString(section, QStringLiteral("comment"), QString()) + u'1';
        const QString place = texts.ReadString(QStringLiteral("language"), key, QString());
        if (!code.isEmpty() && !place.isEmpty())
            places.insert(code.toUpper(), clauses(place));
    }
    return places;
}

// Where a recipe says its point is: "Taichong, <location>, dispersion" holds
// the point's name, its location and the method; an entry of two parts
// ("sedation point, dispersion") says what the point does, not where it is.
QStringList recipePlace(const QString& description) {
    const QStringList parts = description.split(QStringLiteral(", "));
    return parts.size() < 3 ? QStringList() : clauses(parts.mid(1, parts.size() - 2).join(QStringLiteral(", ")));
}

// True when `place` is one clause or a run of clauses of `locator`, so it
// says nothing the locator does not ("between the big and second toes" is
// no clause of a text that puts the point "two finger widths above the web
// between the big and second toes").
bool sayIsTheLocators(const QStringList& place, const QStringList& locator) {
    for (qsizetype start = 0; start + place.size() <= locator.size(); ++start)
        if (locator.mid(start, place.size()) == place)
            return true;
    return false;
}

} // namespace

// A practitioner follows a recipe's or a disease text's location: each point
// it describes lies where the point locator of the same language puts it, in
// the recipe files and in the disease catalogue the shipped database starts with.
TEST(PointData, RecipesDescribeTheirPointsWhereTheLocatorPutsThem) {
    const QString seed = readText(QStringLiteral(TAVIK_SOURCE_DIR "/data/sql/seed.sql"));
    const QRegularExpression seedPoint(QStringLiteral("<br>([A-Za-z]+[0-9]+) — ([^<]*)"));
    const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Russian")}) {
        const QMap<QString, QStringList> locator = locatorPlaces(language);
        ASSERT_GT(locator.size(), 40) << language.toStdString();
        // Each described point: where it is said, its code and its description.
        QList<std::tuple<QString, QString, QString>> described;
        const QDir folder(Data + QStringLiteral("/main/") + language);
        for (const QString& file : folder.entryList({QStringLiteral("*.txt")})) {
            if (!file.front().isDigit())
                continue;
            for (const RecipeSession& session : ReadRecipe(folder.filePath(file)).sessions)
                for (const auto& [code, description] : session.points)
                    described.append({file, code, description});
        }
        for (auto it = seedPoint.globalMatch(seed); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(2).contains(cyrillic) == (language == QLatin1String("Russian")))
                described.append({QStringLiteral("seed.sql"), m.captured(1),
                                  m.captured(2).replace(QStringLiteral("''"), QStringLiteral("'"))});
        }
        int compared = 0;
        for (const auto& [where, code, description] : described) {
            const QStringList place = recipePlace(description);
            if (place.isEmpty() || !locator.contains(code.toUpper()))
                continue;
            ++compared;
            EXPECT_TRUE(sayIsTheLocators(place, locator.value(code.toUpper())))
                << language.toStdString() << " " << where.toStdString() << ": " << code.toStdString() << " \""
                << place.join(QStringLiteral(", ")).toStdString() << "\" is not where the locator says: \""
                << locator.value(code.toUpper()).join(QStringLiteral(", ")).toStdString() << "\"";
        }
        // Both recipe files and disease texts were read: 27 in the files, 27 in the texts.
        EXPECT_GE(compared, 54) << language.toStdString();
    }
}
