// The client register as a practitioner uses it: typing into the shown
// window, a search that finds nobody, a second copy of the program on the
// same database, deleting a client with everything that belongs to it.
#include "ClientPanel.h"
#include "ClientUnit.h"
#include "Database.h"
#include "IniFile.h"
#include "PlainLook.h"
#include "SkinManager.h"
#include "test_ClientProgram.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <functional>

class ClientRegisterTest : public ClientProgram {
protected:
    // Every test here starts with the client panel and a register of two clients. Later
    // expectations show them as Z60 Anna Tamm, city Tartu, and Z61 Boris, with Z60 current.
    void SetUp() override {
        ClientProgram::SetUp();
        p = form->Panel<TClientPanel>();
        openRegisterOfTwo();
    }

    // Tests that send keystrokes or mouse clicks call this first. The window must be exposed and
    // active before key events reach the widget that holds focus.
    void showWindow() {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QApplication::setActiveWindow(form.get());
    }

    // Keys go to whatever widget holds focus after setFocus, which is where a user's typing would
    // land, not necessarily to the widget passed in.
    void typeInto(QWidget* widget, const QString& text) {
        widget->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

    // Reads the client code of the row the program's clients table is on, which is the client the
    // register shows as chosen.
    QString current() { return module->ClientsTable->FieldByName(QStringLiteral("CODE_CLIENT")).AsString(); }

    TClientPanel* p = nullptr;
};

// ---- Typing a birth date ----------------------------------------------------

struct TypedDate {
    const char* name;
    // true types the date as the field's display format writes it; false types only its digits, so
    // the field must place the separators itself.
    bool separators; // the date as the field shows it, or its digits alone
};

class BirthDateTyping : public ClientRegisterTest, public testing::WithParamInterface<TypedDate> {};

TEST_P(BirthDateTyping, ATypedBirthDateIsStored) {
    showWindow();
    form->Panel<TClientPanel>()->NewButtonClick();
    typeInto(p->NameEdit, QStringLiteral("Carl"));
    typeInto(p->SurNameEdit, QStringLiteral("Mets"));
    // Formatting with the field's own displayFormat keeps the test independent of the locale's
    // date order. A format such as dd.MM.yyyy gives "14.03.1979".
    QString date = QDate(1979, 3, 14).toString(p->BirthDateEdit->displayFormat());
    // DigitsOnly strips every non-digit, so "14.03.1979" becomes "14031979".
    if (!GetParam().separators)
        date.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    typeInto(p->BirthDateEdit, date);
    // Tab leaves the date field, so what was typed is taken into the field before Accept reads it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Accept refuses a client without a sex, so one is chosen to make the date the only thing
    // under test.
    p->SexBox->setCurrentIndex(0);
    QTest::mouseClick(p->AcceptButton, Qt::LeftButton);
    // Any dialog means the input was refused. Its texts are printed to say why.
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.Texts().join(QLatin1Char('\n')).toStdString();
    // The database returns the birth date in ISO form. It must match the date typed, whichever way
    // it was typed.
    EXPECT_EQ(exec(basePath(), QStringLiteral("SELECT BIRTHDAY FROM CLIENTS WHERE NAME = 'Carl'")),
              QStringList({QStringLiteral("1979-03-14")}));
}

INSTANTIATE_TEST_SUITE_P(Forms, BirthDateTyping,
                         testing::Values(TypedDate{"AsShown", true}, TypedDate{"DigitsOnly", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Typing a new date over the one shown: from the start of the field or over
// a selection that begins there, the typed date replaces the shown one.
struct RetypedDate {
    const char* name;
    // Each pair is a key and its modifiers, pressed in order after the cursor is put at the end of
    // the shown date.
    QList<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys; // pressed before the typing
    QDate typed;
};

class BirthDateRetyping : public ClientRegisterTest, public testing::WithParamInterface<RetypedDate> {};

TEST_P(BirthDateRetyping, TheTypedDateReplacesTheShownOne) {
    showWindow();
    form->Panel<TClientPanel>()->NewButtonClick();
    QDateEdit* edit = p->BirthDateEdit;
    // A date is already shown, so the typed one has to replace it rather than land next to it.
    edit->setDate(QDate(1968, 7, 15));
    edit->setFocus();
    // The cursor at the end of the date, as after a click behind it.
    edit->findChild<QLineEdit*>()->setCursorPosition(edit->text().size());
    for (const auto& [key, modifiers] : GetParam().keys)
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    // Typed as digits with blanks between the parts, in the field's order.
    QString text = GetParam().typed.toString(edit->displayFormat());
    // Each separator becomes a blank. With a dd.MM.yyyy format, 1968-07-22 is typed as "22 07
    // 1968".
    text.replace(QRegularExpression(QStringLiteral("[^0-9]")), QStringLiteral(" "));
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The field's text is printed on failure to show where the typing went.
    EXPECT_EQ(edit->date(), GetParam().typed) << edit->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BirthDateRetyping,
    testing::Values(RetypedDate{"Home", {{Qt::Key_Home, Qt::NoModifier}}, QDate(1968, 7, 22)},
                    RetypedDate{"SelectAll", {{Qt::Key_A, Qt::ControlModifier}}, QDate(1968, 7, 21)},
                    RetypedDate{"HomeShiftEnd",
                                {{Qt::Key_Home, Qt::NoModifier}, {Qt::Key_End, Qt::ShiftModifier}},
                                QDate(1967, 6, 20)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClientRegisterTest, TabPassesAnEmptyDateFieldAndLeavesItEmpty) {
    showWindow();
    form->Panel<TClientPanel>()->NewButtonClick();
    p->BirthDateEdit->setFocus();
    // Tab must move on even though the field is empty and was never filled.
    QTest::keyClick(p->BirthDateEdit, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), p->BirthDateEdit);
    // EmptyDate() is the value the program uses for a field with no date. Tabbing through must not
    // turn it into a real date.
    EXPECT_EQ(p->BirthDateEdit->date(), EmptyDate());
}

// The calendar of the birth date, opened with the mouse under the program's skin.
class BirthCalendar : public ClientRegisterTest {
protected:
    void SetUp() override {
        ClientRegisterTest::SetUp();
        // The skin is applied before the window is shown, so the popup is laid out under it.
        ASSERT_TRUE(ApplyProgramSkin());
        showWindow();
    }
    void TearDown() override {
        // The plain look is restored before the base teardown, so later tests do not inherit the
        // skin.
        RestorePlainLook();
        ClientRegisterTest::TearDown();
    }

    QCalendarWidget* open() {
        QDateEdit* edit = p->BirthDateEdit;
        // The click lands 6 pixels in from the right edge, halfway down, where it opens this
        // field's calendar. The short wait lets the popup appear before it is read.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 6, edit->height() / 2));
        QTest::qWait(50);
        return edit->calendarWidget();
    }
};

TEST_F(BirthCalendar, OpensOnTodayWhenEmptyAndOnTheDateWhenSet) {
    form->Panel<TClientPanel>()->NewButtonClick();
    QCalendarWidget* calendar = open();
    ASSERT_TRUE(calendar->isVisible());
    const QDate today = QDate::currentDate();
    // With an empty field the calendar opens on today: today selected, and its month and year
    // shown.
    EXPECT_EQ(calendar->selectedDate(), today);
    EXPECT_EQ(calendar->yearShown(), today.year());
    EXPECT_EQ(calendar->monthShown(), today.month());
    // Escape closes the calendar without picking a day.
    QTest::keyClick(calendar, Qt::Key_Escape);
    EXPECT_EQ(p->BirthDateEdit->date(), EmptyDate()) << "only a picked day fills the field";

    // With a date set, the calendar must open on that date's day, month and year instead of today.
    p->BirthDateEdit->setDate(QDate(1979, 3, 14));
    calendar = open();
    EXPECT_EQ(calendar->selectedDate(), QDate(1979, 3, 14));
    EXPECT_EQ(calendar->monthShown(), 3);
    EXPECT_EQ(calendar->yearShown(), 1979);
    QTest::keyClick(calendar, Qt::Key_Escape);
}

TEST_F(BirthCalendar, ThePopupShowsEveryWeekWhole) {
    form->Panel<TClientPanel>()->NewButtonClick();
    QCalendarWidget* calendar = open();
    ASSERT_TRUE(calendar->isVisible());
    const auto* days = calendar->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    // The day grid is the calendar's only QTableView. Its visible area must be at least as tall
    // and as wide as all its rows and columns together, or the last week or weekday would be cut
    // off under the skin.
    EXPECT_GE(days->viewport()->height(), days->verticalHeader()->length());
    EXPECT_GE(days->viewport()->width(), days->horizontalHeader()->length());
    QTest::keyClick(calendar, Qt::Key_Escape);
}

// ---- A search that finds nobody ---------------------------------------------

TEST_F(ClientRegisterTest, ASearchThatFindsNobodyShowsTheEmptyCard) {
    // The card shows the current client first, so clearing it can be seen.
    FillClientCard();
    ASSERT_EQ(form->ClientLabel->text(), QStringLiteral("Anna Tamm"));
    p->NameRadio->setChecked(true);
    p->SearchEdit->setText(QStringLiteral("Nobody"));
    // No client's name begins with "Nobody", so the filtered list is empty and the card falls back
    // to its bare captions.
    form->Panel<TClientPanel>()->SearchButtonClick();
    EXPECT_TRUE(form->ClientLabel->text().isEmpty());
    EXPECT_EQ(p->NameLabel->text(), QStringLiteral("Name :"));
    EXPECT_EQ(p->IDLabel->text(), QStringLiteral("ID :"));

    const QString none = QStringLiteral("No client is chosen. Pick a client in the list first.");
    // With no client on the card, both Edit and Delete refuse with the same sentence. Delete asks
    // no question and removes nothing: both clients stay.
    form->Panel<TClientPanel>()->EditButtonClick();
    EXPECT_EQ(dialogs.Texts(), QStringList({none}));
    EXPECT_TRUE(p->CorrectPanel->isHidden());
    form->Panel<TClientPanel>()->DeleteButtonClick();
    EXPECT_EQ(dialogs.Texts(), QStringList({none, none}));
    EXPECT_EQ(clients(basePath()).size(), 2);

    // The return image drops the filter. The first client comes back on the card.
    form->Panel<TClientPanel>()->ReturnImageClick();
    EXPECT_EQ(form->ClientLabel->text(), QStringLiteral("Anna Tamm"));
}

// ---- A second copy of the program on the same database ----------------------

struct OtherChange {
    const char* name;
    QMessageBox::StandardButton answer;
    // Each entry is "NAME|CITY", joined by the query itself.
    QStringList stored;    // NAME|CITY of Z60 afterwards
    bool panelOpen;        // the editing panel is still open
    // Reload puts the stored city in the field; Overwrite and KeepEditing leave the value the edit
    // began with.
    const char* shownCity; // what the editing panel's city shows afterwards
};

class ChangedByAnotherCopy : public ClientRegisterTest, public testing::WithParamInterface<OtherChange> {};

TEST_P(ChangedByAnotherCopy, TheUserChoosesToOverwriteOrToReload) {
    const OtherChange c = GetParam();
    form->Panel<TClientPanel>()->EditButtonClick();
    ASSERT_EQ(current(), QStringLiteral("Z60"));
    // Only the name is changed here. The conflict comes from the city, which this copy never
    // touched.
    p->NameEdit->setText(QStringLiteral("Anne"));
    // The other copy changes the city and stores it while this one edits.
    exec(basePath(), QStringLiteral("UPDATE CLIENTS SET CITY = 'Narva' WHERE CODE_CLIENT = 'Z60'"));

    // The queued answer is what the question before storing receives.
    dialogs.Queue(c.answer);
    form->Panel<TClientPanel>()->AcceptButtonClick();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("changed in another copy of the program")));
    // Cancel is the default button, so a hasty Enter neither overwrites nor discards the edit.
    EXPECT_EQ(dialogs.shown[0].defaultButton, QMessageBox::Cancel);
    EXPECT_EQ(
        exec(basePath(), QStringLiteral("SELECT NAME || '|' || CITY FROM CLIENTS WHERE CODE_CLIENT = 'Z60'")),
        c.stored);
    // Overwrite writes this edit over the other copy's city and closes the panel. Reload takes the
    // stored row into the panel and keeps it open. Cancel stores nothing and keeps the typed
    // values.
    EXPECT_EQ(!p->CorrectPanel->isHidden(), c.panelOpen);
    EXPECT_EQ(p->CityEdit->text(), QLatin1String(c.shownCity));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ChangedByAnotherCopy,
    testing::Values(OtherChange{"Overwrite", QMessageBox::Yes, {"Anne|Tartu"}, false, "Tartu"},
                    OtherChange{"Reload", QMessageBox::No, {"Anna|Narva"}, true, "Narva"},
                    OtherChange{"KeepEditing", QMessageBox::Cancel, {"Anna|Narva"}, true, "Tartu"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClientRegisterTest, AfterAReloadTheEditIsStoredOverTheNewRow) {
    form->Panel<TClientPanel>()->EditButtonClick();
    exec(basePath(), QStringLiteral("UPDATE CLIENTS SET CITY = 'Narva' WHERE CODE_CLIENT = 'Z60'"));
    // After a reload the panel holds the stored row, so the name shown is the stored "Anna".
    dialogs.Queue(QMessageBox::No);
    form->Panel<TClientPanel>()->AcceptButtonClick();
    EXPECT_EQ(p->NameEdit->text(), QStringLiteral("Anna"));
    p->NameEdit->setText(QStringLiteral("Anne"));
    // Storing again asks no second question: the reloaded row is the current one. The other copy's
    // city Narva stays in the row.
    form->Panel<TClientPanel>()->AcceptButtonClick();
    EXPECT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(clients(basePath()), QStringList({"Z60=Anne", "Z61=Boris"}));
    EXPECT_EQ(exec(basePath(), QStringLiteral("SELECT CITY FROM CLIENTS WHERE CODE_CLIENT = 'Z60'")),
              QStringList({"Narva"}));
    EXPECT_TRUE(p->CorrectPanel->isHidden());
}

TEST_F(ClientRegisterTest, AnEditBeginsFromTheStoredRowNotFromAnOlderCopyInTheList) {
    // The other copy stored a change before this one opened the client.
    exec(basePath(), QStringLiteral("UPDATE CLIENTS SET CITY = 'Narva' WHERE CODE_CLIENT = 'Z60'"));
    form->Panel<TClientPanel>()->EditButtonClick();
    EXPECT_EQ(p->CityEdit->text(), QStringLiteral("Narva"));
    p->NameEdit->setText(QStringLiteral("Anne"));
    form->Panel<TClientPanel>()->AcceptButtonClick();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(
        exec(basePath(), QStringLiteral("SELECT NAME || '|' || CITY FROM CLIENTS WHERE CODE_CLIENT = 'Z60'")),
        QStringList({"Anne|Narva"}));
}

TEST_F(ClientRegisterTest, AClientDeletedByTheOtherCopyIsNotWrittenBack) {
    form->Panel<TClientPanel>()->EditButtonClick();
    exec(basePath(), QStringLiteral("DELETE FROM CLIENTS WHERE CODE_CLIENT = 'Z60'"));
    // The row is gone, so Accept tells the user rather than inserting it again. The panel stays
    // open with the input.
    form->Panel<TClientPanel>()->AcceptButtonClick();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("deleted in another copy")));
    EXPECT_EQ(clients(basePath()), QStringList({"Z61=Boris"}));
    EXPECT_FALSE(p->CorrectPanel->isHidden());
}

// ---- Deleting a client ------------------------------------------------------

class ClientDeletion : public ClientRegisterTest {
protected:
    void SetUp() override {
        ClientRegisterTest::SetUp();
        // Test numbers run on across both clients: Z60 gets tests 1 to 3 and Z61 gets test 4.
        int test = 1;
        for (const auto& [code, tests] : {std::pair{"Z60", 3}, std::pair{"Z61", 1}}) {
            for (int t = 0; t < tests; ++t, ++test) {
                // The two bound values fill the first two columns. The timestamp and twenty-four
                // values of 10 fill the rest of the test row.
                exec(basePath(),
                     QStringLiteral("INSERT INTO TESTS VALUES (?, ?, CURRENT_TIMESTAMP") +
                         QStringLiteral(", 10").repeated(24) + QLatin1Char(')'),
                     {test, QLatin1String(code)});
                // Each test gets one row in each of the four tables that hang off a test, keyed by
                // client and test.
                for (const char* table : {"SYMPTOMS", "COLOR_TREATMENT", "FREQ_TREATMENT", "PUNCT_TREATMENT"})
                    exec(basePath(),
                         QStringLiteral("INSERT INTO %1 (CODE_CLIENT, CODE_TEST) VALUES (?, ?)")
                             .arg(QLatin1String(table)),
                         {QLatin1String(code), QString::number(test)});
            }
            // INQUIRER and REMINDER carry the client code in ID. Each client gets one row in each,
            // REMINDER on a different day per client.
            exec(basePath(),
                 QStringLiteral(
                     "INSERT INTO INQUIRER (ID, INQDATE, RESULT) VALUES (?, CURRENT_TIMESTAMP, 'x')"),
                 {QLatin1String(code)});
            exec(basePath(),
                 QStringLiteral(
                     "INSERT INTO REMINDER (ID, \"DAY\", BEGIN_TIME, END_TIME) VALUES (?, ?, '10:00', "
                     "'11:00')"),
                 {QLatin1String(code), QDate(2027, 1, code == QLatin1String("Z60") ? 4 : 5)});
        }
        // The table is closed and opened again, so the program re-reads the database after the
        // direct inserts.
        module->ClientsTable->Close();
        module->ClientsTable->Open();
    }

    // For each table that carries client codes: the codes of its rows.
    QStringList rowsByClient() {
        // Each entry reads like "TESTS:Z60,Z60,Z60,Z61". The codes are sorted, and TRIM drops
        // blanks a fixed-width column could pad them with.
        QStringList rows;
        for (const auto& [table, column] : {std::pair{"CLIENTS", "CODE_CLIENT"},
                                            {"TESTS", "CODE_CLIENT"},
                                            {"SYMPTOMS", "CODE_CLIENT"},
                                            {"COLOR_TREATMENT", "CODE_CLIENT"},
                                            {"FREQ_TREATMENT", "CODE_CLIENT"},
                                            {"PUNCT_TREATMENT", "CODE_CLIENT"},
                                            {"INQUIRER", "ID"},
                                            {"REMINDER", "ID"}})
            rows << QLatin1String(table) + QLatin1Char(':') +
                        exec(basePath(), QStringLiteral("SELECT TRIM(%1) FROM \"%2\" ORDER BY 1")
                                             .arg(QLatin1String(column), QLatin1String(table)))
                            .join(QLatin1Char(','));
        return rows;
    }
};

TEST_F(ClientDeletion, TheQuestionNamesTheTestsAndTheClientGoesWithAllItsRows) {
    ASSERT_EQ(current(), QStringLiteral("Z60"));
    // Answering No must leave every row in place, while the question names the client by code and
    // full name and counts its three tests.
    dialogs.Queue(QMessageBox::No);
    form->Panel<TClientPanel>()->DeleteButtonClick();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("Z60  Anna Tamm")));
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("3 tests of this client are deleted with it,")))
        << dialogs.shown[0].text.toStdString();
    EXPECT_TRUE(rowsByClient().first().contains(QStringLiteral("Z60")));

    dialogs.Queue(QMessageBox::Yes);
    // After Yes, every table keeps only Z61's rows. The cursor moves to Z61, and the tests table
    // shows its one test.
    form->Panel<TClientPanel>()->DeleteButtonClick();
    EXPECT_EQ(rowsByClient(),
              QStringList({"CLIENTS:Z61", "TESTS:Z61", "SYMPTOMS:Z61", "COLOR_TREATMENT:Z61",
                           "FREQ_TREATMENT:Z61", "PUNCT_TREATMENT:Z61", "INQUIRER:Z61", "REMINDER:Z61"}));
    EXPECT_EQ(current(), QStringLiteral("Z61"));
    EXPECT_EQ(module->TestsTable->RecordCount(), 1);
}

