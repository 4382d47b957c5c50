/*
 * Tests the text forms of symptom check states: one character per item of a check list, closed by
 * '&', three lists merged position by position into one such string, and a 24-entry symptom array
 * packed into one text and read back. The parse result counts the entries it loaded.
 */
#include "SymptomStates.h"

#include "CheckList.h"

#include <gtest/gtest.h>

namespace {

// Gives the list `items` entries with distinct texts; a list built without this has none, so its
// states string is just '&'.
void fill(TCheckList& list, int items) {
    QStringList texts;
    for (int i = 0; i < items; ++i)
        texts << QStringLiteral("item %1").arg(i);
    list.SetEntries(texts);
}

TSymptInfoArray named() {
    TSymptInfoArray info;
    for (int k = 0; k < 24; ++k)
        info[k].name = QStringLiteral("P%1").arg(k + 1);
    return info;
}

} // namespace

TEST(SymptomStates, CheckStatesOfAListAndBack) {
    TCheckList list(16);
    fill(list, 4);
    EXPECT_EQ(CheckStatesText(&list), QStringLiteral("0000&"));
    ApplyCheckStates(&list, QStringLiteral("0100&"));
    EXPECT_EQ(CheckStatesText(&list), QStringLiteral("0100&"));
    // Past the list's end nothing happens; past the string's end items keep their
    // state.
    ApplyCheckStates(&list, QStringLiteral("1x1111&"));
    // Item 0 became 1, the 'x' at position 1 cleared item 1, and the two 1s past the four items
    // were dropped, so 0100 became 1011.
    EXPECT_EQ(CheckStatesText(&list), QStringLiteral("1011&"));
    ApplyCheckStates(&list, QStringLiteral("00&"));
    // Reading stops at the '&': items 0 and 1 are cleared, while items 2 and 3 keep their 1s.
    EXPECT_EQ(CheckStatesText(&list), QStringLiteral("0011&"));
    ApplyCheckStates(&list, QString());
    EXPECT_EQ(CheckStatesText(&list), QStringLiteral("0011&"));
    TCheckList empty(16);
    EXPECT_EQ(CheckStatesText(&empty), QStringLiteral("&"));
}

TEST(SymptomStates, LowerListsAreInterleavedByPosition) {
    TCheckList a(16), b(16), c(16);
    fill(a, 3);
    fill(b, 2);
    fill(c, 1);
    a.setCheckState(0, Qt::Checked);
    b.setCheckState(1, Qt::Checked);
    c.setCheckState(0, Qt::Checked);
    // Worked order: a0 b0 c0 a1 b1 a2, which is 1 0 1 0 1 0; a list that has run out adds nothing
    // at later positions.
    EXPECT_EQ(InterleavedCheckStates(&a, &b, &c), QStringLiteral("101010&"));
    TCheckList none1(16), none2(16), none3(16);
    EXPECT_EQ(InterleavedCheckStates(&none1, &none2, &none3), QStringLiteral("&"));
}

TEST(SymptomStates, DataKeepsItsPositionalFormat) {
    TSymptInfoArray info = named();
    info[0].firstStates = QStringLiteral("0100&");
    info[0].secondStates = QStringLiteral("10&");
    info[0].otherStates = QStringLiteral("&");
    const QString data = BuildSymptomData(info);
    // Each entry is its name, '&' and its three state strings back to back, an empty state written
    // as '%': P1 gives P1&0100&10&& and P2 gives P2&%%%.
    EXPECT_TRUE(data.startsWith(QStringLiteral("P1&0100&10&&P2&%%%P3&%%%"))) << data.toStdString();
    EXPECT_TRUE(data.endsWith(QStringLiteral("P24&%%%")));

    // Every state starts as 0& so the checks below show that parsing overwrote it; the '%' states
    // come back empty.
    TSymptInfoArray back;
    for (TSymptInfo& p : back)
        p.firstStates = p.secondStates = p.otherStates = QStringLiteral("0&");
    EXPECT_EQ(ParseSymptomData(data, back), 24);
    EXPECT_EQ(back[0].firstStates, QStringLiteral("0100&"));
    EXPECT_EQ(back[0].secondStates, QStringLiteral("10&"));
    EXPECT_EQ(back[0].otherStates, QStringLiteral("&"));
    EXPECT_EQ(back[1].firstStates, QString());
    EXPECT_EQ(back[23].otherStates, QString());
    // The stored names are not read back.
    EXPECT_EQ(back[0].name, QString());
}

TEST(SymptomStates, MalformedDataLoadsTheEntriesThatParse) {
    TSymptInfoArray info = named();
    for (int k = 0; k < 24; ++k)
        info[k].firstStates = info[k].secondStates = info[k].otherStates = QStringLiteral("1&");
    const QString whole = BuildSymptomData(info);
    // Each case pairs a text with how many leading entries it must load; the first case ends with
    // 'P4&1&', so the fourth entry lacks two states.
    const struct {
        QString data;
        int parsed;
    } cases[] = {
        {whole.left(whole.indexOf(QStringLiteral("P4&")) + 5), 3}, // cut inside the fourth entry
        {QStringLiteral("P1&1&1&"), 0},                            // third state missing
        {QStringLiteral("P1&1&x1&%P2&%%%"), 0},                    // a state that is no state
        {QStringLiteral("no separators at all"), 0},
        {QString(), 0},
    };
    for (const auto& c : cases) {
        TSymptInfoArray states;
        for (TSymptInfo& p : states)
            p.firstStates = p.secondStates = p.otherStates = QStringLiteral("0&");
        // Entries before the first bad one get 1&, and those from it on keep the 0& they were
        // given.
        EXPECT_EQ(ParseSymptomData(c.data, states), c.parsed) << c.data.toStdString();
        for (int k = 0; k < 24; ++k)
            EXPECT_EQ(states[k].firstStates, k < c.parsed ? QStringLiteral("1&") : QStringLiteral("0&"))
                << c.data.toStdString() << " point " << k;
    }
}
