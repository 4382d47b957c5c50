#include "Database.h"
#include "IBQuery.h"
#include "IBTable.h"
#include "KeptRowOrder.h"
#include "TempHome.h"

#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

class DataSetTest : public testing::Test {
protected:
    void SetUp() override {
        path = home.File(QStringLiteral("BASE.fdb"));
        ASSERT_EQ(CreateProgramDatabase(path), QString());
        db.DatabaseName = path;
        db.Open();
        clients.TableName = QStringLiteral("CLIENTS");
    }

    void addClient(const QString& code, const QString& name) {
        clients.Append();
        clients.FieldByName(QStringLiteral("CODE_CLIENT")).SetAsString(code);
        clients.FieldByName(QStringLiteral("NAME")).SetAsString(name);
        clients.Post();
    }

    QStringList codes(TDataSet& set) {
        QStringList out;
        for (set.First(); !set.Eof(); set.Next())
            out << set.FieldByName(QStringLiteral("CODE_CLIENT")).AsString();
        return out;
    }

    TempHome home;
    QString path;
    TIBDatabase db;
    TIBTable clients{&db};
};

TEST_F(DataSetTest, EmptyTableIsAtEofAndFiresNoScroll) {
    int scrolls = 0;
    clients.AfterScroll = [&](TDataSet*) { ++scrolls; };
    clients.Open();
    EXPECT_TRUE(clients.Eof());
    EXPECT_TRUE(clients.Bof());
    EXPECT_TRUE(clients.IsEmpty());
    clients.First();
    clients.Next();
    EXPECT_EQ(scrolls, 0);
    EXPECT_TRUE(clients.FieldByName(QStringLiteral("NAME")).AsString().isEmpty());
}

TEST_F(DataSetTest, WalkingFiresEventsAndEofComesAfterTheLastRow) {
    clients.Open();
    addClient(QStringLiteral("Z61"), QStringLiteral("Anna"));
    addClient(QStringLiteral("Z62"), QStringLiteral("Boris"));
    QStringList events;
    clients.BeforeScroll = [&](TDataSet* d) {
        events << "before:" + d->FieldByName("CODE_CLIENT").AsString();
    };
    clients.AfterScroll = [&](TDataSet* d) { events << "after:" + d->FieldByName("CODE_CLIENT").AsString(); };
    clients.First();
    clients.Next();
    EXPECT_FALSE(clients.Eof());
    clients.Next();
    EXPECT_TRUE(clients.Eof());
    EXPECT_EQ(clients.FieldByName(QStringLiteral("CODE_CLIENT")).AsString(), QStringLiteral("Z62"));
    EXPECT_EQ(events, QStringList({"before:Z62", "after:Z61", "before:Z61", "after:Z62"}));
}

TEST_F(DataSetTest, FiltersBindTheValueAndKeepTheirMeaning) {
    clients.Open();
    for (auto [code, name] : std::initializer_list<std::pair<const char*, const char*>>{{"Z61", "O'Brien"},
                                                                                        {"Z62", "obrien"},
                                                                                        {"Z63", "100% Pure"},
                                                                                        {"Z630", "100 Pure"},
                                                                                        {"Z64", "A_B"},
                                                                                        {"Z65", "AxB"},
                                                                                        {"Z66", "Шульц"},
                                                                                        {"Z67", "шульман"}})
        addClient(QString::fromUtf8(code), QString::fromUtf8(name));

    struct Case {
        QString text;
        QStringList expected;
    };
    const Case cases[] = {
        {QStringLiteral("o'b"), {"Z61"}},         // a quote matches itself
        {QStringLiteral("OB"), {"Z62"}},          // prefix, any case
        {QStringLiteral("100%"), {"Z63"}},        // "%" is not a wildcard
        {QStringLiteral("A_"), {"Z64"}},          // neither is "_"
        {QStringLiteral("шуль"), {"Z66", "Z67"}}, // Cyrillic, any case
        {QStringLiteral(""), {"Z61", "Z62", "Z63", "Z630", "Z64", "Z65", "Z66", "Z67"}},
        {QStringLiteral("nobody"), {}},
    };
    clients.SetFiltered(true);
    for (const Case& c : cases) {
        clients.SetFilter(TFilter::StartsWith(QStringLiteral("NAME"), c.text));
        QStringList got = codes(clients);
        got.sort();
        EXPECT_EQ(got, c.expected) << c.text.toStdString();
    }
    // The whole code, no wildcard: Z63 is not Z630.
    clients.SetFilter(TFilter::SameText(QStringLiteral("CODE_CLIENT"), QStringLiteral("z63")));
    EXPECT_EQ(codes(clients), QStringList({"Z63"}));
}