TEST_F(ClientDeletion, AFailureOnTheWayDeletesNothingAndSaysWhyInOneSentence) {
    // A trigger that raises a database exception on any INQUIRER delete makes the deletion fail
    // partway through its tables.
    exec(basePath(), QStringLiteral("CREATE EXCEPTION E_KEEP_ANSWERS 'answers are kept'"));
    exec(basePath(), QStringLiteral("CREATE TRIGGER T_KEEP_ANSWERS FOR INQUIRER BEFORE DELETE AS BEGIN "
                                    "EXCEPTION E_KEEP_ANSWERS; END"));
    // The rows taken before the deletion must come back unchanged, so the rows deleted before the
    // failure are undone with it.
    const QStringList before = rowsByClient();
    dialogs.Queue(QMessageBox::Yes);
    // The database's own message goes to stderr. The user sees only the one sentence.
    testing::internal::CaptureStderr();
    form->Panel<TClientPanel>()->DeleteButtonClick();
    const std::string details = testing::internal::GetCapturedStderr();
    // The first dialog is the question and the second is the failure.
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[1].text,
              QStringLiteral("The client could not be deleted: the database reported an error."));
    EXPECT_NE(details.find("E_KEEP_ANSWERS"), std::string::npos) << details;
    EXPECT_EQ(rowsByClient(), before);
    EXPECT_EQ(form->ClientLabel->text(), QStringLiteral("Anna Tamm"));
}

