#include "tests/game/table/MovesFixture.h"

#include "game/table/Pyramid.h"
#include "game/table/TableParts.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kFrameMs = 20;
constexpr std::int32_t kSoftkey = cGame::kActionLeftSoftkey;

using Rows = std::vector<std::string>;

// A triangle of Twos, Threes and Fours: no two of its cards make 13 and none is a King.
Rows filler()
{
    Rows rows(7);
    for (std::int32_t r = 0; r < 7; ++r) {
        for (std::int32_t p = 0; p <= r; ++p) {
            rows[r] += std::string{"234"[(p + r) % 3], ':', static_cast<char>('0' + p % 4), ' '};
        }
    }
    return rows;
}

// The rows with the card at (position, row) replaced by word ("-" removes it).
Rows with(Rows rows, std::int32_t p, std::int32_t r, const std::string& word)
{
    std::vector<std::string> words;
    std::istringstream in(rows[r]);
    for (std::string w; in >> w;) words.push_back(w);
    words[p] = word;
    rows[r].clear();
    for (const std::string& w : words) rows[r] += w + " ";
    return rows;
}

// Queen, Ace and King in the last row, at positions 0, 1 and 3.
Rows queenAceKing() { return with(with(with(filler(), 0, 6, "Q:0"), 1, 6, "A:1"), 3, 6, "K:2"); }

// Pyramid's run step over a laid-out table: the real rules, keys given as the game's actions,
// taps on the cards; every frame moves the clock 20 ms.
class PyramidTest : public MovesTest {
protected:
    void SetUp() override
    {
        MovesTest::SetUp();
        m_runStep = &cGame::updatePyramid;
        m_frameMs = kFrameMs;
        m_settledAtEnd = true;
        StaticFields& f = ::statics();
        f.cGame_s_variant = f.cGame_s_state = f.cGame_s_nextState = STATE_PYRAMID;
        f.cGame_s_heldCards = newByteArray(1);
        f.cGame_s_foundations = nullptr;
        f.cGame_s_touchPressX = f.cGame_s_touchPressY = f.cGame_s_touchX = f.cGame_s_touchY = -1;
        f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = -1;
    }

    static void putCards(ByteArray* to, std::int32_t from, const std::vector<std::int32_t>& cards)
    {
        for (std::size_t i = 0; i < cards.size(); ++i) {
            putSlot(to, from + static_cast<std::int32_t>(i), cards[i] | card::kFaceUp);
        }
    }

    // The rows (row r of r + 1 words), the stock (its next card first) and the waste (its top
    // last); every card face up, the cards not laid counted as cleared, the cursor on the
    // first card of the last row.
    static void lay(const Rows& rows, const std::string& stock = "", const std::string& waste = "")
    {
        StaticFields& f = ::statics();
        f.cGame_s_playPhase = PLAY_INPUT;
        f.cGame_s_hintCounter = 0;
        f.cGame_s_hintShown = false;
        f.cGame_s_firstPickPile = f.cGame_s_firstPickCard = -1;
        f.cGame_s_lastTouchPile = f.cGame_s_lastTouchCard = -1;
        f.cGame_s_stockPasses = 0;
        f.cGame_s_gameWon = f.cGame_s_gameLost = false;
        f.cGame_s_heldCount = 0;
        putSlot(f.cGame_s_heldCards, 0, 0);
        cGame::initUndoLog();
        ObjectArray* piles = newObjectArray(7);
        std::int32_t laid = 0;
        for (std::int32_t r = 0; r < 7; ++r) {
            ByteArray* row = newByteArray(r + 1);
            const std::vector<std::int32_t> cards = notation::cardsOf(rows[r]);
            for (std::int32_t p = 0; p <= r; ++p) {
                if (card::present(cards[p])) ++laid;
                putSlot(row, p, card::present(cards[p]) ? cards[p] | card::kFaceUp : 0);
            }
            piles->data()[r] = row;
        }
        f.cGame_s_piles = piles;
        const std::vector<std::int32_t> s = notation::cardsOf(stock);
        const std::vector<std::int32_t> w = notation::cardsOf(waste);
        f.cGame_s_deck = newByteArray(52);
        f.cGame_s_stockCount = static_cast<std::int32_t>(s.size());
        putCards(f.cGame_s_deck, 52 - f.cGame_s_stockCount, s);
        f.cGame_s_waste = newByteArray(24);
        f.cGame_s_wasteCount = static_cast<std::int32_t>(w.size());
        putCards(f.cGame_s_waste, 0, w);
        f.cGame_s_clearedCards = 52 - laid - static_cast<std::int32_t>(s.size() + w.size());
        cGame::setSoftkeysForState(STATE_PYRAMID);
        cursorOn(0, 0, 6);
    }

