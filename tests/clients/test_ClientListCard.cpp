// The client list and the card beside it agree: the row the list marks is
// the client the card shows, whatever brought new rows into the list.
#include "ClientPanel.h"
#include "DataUnit.h"
#include "MainUnit.h"
#include "StartedProgram.h"
#include "UniformPush.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The code of the one client the list marks, or how many rows it marks.
QString markedCode(const TClientPanel* p) {
    const QModelIndexList rows = p->ClientsList->selectionModel()->selectedRows();
    if (rows.size() != 1)
        return QStringLiteral("%1 rows marked").arg(rows.size());
    const int column = DataModule2->ClientsTable->FieldIndex(QStringLiteral("CODE_CLIENT"));
    return rows.first().siblingAtColumn(column).data().toString().trimmed();
}

// The code the card shows after its caption.
QString shownCode(const TClientPanel* p) {
    return p->IDLabel->text().section(QLatin1Char(' '), -1);
}

} // namespace

TEST(ClientListCard, TheListMarksTheClientTheCardShows) {
    StartedProgram program;
    ASSERT_TRUE(program.started);
    TClientPanel* p = Form1->Panel<TClientPanel>();
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* shown;
    };
    const Step steps[] = {
        {"after the start", [] {}, "Z61"},
        {"after a search",
         [p] {
             p->IdRadio->setChecked(true);
             p->IdRadioClick(p->IdRadio);
             p->SearchEdit->setText(QStringLiteral("z62"));
             p->SearchButtonClick();
         },
         "Z62"},
        {"after clearing the search", [p] { p->ReturnImageClick(); }, nullptr},
        {"after picking another in the list", [p] { p->ClientsList->selectRow(2); }, "Z63"},
        {"after going to another panel and back",
         [] {
             Form1->SettingsBtn->click();
             Form1->ClientsBtn->click();
         },
         "Z63"},
    };
    for (const Step& s : steps) {
        s.act();
        QApplication::processEvents();
        if (s.shown) {
            EXPECT_EQ(shownCode(p).toStdString(), s.shown) << s.name;
        }
        EXPECT_EQ(markedCode(p).toStdString(), shownCode(p).toStdString()) << s.name;
    }
}

namespace {

// Every code the list shows, in its order, scrolled to its end.
QStringList listedCodes(const TClientPanel* p) {
    QAbstractItemModel* model = p->ClientsList->model();
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    const int column = DataModule2->ClientsTable->FieldIndex(QStringLiteral("CODE_CLIENT"));
    QStringList codes;
    for (int row = 0; row < model->rowCount(); ++row)
        codes << model->index(row, column).data().toString().trimmed();
    return codes;
}

void searchByCode(TClientPanel* p, const QString& code) {
    p->IdRadio->setChecked(true);
    p->IdRadioClick(p->IdRadio);
    p->SearchEdit->setText(code);
    p->SearchButtonClick();
    QApplication::processEvents();
}

} // namespace

