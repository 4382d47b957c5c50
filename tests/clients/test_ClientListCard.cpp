// The client list and the card beside it agree: the row the list marks is
// the client the card shows, whatever brought new rows into the list.
#include "ClientPanel.h"
#include "DataUnit.h"
#include "MainUnit.h"
#include "StartedProgram.h"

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
