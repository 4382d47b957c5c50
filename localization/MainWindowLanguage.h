// The texts the main window takes from a language file. They follow the
// rule of the main window, not the one of Localization: only section
// [language] counts, a key that is present gives its text even when that
// text is empty, and a missing key (or file) gives the caller's built-in
// English text; English.lang is not consulted.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class MainWindowLanguage {
public:
    // Reads the file whole; a missing or unreadable file reads as empty.
    explicit MainWindowLanguage(const QString& fileName);

    QString Text(const char* key, const char* builtIn) const;
    QString Text(const QString& key, const QString& builtIn) const;
    // The file's lines as read, for the [Font] section.
    const QStringList& Lines() const { return lines_; }

private:
    QStringList lines_;
    // Section [language] by case-folded key: the window's texts are looked up one at a time.
    QHash<QString, QString> texts_;
};
