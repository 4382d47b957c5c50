/*
 * Moves the fifteen reminder entries to and from an INI file held in memory by TMemIniFile, with
 * one section per row named by its index from 0. Texts pass through EncodeIniText and
 * DecodeIniText so that line breaks and backslashes fit in single-line values, and date-times go
 * through readMoment and writeMoment. Reading checks each row and replaces a bad one with an empty
 * entry marked unread. Writing erases and rewrites each section, skips idle unread rows, and only
 * UpdateFile puts the result on disk.
 */
#include "RememberIni.h"

#include "DateText.h"
#include "IniFile.h"

namespace {

// Row 0 is section "0", row 14 is section "14".
QString section(int row) {
    return QString::number(row);
}

// Empty text: no date-time. ISO first, then the regional form older files have.
bool readMoment(const QString& text, QDateTime& moment) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        moment = QDateTime();
        return true;
    }
    moment = QDateTime::fromString(t, Qt::ISODate);
    // The regional form is tried only when the text is not valid ISO; text that fits neither
    // leaves moment invalid and returns false.
    if (!moment.isValid())
        moment = DateText::ParseDateTime(t);
    return moment.isValid();
}

QString writeMoment(const QDateTime& moment) {
    // An invalid moment is written empty, and readMoment reads that back as no date-time.
    return moment.isValid() ? moment.toString(Qt::ISODate) : QString();
}

} // namespace

QString EncodeIniText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    // The reader trims values and drops one pair of enclosing quotes.
    const bool blankEdge = !out.isEmpty() && (out.front().isSpace() || out.back().isSpace());
    // Text that already starts and ends with a quote is wrapped again, so that removing one pair
    // leaves its own quotes.
    const bool quoted = out.size() >= 2 && out.front() == QLatin1Char('"') && out.back() == QLatin1Char('"');
    return blankEdge || quoted ? QLatin1Char('"') + out + QLatin1Char('"') : out;
}

QString DecodeIniText(const QString& raw) {
    QString t = raw;
    // One pair of enclosing quotes, if present, comes off before escapes are read.
    if (t.size() >= 2 && t.front() == QLatin1Char('"') && t.back() == QLatin1Char('"'))
        t = t.mid(1, t.size() - 2);
    QString out;
    out.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        // A backslash that ends the text is copied as it stands.
        if (t[i] != QLatin1Char('\\') || i + 1 == t.size()) {
            out += t[i];
            continue;
        }
        const QChar next = t[i + 1];
        if (next == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else if (next == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (next == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else {
            // An unknown escape such as \t keeps its backslash, and the next pass copies the
            // character after it.
            out += t[i];
            continue;
        }
        // Skips the second character of the escape, which was already turned into one character.
        ++i;
    }
    return out;
}

QList<UnreadReminderRow> ReadRememberIni(const QString& path, ReminderEntries& entries) {
    const TMemIniFile ini(path);
    QList<UnreadReminderRow> problems;
    // Every slot of the array is overwritten, so nothing left from an earlier read survives.
    for (int row = 0; row < static_cast<int>(entries.size()); ++row) {
        const QString s = section(row);
        const auto text = [&](const char* key) {
            return DecodeIniText(ini.ReadString(s, QLatin1String(key), QString()));
        };
        ReminderEntry e;
        e.name = text("Variant");
        const QString btime = ini.ReadString(s, QStringLiteral("Btime"), QString());
        const QString etime = ini.ReadString(s, QStringLiteral("Etime"), QString());
        // Both times must read; an empty value reads as no date-time and passes.
        bool ok = readMoment(btime, e.begin) && readMoment(etime, e.end);
        bool numeric = false;
        const int state =
            ini.ReadString(s, QStringLiteral("Var"), QStringLiteral("0")).trimmed().toInt(&numeric);
        ok = ok && numeric;
        // Any nonzero number counts as running.
        e.active = state != 0;
        // A running row needs the moment it is due.
        ok = ok && (!e.active || e.end.isValid());
        e.hour = text("Hour");
        e.minute = text("Minute");
        e.message = text("Message");
        e.sound = text("Sound");
        // Only a row that ran out is written idle with its fields.
        e.fired = !e.active && !(e.name.isEmpty() && e.message.isEmpty() && e.sound.isEmpty());
        if (!ok) {
            problems.append(
                {row + 1, QStringLiteral("[%1] Btime=%2 Etime=%3 Var=%4")
                              .arg(s, btime, etime, ini.ReadString(s, QStringLiteral("Var"), QString()))});
            // Fields that did read are dropped too, so an unread row shows empty and idle.
            e = ReminderEntry();
            e.unread = true;
        }
        entries[row] = e;
    }
    return problems;
}

bool WriteRememberIni(const QString& path, const ReminderEntries& entries, QString* error) {
    TMemIniFile ini(path);
    for (int row = 0; row < static_cast<int>(entries.size()); ++row) {
        const QString s = section(row);
        const ReminderEntry& e = entries[row];
        // An idle unread row keeps its section as the file holds it.
        if (e.unread && !e.active)
            continue;
        // Erasing first means keys that are not written below cannot linger.
        ini.EraseSection(s);
        const bool running = e.active;
        const bool kept = running || e.fired;
        const auto write = [&](const char* key, const QString& value) {
            // An idle row that did not fire gets every field written empty; only Var is written
            // for it.
            ini.WriteString(s, QLatin1String(key), kept ? value : QString());
        };
        write("Variant", EncodeIniText(e.name));
        write("Btime", writeMoment(e.begin));
        write("Etime", writeMoment(e.end));
        // Var is written outside the lambda so that an idle row still records 0.
        ini.WriteString(s, QStringLiteral("Var"), running ? QStringLiteral("1") : QStringLiteral("0"));
        write("Message", EncodeIniText(e.message));
        write("Sound", EncodeIniText(e.sound));
        write("Hour", EncodeIniText(e.hour));
        write("Minute", EncodeIniText(e.minute));
    }
    // Nothing reaches the disk before this; on failure the reason goes to error.
    return ini.UpdateFile(error);
}
