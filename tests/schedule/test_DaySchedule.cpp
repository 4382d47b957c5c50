/*
 * Drives the schedule panel's day list and a client's own list through their widgets, and checks
 * what the rows show, where they sit and what deleting does. Each test stores appointments through
 * the fixture, rebuilds the list with ScheduleDateChange, then clicks the row controls. Delete
 * questions are answered by scripts registered on the modal dialog hook before the click that
 * opens them. Rows are read back as text plus vertical position through shown(), so order, hiding
 * and moving up are all checked at once.
 */
#include "DateText.h"
#include "ScheduleProgram.h"
#include "ScheduleState.h"

#include <QApplication>

// Adds to the schedule fixture a scripted answer for the delete question and a text view of a
// list's visible rows.
class DaySchedule : public ScheduleProgram {
protected:
    // Registers a script under the dialog's name that presses yes or no. It stays in place, so
    // every later delete question in the test gets the same answer until another is registered.
    void answerDelete(bool yes) {
        modal.scripts[QStringLiteral("DelForm")] = [yes](QDialog* d) {
            auto* f = static_cast<TDelForm*>(d);
            (yes ? f->yes : f->no)->click();
        };
    }

    // "time|top" of the visible rows of a list.
    static QStringList shown(PlanList list) {
        // Hidden rows are skipped, so a deleted row drops out even though its frame still exists.
        // In the client list the two labels are joined by a space, and the tests expect that as
        // the date followed by the time range.
        QStringList rows;
        for (TPlanFrame* row : PlanRows(list))
            if (!row->isHidden())
                rows << (list == PlanList::Day
                             ? row->Time->text()
                             : row->Time->text() + QLatin1Char(' ') + row->ClientName->text()) +
                            QLatin1Char('|') + QString::number(row->y());
        return rows;
    }
};

// Four appointments are stored out of order, one of them a day later. After the rebuild only
// today's three show, sorted by begin, at tops 10, 30 and 50. Each row spans its box less 12
// pixels.
TEST_F(DaySchedule, RowsAreSortedByBegin) {
    storeAppointment(QStringLiteral("Z62"), at("11:00:00"), 30);
    storeAppointment(QStringLiteral("Z61"), at("09:00:00"), 30);
    storeAppointment(QStringLiteral("Z6"), at("10:00:00"), 15);
    // This one is a day later, so it must not appear in today's list.
    storeAppointment(QStringLiteral("Z61"), at("10:00:00", 1), 15);
    form->Panel<TPlanPanel>()->ScheduleDateChange();
    EXPECT_EQ(shown(PlanList::Day),
              QStringList({QStringLiteral("09:00:00-09:30:00|10"), QStringLiteral("10:00:00-10:15:00|30"),
                           QStringLiteral("11:00:00-11:30:00|50")}));
    EXPECT_EQ(dayRow(1)->ClientName->text(), QStringLiteral("Clara"));
    EXPECT_EQ(dayRow(1)->width(), p->SheduleBox->width() - 12);
    // Changing the date alone rebuilds the list, since no ScheduleDateChange call follows; a week
    // on there are no rows.
    p->ScheduleDate->setDate(today().addDays(7));
    EXPECT_EQ(shown(PlanList::Day), QStringList());
}

// Rows built while the panel was hidden, at a box's first small size, follow
// the box when it takes its real width: the names are never squeezed to nothing.
TEST_F(DaySchedule, RowsFollowTheirBoxWhenItIsResized) {
    storeAppointment(QStringLiteral("Z61"), at("09:00:00"), 30);
    // The box is sized before the rows are built, so the first row is made 88 pixels wide.
    p->SheduleBox->resize(100, 200);
    form->Panel<TPlanPanel>()->ScheduleDateChange();
    ASSERT_EQ(dayRow(0)->width(), 100 - 12);
    p->SheduleBox->resize(400, 200);
    // Lets queued events reach the rows before their widths are read. The row must then be 388
    // wide, and its name label wider than the whole first box.
    QApplication::sendPostedEvents();
    EXPECT_EQ(dayRow(0)->width(), 400 - 12);
    EXPECT_GT(dayRow(0)->ClientName->width(), 100);
}

// Deleting a row hides it and moves the later rows up; a later deletion matches the row now at that place.
TEST_F(DaySchedule, DeletingMovesTheLaterRowsUp) {
    storeAppointment(QStringLiteral("Z61"), at("09:00:00"), 30);
    storeAppointment(QStringLiteral("Z62"), at("10:00:00"), 30);
    storeAppointment(QStringLiteral("Z6"), at("11:00:00"), 30);
    form->Panel<TPlanPanel>()->ScheduleDateChange();
    // Answered no, the deletion is refused and all three appointments stay.
    answerDelete(false);
    dayRow(1)->Close->OnClick();
    EXPECT_EQ(appointments().size(), 3);

    // Selecting the middle row starts editing, and the remembered box and the notes are then
    // filled, to check that deleting the edited appointment clears both.
    dayRow(1)->ClientName->OnClick();
    ASSERT_TRUE(ScheduleState().EditingAppointment);
    p->Remember->setChecked(true);
    p->NotesMemo->setPlainText(QStringLiteral("notes"));
    answerDelete(true);
    dayRow(1)->Close->OnClick();
    EXPECT_FALSE(ScheduleState().EditingAppointment);
    EXPECT_FALSE(p->Remember->isChecked());
    EXPECT_TRUE(p->NotesMemo->toPlainText().isEmpty());
    // The 11:00 row moves up from top 50 to top 30.
    EXPECT_EQ(shown(PlanList::Day),
              QStringList({QStringLiteral("09:00:00-09:30:00|10"), QStringLiteral("11:00:00-11:30:00|30")}));
    // The frame at index 2 still holds the 11:00 appointment, now shown second. Deleting it must
    // remove that appointment and leave only the 09:00 one.
    dayRow(2)->Close->OnClick();
    EXPECT_EQ(appointments(), QStringList(QStringLiteral("Z61|2026-03-02 09:00:00.0000|09:30:00.000")));
    EXPECT_EQ(shown(PlanList::Day), QStringList(QStringLiteral("09:00:00-09:30:00|10")));
}