    // Words beyond the shared ones: k the left softkey; tP,R a tap on triangle card (P, R),
    // ts and tw on the stock and the waste.
    void tapWord(const std::string& w) override
    {
        if (w == "ts") {
            tap(60, 140);
        } else if (w == "tw") {
            tap(120, 140);
        } else {
            const std::int32_t p = w[1] - '0';
            const std::int32_t r = w[3] - '0';
            tap(372 + 60 * p - 30 * r + 26, 122 + 24 * r + 10);
        }
    }

    void play(const std::string& script)
    {
        std::istringstream words(script);
        for (std::string w; words >> w;) {
            if (w == "k") key(kSoftkey);
            else MovesTest::play(w);
        }
    }

    static std::string words(const ByteArray* pile, std::int32_t from, std::int32_t to)
    {
        std::string text;
        for (std::int32_t i = from; i < to; ++i) {
            text += notation::wordOf(slotOf(pile, i) & ~card::kFaceUp);
            if (i + 1 < to) text += ' ';
        }
        return text;
    }

    // The rows from row first on ("|" between rows), the stock (next card first), the waste
    // (top last), the cleared cards, the first pick, the passes, the left softkey and the
    // cursor (zone:position,row).
    static std::string table(std::int32_t first = 5)
    {
        const StaticFields& f = ::statics();
        std::string text;
        for (std::int32_t r = first; r < 7; ++r) text += words(tablePile(r), 0, r + 1) + "|";
        return text + " s" + words(f.cGame_s_deck, 52 - f.cGame_s_stockCount, 52) + " w" +
               words(f.cGame_s_waste, 0, f.cGame_s_wasteCount) + " c" +
               std::to_string(f.cGame_s_clearedCards) + " p" +
               std::to_string(f.cGame_s_firstPickPile) + "," +
               std::to_string(f.cGame_s_firstPickCard) + " n" +
               std::to_string(f.cGame_s_stockPasses) + " k" +
               std::to_string(f.cGame_s_softkeyLeft) + " @" + std::to_string(f.cGame_s_zone) + ":" +
               std::to_string(f.cGame_s_cursorPile) + "," + std::to_string(f.cGame_s_cursorCard);
    }
};

TEST_F(PyramidTest, CardValuesCountTheAceOneAndTheKingThirteen)
{
    struct Case {
        const char* card;
        std::int32_t value;
    };
    for (const Case& k : {Case{"A:0", 1}, Case{"2:1", 2}, Case{"T:2", 10}, Case{"J:3", 11},
                          Case{"Q:0", 12}, Case{"K:1", 13}, Case{"X:0", 0}, Case{"-", 0}}) {
        EXPECT_EQ(cGame::cardValuePyramid(notation::cardOf(k.card)), k.value) << k.card;
    }
}