// ---- What a user trips over -------------------------------------------------

TEST_F(ClientRegisterTest, AStoreRefusedByTheDatabaseIsOnePlainSentence) {
    // A check constraint makes the database itself refuse the name "Refused". The table is
    // reopened so the program works against the changed schema.
    exec(basePath(),
         QStringLiteral("ALTER TABLE CLIENTS ADD CONSTRAINT CK_REFUSED CHECK (NAME <> 'Refused')"));
    module->ClientsTable->Close();
    module->ClientsTable->Open();
    form->Panel<TClientPanel>()->EditButtonClick();
    p->NameEdit->setText(QStringLiteral("Refused"));
    testing::internal::CaptureStderr();
    form->Panel<TClientPanel>()->AcceptButtonClick();
    const std::string details = testing::internal::GetCapturedStderr();
    // The user gets one sentence without the constraint's name; the name goes to stderr.
    EXPECT_EQ(
        dialogs.Texts(),
        QStringList({"The client could not be saved: the database does not accept one of the values."}));
    EXPECT_NE(details.find("CK_REFUSED"), std::string::npos) << details;
}

// A failure that escapes a handler reaches the application's error box.
class ThrowingObject : public QObject {
public:
    // Called when a QEvent::User arrives. The exception leaves event(), so it travels up through
    // the application's event delivery.
    std::function<void()> raise;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            raise();
        return QObject::event(e);
    }
};

