/*
 * Reads and writes the rows of the REMINDER table through the data module's single ReminderTable.
 * Every query replaces that table's filter and switches filtering on. The filter and the cursor
 * position therefore stay shared state after each call. CurrentAppointment turns the current row
 * into a TAppointment, and the three list queries build on it. InsertAppointment and
 * UpdateFocusedAppointment both fill the row through writeFields and then commit it with
 * postOrCancel. UpdateFocusedAppointment edits whatever row the cursor stands on, so
 * FocusAppointment must have found the row first.
 */
#include "Appointments.h"

#include "DataUnit.h"
#include "Filter.h"

namespace {

TIBTable* table() {
    return DataModule2->ReminderTable;
}

QString field(const char* name) {
    return QLatin1String(name);
}

// An empty text is stored as null.
QVariant textValue(const QString& text) {
    // For example, an empty comment is written as a null QVariant rather than as an empty string.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Leaves the table filtered by `filter` and its cursor past the last row; each matching row is
// converted through CurrentAppointment in the table's own order.
QList<TAppointment> rowsWhere(const TFilter& filter) {
    TIBTable* t = table();
    t->SetFilter(filter);
    t->SetFiltered(true);
    QList<TAppointment> rows;
    for (t->First(); !t->Eof(); t->Next())
        rows << CurrentAppointment();
    return rows;
}

// Writes every column but ID, so the table must already be in Append or Edit state; the update
// keeps the stored client code.
void writeFields(const TAppointment& a) {
    TIBTable* t = table();
    t->FieldByName(field("DAY")).SetValue(a.day);
    t->FieldByName(field("BEGIN_TIME")).SetValue(a.begin);
    t->FieldByName(field("END_TIME")).SetValue(a.end);
    // Both reminder columns go null unless day and time are both valid: a valid day with an
    // invalid time stores no reminder at all.
    t->FieldByName(field("REMEMBER_DAY")).SetValue(a.HasReminder() ? QVariant(a.rememberDay) : QVariant());
    t->FieldByName(field("REMEMBER_TIME")).SetValue(a.HasReminder() ? QVariant(a.rememberTime) : QVariant());
    t->FieldByName(field("REMEMBER_COUNT")).SetValue(textValue(a.rememberCount));
    t->FieldByName(field("SOUND")).SetValue(a.sound);
    t->FieldByName(field("MESSAGE")).SetValue(a.message);
    t->FieldByName(field("COMMENT")).SetValue(textValue(a.comment));
    t->FieldByName(field("MADE")).SetValue(a.made);
    t->FieldByName(field("TEXT")).SetValue(textValue(a.text));
    t->FieldByName(field("MELODY")).SetValue(textValue(a.melody));
}

// If Post throws, Cancel first drops the pending append or edit so the table leaves its edit
// state; then the same exception is rethrown to the caller.
void postOrCancel() {
    try {
        table()->Post();
    } catch (...) {
        table()->Cancel();
        throw;
    }
}

} // namespace

QList<TAppointment> AppointmentsOfDay(const QDate& day) {
    return rowsWhere(TFilter::Equal(field("DAY"), day));
}

QList<TAppointment> AppointmentsOfClient(const QString& code) {
    return rowsWhere(TFilter::SameText(field("ID"), code));
}

QList<TAppointment> RemindersOn(const QDate& day) {
    return rowsWhere(TFilter::Equal(field("REMEMBER_DAY"), day));
}

// The filter on both DAY and BEGIN_TIME stays in place, and the cursor stays on the first match,
// ready for CurrentAppointment, Edit or Delete.
bool FocusAppointment(const QDateTime& key) {
    TIBTable* t = table();
    t->SetFilter(
        TFilter::Equal(field("DAY"), key.date()).And(TFilter::Equal(field("BEGIN_TIME"), key.time())));
    t->SetFiltered(true);
    t->First();
    return !t->Eof();
}

TAppointment CurrentAppointment() {
    TIBTable* t = table();
    // Date and time columns go through their variant value; text columns are read as strings.
    const auto value = [t](const char* name) { return t->FieldByName(field(name)).Value(); };
    const auto text = [t](const char* name) { return t->FieldByName(field(name)).AsString(); };
    TAppointment a;
    a.id = text("ID");
    a.day = value("DAY").toDate();
    a.begin = value("BEGIN_TIME").toTime();
    a.end = value("END_TIME").toTime();
    a.rememberDay = value("REMEMBER_DAY").toDate();
    a.rememberTime = value("REMEMBER_TIME").toTime();
    a.rememberCount = text("REMEMBER_COUNT");
    a.sound = value("SOUND").toInt();
    a.message = value("MESSAGE").toInt();
    a.comment = text("COMMENT");
    a.made = value("MADE").toInt();
    a.text = text("TEXT");
    a.melody = text("MELODY");
    return a;
}

void InsertAppointment(const TAppointment& a) {
    // Called only to set the key filter, and its result is ignored: an existing row with the same
    // key does not stop the append.
    FocusAppointment(a.Key());
    TIBTable* t = table();
    t->Append();
    // ID is written only on insert.
    t->FieldByName(field("ID")).SetValue(a.id);
    writeFields(a);
    postOrCancel();
}

void UpdateFocusedAppointment(const TAppointment& a) {
    // Edits the row the cursor is on, so the caller must have positioned it with FocusAppointment.
    table()->Edit();
    writeFields(a);
    postOrCancel();
}
