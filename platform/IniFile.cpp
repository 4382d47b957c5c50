/*
 * Holds an INI file in memory as a preamble plus sections, each made of the raw lines, so comments
 * and blank lines survive a rewrite. sectionPlaces_ maps case-folded names to the first section
 * with that name, and addSection or indexSections keep it current whenever sections_ changes.
 * Reads search those lines and ignore case. Every successful write calls changed(), which rewrites
 * the whole file through UpdateFile and throws EFileWriteError if that fails. A file that exists
 * but could not be read sets unreadReason_, which blocks every later write.
 */
#include "IniFile.h"

#include "FileRefusal.h"
#include "FileReplace.h"
#include "TextEncoding.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace {

// Keys and section names match regardless of case: "Port" equals "PORT".
bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Why a file that is there could not be read, in the system's words.
QString whyNotRead(const QString& path) {
    // Checked in order: a folder gives the EISDIR text, another non-regular node a fixed phrase,
    // and a failed open its errno. A file that opens gets the EIO text, since the earlier read
    // failed anyway.
    if (QFileInfo(path).isDir())
        return SystemErrorText(EISDIR);
    if (NodeAt(path) != FileNode::File)
        return QStringLiteral("not a regular file");
    // O_NONBLOCK keeps this test open from waiting on a named pipe.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return SystemErrorText(errno);
    ::close(fd);
    return SystemErrorText(EIO);
}

} // namespace

TMemIniFile::TMemIniFile(const QString& fileName) : fileName_(fileName) {
    load();
}

void TMemIniFile::load() {
    // Only a regular file is read: a named pipe would hold the open until a
    // writer came, a device never ends.
    if (const FileNode node = NodeAt(fileName_); node != FileNode::File && node != FileNode::Missing) {
        unreadReason_ = whyNotRead(fileName_);
        return;
    }
    bool ok = false;
    const QString text = ReadTextFile(fileName_, &ok);
    if (!ok) {
        // A file that is there but could not be read is not an empty one:
        // written in its place, the keys set here would replace all it holds.
        if (QFileInfo::exists(fileName_))
            unreadReason_ = whyNotRead(fileName_);
        return;
    }
    Section* current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString raw = lines[i];
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        // Splitting "a=1\n" gives ["a=1", ""], and the empty last piece is dropped so that each
        // rewrite does not add a blank line.
        if (i == lines.size() - 1 && raw.isEmpty())
            break;
        const QString trimmed = raw.trimmed();
        // A repeated header starts a new section; lookups still find the first one.
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            addSection(trimmed.mid(1, trimmed.size() - 2).trimmed());
            current = &sections_.back();
            continue;
        }
        // The raw text is kept as written. A key is taken only when '=' is not the first character
        // and the line is not a ';' comment, so "=x" is a plain line.
        Line line{raw, {}, {}};
        const int eq = raw.indexOf(QLatin1Char('='));
        if (eq > 0 && !trimmed.startsWith(QLatin1Char(';'))) {
            line.key = raw.left(eq).trimmed();
            line.value = raw.mid(eq + 1).trimmed();
        }
        (current ? current->lines : preamble_).push_back(line);
    }
}

void TMemIniFile::addSection(const QString& name) {
    sections_.push_back(Section{name, {}});
    // A repeated name is found at its first section.
    const QString key = name.toCaseFolded();
    if (!sectionPlaces_.contains(key))
        sectionPlaces_.insert(key, sections_.size() - 1);
}

// The loop walks backwards so that an earlier section overwrites a later one with the same folded
// name: with A, B, a, "a" first maps to 2 and is then replaced by 0.
void TMemIniFile::indexSections() {
    sectionPlaces_.clear();
    for (std::size_t i = sections_.size(); i-- > 0;)
        sectionPlaces_.insert(sections_[i].name.toCaseFolded(), i);
}

TMemIniFile::Section* TMemIniFile::findSection(const QString& name) {
    const auto place = sectionPlaces_.constFind(name.toCaseFolded());
    return place == sectionPlaces_.cend() ? nullptr : &sections_[*place];
}

const TMemIniFile::Section* TMemIniFile::findSection(const QString& name) const {
    return const_cast<TMemIniFile*>(this)->findSection(name);
}

// The key is trimmed, lines without a key are skipped and the first match wins; only the first
// section of that name is searched.
const TMemIniFile::Line* TMemIniFile::findLine(const QString& section, const QString& key) const {
    const Section* s = findSection(section);
    if (!s)
        return nullptr;
    const QString k = key.trimmed();
    for (const auto& l : s->lines)
        if (!l.key.isEmpty() && sameName(l.key, k))
            return &l;
    return nullptr;
}

