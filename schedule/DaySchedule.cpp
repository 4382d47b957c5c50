/*
 * Builds and frees the planning panel's two row lists: one day's appointments and one client's
 * appointments. Each list is kept in file-level lists of appointments and TPlanFrame widgets that
 * stay index-aligned. Row handlers act through ScheduleState. ScheduleReady blocks re-entry: a
 * handler returns while it is false, clears it while working, and a scope guard sets it back.
 * ClientPlanShown chooses which list a click or a delete acts on. Rows are stacked at 20-pixel
 * steps inside a host widget. A per-box event filter refits that host each time its scroll box is
 * resized.
 */
#include "DaySchedule.h"

#include "Appointments.h"
#include "DataUnit.h"
#include "DateText.h"
#include "DelForm.h"
#include "FrameUnit.h"
#include "PlanPanel.h"
#include "ReminderUnit.h"
#include "ScheduleClock.h"
#include "ScheduleDialogs.h"
#include "ScheduleLabel.h"
#include "ScheduleState.h"
#include "ScheduleTexts.h"
#include "Shell.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QHash>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimeEdit>
#include <algorithm>
#include <functional>

namespace {

// The i-th row of DayRows shows DayItems[i], and the same holds for the client lists;
// BuildDaySchedule does nothing while DayItems holds anything, so FreeDaySchedule must run before
// a rebuild.
QList<TAppointment> DayItems;
QList<TPlanFrame*> DayRows;
QList<TAppointment> ClientItems;
QList<TPlanFrame*> ClientRows;

constexpr int RowHeight = 20;

QString timeSpan(const TAppointment& a) {
    return DateText::FormatTime(a.begin) + QLatin1Char('-') + DateText::FormatTime(a.end);
}

// Day and Begin are the appointment's key; deletion later finds the stored row by them, not by the
// row's texts.
TPlanFrame* makeRow(QWidget* host, int top, const TAppointment& a) {
    auto* row = new TPlanFrame(host);
    row->setGeometry(1, top, 370, RowHeight);
    row->IdLabel->setText(a.id);
    row->Day = a.day;
    row->Begin = a.begin;
    row->show();
    return row;
}

// Every row gets the box's width less 10; the rows' host grows to hold them.
void fitRows(QScrollArea* box, QWidget* host, const QList<TPlanFrame*>& rows, int firstTop) {
    // For a 400-pixel box, width is 390 and each row 388; with 3 rows from top 10 the host is
    // max(390, 370) wide and max(80, viewport height) high.
    const int width = box->width() - 10;
    for (TPlanFrame* row : rows)
        row->resize(width - 2, row->height());
    host->resize(std::max(width, 370), std::max(firstTop + RowHeight * static_cast<int>(rows.size()) + 10,
                                                box->viewport()->height()));
}

// Refits a box's rows whenever the box changes size: a list built while its
// panel was hidden, or before the window was enlarged, still fills the box.
const char* const RowFitterName = "RowFitter";

// Parented to the box, so it is destroyed with it; eventFilter returns false so the box still
// handles its own resize.
class RowFitter : public QObject {
public:
    RowFitter(QScrollArea* box, std::function<void()> fit) : QObject(box), fit_(std::move(fit)) {
        setObjectName(QLatin1String(RowFitterName));
        box->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            fit_();
        return false;
    }

private:
    std::function<void()> fit_;
};

void watchBox(QScrollArea* box, std::function<void()> fit) {
    // Looked up by object name among the box's direct children, so only the first fit function
    // given for a box is installed and later ones are discarded; the day lambda reads DayRows when
    // it runs, so it still fits rows built later.
    if (!box->findChild<QObject*>(QLatin1String(RowFitterName), Qt::FindDirectChildrenOnly))
        new RowFitter(box, std::move(fit));
}

void fitClientRows() {
    TPlanPanel* p = Shell()->Panel<TPlanPanel>();
    fitRows(p->ClientPlanBox, p->ClientPlanRows, ClientRows, 22);
    // The client header label is widened to the host's new width.
    p->ClName->resize(p->ClientPlanRows->width(), p->ClName->height());
}

void freeRows(QList<TAppointment>& items, QList<TPlanFrame*>& rows) {
    items.clear();
    // Deletes the row widgets; ResetScheduleLists, by contrast, only forgets them.
    qDeleteAll(rows);
    rows.clear();
}

bool clientMatches(const QString& stored, const QString& code) {
    // Both sides are trimmed and compared without case, so " ab " matches "AB".
    return stored.trimmed().compare(code.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

void ResetScheduleLists() {
    // Forgets the lists without deleting any row widgets, which stay children of their host.
    DayItems.clear();
    DayRows.clear();
    ClientItems.clear();
    ClientRows.clear();
}

void BuildDaySchedule(const QDate& date) {
    // A day with no appointments leaves DayItems empty and so is queried again on every call.
    if (!DayItems.isEmpty())
        return;
    TPlanPanel* p = Shell()->Panel<TPlanPanel>();
    DayItems = AppointmentsOfDay(date);
    // stable_sort keeps table order among appointments with the same begin time.
    std::stable_sort(DayItems.begin(), DayItems.end(),
                     [](const TAppointment& a, const TAppointment& b) { return a.begin < b.begin; });
    // Caches names by trimmed, upper-cased code so each client of the day costs one query.
    QHash<QString, QString> names;
    for (int i = 0; i < DayItems.size(); ++i) {
        const TAppointment& a = DayItems[i];
        // Rows start 10 pixels down: the third row (i = 2) sits at 50.
        TPlanFrame* row = makeRow(p->SheduleRows, 10 + RowHeight * i, a);
        row->Time->setText(timeSpan(a));
        const QString key = a.id.trimmed().toUpper();
        if (!names.contains(key))
            names.insert(key, ClientNameByCode(a.id));
        row->ClientName->setText(names.value(key));
        DayRows << row;
    }
    fitRows(p->SheduleBox, p->SheduleRows, DayRows, 10);
    watchBox(p->SheduleBox, [p] { fitRows(p->SheduleBox, p->SheduleRows, DayRows, 10); });
}

void FreeDaySchedule() {
    freeRows(DayItems, DayRows);
}

void BuildClientAppointments(const QString& code) {
    TPlanPanel* p = Shell()->Panel<TPlanPanel>();
    ClientItems = AppointmentsOfClient(code);
    // Sorted by day only; appointments on the same day keep table order.
    std::stable_sort(ClientItems.begin(), ClientItems.end(),
                     [](const TAppointment& a, const TAppointment& b) { return a.day < b.day; });
    for (int i = 0; i < ClientItems.size(); ++i) {
        TAppointment a = ClientItems[i];
        // The row shows the code as it was passed in, not the stored ID text.
        a.id = code;
        // Starts 22 pixels down, below the ClName header that sits at the top of ClientPlanRows.
        TPlanFrame* row = makeRow(p->ClientPlanRows, 22 + RowHeight * i, a);
        // In the client view the caption holds the time span and Time holds the date, the reverse
        // of the day view; PlanRowCloseClick reads them back that way.
        row->ClientName->setText(timeSpan(a));
        row->Time->setText(DateText::FormatDate(a.day));
        ClientRows << row;
    }
    fitClientRows();
    watchBox(p->ClientPlanBox, fitClientRows);
}

void FreeClientAppointments() {
    freeRows(ClientItems, ClientRows);
}

QString ClientNameByCode(const QString& code) {
    TIBQuery query(DataModule2->IBDatabase1);
    query.SQL = QStringLiteral("SELECT NAME FROM CLIENTS WHERE CODE_CLIENT = :CODE");
    query.SetParam(QStringLiteral("CODE"), code.trimmed());
    query.Open();
    // No matching client yields an empty string.
    return query.Eof() ? QString() : query.FieldByName(QStringLiteral("NAME")).AsString();
}

QString FrameTextBeforeDash(const QString& text) {
    // For example, "09:00-10:00" gives "09:00".
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    return dash < 0 ? text : text.left(dash);
}

QList<TPlanFrame*> PlanRows(PlanList list) {
    return list == PlanList::Day ? DayRows : ClientRows;
}

void RemovePlanRow(PlanList list, QLabel* image) {
    // The row is found by its vertical position: the first visible row whose top equals that of
    // the image's parent is hidden. Every later row, hidden or not, moves up by its height, and
    // all rows stay in their list.
    const QList<TPlanFrame*>& rows = list == PlanList::Day ? DayRows : ClientRows;
    const QWidget* holder = image ? image->parentWidget() : nullptr;
    // A null image, or one without a parent, removes nothing.
    if (!holder)
        return;
    const int top = holder->y();
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i]->isHidden() || rows[i]->y() != top)
            continue;
        rows[i]->hide();
        const int height = rows[i]->height();
        for (int j = i + 1; j < rows.size(); ++j)
            rows[j]->move(rows[j]->x(), rows[j]->y() - height);
        return;
    }
}