// A double click loads the appointment and opens the client's own list, sorted by day.
TEST_F(DaySchedule, ClientListShowsOnlyThatClient) {
    // The third entry's id differs in case and has trailing spaces, yet the client list below
    // counts it as the same client.
    storeAppointment(QStringLiteral("Z6"), at("10:00:00", 3), 30);
    storeAppointment(QStringLiteral("Z6"), at("10:00:00"), 30);
    storeAppointment(QStringLiteral("z6  "), at("08:00:00", 1), 30);
    storeAppointment(QStringLiteral("Z61"), at("12:00:00"), 30);
    form->Panel<TPlanPanel>()->ScheduleDateChange();
    // Today's 10:00 row comes first in the day view, ahead of another client's 12:00 row.
    TPlanFrame* row = dayRow(0);
    ASSERT_EQ(row->IdLabel->text(), QStringLiteral("Z6"));
    row->ClientName->OnClick();
    row->ClientName->OnDblClick();
    EXPECT_TRUE(ScheduleState().EditingAppointment);
    EXPECT_EQ(p->FromTime->time(), QTime(10, 0));
    EXPECT_TRUE(ScheduleState().ClientPlanShown);
    EXPECT_TRUE(p->ClientPlanBox->isVisible());
    EXPECT_TRUE(p->Revers->isVisible());
    EXPECT_EQ(p->ClName->text(), QStringLiteral("  Clara"));
    const QString d0 = DateText::FormatDate(today());
    const QString d1 = DateText::FormatDate(today().addDays(1));
    const QString d3 = DateText::FormatDate(today().addDays(3));
    // Client rows start at top 22, 20 pixels apart, ordered by day across three dates.
    EXPECT_EQ(shown(PlanList::Client), QStringList({d0 + QStringLiteral(" 10:00:00-10:30:00|22"),
                                                    d1 + QStringLiteral(" 08:00:00-08:30:00|42"),
                                                    d3 + QStringLiteral(" 10:00:00-10:30:00|62")}));

    // Deleting in the list leaves the day view as it was until the list is left.
    answerDelete(true);
    // Today's entry is deleted from the client list. The other two move up to 22 and 42, while the
    // day view still shows both of today's rows.
    PlanRows(PlanList::Client)[0]->Close->OnClick();
    EXPECT_EQ(appointments().size(), 3);
    EXPECT_EQ(shown(PlanList::Client), QStringList({d1 + QStringLiteral(" 08:00:00-08:30:00|22"),
                                                    d3 + QStringLiteral(" 10:00:00-10:30:00|42")}));
    EXPECT_EQ(shown(PlanList::Day).size(), 2);
    // Leaving the list ends editing and rebuilds the day view, which now holds only the 12:00 row,
    // at the top.
    p->Revers->OnClick();
    EXPECT_FALSE(ScheduleState().ClientPlanShown);
    EXPECT_FALSE(p->ClientPlanBox->isVisible());
    EXPECT_FALSE(ScheduleState().EditingAppointment);
    EXPECT_EQ(shown(PlanList::Day), QStringList(QStringLiteral("12:00:00-12:30:00|10")));
}

// The delete question names the appointment it is about, in the day view and in a client's list.
TEST_F(DaySchedule, TheDeleteQuestionNamesClientDayAndTime) {
    storeAppointment(QStringLiteral("Z62"), at("10:00:00"), 30);
    storeAppointment(QStringLiteral("Z62"), at("14:30:00", 2), 30);
    form->Panel<TPlanPanel>()->ScheduleDateChange();
    QString asked;
    // Records the question's text and answers no, so both appointments survive both questions.
    modal.scripts[QStringLiteral("DelForm")] = [&asked](QDialog* d) {
        auto* f = static_cast<TDelForm*>(d);
        asked = f->sLabel1->text();
        f->no->click();
    };
    const auto question = [](const QDate& day, const char* time) {
        return QStringLiteral("Do you really want to delete the appointment of Boris on %1 at %2?")
            .arg(DateText::FormatDate(day), QLatin1String(time));
    };
    dayRow(0)->Close->OnClick();
    EXPECT_EQ(asked, question(today(), "10:00:00"));
    dayRow(0)->ClientName->OnDblClick();
    ASSERT_TRUE(ScheduleState().ClientPlanShown);
    // Index 1 is the appointment two days on, since the client list is sorted by day.
    PlanRows(PlanList::Client).at(1)->Close->OnClick();
    EXPECT_EQ(asked, question(today().addDays(2), "14:30:00"));
    EXPECT_EQ(appointments().size(), 2);
}