TEST_F(ClientRegisterTest, FailuresReachingTheEventLoopAreSaidInPlainWords) {
    struct Case {
        std::function<void()> raise;
        QString shown;
    };
    // A lock conflict has its own sentence. An exception without a message and a thrown
    // non-exception both get the general sentence. A message of its own is shown as it stands.
    const Case cases[] = {
        {[] { throw EDatabaseError(QStringLiteral("lock conflict on no wait transaction")); },
         "The database could not do what was asked: another copy of the program was changing the same data "
         "at "
         "that moment; please try again."},
        {[] { throw std::runtime_error(""); }, "Something unexpected went wrong; the program goes on."},
        {[] { throw 42; }, "Something unexpected went wrong; the program goes on."},
        {[] { throw std::runtime_error("Not valid birth date"); }, "Not valid birth date"},
    };
    for (const Case& c : cases) {
        // Dialogs are cleared per case so each expectation sees only the dialog its own throw
        // produced.
        dialogs.shown.clear();
        ThrowingObject target;
        target.raise = c.raise;
        testing::internal::CaptureStderr();
        QEvent event(QEvent::User);
        // sendEvent delivers at once, so the throw and the resulting dialog happen before the
        // expectation.
        QApplication::sendEvent(&target, &event);
        // The details written to stderr are captured only to keep the output quiet.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(dialogs.Texts(), QStringList{c.shown});
    }
}