void ResetReminderPanel(TShell* Form) {
    TPlanPanel* p = Form->Panel<TPlanPanel>();
    const QTime now = ScheduleNow().time();
    // Keeps hours, minutes and seconds and drops the milliseconds.
    p->FromTime->setTime(QTime(now.hour(), now.minute(), now.second()));
    p->ToTime->setTime(p->FromTime->time());
    p->Remember->setChecked(false);
    p->Sound->setChecked(false);
    p->message->setChecked(false);
    p->RememberCount->setValue(0);
    p->NotesMemo->clear();
}

void PlanRowClientClick(TPlanFrame* row) {
    TShell* Form = Shell();
    if (!ScheduleState().ScheduleReady)
        return;
    ScheduleState().ScheduleReady = false;
    const auto ready = qScopeGuard([] { ScheduleState().ScheduleReady = true; });
    // Only the day view loads a row into the editor; in the client view a click does nothing more.
    if (!ScheduleState().ClientPlanShown) {
        ScheduleState().EditingAppointment = true;
        LoadAppointment(Form, row->IdLabel->text(), row->Begin);
    }
}

// The release of a double click's first press has already fired the single-click handler, so the
// day row is loaded into the editor before the client view opens.
void PlanRowClientDblClick(TPlanFrame* row) {
    TShell* Form = Shell();
    if (!ScheduleState().ScheduleReady || ScheduleState().ClientPlanShown)
        return;
    ScheduleState().ScheduleReady = false;
    const auto ready = qScopeGuard([] { ScheduleState().ScheduleReady = true; });
    TPlanPanel* p = Form->Panel<TPlanPanel>();
    p->Revers->show();
    p->ClientPlanBox->show();
    p->ClientPlanBox->raise();
    // Two leading blanks indent the client's name in the header.
    p->ClName->setText(QStringLiteral("  ") + row->ClientName->text());
    const QString code = row->IdLabel->text();
    FreeClientAppointments();
    BuildClientAppointments(code);
    ScheduleState().ClientPlanShown = true;
}