// A card is exposed when neither card of the next row on it is left; the list keeps them in
// row order and names the nearest on either side of the cursor and the two at the edges.
TEST_F(PyramidTest, ExposureAndTheExposedListFollowTheCardsOfTheNextRow)
{
    Rows rows = with(with(with(filler(), 2, 6, "-"), 3, 6, "-"), 4, 6, "-");
    rows = with(with(rows, 3, 5, "-"), 5, 6, "-");
    lay(rows);
    struct Case {
        std::int32_t p, r;
        bool exposed;
    };
    for (const Case& k : {Case{0, 6, true}, Case{2, 6, false}, Case{2, 5, true}, Case{3, 5, false},
                          Case{4, 5, true}, Case{3, 4, false}, Case{1, 5, false}, Case{5, 6, false},
                          Case{0, 0, false}, Case{7, 6, false}, Case{-1, 6, false}}) {
        EXPECT_EQ(cGame::isExposedPyramid(k.p, k.r), k.exposed) << k.p << "," << k.r;
    }
    const StaticFields& f = ::statics();
    auto at = [&f](std::int32_t offset) {
        if (offset < 0) return std::string("-");
        return std::to_string(slotOf(f.cGame_s_exposedList, offset)) + "," +
               std::to_string(slotOf(f.cGame_s_exposedList, offset + 1));
    };
    cursorOn(0, 2, 5);
    cGame::collectExposedPyramid(true);
    EXPECT_EQ(f.cGame_s_exposedCount, 10);
    EXPECT_EQ(at(0) + " " + at(2) + " " + at(8), "2,5 4,5 6,6");
    EXPECT_EQ(at(f.cGame_s_exposedLeft) + " " + at(f.cGame_s_exposedRight), "2,5 2,5");
    cGame::collectExposedPyramid(false);
    EXPECT_EQ(f.cGame_s_exposedCount, 8);
    EXPECT_EQ(at(f.cGame_s_exposedLeft) + " " + at(f.cGame_s_exposedRight) + " " +
                  at(f.cGame_s_exposedFirst) + " " + at(f.cGame_s_exposedLast),
              "1,6 4,5 0,6 6,6");
}

TEST_F(PyramidTest, ExposedCardsWorthThirteenLeaveInPairsAndKingsAlone)
{
    struct Case {
        const char* stock;
        const char* waste;
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"", "", "s r s", "- - 4:2 K:2 3:0 4:1 2:2| s w c26 p-1,-1 n0 k-1 @0:2,6"},
        {"", "", "s s", "Q:0 A:1 4:2 K:2 3:0 4:1 2:2| s w c24 p-1,-1 n0 k-1 @0:0,6"},
        {"", "", "r r r s", "Q:0 A:1 4:2 - 3:0 4:1 2:2| s w c25 p-1,-1 n0 k-1 @0:4,6"},
        // A second card that makes no pair becomes the first pick.
        {"", "", "s r r s", "Q:0 A:1 4:2 K:2 3:0 4:1 2:2| s w c24 p2,6 n0 k-1 @0:2,6"},
        {"", "", "t0,6 t1,6", "- - 4:2 K:2 3:0 4:1 2:2| s w c26 p-1,-1 n0 k-1 @0:2,6"},
        {"", "", "t1,6 t1,6", "Q:0 A:1 4:2 K:2 3:0 4:1 2:2| s w c24 p-1,-1 n0 k-1 @0:1,6"},
        {"", "", "t3,6", "Q:0 A:1 4:2 - 3:0 4:1 2:2| s w c25 p-1,-1 n0 k-1 @0:4,6"},
        {"", "", "d u l", "Q:0 A:1 4:2 K:2 3:0 4:1 2:2| s w c24 p-1,-1 n0 k-1 @0:6,6"},
        // The first pick and the waste pair however far the cursor went in between; the
        // emptied waste sends the cursor to the stock.
        {"8:0", "A:2", "s r r a9 s", "- A:1 4:2 K:2 3:0 4:1 2:2| s8:0 w c24 p-1,-1 n0 k5 @2:2,6"},
        {"8:0", "A:2", "tw t0,6", "- A:1 4:2 K:2 3:0 4:1 2:2| s8:0 w c24 p-1,-1 n0 k5 @0:1,6"},
        // A stock King goes alone; any other stock card is dealt to the waste.
        {"K:0 8:0", "", "u s", "Q:0 A:1 4:2 K:2 3:0 4:1 2:2| s8:0 w c23 p-1,-1 n0 k5 @2:0,6"},
        {"8:0 5:1", "", "ts", "Q:0 A:1 4:2 K:2 3:0 4:1 2:2| s5:1 w8:0 c22 p-1,-1 n0 k5 @2:0,6"},
        {"8:0 5:1", "", "u s a9 s l s",
         "Q:0 A:1 4:2 K:2 3:0 4:1 2:2| s w c24 p-1,-1 n0 k-1 @0:0,6"},
        {"A:0 5:1", "", "s u s", "- A:1 4:2 K:2 3:0 4:1 2:2| s5:1 w c24 p-1,-1 n0 k5 @2:0,6"},
        // A first pick that makes no pair with the stock card is dropped; nothing is dealt.
        {"8:0", "", "s u s", "Q:0 A:1 4:2 K:2 3:0 4:1 2:2| s8:0 w c23 p-1,-1 n0 k5 @2:0,6"},
        // A King on top of the waste goes alone.
        {"", "5:0 K:1", "a9 s", "Q:0 A:1 4:2 K:2 3:0 4:1 2:2| s w5:0 c23 p-1,-1 n0 k5 @0:0,6"},
    };
    for (const Case& k : cases) {
        lay(queenAceKing(), k.stock, k.waste);
        play(k.script);
        EXPECT_EQ(table(6), k.expected) << k.script << " / " << k.stock << " / " << k.waste;
        EXPECT_EQ(cGame::checkTable(nullptr), "") << k.script;
    }
}

