// INI files with the Windows profile behaviour the program relies on:
// sections and keys match case-insensitively, the first of two equal keys
// wins, a missing file or key gives the default, and TIniFile writes every
// change through to the disk at once. QSettings is not used on purpose: it
// escapes values, treats [General] specially and is case-sensitive.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class TMemIniFile {
public:
    explicit TMemIniFile(const QString& fileName);
    virtual ~TMemIniFile() = default;

    QString FileName() const { return fileName_; }

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    int ReadInteger(const QString& section, const QString& key, int def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList ReadSections() const;
    // The key names of a section, in file order, first occurrences only.
    QStringList ReadSection(const QString& section) const;
    // "key=value" lines of a section, in file order.
    QStringList ReadSectionValues(const QString& section) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);

    // Writes the file (UTF-8) through a temporary file that replaces it, owner-only
    // (0600): Options.ini holds the database password and the password hash.
    // Returns false when the disk refused it, or when the file was there but
    // could not be read: it is then left as it was, since what it holds is
    // not known here. `error` (when given) says why the file could not be
    // written, in the system's words.
    bool UpdateFile(QString* error = nullptr);

protected:
    virtual void changed() {}

private:
    struct Line {
        QString text; // the line as it stands in the file
        QString key;  // trimmed key, empty for comments, blanks and headers
        QString value;
    };
    struct Section {
        QString name;
        std::vector<Line> lines;
    };

    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;
    const Line* findLine(const QString& section, const QString& key) const;
    void load();
    void addSection(const QString& name);
    void indexSections();

    QString fileName_;
    std::vector<Line> preamble_;
    std::vector<Section> sections_;
    // The first section of each case-folded name, by its place in sections_:
    // a table of points or texts is read one key at a time.
    QHash<QString, std::size_t> sectionPlaces_;
    // Why the file, which is there, could not be read; empty when it was read
    // or is missing.
    QString unreadReason_;
};

// Each write reaches the disk before the call returns; one that cannot (the
// disk refused it, or the file could not be read) throws EFileWriteError and
// leaves the file as it was.
class TIniFile : public TMemIniFile {
public:
    using TMemIniFile::TMemIniFile;

protected:
    void changed() override;
};
