#include "ItemList.h"

#include <gtest/gtest.h>

namespace {

struct ItemListCase {
    const char* text;
    char itemEnd;
    char listEnd;
    QStringList items;
};

} // namespace

// Frequency and symptom key lists ("&" after each item, "#" at the end) and
// a stencil's recommendations (the marks the other way round) by one rule.
TEST(ItemList, ItemsEndAtTheirMarkAndTheListAtItsOwn) {
    const ItemListCase cases[] = {
        {"10&20.5&#", '&', '#', {"10", "20.5"}},
        {"", '&', '#', {}},
        {"  ", '&', '#', {}},
        {"#", '&', '#', {}},
        {"&#", '&', '#', {""}},
        {"&&#", '&', '#', {"", ""}},
        {"7&#9&", '&', '#', {"7"}},
        {"Head&Neck&#", '&', '#', {"Head", "Neck"}},
        // What follows the last "&" is an item too, whether "#" ends the text or not.
        {"7&8", '&', '#', {"7", "8"}},
        {"7", '&', '#', {"7"}},
        {"7&8#", '&', '#', {"7", "8#"}},
        {"7&8&", '&', '#', {"7", "8"}},
        // A padded column: the blanks after the list are no item, blanks in an item stay.
        {"7&8&#     ", '&', '#', {"7", "8"}},
        {"7&8&   ", '&', '#', {"7", "8"}},
        {" 7 &#", '&', '#', {" 7 "}},
        {"Sleep#Diet#&Walk#", '#', '&', {"Sleep", "Diet"}},
        {"&", '#', '&', {}},
        {"Sleep#Diet", '#', '&', {"Sleep", "Diet"}},
        {"Sleep & rest#&", '#', '&', {"Sleep & rest"}},
    };
    for (const ItemListCase& c : cases)
        EXPECT_EQ(SplitItemList(QString::fromUtf8(c.text), QLatin1Char(c.itemEnd), QLatin1Char(c.listEnd)),
                  c.items)
            << c.text;
}