// A covered card, or a removed one, is never selected: select there does nothing.
TEST_F(PyramidTest, SelectOnACoveredOrRemovedCardDoesNothing)
{
    for (const auto& [p, r] : {std::pair{0, 5}, std::pair{3, 3}}) {
        lay(with(queenAceKing(), 0, 5, "K:3"));
        cursorOn(0, p, r);
        const std::string before = table(0);
        play("s");
        EXPECT_EQ(table(0), before) << p << "," << r;
    }
    lay(with(queenAceKing(), 3, 6, "-"));
    cursorOn(0, 3, 6);
    play("s");
    EXPECT_EQ(::statics().cGame_s_firstPickPile, -1);
}

// The select is judged in the frame after it, however soon its carry's animation ended.
TEST_F(PyramidTest, ASelectAppliesInTheFrameAfterIt)
{
    lay(queenAceKing());
    play("s r");
    StaticFields& f = ::statics();
    f.cGame_s_injectedKey = 5;
    f.cGame_s_injectedKeyPending = true;
    frame();
    f.cGame_s_injectedKeyPending = false;
    EXPECT_EQ(f.cGame_s_handAction, -1);  // the carry ended with its one-tick animation
    frame();
    frame();
    EXPECT_EQ(f.cGame_s_clearedCards, 26);
}

// One recycle a deal, held by the run step alone: once used, the empty stock neither takes
// the softkey nor a select, the icon goes, and with no move left the deal is lost.
TEST_F(PyramidTest, TheWasteGoesBackOnceAndThenTheDealIsLost)
{
    lay(filler(), "", "6:0 6:1");
    const StaticFields& f = ::statics();
    EXPECT_EQ(f.cGame_s_softkeyLeft, 5);
    play("k");
    EXPECT_EQ(table(6), "2:0 3:1 4:2 2:3 3:0 4:1 2:2| s6:0 6:1 w c22 p-1,-1 n1 k5 @2:0,6");
    play("a17");
    EXPECT_EQ(table(6), "2:0 3:1 4:2 2:3 3:0 4:1 2:2| s w6:0 6:1 c22 p-1,-1 n0 k5 @2:0,6");
    play("k k s");
    EXPECT_EQ(table(6), "2:0 3:1 4:2 2:3 3:0 4:1 2:2| s w6:0 6:1 c22 p-1,-1 n1 k-1 @2:0,6");
    EXPECT_TRUE(f.cGame_s_gameLost);
    ::statics().cGame_s_gameLost = false;
    play("k s");
    EXPECT_EQ(table(6), "2:0 3:1 4:2 2:3 3:0 4:1 2:2| s w6:0 6:1 c22 p-1,-1 n1 k-1 @2:0,6");
    play("a17");
    EXPECT_EQ(table(6), "2:0 3:1 4:2 2:3 3:0 4:1 2:2| s6:1 w6:0 c22 p-1,-1 n1 k5 @2:0,6");
    EXPECT_FALSE(f.cGame_s_gameLost);
}

