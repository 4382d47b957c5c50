/*
 * Tests the functions that read a program language file: which names may serve as file names, how
 * a file's bytes are decoded, how values and section texts are looked up, the charset, the program
 * font, and which bytes pass as a language file at all. The later tests turn the same functions on
 * the shipped English and Russian files and on the program's sources, so they fail when a shipped
 * file or the code that names its keys changes without the other.
 */
#include "LanguageFile.h"
#include "TextEncoding.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// TAVIK_SOURCE_DIR is joined to the literal at compile time, so the macro must expand to a string
// literal.
QString fixture(const char* name) {
    return QStringLiteral(TAVIK_SOURCE_DIR "/tests/data/localization/") + QLatin1String(name);
}

// The open is not checked: for a file that does not exist, readAll returns an empty array, which
// the font test relies on for its no-file case.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

// Accepted names may hold a dot between letters, spaces, parentheses and non-Latin letters.
// Rejected are the empty name, either slash, "..", a leading dot and control characters. For each
// rejected name PlainLanguageName must give "English", e.g. "../English" becomes "English" by the
// fallback, not by stripping.
TEST(LanguageFile, OnlyPlainNamesAreFileNames) {
    struct Case {
        QString name;
        bool plain;
    };
    const Case cases[] = {
        {QStringLiteral("English"), true},
        {QStringLiteral("Pt.Br"), true},
        {QStringLiteral("Русский"), true},
        {QStringLiteral("Deutsch (Schweiz)"), true},
        {QString(), false},
        {QStringLiteral("../English"), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("a..b"), false},
        {QStringLiteral("sub/English"), false},
        {QStringLiteral("sub\\English"), false},
        {QStringLiteral("/etc/passwd"), false},
        {QStringLiteral(".hidden"), false},
        {QStringLiteral("Eng\nlish"), false},
        {QStringLiteral("Eng\tlish"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPlainLanguageName(c.name), c.plain) << c.name.toStdString();
        EXPECT_EQ(PlainLanguageName(c.name), c.plain ? c.name : QStringLiteral("English"))
            << c.name.toStdString();
    }
}

TEST(LanguageFile, ACyrillicFileInItsCodePageDecodes) {
    bool ok = false;
    const QStringList lines = ReadLanguageLines(fixture("Cyrillic.lang"), &ok);
    ASSERT_TRUE(ok);
    // The charset comes from the fixture's [Font] section, and the same code page decodes the
    // Cyrillic greeting and the font's family name below.
    EXPECT_EQ(LanguageCharset(lines), 204);
    // CR LF line ends leave nothing behind.
    EXPECT_EQ(lines.size(), 8);
    EXPECT_TRUE(lines.contains(QStringLiteral("Greeting=Здравствуйте")));
    EXPECT_EQ(ProgramFontFromLanguage(fixture("Cyrillic.lang")).family(), QStringLiteral("Тестовый шрифт"));
}

TEST(LanguageFile, ValidUtf8WinsOverTheCharset) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Utf.lang"));
    // The file declares charset 204 yet holds text written by WriteTextFile; the line must come
    // back exactly as written, so decoding must not follow the declared charset for this file.
    ASSERT_TRUE(WriteTextFile(
        path, QStringLiteral("[Font]\ncharset=204\n[language]\nGreeting=Grüße, Здравствуйте\n")));
    EXPECT_EQ(ReadLanguageLines(path).last(), QStringLiteral("Greeting=Grüße, Здравствуйте"));
}

TEST(LanguageFile, AMissingFileReadsAsNoLines) {
    // ok starts true, so the expectation shows the call sets it to false rather than leaving it
    // untouched.
    bool ok = true;
    EXPECT_TRUE(ReadLanguageLines(fixture("Missing.lang"), &ok).isEmpty());
    EXPECT_FALSE(ok);
}