TEST_F(DataSetTest, TextDatesAndBlobsRoundTripExactly) {
    clients.Open();
    QByteArray photo;
    for (int i = 0; i < 70000; ++i)
        photo.append(char(i * 7 % 256));
    const QString name = QStringLiteral("Žofie Ærø Ёлкина");
    const QString comment = QStringLiteral("Line 1\nЛиния 2 — ñ");
    clients.Append();
    clients.FieldByName(QStringLiteral("CODE_CLIENT")).SetAsString(QStringLiteral("Z61"));
    clients.FieldByName(QStringLiteral("NAME")).SetAsString(name);
    clients.FieldByName(QStringLiteral("BIRTHDAY")).SetAsDateTime(QDateTime(QDate(1980, 2, 29), QTime(0, 0)));
    clients.FieldByName(QStringLiteral("FOTO")).SetAsBytes(photo);
    clients.FieldByName(QStringLiteral("COMMENT")).SetAsString(comment);
    clients.Post();
    clients.Close();

    TIBDatabase other;
    other.DatabaseName = path;
    other.Open();
    TIBTable again(&other);
    again.TableName = QStringLiteral("CLIENTS");
    again.Open();
    ASSERT_FALSE(again.Eof());
    EXPECT_EQ(again.FieldByName(QStringLiteral("NAME")).AsString(), name);
    EXPECT_EQ(again.FieldByName(QStringLiteral("FOTO")).AsBytes(), photo);
    EXPECT_EQ(again.FieldByName(QStringLiteral("COMMENT")).AsString(), comment);
    EXPECT_EQ(again.FieldByName(QStringLiteral("BIRTHDAY")).AsDateTime().date(), QDate(1980, 2, 29));
}

TEST_F(DataSetTest, EditDeleteAndLocate) {
    clients.Open();
    addClient(QStringLiteral("Z61"), QStringLiteral("Anna"));
    addClient(QStringLiteral("Z62"), QStringLiteral("Boris"));
    addClient(QStringLiteral("Z63"), QStringLiteral("Clara"));
    int deletes = 0;
    clients.AfterDelete = [&](TDataSet*) { ++deletes; };

    ASSERT_TRUE(clients.Locate(QStringLiteral("name"), QStringLiteral("boris"), true));
    clients.Edit();
    clients.FieldByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("Boris II"));
    clients.Post();
    EXPECT_FALSE(clients.Locate(QStringLiteral("NAME"), QStringLiteral("nobody")));
    EXPECT_EQ(clients.FieldByName(QStringLiteral("CODE_CLIENT")).AsString(), QStringLiteral("Z62"));

    ASSERT_TRUE(clients.Locate(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z61")));
    clients.Delete();
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(clients.FieldByName(QStringLiteral("CODE_CLIENT")).AsString(), QStringLiteral("Z62"));

    clients.Refresh();
    EXPECT_EQ(codes(clients), QStringList({"Z62", "Z63"}));
    ASSERT_TRUE(clients.Locate(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z62")));
    EXPECT_EQ(clients.FieldByName(QStringLiteral("NAME")).AsString(), QStringLiteral("Boris II"));
}

TEST_F(DataSetTest, SettingAFieldOutsideEditIsAnError) {
    clients.Open();
    addClient(QStringLiteral("Z61"), QStringLiteral("Anna"));
    EXPECT_THROW(clients.FieldByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("x")),
                 EDatabaseError);
    EXPECT_THROW(clients.FieldByName(QStringLiteral("NO_SUCH")), EDatabaseError);
}

TEST_F(DataSetTest, AFailedPostKeepsTheRowInEditAndCancelDropsIt) {
    clients.Open();
    addClient(QStringLiteral("Z61"), QStringLiteral("Anna"));
    clients.Append();
    clients.FieldByName(QStringLiteral("CODE_CLIENT")).SetAsString(QStringLiteral("Z61")); // duplicate key
    clients.FieldByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("Other"));
    EXPECT_THROW(clients.Post(), EDatabaseError);
    EXPECT_EQ(clients.GetState(), TDataSet::State::Insert);
    clients.Cancel();
    EXPECT_EQ(clients.RecordCount(), 1);
}

TEST_F(DataSetTest, PostedRowsSurviveAReconnect) {
    clients.Open();
    addClient(QStringLiteral("Z61"), QStringLiteral("Anna"));
    clients.Close();
    db.Close();
    db.Open();
    clients.Open();
    EXPECT_EQ(codes(clients), QStringList({"Z61"}));
}

TEST_F(DataSetTest, TestProcGivesIncreasingCodesAcrossReconnects) {
    TIBStoredProc proc(&db);
    proc.StoredProcName = QStringLiteral("TEST_PROC");
    proc.ExecProc();
    const int first = proc.ParamByName(QStringLiteral("ID")).toInt();
    proc.ExecProc();
    const int second = proc.ParamByName(QStringLiteral("id")).toInt();
    db.Close();
    db.Open();
    proc.ExecProc();
    const int third = proc.ParamByName(QStringLiteral("ID")).toInt();
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
}

TEST_F(DataSetTest, TestProcGivesACodeAboveEveryStoredCode) {
    QSqlQuery q(db.Sql());
    // A test that arrives with its own code, as tests copied in from elsewhere do.
    auto store = [&q](int code) {
        return q.exec(
            QStringLiteral("INSERT INTO TESTS (CODE_TEST, CODE_CLIENT, TEST_DATE, LLU, LPC, LHT, LSI, LTH, "
                           "LLI, LSP, LLV, LKI, LBL, LGB, LST, RLU, RPC, RHT, RSI, RTH, RLI, RSP, RLV, RKI, "
                           "RBL, RGB, RST) VALUES (%1, 'Z61', CURRENT_TIMESTAMP, 0,0,0,0,0,0,0,0,0,0,0,0,"
                           "0,0,0,0,0,0,0,0,0,0,0,0)")
                .arg(code));
    };
    TIBStoredProc proc(&db);
    proc.StoredProcName = QStringLiteral("TEST_PROC");
    auto next = [&proc] {
        proc.ExecProc();
        return proc.ParamByName(QStringLiteral("ID")).toInt();
    };
    const struct {
        QList<int> arriving; // codes stored before the call
        int expected;
    } steps[] = {
        {{}, 1},                          // an empty table
        {{2}, 3},                         // the code the generator would give next is taken
        {{5, 1000}, 1001},                // far above the generator, and a gap below
        {{}, 1002},        {{600}, 1003}, // a code below the highest leaves the order as it is
    };
    for (const auto& step : steps) {
        for (int code : step.arriving)
            ASSERT_TRUE(store(code)) << code;
        EXPECT_EQ(next(), step.expected);
        ASSERT_TRUE(store(step.expected));
    }
}

TEST_F(DataSetTest, QueryWithNamedParameterAndReservedColumnNames) {
    TIBTable reminders(&db);
    reminders.TableName = QStringLiteral("REMINDER");
    reminders.Open();
    reminders.Append();
    reminders.FieldByName(QStringLiteral("ID")).SetAsString(QStringLiteral("Z61"));
    reminders.FieldByName(QStringLiteral("DAY")).SetValue(QDate(2026, 12, 14));
    reminders.FieldByName(QStringLiteral("BEGIN_TIME")).SetValue(QTime(9, 30));
    reminders.FieldByName(QStringLiteral("END_TIME")).SetValue(QTime(10, 0));
    reminders.Post();

    TIBQuery query(&db);
    query.SQL = QStringLiteral("SELECT \"DAY\", BEGIN_TIME FROM REMINDER WHERE ID = :ID;");
    query.SetParam(QStringLiteral("id"), QStringLiteral("Z61"));
    query.Open();
    ASSERT_FALSE(query.Eof());
    EXPECT_EQ(query.FieldByName(QStringLiteral("DAY")).AsDateTime().date(), QDate(2026, 12, 14));
    EXPECT_THROW(query.Edit(), EDatabaseError);
}

TEST_F(DataSetTest, RowsAreFetchedAsTheCursorNeedsThem) {
    QSqlQuery q(db.Sql());
    for (int i = 0; i < 600; ++i)
        q.exec(QStringLiteral("INSERT INTO CLIENTS (CODE_CLIENT, NAME) VALUES ('Z6%1', 'N')").arg(i));
    clients.Open();
    EXPECT_LT(clients.FetchedCount(), 600);
    EXPECT_EQ(clients.RecordCount(), 600);
}

class LocateTextTest : public DataSetTest {
protected:
    void SetUp() override {
        DataSetTest::SetUp();
        // 600 clients Z60 .. Z6599, stored in that order; every tenth is "Anna".
        QSqlQuery q(db.Sql());
        ASSERT_TRUE(q.exec(
            QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 600) DO BEGIN "
                           "INSERT INTO CLIENTS (CODE_CLIENT, NAME, COMMENT) VALUES ('Z6' || :I, "
                           "IIF(MOD(:I, 10) = 0, 'Anna', 'N' || :I), 'memo ' || :I); I = I + 1; END END")))
            << q.lastError().text().toStdString();
        clients.DeferBlobs = true;
        clients.AfterScroll = [this](TDataSet*) { ++scrolls; };
    }

    QString cell(int row, const char* field) {
        return clients.CellValue(row, clients.FieldIndex(QLatin1String(field))).toString();
    }

    int scrolls = 0;
};