TEST_F(PyramidTest, TheLeftIconShowsWhileTheStockOrItsRecycleRemains)
{
    struct Case {
        const char* stock;
        const char* waste;
        std::int32_t passes;
        std::int32_t icon;
    };
    for (const Case& k : {Case{"8:0", "", 0, 5}, Case{"", "8:0", 0, 5}, Case{"", "8:0", 1, -1},
                          Case{"", "", 0, -1}, Case{"8:0", "9:0", 1, 5}}) {
        lay(filler(), k.stock, k.waste);
        ::statics().cGame_s_stockPasses = k.passes;
        cGame::setSoftkeysForState(STATE_PYRAMID);
        EXPECT_EQ(::statics().cGame_s_softkeyLeft, k.icon) << k.stock << "/" << k.waste;
    }
}

// The softkey's King leaves no record of a deal: one undo brings it back, a second has
// nothing to take back.
TEST_F(PyramidTest, TheSoftkeysKingIsUndoneOnce)
{
    lay(filler(), "K:0 8:0");
    const std::string before = table();
    play("k");
    EXPECT_EQ(table(6), "2:0 3:1 4:2 2:3 3:0 4:1 2:2| s8:0 w c23 p-1,-1 n0 k5 @2:0,6");
    auto withoutCursor = [](const std::string& t) { return t.substr(0, t.find(" @")); };
    play("a17");
    EXPECT_EQ(withoutCursor(table()), withoutCursor(before));
    play("a17");
    EXPECT_EQ(withoutCursor(table()), withoutCursor(before));
}

// Each kind of move, taken back, brings the table before it back, the waste's cards
// included: the line is played again up to each move, the move made and undone.
TEST_F(PyramidTest, UndoTakesEachKindOfMoveBack)
{
    const Rows rows = with(with(queenAceKing(), 5, 6, "8:0"), 6, 6, "J:1");
    const std::vector<std::string> moves = {
        "a9 s",        // the waste's King
        "s r s",       // a pair in the triangle
        "r s",         // a King in the triangle
        "a9 s d r s",  // the waste's top with a triangle card
        "u s",         // a stock card dealt
        "d s u s",     // a triangle card with the stock's
        "s",           // the stock's King
        "a9 s l s",    // the stock's card with the waste's top
        "k",           // the recycle
        "k",           // a stock card dealt by the softkey
    };
    auto withoutPick = [](const std::string& t) { return t.substr(0, t.find(" p")); };
    std::string line;
    for (const std::string& m : moves) {
        lay(rows, "5:1 2:1 K:3 8:2 3:0", "5:2 K:1");
        play(line);
        const std::string before = table(0);
        const std::int32_t passes = ::statics().cGame_s_stockPasses;
        play(m);
        EXPECT_NE(table(0), before) << m;
        EXPECT_EQ(cGame::checkTable(nullptr), "") << m;
        play("a17");
        EXPECT_EQ(withoutPick(table(0)), withoutPick(before)) << "undo of " << m;
        EXPECT_EQ(::statics().cGame_s_stockPasses, passes) << m;
        EXPECT_EQ(cGame::checkTable(nullptr), "") << m;
        line += " " + m;
    }
}

