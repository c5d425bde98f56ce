/*
 * Checks that cGame::checkTable returns an empty string for a sound table and one exact message
 * for a damaged one. SetUp lays a small table into the static fields, and m_deal keeps a separate
 * copy of the dealt cards for the check to compare with where the cards lie. The second test
 * damages one thing at a time and lays the table anew before each case.
 */
#include "game/core/cGame.h"
#include "tests/game/table/TableFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A small deck-dealt table: eight cards, two in each of two columns, one on a foundation,
// one in the waste, two in the stock.
class TableCheckTest : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        layTable();
    }

    // Builds every array afresh, so a second call undoes whatever a case did to counts or slots.
    // The last two deck cards, 7:3 and 8:3, lie in no pile and are accounted for by the stock
    // count of 2.
    void layTable()
    {
        StaticFields& f = statics();
        m_deal = notation::pileOf("2:0 3:0 4:1 5:1 A:2 6:2 7:3 8:3");
        f.cGame_s_deck = notation::pileOf("2:0 3:0 4:1 5:1 A:2 6:2 7:3 8:3");
        f.cGame_s_deckSize = 8;
        f.cGame_s_stockCount = 2;
        setPiles({"2:0 3:0*", "4:1 5:1*"}, 6);
        setFoundations({"A:2*", "", "", ""});
        f.cGame_s_waste = notation::pileOf("6:2*", 8);
        f.cGame_s_wasteCount = 1;
        f.cGame_s_heldCards = newByteArray(4);
        f.cGame_s_heldCount = 0;
    }

    ByteArray* m_deal = nullptr;
};

TEST_F(TableCheckTest, ASoundTableBreaksNoRule)
{
    EXPECT_EQ(cGame::checkTable(m_deal), "");
    EXPECT_EQ(cGame::checkTable(nullptr), "");
}

TEST_F(TableCheckTest, EachBrokenRuleIsNamedWithItsPlace)
{
    struct Case {
        const char* names;
        std::function<void(StaticFields&)> breakIt;
    };
    // One message is expected even where the damage breaks two rules: 3:2 is not in the deal
    // either, yet its slot past the foundation's count is what gets named.
    const Case cases[] = {
        {"pile 1 is no byte array", [](StaticFields& f) { f.cGame_s_piles->data()[1] = nullptr; }},
        {"pile 0 slot 5 holds 255", [](StaticFields&) { putSlot(tablePile(0), 5, 255); }},
        {"deck size 9 is not the deck's length", [](StaticFields& f) { f.cGame_s_deckSize = 9; }},
        {"stock count 9 outside the deck", [](StaticFields& f) { f.cGame_s_stockCount = 9; }},
        {"waste count -1 outside its array of 8",
         [](StaticFields& f) { f.cGame_s_wasteCount = -1; }},
        {"waste slot 1 is empty within the count",
         [](StaticFields& f) { f.cGame_s_wasteCount = 2; }},
        {"waste slot 0 holds a card past the count",
         [](StaticFields& f) { f.cGame_s_wasteCount = 0; }},
        {"hand count 5 outside its array of 4", [](StaticFields& f) { f.cGame_s_heldCount = 5; }},
        {"foundation 0 slot 2 holds a card past the count",
         [](StaticFields&) { putSlot(foundationPile(0), 2, notation::cardOf("3:2*")); }},
        {"card 1 lies in 2 places, the deal has it 1 times",
         [](StaticFields&) { putSlot(tablePile(1), 2, notation::cardOf("2:0*")); }},
        {"card 37 lies in 0 places, the deal has it 1 times",
         [](StaticFields& f) {
             // Count and slot are cleared together, because changing only one would break a waste
             // slot rule before the missing 6:2 is noticed.
             f.cGame_s_wasteCount = 0;
             putSlot(f.cGame_s_waste, 0, 0);
         }},
    };
    for (const Case& c : cases) {
        layTable();
        c.breakIt(statics());
        EXPECT_EQ(cGame::checkTable(m_deal), c.names);
    }
}

}  // namespace