TEST_F(ClientRegisterTest, TheClientCodeFieldLooksReadOnly) {
    showWindow();
    form->Panel<TClientPanel>()->EditButtonClick();
    // The short wait lets the opened editing panel lay out and paint before it is grabbed.
    QTest::qWait(20);
    EXPECT_TRUE(p->IDEdit->isReadOnly());
    EXPECT_EQ(p->IDEdit->focusPolicy(), Qt::NoFocus);
    // Drawn unlike the fields the user types into.
    const QImage code = p->IDEdit->grab().toImage();
    const QImage name = p->NameEdit->grab().toImage();
    // The pixel 6 in from the right at mid height lies inside the field, away from its text. Its
    // colour must differ from the same spot in the name field.
    const QPoint inside(code.width() - 6, code.height() / 2);
    EXPECT_NE(code.pixelColor(inside), name.pixelColor(QPoint(name.width() - 6, name.height() / 2)));
}

TEST(ClientPanelCaptions, TheFirstStartShowsWhatEveryLaterStartShows) {
    // A fresh home folder without user data, so the first form is built exactly as on a program's
    // first start.
    TempHome home;
    const auto captions = [] {
        TForm1 form;
        const TClientPanel* p = form.Panel<TClientPanel>();
        return QStringList{p->NewButton->text(), p->EditButton->text(), p->DeleteButton->text(),
                           p->Adress2Label2->text()};
    };
    // The captions are taken before SeedUserData writes the user's folder and again after it. Both
    // times must give the same English captions.
    const QStringList first = captions(); // the user's folder is not seeded yet
    SeedUserData();
    EXPECT_EQ(first, captions());
    EXPECT_EQ(first, QStringList({"New", "Edit", "Delete", "Address2 :"}));
}
