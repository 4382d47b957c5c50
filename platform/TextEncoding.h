// Text files written by earlier versions and by translators are in a Windows
// code page; everything this program writes is UTF-8.
#pragma once

#include <QByteArray>
#include <QString>

// The code page name of a Windows font charset number ("windows-1251" for 204).
// Unknown numbers give windows-1252.
QString CodePageForCharset(int charset);

// UTF-8 when the bytes are valid UTF-8, otherwise the given code page.
QString DecodeText(const QByteArray& bytes, const QString& codePage = QStringLiteral("windows-1251"));

// Reads a whole text file. `ok` is false when the file cannot be read.
QString ReadTextFile(const QString& path, bool* ok = nullptr,
                     const QString& codePage = QStringLiteral("windows-1251"));

// Writes UTF-8 through a temporary file in the same folder that then replaces
// the file, so a failed write or a crash leaves the old file whole.
// `error` (when given) says why a write failed.
bool WriteTextFile(const QString& path, const QString& text, QString* error = nullptr);
// The same for a file that holds secrets: the file is readable and writable by
// its owner alone (0600) from its first byte on, whatever mode it had.
bool WriteOwnerOnlyTextFile(const QString& path, const QString& text, QString* error = nullptr);