QString TMemIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    const Line* l = findLine(section, key);
    return l ? l->value : def;
}

// A value that is not a whole number ("12x", "yes") gives def.
int TMemIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    const Line* l = findLine(section, key);
    if (!l)
        return def;
    bool ok = false;
    const int v = l->value.toInt(&ok);
    return ok ? v : def;
}

bool TMemIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    // Any nonzero integer reads as true; a non-number falls back to def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool TMemIniFile::SectionExists(const QString& section) const {
    return findSection(section) != nullptr;
}

bool TMemIniFile::ValueExists(const QString& section, const QString& key) const {
    return findLine(section, key) != nullptr;
}

// Duplicate names are listed once, in the spelling of their first occurrence.
QStringList TMemIniFile::ReadSections() const {
    QStringList names;
    for (const auto& s : sections_)
        if (!names.contains(s.name, Qt::CaseInsensitive))
            names << s.name;
    return names;
}

QStringList TMemIniFile::ReadSection(const QString& section) const {
    QStringList keys;
    if (const Section* s = findSection(section))
        for (const auto& l : s->lines)
            if (!l.key.isEmpty() && !keys.contains(l.key, Qt::CaseInsensitive))
                keys << l.key;
    return keys;
}

QStringList TMemIniFile::ReadSectionValues(const QString& section) const {
    QStringList lines;
    if (const Section* s = findSection(section))
        for (const auto& l : s->lines)
            if (!l.key.isEmpty())
                lines << l.key + QLatin1Char('=') + l.value;
    return lines;
}

// A missing section is appended at the end. Both key and value are trimmed, and every change is
// written to the file at once through changed().
void TMemIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    Section* s = findSection(section);
    if (!s) {
        addSection(section);
        s = &sections_.back();
    }
    const QString k = key.trimmed();
    const QString v = value.trimmed();
    const QString text = k + QLatin1Char('=') + v;
    for (auto& l : s->lines) {
        if (!l.key.isEmpty() && sameName(l.key, k)) {
            // The stored key keeps its spelling: writing PORT=2 over "Port = 1" gives "Port=2",
            // and the spacing around '=' is lost.
            l = Line{l.key + QLatin1Char('=') + v, l.key, v};
            changed();
            return;
        }
    }
    // A new key goes after the last key of the section, before trailing blanks.
    auto pos = s->lines.end();
    while (pos != s->lines.begin() && std::prev(pos)->text.trimmed().isEmpty())
        --pos;
    s->lines.insert(pos, Line{text, k, v});
    changed();
}

void TMemIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void TMemIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TMemIniFile::EraseSection(const QString& section) {
    const auto before = sections_.size();
    // Every section with that name is removed, duplicates included. The positions then shift, so
    // the index is rebuilt before the file is written.
    std::erase_if(sections_, [&](const Section& s) { return sameName(s.name, section); });
    if (sections_.size() == before)
        return;
    indexSections();
    changed();
}

void TMemIniFile::DeleteKey(const QString& section, const QString& key) {
    Section* s = findSection(section);
    if (!s)
        return;
    const auto before = s->lines.size();
    // Every line with that key in the first section of that name is removed.
    std::erase_if(s->lines,
                  [&](const Line& l) { return !l.key.isEmpty() && sameName(l.key, key.trimmed()); });
    if (s->lines.size() != before)
        changed();
}

// Turns a failed UpdateFile into an EFileWriteError that carries the file name and the reason.
void TIniFile::changed() {
    QString error;
    if (!UpdateFile(&error))
        throw EFileWriteError(FileName(), error);
}

bool TMemIniFile::UpdateFile(QString* error) {
    // A file that could not be read is never overwritten, so keys set in memory cannot replace
    // content that was never loaded.
    if (!unreadReason_.isEmpty()) {
        if (error)
            *error = unreadReason_;
        return false;
    }
    QString out;
    for (const auto& l : preamble_)
        out += l.text + QLatin1Char('\n');
    for (const auto& s : sections_) {
        // Headers are written back as "[name]" with the trimmed name, so any spacing inside the
        // brackets is not kept.
        out += QLatin1Char('[') + s.name + QLatin1String("]\n");
        for (const auto& l : s.lines)
            out += l.text + QLatin1Char('\n');
    }
    return WriteOwnerOnlyTextFile(fileName_, out, error);
}