// A client far down the list is found without walking there: the rows before
// it are read when they are first shown, so a change made to one of them after
// the locate shows; every row still stands at its place in the list.
TEST_F(LocateTextTest, ARowFarDownIsFoundAndTheRowsBeforeItAreReadWhenShown) {
    clients.Open();
    scrolls = 0;
    EXPECT_TRUE(clients.LocateText(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z6450")));
    EXPECT_EQ(clients.RecNo(), 450);
    EXPECT_EQ(scrolls, 1);
    EXPECT_FALSE(clients.Eof());
    EXPECT_EQ(clients.FieldByName(QStringLiteral("COMMENT")).AsString(), QStringLiteral("memo 450"));

    QSqlQuery q(db.Sql());
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE CLIENTS SET NAME = 'Changed' WHERE CODE_CLIENT = 'Z6200'")));
    EXPECT_EQ(cell(200, "NAME"), QStringLiteral("Changed"));
    EXPECT_EQ(clients.RecordCount(), 600);
    for (int row = 0; row < 600; ++row)
        ASSERT_EQ(cell(row, "CODE_CLIENT"), QStringLiteral("Z6%1").arg(row)) << row;
    // Each memo is read by its row's key when asked for.
    for (int row : {0, 127, 128, 449, 451, 599})
        EXPECT_EQ(cell(row, "COMMENT"), QStringLiteral("memo %1").arg(row)) << row;

    clients.Prior();
    EXPECT_EQ(clients.FieldByName(QStringLiteral("CODE_CLIENT")).AsString(), QStringLiteral("Z6449"));
    clients.Next();
    clients.Next();
    EXPECT_EQ(clients.FieldByName(QStringLiteral("CODE_CLIENT")).AsString(), QStringLiteral("Z6451"));
}

// Where a walk with Next would end: the first exact match (case and trailing
// blanks count), or the last row with Eof; in a filtered list, among its rows.
TEST_F(LocateTextTest, ItEndsWhereAWalkWould) {
    QSqlQuery q(db.Sql());
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE CLIENTS SET NAME = 'Boris ' WHERE CODE_CLIENT = 'Z6301'")));
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE CLIENTS SET NAME = 'boris' WHERE CODE_CLIENT = 'Z6302'")));
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE CLIENTS SET NAME = 'Boris' WHERE CODE_CLIENT = 'Z6303'")));
    struct Case {
        const char* field;
        const char* text;
        const char* filterName; // rows whose name starts with it; empty: all
        const char* endsOn;
        int recNo;
        bool found;
    };
    const Case cases[] = {
        {"NAME", "Boris", "", "Z6303", 303, true},
        {"NAME", "Anna", "", "Z60", 0, true},
        {"CODE_CLIENT", "z6450", "", "Z6599", 599, false},
        {"CODE_CLIENT", "Z6", "", "Z6599", 599, false},
        {"CODE_CLIENT", "Z6590", "anna", "Z6590", 59, true},
        {"CODE_CLIENT", "Z6591", "anna", "Z6590", 59, false},
        {"CODE_CLIENT", "Z6303", "bor", "Z6303", 2, true},
    };
    for (const Case& c : cases) {
        clients.Close();
        clients.SetFilter(TFilter::StartsWith(QStringLiteral("NAME"), QLatin1String(c.filterName)));
        clients.SetFiltered(*c.filterName != 0);
        clients.Open();
        scrolls = 0;
        EXPECT_EQ(clients.LocateText(QLatin1String(c.field), QLatin1String(c.text)), c.found) << c.text;
        EXPECT_EQ(clients.FieldByName(QStringLiteral("CODE_CLIENT")).AsString(), QLatin1String(c.endsOn))
            << c.text;
        EXPECT_EQ(clients.RecNo(), c.recNo) << c.text;
        EXPECT_EQ(clients.Eof(), !c.found) << c.text;
        EXPECT_EQ(scrolls, 1) << c.text;
    }
}

// With the codes' places kept, a located client is the one a walk finds, at
// the walk's place, after rows were deleted through the data set and by a
// statement of the program's own, and stored into the places they freed;
// every row of the list stands where the walk has it.
TEST_F(LocateTextTest, KeptPlacesStayRightAfterRowsAreStoredAndDeleted) {
    clients.KeptOrderField = QStringLiteral("CODE_CLIENT");
    clients.Open();
    EXPECT_TRUE(clients.LocateText(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z6450")));
    EXPECT_EQ(clients.RecNo(), 450);

    ASSERT_TRUE(clients.LocateText(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z6100")));
    clients.Delete();
    QSqlQuery q(db.Sql());
    for (const char* code : {"Z610", "Z6300", "Z6301"}) {
        ASSERT_TRUE(clients.LocateText(QStringLiteral("CODE_CLIENT"), QLatin1String(code)));
        const QString key = clients.RowKey();
        q.prepare(QStringLiteral("DELETE FROM CLIENTS WHERE CODE_CLIENT = ?"));
        q.addBindValue(QLatin1String(code));
        ASSERT_TRUE(q.exec());
        clients.RowDeletedElsewhere(key);
    }
    // A full read lets the engine clear the deleted rows, so that new rows
    // may take their places rather than come last.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM CLIENTS")));
    clients.Close();
    clients.Open();
    for (int i = 0; i < 6; ++i) {
        clients.Insert();
        clients.FieldByName(QStringLiteral("CODE_CLIENT")).SetAsString(QStringLiteral("N%1").arg(i));
        clients.FieldByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("New"));
        clients.Post();
    }
    ASSERT_TRUE(clients.LocateText(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z6250")));
    clients.Edit();
    clients.FieldByName(QStringLiteral("CODE_CLIENT")).SetAsString(QStringLiteral("E250"));
    clients.Post();

    TIBTable walk(&db);
    walk.TableName = QStringLiteral("CLIENTS");
    walk.Open();
    const QStringList order = codes(walk);
    ASSERT_EQ(order.size(), 600 - 4 + 6);
    ASSERT_TRUE(order.contains(QStringLiteral("E250")));
    clients.Close();
    clients.Open();
    scrolls = 0;
    for (int i = order.size() - 1; i >= 0; i -= 7) {
        ASSERT_TRUE(clients.LocateText(QStringLiteral("CODE_CLIENT"), order[i])) << order[i].toStdString();
        EXPECT_EQ(clients.RecNo(), i) << order[i].toStdString();
        EXPECT_EQ(clients.FieldByName(QStringLiteral("CODE_CLIENT")).AsString(), order[i]);
    }
    for (const QString& code : {QStringLiteral("N0"), QStringLiteral("N5"), QStringLiteral("E250")}) {
        ASSERT_TRUE(clients.LocateText(QStringLiteral("CODE_CLIENT"), code)) << code.toStdString();
        EXPECT_EQ(clients.RecNo(), order.indexOf(code)) << code.toStdString();
    }
    EXPECT_FALSE(clients.LocateText(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z6100")));
    EXPECT_EQ(clients.RecNo(), order.size() - 1);
    EXPECT_TRUE(clients.Eof());
    EXPECT_EQ(clients.RecordCount(), order.size());
    for (int row = 0; row < order.size(); ++row)
        ASSERT_EQ(cell(row, "CODE_CLIENT"), order[row]) << row;
}

// The places are read ahead when the table opens. What the data set stores
// and deletes while they are being read is done again on them, so that every
// located row stands at its place in the list at once, with no reading anew.
TEST_F(LocateTextTest, PlacesReadAheadStayExactAfterRowsStoredMeanwhile) {
    clients.KeptOrderField = QStringLiteral("CODE_CLIENT");
    clients.Open();
    // Rows near the top, found without the kept places.
    ASSERT_TRUE(clients.Locate(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z63")));
    clients.Delete();
    ASSERT_TRUE(clients.Locate(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z65")));
    clients.Edit();
    clients.FieldByName(QStringLiteral("CODE_CLIENT")).SetAsString(QStringLiteral("E5"));
    clients.Post();
    ASSERT_TRUE(clients.Locate(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z67")));
    const QString key = clients.RowKey();
    QSqlQuery q(db.Sql());
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM CLIENTS WHERE CODE_CLIENT = 'Z67'")));
    clients.RowDeletedElsewhere(key);
    for (int i = 0; i < 3; ++i) {
        clients.Insert();
        clients.FieldByName(QStringLiteral("CODE_CLIENT")).SetAsString(QStringLiteral("N%1").arg(i));
        clients.FieldByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("New"));
        clients.Post();
    }
    // Read anew, as storing a client does: new rows stand at their places.
    clients.Close();
    clients.Open();

    TIBTable walk(&db);
    walk.TableName = QStringLiteral("CLIENTS");
    walk.Open();
    const QStringList order = codes(walk);
    ASSERT_EQ(order.size(), 600 - 2 + 3);
    int readAnew = 0;
    QObject::connect(&clients, &TDataSet::RowsReset, [&] { ++readAnew; });
    for (const QString& code : {QStringLiteral("Z6599"), QStringLiteral("N1"), QStringLiteral("E5"),
                                QStringLiteral("Z68"), QStringLiteral("Z6300"), QStringLiteral("N2")}) {
        ASSERT_TRUE(clients.LocateText(QStringLiteral("CODE_CLIENT"), code)) << code.toStdString();
        EXPECT_EQ(clients.RecNo(), order.indexOf(code)) << code.toStdString();
        EXPECT_EQ(clients.FieldByName(QStringLiteral("CODE_CLIENT")).AsString(), code);
    }
    for (const char* gone : {"Z63", "Z65", "Z67"})
        EXPECT_FALSE(clients.LocateText(QStringLiteral("CODE_CLIENT"), QLatin1String(gone))) << gone;
    EXPECT_EQ(readAnew, 0) << "the places read ahead were right";
    for (int row = 0; row < order.size(); ++row)
        ASSERT_EQ(cell(row, "CODE_CLIENT"), order[row]) << row;
}

// A locate right after the list opens, while its places are still being
// read ahead, finds its row at its place; the locates after it, with the
// places read, and every row of the list agree with a walk.
TEST_F(LocateTextTest, AnEarlyLocateStandsWhereTheLaterOnesDo) {
    clients.KeptOrderField = QStringLiteral("CODE_CLIENT");
    QSqlQuery q(db.Sql());
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM CLIENTS WHERE CODE_CLIENT = 'Z6200'")));
    TIBTable walk(&db);
    walk.TableName = QStringLiteral("CLIENTS");
    walk.Open();
    const QStringList order = codes(walk);
    ASSERT_EQ(order.size(), 599);
    const struct {
        const char* code;
        bool found;
    } cases[] = {{"Z6598", true}, {"Z6300", true}, {"Z6200", false}, {"Z6599", true}, {"Z610", true}};
    for (const auto& first : cases) {
        clients.Close();
        clients.Open();
        // At once: the places are being read meanwhile.
        EXPECT_EQ(clients.LocateText(QStringLiteral("CODE_CLIENT"), QLatin1String(first.code)), first.found)
            << first.code;
        const int at = first.found ? order.indexOf(QLatin1String(first.code)) : order.size() - 1;
        EXPECT_EQ(clients.RecNo(), at) << first.code;
        EXPECT_EQ(clients.FieldByName(QStringLiteral("CODE_CLIENT")).AsString(), order[at]) << first.code;
        for (const auto& then : cases) {
            EXPECT_EQ(clients.LocateText(QStringLiteral("CODE_CLIENT"), QLatin1String(then.code)), then.found)
                << first.code << ' ' << then.code;
            if (then.found) {
                EXPECT_EQ(clients.RecNo(), order.indexOf(QLatin1String(then.code)))
                    << first.code << ' ' << then.code;
            }
        }
        EXPECT_EQ(clients.RecordCount(), order.size()) << first.code;
        for (int row = 0; row < order.size(); ++row)
            ASSERT_EQ(cell(row, "CODE_CLIENT"), order[row]) << first.code << ' ' << row;
    }
}

// Rows stored behind the list before its first locate are found once the list
// is read anew with Refresh: the places read ahead are read again then.
TEST_F(LocateTextTest, RefreshReadsThePlacesReadAheadAgain) {
    clients.KeptOrderField = QStringLiteral("CODE_CLIENT");
    clients.Open();
    // The places are read ahead meanwhile.
    QThread::msleep(1000);
    QSqlQuery q(db.Sql());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO CLIENTS (CODE_CLIENT, NAME) VALUES ('X9', 'Behind')")));
    clients.Refresh();
    TIBTable walk(&db);
    walk.TableName = QStringLiteral("CLIENTS");
    walk.Open();
    const QStringList order = codes(walk);
    ASSERT_TRUE(clients.LocateText(QStringLiteral("CODE_CLIENT"), QStringLiteral("X9")));
    EXPECT_EQ(clients.RecNo(), order.indexOf(QStringLiteral("X9")));
}

// With the codes' places kept, the rows around a located client are read
// each time as others have committed them: a neighbour another connection
// changed shows its new name, and a client it deleted or stored is missed or
// found where a walk would end. While a transaction of the program's own is
// open, its uncommitted changes show.
TEST_F(LocateTextTest, KeptPlacesShowWhatAnotherConnectionCommitted) {
    clients.KeptOrderField = QStringLiteral("CODE_CLIENT");
    clients.Open();
    ASSERT_TRUE(clients.LocateText(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z6450")));
    EXPECT_EQ(cell(449, "NAME"), QStringLiteral("N449"));

    TIBDatabase other;
    other.DatabaseName = path;
    other.Open();
    QSqlQuery q(other.Sql());
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE CLIENTS SET NAME = 'Changed' WHERE CODE_CLIENT = 'Z6449'")));
    for (int pass = 0; pass < 2; ++pass) {
        clients.Close();
        clients.Open();
        ASSERT_TRUE(clients.LocateText(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z6450"))) << pass;
        EXPECT_EQ(clients.RecNo(), 450) << pass;
        EXPECT_EQ(cell(449, "NAME"), QStringLiteral("Changed")) << pass;
        EXPECT_EQ(cell(451, "NAME"), QStringLiteral("N451")) << pass;
    }

    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM CLIENTS WHERE CODE_CLIENT = 'Z6450'")));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO CLIENTS (CODE_CLIENT, NAME) VALUES ('X1', 'New')")));
    clients.Close();
    clients.Open();
    scrolls = 0;
    EXPECT_FALSE(clients.LocateText(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z6450")));
    EXPECT_TRUE(clients.Eof());
    EXPECT_EQ(scrolls, 1);
    TIBTable walk(&db);
    walk.TableName = QStringLiteral("CLIENTS");
    walk.Open();
    const QStringList order = codes(walk);
    ASSERT_EQ(order.size(), 600);
    EXPECT_EQ(clients.RecNo(), order.size() - 1);
    ASSERT_TRUE(clients.LocateText(QStringLiteral("CODE_CLIENT"), QStringLiteral("X1")));
    EXPECT_EQ(clients.RecNo(), order.indexOf(QStringLiteral("X1")));
    EXPECT_EQ(cell(449, "NAME"), QStringLiteral("Changed"));

    ASSERT_TRUE(db.Sql().transaction());
    db.SetInTransaction(true);
    QSqlQuery own(db.Sql());
    ASSERT_TRUE(own.exec(QStringLiteral("UPDATE CLIENTS SET NAME = 'Own' WHERE CODE_CLIENT = 'Z6448'")));
    clients.Close();
    clients.Open();
    ASSERT_TRUE(clients.LocateText(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z6449")));
    EXPECT_EQ(cell(448, "NAME"), QStringLiteral("Own"));
    db.SetInTransaction(false);
    db.Sql().rollback();
}

// The codes' places read and kept, then rows changed by another connection.
class PlacesKeptBeforeTest : public LocateTextTest {
protected:
    void SetUp() override {
        LocateTextTest::SetUp();
        clients.KeptOrderField = QStringLiteral("CODE_CLIENT");
        // Within a transaction of the program's own the places are read at
        // the locate itself, none being read ahead.
        ASSERT_TRUE(db.Sql().transaction());
        db.SetInTransaction(true);
        clients.Open();
        ASSERT_TRUE(clients.LocateText(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z6450")));
        clients.Close();
        db.SetInTransaction(false);
        ASSERT_TRUE(db.Sql().commit());
    }

    void runElsewhere(std::initializer_list<const char*> statements) {
        TIBDatabase other;
        other.DatabaseName = path;
        other.Open();
        QSqlQuery q(other.Sql());
        for (const char* statement : statements)
            ASSERT_TRUE(q.exec(QLatin1String(statement))) << statement;
    }

    // The codes in the order a walk over the table meets them.
    QStringList walkOrder() {
        TIBTable walk(&db);
        walk.TableName = QStringLiteral("CLIENTS");
        walk.Open();
        return codes(walk);
    }
};

// Places read before another connection stored a client do not hide it: the
// locate finds it where a walk would.
TEST_F(PlacesKeptBeforeTest, AClientStoredElsewhereAfterThePlacesWereReadIsFound) {
    runElsewhere({"INSERT INTO CLIENTS (CODE_CLIENT, NAME) VALUES ('X2', 'New')"});
    clients.Open();
    ASSERT_TRUE(clients.LocateText(QStringLiteral("CODE_CLIENT"), QStringLiteral("X2")));
    EXPECT_EQ(clients.FieldByName(QStringLiteral("NAME")).AsString(), QStringLiteral("New"));
    EXPECT_EQ(clients.RecNo(), walkOrder().indexOf(QStringLiteral("X2")));
    EXPECT_FALSE(clients.LocateText(QStringLiteral("CODE_CLIENT"), QStringLiteral("X3")));
    EXPECT_TRUE(clients.Eof());
}

// Told that another connection stored and deleted rows, the data set lists
// them as stored now: the deleted client leaves no empty row behind, and the
// stored one stands where a walk finds it.
TEST_F(PlacesKeptBeforeTest, RowsChangedByAnotherConnectionAreListedAsStoredOnceSaid) {
    runElsewhere({"DELETE FROM CLIENTS WHERE CODE_CLIENT = 'Z6300'",
                  "INSERT INTO CLIENTS (CODE_CLIENT, NAME) VALUES ('X2', 'New')"});
    clients.RowsChangedElsewhere();
    clients.Open();
    const QStringList order = walkOrder();
    ASSERT_EQ(order.size(), 600);
    ASSERT_TRUE(clients.LocateText(QStringLiteral("CODE_CLIENT"), QStringLiteral("Z6450")));
    EXPECT_EQ(clients.RecNo(), order.indexOf(QStringLiteral("Z6450")));
    EXPECT_EQ(clients.RecordCount(), 600);
    for (int row = 0; row < 600; ++row)
        ASSERT_EQ(cell(row, "CODE_CLIENT"), order[row]) << row;
}

// A key's text names its record: the fifth byte of the number, then its lower
// four bytes least significant first; letters in either case. Text that is
// not a key names no record.
TEST(KeptRowOrder, TheRecordNumberIsReadFromTheKeysText) {
    EXPECT_EQ(KeptRowOrder::RecordNumber(QStringLiteral("80000000-0100-0000-0000-000000000000")), 1u);
    EXPECT_EQ(KeptRowOrder::RecordNumber(QStringLiteral("8000AB00-7856-3412-0000-000000000000")),
              0xAB12345678u);
    EXPECT_EQ(KeptRowOrder::RecordNumber(QStringLiteral("8000ab00-7856-3412-0000-000000000000")),
              0xAB12345678u);
    EXPECT_EQ(KeptRowOrder::RecordNumber(QStringLiteral("80000000-01")), 0u);
    EXPECT_EQ(KeptRowOrder::RecordNumber(QString()), 0u);
}

// Every key the order keeps comes back as the text it came as, whether the
// database's own form or another, and names its row; the values too.
TEST(KeptRowOrder, KeysAndValuesComeBackAsTheyCame) {
    const QString keys[] = {QStringLiteral("80000000-0100-0000-0000-000000000000"),
                            QStringLiteral("8000AB00-7856-3412-0000-000000000000"),
                            QStringLiteral("8000ab00-7956-3412-0000-000000000000"),
                            QStringLiteral("8000FF00-7A56-3412-0000-000000000001"),
                            QStringLiteral("8000FF007B5634120000000000000000"),
                            QStringLiteral("80000000-01")};
    KeptRowOrder order;
    for (int i = 0; i < 5; ++i)
        order.Append(keys[i], QStringLiteral("V%1").arg(i));
    order.Insert(keys[5], QVariant());
    ASSERT_EQ(order.Size(), 6);
    // The key that names no record comes first.
    EXPECT_EQ(order.KeyAt(0), keys[5]);
    EXPECT_EQ(order.PositionOfKey(keys[5]), 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(order.KeyAt(i + 1), keys[i]) << i;
        EXPECT_EQ(order.PositionOfKey(keys[i]), i + 1) << i;
        EXPECT_EQ(order.PositionOf(QStringLiteral("V%1").arg(i)), i + 1) << i;
    }
    EXPECT_EQ(order.PositionOfKey(QStringLiteral("80000000-0200-0000-0000-000000000000")), -1);
    order.Remove(keys[1]);
    EXPECT_EQ(order.KeyAt(2), keys[2]);
    EXPECT_EQ(order.PositionOf(QStringLiteral("V1")), -1);
}

// A value names its first row in the order through every change: values
// written again, rows removed, null and empty values, and rows whose keys
// are kept as they came.
TEST(KeptRowOrder, AValueNamesItsFirstRowThroughChanges) {
    const auto key = [](int number, bool lower) {
        const QString text = QStringLiteral("80000000-%1%2-0000-0000-000000000000")
                                 .arg(number, 2, 16, QLatin1Char('0'))
                                 .arg(QStringLiteral("00"));
        return lower ? text.toLower() : text.toUpper();
    };
    const QString k1 = key(1, false), k2 = key(10, true), k3 = key(11, false), k4 = key(12, false),
                  k5 = key(13, false);
    KeptRowOrder order;
    order.Append(k1, QStringLiteral("A"));
    order.Append(k2, QStringLiteral("B"));
    order.Append(k3, QStringLiteral("A"));
    order.Append(k4, QVariant());
    order.Append(k5, QStringLiteral(""));
    struct Step {
        std::function<void()> change;
        std::vector<std::pair<const char*, int>> positions; // value -> its first row
        std::vector<std::pair<int, QString>> keys;          // position -> key
    };
    const Step steps[] = {
        {[] {}, {{"A", 0}, {"B", 1}, {"", 4}, {"C", -1}}, {{1, k2}, {3, k4}}},
        {[&] { order.SetValue(k1, QStringLiteral("C")); }, {{"A", 2}, {"C", 0}, {"B", 1}}, {{0, k1}}},
        {[&] { order.SetValue(k2, QStringLiteral("A")); }, {{"A", 1}, {"B", -1}, {"C", 0}}, {{1, k2}}},
        {[&] { order.Remove(k2); }, {{"A", 1}, {"C", 0}, {"", 3}}, {{1, k3}, {3, k5}}},
        {[&] { order.SetValue(k3, QVariant()); }, {{"A", -1}, {"C", 0}, {"", 3}}, {{1, k3}}},
        {[&] { order.Insert(k2, QStringLiteral("A")); }, {{"A", 1}, {"", 4}}, {{1, k2}, {2, k3}}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].change();
        for (const auto& [value, position] : steps[i].positions)
            EXPECT_EQ(order.PositionOf(QString::fromLatin1(value)), position) << "step " << i << " " << value;
        for (const auto& [position, k] : steps[i].keys) {
            EXPECT_EQ(order.KeyAt(position), k) << "step " << i;
            EXPECT_EQ(order.PositionOfKey(k), position) << "step " << i;
        }
    }
}

// In a long order read to its end, each value names its first row as a
// pass over the rows would find it: codes that start with other codes,
// values shared by many rows, empty and null values, the first and the last
// row, through rows stored, removed and written again.
TEST(KeptRowOrder, ALongOrderNamesEachValuesFirstRowAsAPassWould) {
    const auto key = [](int number) {
        const auto byte = [number](int i) {
            return QStringLiteral("%1").arg((number >> (8 * i)) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
        };
        return QStringLiteral("80000000-") + byte(0) + byte(1) + QLatin1Char('-') + byte(2) +
               QStringLiteral("00-0000-000000000000");
    };
    const auto valueOf = [](int number) -> QVariant {
        if (number % 97 == 0)
            return QVariant();
        if (number % 89 == 0)
            return QStringLiteral("");
        if (number % 10 == 3)
            return QStringLiteral("shared");
        return QStringLiteral("C%1").arg(number / 2);
    };
    KeptRowOrder order;
    std::vector<std::pair<QString, QVariant>> rows; // what a pass reads, in order
    for (int number = 1; number <= 3000; number += 2) {
        order.Append(key(number), valueOf(number));
        rows.emplace_back(key(number), valueOf(number));
    }
    order.Squeeze();
    const auto passFinds = [&rows](const QString& text) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!rows[i].second.isNull() && rows[i].second.toString() == text)
                return static_cast<int>(i);
        return -1;
    };
    const auto positionOfKey = [&rows](const QString& k) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].first == k)
                return i;
        return rows.size();
    };
    const std::function<void()> changes[] = {
        [] {},
        [&] {
            for (int number = 2; number <= 3000; number += 50) {
                order.Insert(key(number), valueOf(number));
                const auto at = std::find_if(rows.begin(), rows.end(), [&](const auto& row) {
                    return KeptRowOrder::RecordNumber(row.first) > quint64(number);
                });
                rows.insert(at, {key(number), valueOf(number)});
            }
        },
        [&] {
            for (int number : {1, 2, 5, 13, 1001, 2999}) {
                order.Remove(key(number));
                const std::size_t at = positionOfKey(key(number));
                if (at < rows.size())
                    rows.erase(rows.begin() + at);
            }
        },
        [&] {
            for (int number : {3, 7, 602, 1503, 2997}) {
                const QVariant value = number % 2 ? QVariant(QStringLiteral("C1")) : QVariant();
                order.SetValue(key(number), value);
                const std::size_t at = positionOfKey(key(number));
                if (at < rows.size())
                    rows[at].second = value;
            }
        },
    };
    QStringList texts{QStringLiteral("shared"), QStringLiteral(""), QStringLiteral("C"), QStringLiteral("none")};
    for (int i = 0; i < 1600; i += 7)
        texts << QStringLiteral("C%1").arg(i);
    for (std::size_t step = 0; step < std::size(changes); ++step) {
        changes[step]();
        ASSERT_EQ(order.Size(), static_cast<int>(rows.size())) << "step " << step;
        for (const QString& text : texts)
            ASSERT_EQ(order.PositionOf(text), passFinds(text)) << "step " << step << " " << text.toStdString();
        for (const std::size_t at : {std::size_t(0), rows.size() / 2, rows.size() - 1})
            if (!rows[at].second.isNull())
                EXPECT_EQ(order.PositionOf(rows[at].second.toString()), passFinds(rows[at].second.toString()))
                    << "step " << step << " row " << at;
    }
}

// The record number of every row, read through the table, grows along the
// list: a row stored later takes its place by that number.
TEST_F(LocateTextTest, RecordNumbersFollowTheListsOrder) {
    clients.Open();
    quint64 last = 0;
    for (int row = 0; !clients.Eof(); clients.Next(), ++row) {
        const quint64 number = KeptRowOrder::RecordNumber(clients.RowKey());
        if (row > 0)
            ASSERT_GT(number, last) << row;
        last = number;
    }
    EXPECT_GT(last, 0u);
}