// Cases: a key before any header belongs to no section; section and key names match regardless of
// case and surrounding spaces; of two "name" keys the first wins ("Face One"); a key present only
// in another section, or a section that is absent, yields the given default "d".
TEST(LanguageFile, ValuesAreReadLikeAnIniFile) {
    const QStringList lines = {
        QStringLiteral("name=before any section"),
        QStringLiteral("[ font ]"),
        QStringLiteral(" NAME = Face One "),
        QStringLiteral("name=Face Two"),
        QStringLiteral("[language]"),
        QStringLiteral("size=99"),
    };
    EXPECT_EQ(LanguageValue(lines, QStringLiteral("Font"), QStringLiteral("name"), QString()),
              QStringLiteral("Face One"));
    EXPECT_EQ(LanguageValue(lines, QStringLiteral("Font"), QStringLiteral("size"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(LanguageValue(lines, QStringLiteral("settings"), QStringLiteral("name"), QStringLiteral("d")),
              QStringLiteral("d"));
}

TEST(LanguageFile, ASectionsTextsAreItsValuesByKey) {
    const QStringList lines = {
        QStringLiteral("Greeting=before any section"),
        QStringLiteral("[Language]"),
        QStringLiteral(" Greeting = Hello "),
        QStringLiteral("greeting=second"),
        QStringLiteral("Empty="),
        QStringLiteral("[Font]"),
        QStringLiteral("name=Face"),
        QStringLiteral("[language]"),
        QStringLiteral("Later=from a second header"),
    };
    // The expected 3 entries are greeting, empty and later: keys are case-folded, the first
    // duplicate is kept, an empty value still counts, and a second "[language]" header continues
    // the same section. The loop then requires each entry to equal what LanguageValue returns.
    const QHash<QString, QString> texts = LanguageSectionTexts(lines, QStringLiteral("language"));
    EXPECT_EQ(texts.size(), 3);
    for (const char* key : {"Greeting", "Empty", "Later"})
        EXPECT_EQ(
            texts.value(QLatin1String(key).toString().toCaseFolded(), QStringLiteral("missing")),
            LanguageValue(lines, QStringLiteral("language"), QLatin1String(key), QStringLiteral("none")))
            << key;
    EXPECT_EQ(texts.value(QStringLiteral("greeting")), QStringLiteral("Hello"));
}

// A missing, empty or non-numeric charset gives 1; surrounding spaces are ignored, so " 238 "
// gives 238.
TEST(LanguageFile, TheCharsetIsOneUnlessADecimalNumber) {
    const std::pair<const char*, int> cases[] = {
        {nullptr, 1}, {"204", 204}, {" 238 ", 238}, {"Cyrillic", 1}, {"", 1}};
    for (const auto& [value, charset] : cases) {
        QStringList lines = {QStringLiteral("[Font]")};
        if (value)
            lines << QStringLiteral("charset=") + QLatin1String(value);
        EXPECT_EQ(LanguageCharset(lines), charset) << (value ? value : "(missing)");
    }
}

// Expected: a size below 8 ("1", "-3") or one that does not parse becomes 8, 11 stays 11, a size
// outside [Font] is ignored, and with no name the family is Arial.
TEST(LanguageFile, TheProgramFontIsAlwaysReadable) {
    struct Case {
        const char* content; // nullptr: no file at all
        const char* family;
        int size;
    };
    const Case cases[] = {
        {"[Font]\nname=Face\nsize=11\n", "Face", 11}, {"[Font]\nname=Face\n", "Face", 8},
        {"[Font]\nname=Face\nsize=big\n", "Face", 8}, {"[Font]\nname=Face\nsize=1\n", "Face", 8},
        {"[Font]\nname=Face\nsize=-3\n", "Face", 8},  {"[Font]\nname=Face\nsize=8\n", "Face", 8},
        {"[language]\nsize=14\n", "Arial", 8},        {nullptr, "Arial", 8},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Font.lang"));
        // For the no-file case nothing is written, so readBytes later returns an empty array,
        // matching the "" the last expectation compares against.
        if (c.content) {
            ASSERT_TRUE(WriteTextFile(path, QString::fromUtf8(c.content)));
        }
        const QFont font = ProgramFontFromLanguage(path);
        EXPECT_EQ(font.family(), QLatin1String(c.family)) << (c.content ? c.content : "(no file)");
        EXPECT_EQ(font.pointSize(), c.size) << (c.content ? c.content : "(no file)");
        // Reading the font never writes the raised size back.
        EXPECT_EQ(readBytes(path), QByteArray(c.content ? c.content : ""));
    }
}

TEST(LanguageFile, OnlyTextWithANameAndTextsReadsAsALanguageFile) {
    // The noise is computed, not random, so a failure repeats on every run.
    QByteArray noise(4096, Qt::Uninitialized);
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 256);
    struct Case {
        const char* what;
        QByteArray bytes;
        bool language;
    };
    const Case cases[] = {
        {"a UTF-8 file", "[settings]\nname=Deutsch\n[language]\nA=Übersetzung\n", true},
        {"CR LF lines and a tab", "[Settings]\r\nName=Eesti\r\n[LANGUAGE]\r\nA=\ttekst\r\n", true},
        {"with a byte order mark", "\xEF\xBB\xBF[settings]\nname=X\n[language]\nA=a\n", true},
        {"its charset's code page", "[Font]\ncharset=204\n[settings]\nname=R\n[language]\nA=\xCF\xF0\xE8\n",
         true},
        {"a byte its code page lacks", "[Font]\ncharset=204\n[settings]\nname=R\n[language]\nA=\x98\n",
         false},
        {"a NUL byte", QByteArray("[settings]\nname=X\n[language]\nA=a\0b\n", 33), false},
        {"another control character", "[settings]\nname=X\n[language]\nA=a\x1b\n", false},
        {"no name", "[settings]\n[language]\nA=a\n", false},
        {"an empty name", "[settings]\nname= \n[language]\nA=a\n", false},
        {"no texts", "[settings]\nname=X\n[language]\n", false},
        {"texts in another section", "[settings]\nname=X\n[other]\nA=a\n", false},
        {"an HTML page", "<html><body>Not Found</body></html>\n", false},
        {"nothing", "", false},
        {"noise", noise, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsLanguageFileText(c.bytes), c.language) << c.what;
    // The shipped files must pass the same check that rejects the malformed cases above.
    for (const char* shipped : {"English.lang", "Russian.lang"})
        EXPECT_TRUE(IsLanguageFileText(readBytes(
            QStringLiteral(TAVIK_SOURCE_DIR "/data/program/Z6/languages/") + QLatin1String(shipped))))
            << shipped;
}

TEST(LanguageFile, TheShippedEnglishFileIsComplete) {
    const QString path = QStringLiteral(TAVIK_SOURCE_DIR "/data/program/Z6/languages/English.lang");
    bool ok = false;
    const QStringList lines = ReadLanguageLines(path, &ok);
    ASSERT_TRUE(ok);
    // The language list and the editor find a language by its name.
    EXPECT_EQ(LanguageValue(lines, QStringLiteral("settings"), QStringLiteral("name"), QString()),
              QStringLiteral("English"));
    EXPECT_EQ(ProgramFontFromLanguage(path).pointSize(), 9);
    for (const char* key : {"Error", "ErrorConnect", "NotFoundFile", "ClientsList", "Sess", "IncorRecord"})
        EXPECT_FALSE(
            LanguageValue(lines, QStringLiteral("language"), QLatin1String(key), QString()).isEmpty())
            << key;
    // Every key once, so the editor lists each one and the first match is the only one.
    QStringList keys;
    // Keys are gathered from every section and lowercased, so case-only duplicates count as
    // duplicates too.
    for (const QString& line : lines)
        if (const qsizetype equals = line.indexOf(QLatin1Char('=')); equals > 0)
            keys << line.left(equals).toLower();
    // Two repeats are allowed, "name" in [settings] and in [Font]; one more repeated key would
    // make the list exceed the set by 3 and fail.
    EXPECT_EQ(keys.size(),
              QSet<QString>(keys.begin(), keys.end()).size() + 2); // [settings] and [Font] "name"
}

TEST(LanguageFile, TheShippedRussianFileTranslatesEveryEnglishKey) {
    // Keys are taken only after an exact "[language]" header, in file order, so the comparison
    // below also checks the order; the lines are returned for the value lookups.
    const auto languageKeys = [](const char* name) {
        bool ok = false;
        const QStringList lines = ReadLanguageLines(
            QStringLiteral(TAVIK_SOURCE_DIR "/data/program/Z6/languages/") + QLatin1String(name), &ok);
        EXPECT_TRUE(ok) << name;
        QStringList keys;
        bool inLanguage = false;
        for (const QString& line : lines) {
            if (line.startsWith(QLatin1Char('[')))
                inLanguage = line == QStringLiteral("[language]");
            else if (const qsizetype equals = line.indexOf(QLatin1Char('=')); inLanguage && equals > 0)
                keys << line.left(equals);
        }
        return std::pair{keys, lines};
    };
    const auto [english, englishLines] = languageKeys("English.lang");
    const auto [russian, lines] = languageKeys("Russian.lang");
    EXPECT_EQ(russian, english); // the same keys in the same order, so the editor pairs them
    EXPECT_EQ(LanguageValue(lines, QStringLiteral("settings"), QStringLiteral("name"), QString()),
              QStringLiteral("Russian"));
    // No English word is left: only abbreviations, file names and paths, the
    // sections of a settings file, address schemes and the shell commands the
    // messages quote (chmod, sudo chown) keep Latin letters.
    const QRegularExpression fileName(
        QStringLiteral("\\S+\\.(ini|INI|lang)|(?<!\\w)/[\\w./-]+|chmod [ugoa]*[+-][rwx]+|sudo chown"));
    const QRegularExpression settingName(QStringLiteral("\\[[A-Za-z]+\\]|https?://"));
    // Only lowercase Latin letters fail, so capitalised abbreviations pass. For example, "Откройте
    // settings.ini" loses "settings.ini" to fileName and leaves no letter a-z.
    for (const QString& key : russian) {
        QString text = LanguageValue(lines, QStringLiteral("language"), key, QString());
        text.remove(settingName); // first, so that an address's "//" is not taken for a path
        text.remove(fileName);
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[a-z]")))) << key.toStdString();
    }
}

// A message the code words by a key with a built-in text ("LoRulesUnreadable",
// "The pairing rules cannot be read ...") speaks the chosen language only when
// both shipped files hold the key; otherwise the built-in English shows on a
// Russian screen.
TEST(LanguageFile, EveryKeyTheCodeNamesWithABuiltInTextIsInBothFiles) {
    const QString source = QStringLiteral(TAVIK_SOURCE_DIR);
    // shipped[0] holds English's keys and shipped[1] Russian's, from every section and compared
    // with case kept.
    QSet<QString> shipped[2];
    int file = 0;
    for (const char* name : {"English.lang", "Russian.lang"}) {
        bool ok = false;
        for (const QString& line : ReadLanguageLines(
                 source + QStringLiteral("/data/program/Z6/languages/") + QLatin1String(name), &ok))
            if (const qsizetype equals = line.indexOf(QLatin1Char('=')); equals > 0)
                shipped[file] << line.left(equals);
        EXPECT_TRUE(ok) << name;
        ++file;
    }
    // The program's own ways to say a key's text with a fallback:
    // ProgramText(QStringLiteral("Key"), QStringLiteral("Text")), text("Key", "Text") ...
    const QRegularExpression keyed(QStringLiteral(
        R"re(\b(?:ProgramText|LocalizedText|ScheduleText|text|caption|plain|languageText|mainText|showFailure)\s*\()re"
        R"re(\s*(?:QStringLiteral|QLatin1String)?\(?\s*"([A-Za-z][A-Za-z0-9_]*)"\s*\)?\s*,\s*)re"
        R"re((?:QStringLiteral|QLatin1String|QString::fromUtf8)?\(?\s*")re"));
    // The count guards the test itself: if the pattern matched nothing, missing would be empty and
    // the test would pass, so more than 200 matches are required.
    int named = 0;
    QStringList missing;
    for (const char* folder :
         {"localization", "shell", "sharedbase", "clients", "settings", "schedule", "openpoints",
          "measurement", "treatment", "reports", "questionnaire", "internet", "languages", "app"}) {
        // Only .cpp files, recursively, under the listed folders are searched.
        QDirIterator files(source + u'/' + QLatin1String(folder), {QStringLiteral("*.cpp")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            // Group 1 is the key. The pattern requires a string literal as the second argument, so
            // a call whose fallback text is a variable is not counted.
            for (auto it = keyed.globalMatch(QString::fromUtf8(readBytes(path))); it.hasNext();) {
                const QString key = it.next().captured(1);
                ++named;
                if (!shipped[0].contains(key) || !shipped[1].contains(key))
                    missing << QDir(source).relativeFilePath(path) + QStringLiteral(": ") + key;
            }
        }
    }
    EXPECT_GT(named, 200);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
}
