// Remember.INI, the countdown reminders of the per-user folder: read as the
// window reads it at start, its times shown as the window shows them, then
// written back as the program does at close and read once more. What was
// running must come back unchanged (to the second), what was idle empty.
#include "DateText.h"
#include "FuzzSupport.h"
#include "RememberIni.h"

namespace {

bool sameMoment(const QDateTime& a, const QDateTime& b) {
    return a.isValid() == b.isValid() && (!a.isValid() || a.toSecsSinceEpoch() == b.toSecsSinceEpoch());
}

bool sameEntry(const ReminderEntry& a, const ReminderEntry& b) {
    return a.name == b.name && sameMoment(a.begin, b.begin) && sameMoment(a.end, b.end) && a.hour == b.hour &&
           a.minute == b.minute && a.active == b.active && a.message == b.message && a.sound == b.sound;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzz::WriteInputFile(data, size, ".ini");
    ReminderEntries entries;
    ReadRememberIni(path, entries);
    for (const ReminderEntry& e : entries) {
        if (e.begin.isValid())
            DateText::FormatTime(e.begin.time());
        if (e.end.isValid())
            DateText::FormatTime(e.end.time());
    }
    if (!WriteRememberIni(path, entries))
        return 0;
    ReminderEntries again;
    for (const UnreadReminderRow& problem : ReadRememberIni(path, again))
        if (!entries[problem.row - 1].unread)
            __builtin_trap(); // only a row kept as it was stored may fail to read again
    for (std::size_t row = 0; row < entries.size(); ++row)
        if (!sameEntry(again[row], entries[row].active ? entries[row] : ReminderEntry()))
            __builtin_trap(); // a running reminder changed on its way through the file
    return 0;
}