void PlanRowCloseClick(TPlanFrame* row) {
    TDelForm* d = DelForm;
    // In the client view the code is kept untrimmed, the begin comes from the caption and the day
    // from the Time label. In the day view the code is trimmed, the begin comes from Time and
    // there is no day text.
    if (ScheduleState().ClientPlanShown) {
        d->ClientCode = row->IdLabel->text();
        d->BeginText = FrameTextBeforeDash(row->ClientName->text());
        d->DayText = row->Time->text();
    } else {
        d->ClientCode = row->IdLabel->text().trimmed();
        d->BeginText = FrameTextBeforeDash(row->Time->text());
        d->DayText.clear();
    }
    // DeletePlannedAppointment finds the row again through this image's parent.
    d->RowClose = row->Close;
    // The question names the appointment it deletes.
    const QString client = ClientNameByCode(row->IdLabel->text()).trimmed();
    d->sLabel1->setText(
        ScheduleText("DeleteAppointment", "Do you really want to delete the appointment of %1 on %2 at %3?")
            .arg(client.isEmpty() ? row->IdLabel->text().trimmed() : client, DateText::FormatDate(row->Day),
                 DateText::FormatTime(row->Begin)));
    RunModal(d);
}

void DeletePlannedAppointment(TDelForm* form) {
    TShell* Form = Shell();
    const auto* row = form->RowClose ? dynamic_cast<TPlanFrame*>(form->RowClose->parentWidget()) : nullptr;
    if (!row)
        return;
    const QDateTime key(row->Day, row->Begin);
    // CurrentAppointment is read only when a row with the key exists, and the row is deleted only
    // if its stored ID matches the dialog's code.
    const bool found = FocusAppointment(key) && clientMatches(CurrentAppointment().id, form->ClientCode);
    if (found) {
        DataModule2->ReminderTable->Delete();
        RemoveReminderSlot(key);
    }
    // In the client view the row is removed even when nothing was found in the table; in the day
    // view only a deleted appointment is removed, and the editor is reset.
    if (ScheduleState().ClientPlanShown) {
        RemovePlanRow(PlanList::Client, form->RowClose);
        return;
    }
    if (!found)
        return;
    ScheduleState().EditingAppointment = false;
    ResetReminderPanel(Form);
    RemovePlanRow(PlanList::Day, form->RowClose);
}

void RebuildDaySchedule(TShell* Form) {
    // While rebuilding, date-change handlers return at once; the guard restores ScheduleReady even
    // if the build throws.
    ScheduleState().ScheduleReady = false;
    const auto ready = qScopeGuard([] { ScheduleState().ScheduleReady = true; });
    FreeDaySchedule();
    BuildDaySchedule(Form->Panel<TPlanPanel>()->ScheduleDate->date());
}

void TPlanPanel::ScheduleDateChange(QObject*) {
    if (!ScheduleState().ScheduleReady)
        return;
    // Both date edits lead here, but the rebuild always uses ScheduleDate's date.
    RebuildDaySchedule(Shell());
    ScheduleState().EditingAppointment = false;
}

void TPlanPanel::ReversClick(QObject*) {
    Revers->hide();
    ClientPlanBox->hide();
    // Returns to the day view; the client rows are hidden, not freed, until the next double click
    // rebuilds them.
    RebuildDaySchedule(Shell());
    ScheduleState().ClientPlanShown = false;
    ScheduleState().EditingAppointment = false;
}
