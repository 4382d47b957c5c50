#include "MainWindowLanguage.h"

#include "LanguageFile.h"
#include "ULocalization.h"

#include <QMutex>

namespace {

// The section of the file last read, with the lines it was taken from.
struct IndexedSection {
    QStringList lines;
    QHash<QString, QString> texts;
};

} // namespace

MainWindowLanguage::MainWindowLanguage(const QString& fileName) {
    lines_ = KeptLanguageLines(fileName);
    // Every panel takes its texts when it is first built: the section is
    // indexed again only when the kept lines are no longer the same ones,
    // that is when the file was read anew.
    static QMutex guard;
    static QHash<QString, IndexedSection> indexed;
    const QMutexLocker lock(&guard);
    IndexedSection& known = indexed[fileName];
    if (known.lines.constData() != lines_.constData() || known.lines.size() != lines_.size()) {
        known.lines = lines_;
        known.texts = LanguageSectionTexts(lines_, QStringLiteral("language"));
    }
    texts_ = known.texts;
}

QString MainWindowLanguage::Text(const char* key, const char* builtIn) const {
    return Text(QString::fromLatin1(key), QString::fromUtf8(builtIn));
}

QString MainWindowLanguage::Text(const QString& key, const QString& builtIn) const {
    const auto text = texts_.constFind(key.toCaseFolded());
    return text == texts_.cend() ? builtIn : *text;
}