// A client found by a search is the one marked and shown when the whole
// list comes back through the schedule, wherever it stands in the list and
// whatever other codes start with its own; the list holds every client in
// its order, also after clients were deleted and changed in between.
TEST(ClientListCard, TheClientFoundIsMarkedInTheWholeListAgain) {
    QStringList codes;
    for (int i = 0; i < 300; ++i)
        codes << QStringLiteral("K%1").arg(i);
    StartedProgram program(codes, QList<int>(codes.size(), 0));
    ASSERT_TRUE(program.started);
    TClientPanel* p = Form1->Panel<TClientPanel>();
    TIBTable* clients = DataModule2->ClientsTable;
    struct Case {
        const char* name;
        std::function<void()> before;
        const char* code;
    };
    const Case cases[] = {
        {"the last", [] {}, "K299"},
        {"the first", [] {}, "K0"},
        {"one in the middle", [] {}, "K150"},
        {"a code other codes start with", [] {}, "K1"},
        {"after a deletion before it",
         [&] {
             ASSERT_TRUE(clients->LocateText(QStringLiteral("CODE_CLIENT"), QStringLiteral("K100")));
             clients->Delete();
             codes.removeOne(QStringLiteral("K100"));
         },
         "K250"},
        {"after a change of code before it",
         [&] {
             ASSERT_TRUE(clients->LocateText(QStringLiteral("CODE_CLIENT"), QStringLiteral("K20")));
             clients->Edit();
             clients->FieldByName(QStringLiteral("CODE_CLIENT")).SetAsString(QStringLiteral("E20"));
             clients->Post();
             codes[codes.indexOf(QStringLiteral("K20"))] = QStringLiteral("E20");
         },
         "K298"},
        {"the client whose code changed", [] {}, "E20"},
    };
    for (const Case& c : cases) {
        c.before();
        searchByCode(p, QLatin1String(c.code));
        EXPECT_EQ(shownCode(p).toStdString(), c.code) << c.name << ", in the search";
        Form1->PlanBtn->click();
        Form1->ClientsBtn->click();
        QApplication::processEvents();
        EXPECT_EQ(shownCode(p).toStdString(), c.code) << c.name;
        EXPECT_EQ(markedCode(p).toStdString(), c.code) << c.name;
        EXPECT_EQ(p->ClientsList->currentIndex().row(), codes.indexOf(QLatin1String(c.code))) << c.name;
        EXPECT_EQ(listedCodes(p), codes) << c.name;
    }
}

// A client saved with Accept is marked in the list and stands in its sight,
// wherever the list's order puts him: a client begun anew, and one edited
// far down the list while the list shows its top.
TEST(ClientListCard, TheSavedClientIsMarkedAndInTheListsSight) {
    QStringList codes;
    for (int i = 0; i < 80; ++i)
        codes << QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0'));
    StartedProgram program(codes, QList<int>(codes.size(), 0));
    ASSERT_TRUE(program.started);
    Form1->resize(TForm1::DesignSize);
    TClientPanel* p = Form1->Panel<TClientPanel>();
    QApplication::processEvents();
    // The row lies whole in the list's view and in the window.
    const auto inSight = [p] {
        const QModelIndex current = p->ClientsList->currentIndex();
        if (!current.isValid())
            return false;
        QWidget* view = p->ClientsList->viewport();
        const QRect row = p->ClientsList->visualRect(current);
        const QRect inWindow(view->mapTo(Form1, row.topLeft()), row.size());
        return view->rect().contains(row) && Form1->rect().contains(inWindow);
    };
    struct Case {
        const char* name;
        std::function<void()> begin;
    };
    const Case cases[] = {
        {"a new client", [p] { p->NewButtonClick(); }},
        {"an edited client",
         [p] {
             p->ClientsList->selectRow(70);
             p->EditButtonClick();
         }},
    };
    for (const Case& c : cases) {
        c.begin();
        p->ClientsList->scrollToTop();
        p->NameEdit->setText(QStringLiteral("Maria"));
        p->SurNameEdit->setText(QStringLiteral("Ivanova"));
        p->BirthDateEdit->setDate(QDate(1980, 5, 17));
        p->SexBox->setCurrentIndex(1);
        p->AcceptButtonClick();
        QApplication::processEvents();
        ASSERT_TRUE(p->CorrectPanel->isHidden()) << c.name << ": " << program.dialogs.shown.size() << " boxes";
        EXPECT_EQ(markedCode(p), shownCode(p)) << c.name;
        EXPECT_TRUE(p->NameLabel->text().contains(QLatin1String("Maria"))) << c.name;
        EXPECT_TRUE(inSight()) << c.name;
    }
    // Each client saved goes to the shared base in the background; the
    // program is closed once that is done, as the program's own closing waits.
    WaitForUniformPush();
}