TEST_F(PyramidTest, HintsCycleThroughTheMovesInTheirOrder)
{
    struct Case {
        Rows rows;
        const char* stock;
        const char* waste;
        std::vector<std::string> hints;  // "zone:p,r>zone:p,r" each time asked, "-" refused
    };
    const std::vector<Case> cases = {
        {queenAceKing(), "8:0", "5:1", {"2>3", "0:3,6", "0:0,6>0:1,6", "2>3"}},
        {filler(), "K:0", "", {"2", "2"}},
        {filler(), "", "7:0 K:1", {"3"}},
        {with(filler(), 2, 6, "8:0"), "", "5:3", {"3>0:2,6", "3>0:2,6"}},
        {filler(), "8:0", "6:0", {"-"}},
        {with(filler(), 0, 6, "-"), "", "", {"-"}},
    };
    for (const Case& k : cases) {
        lay(k.rows, k.stock, k.waste);
        const StaticFields& f = ::statics();
        for (const std::string& expected : k.hints) {
            ::statics().cGame_s_hintShown = false;
            key(16);
            auto place = [](std::int32_t z, std::int32_t p, std::int32_t r) {
                return z == 0 ? "0:" + std::to_string(p) + "," + std::to_string(r)
                              : std::to_string(z);
            };
            std::string seen = "-";
            if (f.cGame_s_hintShown) {
                seen =
                    place(f.cGame_s_hintFromZone, f.cGame_s_hintFromPile, f.cGame_s_hintFromCard);
                if (f.cGame_s_hintToZone >= 0) {
                    seen += ">" +
                            place(f.cGame_s_hintToZone, f.cGame_s_hintToPile, f.cGame_s_hintToCard);
                }
            }
            EXPECT_EQ(seen, expected) << k.stock << "/" << k.waste;
        }
    }
}

TEST_F(PyramidTest, TheLastCardsRemovedWinAndNoMoveLeftLoses)
{
    Rows empty(7);
    for (std::int32_t r = 0; r < 7; ++r) {
        for (std::int32_t p = 0; p <= r; ++p) empty[r] += "- ";
    }
    struct Case {
        Rows rows;
        const char* stock;
        const char* waste;
        std::int32_t passes;
        const char* script;
        bool won, lost;
    };
    const std::vector<Case> cases = {
        {with(empty, 0, 6, "K:0"), "", "", 1, "s", true, false},
        {with(with(empty, 0, 6, "Q:0"), 1, 6, "A:0"), "", "", 1, "s r s", true, false},
        // The stock's card and the waste's top pair; two waste cards never do.
        {empty, "6:0", "7:1", 1, "a9 s l s", true, false},
        {empty, "", "6:0 7:1", 1, "a9 s", false, true},
        {with(empty, 0, 6, "Q:0"), "", "2:0", 1, "s", false, true},
        // The recycle is still to come: no loss yet.
        {with(empty, 0, 6, "Q:0"), "", "2:0", 0, "s", false, false},
    };
    for (const Case& k : cases) {
        lay(k.rows, k.stock, k.waste);
        ::statics().cGame_s_stockPasses = k.passes;
        play(k.script);
        EXPECT_EQ(::statics().cGame_s_gameWon, k.won) << k.script;
        EXPECT_EQ(::statics().cGame_s_gameLost, k.lost) << k.script;
    }
}

// A stock card in flight: the toolbar's card buttons leave it; landed at once (as a save
// does), it is on the waste with its undo record.
TEST_F(PyramidTest, TheCardInFlightLandsAtOnceAndTheToolbarLeavesIt)
{
    lay(filler(), "8:0 9:0");
    play("u");
    StaticFields& f = ::statics();
    f.cGame_s_injectedKey = 5;
    f.cGame_s_injectedKeyPending = true;
    cGame::updatePyramid();
    f.cGame_s_injectedKeyPending = false;
    ASSERT_EQ(f.cGame_s_heldCount, 1);
    const std::string inFlight = table();
    f.cGame_s_toolbarButton4 = true;
    pickUpFromToolbar();
    dropHeldFromToolbar(0, 0);
    EXPECT_EQ(table(), inFlight);
    EXPECT_EQ(f.cGame_s_heldCount, 1);
    cGame::landStockCardPyramid();
    EXPECT_EQ(f.cGame_s_heldCount, 0);
    EXPECT_EQ(table(6), "2:0 3:1 4:2 2:3 3:0 4:1 2:2| s9:0 w8:0 c22 p-1,-1 n0 k5 @2:0,6");
    settle();
    EXPECT_EQ(table(6), "2:0 3:1 4:2 2:3 3:0 4:1 2:2| s9:0 w8:0 c22 p-1,-1 n0 k5 @2:0,6");
    play("a17");
    EXPECT_EQ(table(6), "2:0 3:1 4:2 2:3 3:0 4:1 2:2| s8:0 9:0 w c22 p-1,-1 n0 k5 @2:0,6");
}

}  // namespace
