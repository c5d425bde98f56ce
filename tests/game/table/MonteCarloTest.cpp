/*
 * Lays out five-by-five card grids, plays scripts of keys and taps through the game's real run
 * step, and checks the table that results. A case starts with lay, which writes the grid, stock
 * and counters straight into the shared static fields; play or key then drives frames until the
 * table settles, and table turns the outcome into one line of text to compare. The statics outlive
 * a case, so lay has to come first and a case's own cleared count or softkey icon after it. The
 * tests cover pairing, picking, cursor movement, hints, the timed consolidation, undo, and how a
 * deal ends.
 */
#include "tests/game/table/MovesFixture.h"

#include "game/table/MonteCarlo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The step of the fake clock. It is also the tolerance when consolidation steps are timed, since a
// step can only be seen on a frame.
constexpr std::int32_t kFrameMs = 20;

// Monte Carlo's run step over a laid-out grid: the real rules, keys given as the game's
// actions, taps on a place's middle; every frame moves the clock 20 ms.
class MonteCarloTest : public MovesTest {
protected:
    void SetUp() override
    {
        // The base fixture sets up a Klondike table, so it runs first and the variant and states
        // below replace its values.
        MovesTest::SetUp();
        m_runStep = &cGame::updateMonteCarlo;
        m_frameMs = kFrameMs;
        // With this set, settle also stops as soon as a deal is won or lost, without waiting for
        // the input phase.
        m_settledAtEnd = true;
        StaticFields& f = ::statics();
        f.cGame_s_variant = f.cGame_s_state = f.cGame_s_nextState = STATE_MONTE_CARLO;
        // No touch is under way at the start; tap later writes the press and the current position.
        f.cGame_s_touchPressX = f.cGame_s_touchPressY = f.cGame_s_touchX = f.cGame_s_touchY = -1;
        f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = -1;
    }

    // The grid a row a string of five words, and the stock (its first card first); nothing
    // picked or removed, an empty undo log.
    static void lay(const std::vector<std::string>& rows, const std::string& stock = "")
    {
        StaticFields& f = ::statics();
        f.cGame_s_playPhase = PLAY_INPUT;
        f.cGame_s_hintCounter = 0;
        f.cGame_s_firstPickPile = f.cGame_s_firstPickCard = -1;
        f.cGame_s_softkeyLeft = -1;
        f.cGame_s_clearedCards = 0;
        f.cGame_s_gameWon = f.cGame_s_gameLost = false;
        cGame::initUndoLog();
        // The columns are emptied before the rows go in, so a place that no row names stays empty.
        setPiles({"", "", "", "", ""}, 5);
        for (std::int32_t r = 0; r < static_cast<std::int32_t>(rows.size()); ++r) {
            // The words run across the grid while the table is stored by column, so word c of row
            // r goes to slot r of pile c. A "-" keeps its column: in "- A:1" the Ace lands in
            // column 1.
            const std::vector<std::int32_t> cards = notation::cardsOf(rows[r]);
            for (std::int32_t c = 0; c < static_cast<std::int32_t>(cards.size()); ++c) {
                putSlot(tablePile(c), r, cards[c]);
            }
        }
        const std::vector<std::int32_t> cards = notation::cardsOf(stock);
        // The stock is the tail of the 52-slot deck. With 27 cards the first goes to slot 25 and
        // the last to slot 51, and a consolidation takes them from the front.
        f.cGame_s_stockCount = static_cast<std::int32_t>(cards.size());
        for (std::size_t i = 0; i < cards.size(); ++i) {
            putSlot(f.cGame_s_deck, 52 - f.cGame_s_stockCount + static_cast<std::int32_t>(i),
                    cards[i]);
        }
        cursorOn(0, 0, 0);
    }

    // A word "tC,R": a tap on the grid's place (C, R).
    void tapWord(const std::string& word) override
    {
        // Column and row are single digits at fixed positions in the word. "t4,2" taps 400 right
        // of and 208 below the grid's origin: 90 * 4 + 40 and 84 * 2 + 40.
        const std::int32_t c = word[1] - '0';
        const std::int32_t r = word[3] - '0';
        tap(montecarlo::kGridX + 90 * c + 40, montecarlo::kGridY + 84 * r + 40);
    }

    // The rows, then the stock count, the cleared cards, the first pick, the left softkey
    // and the cursor (zone:column,row).
    static std::string table()
    {
        const StaticFields& f = ::statics();
        std::string text;
        for (std::int32_t r = 0; r < 5; ++r) {
            for (std::int32_t c = 0; c < 5; ++c) {
                // The face-up bit is masked out, so expected rows are written without the star
                // that marks a face-up card.
                text += notation::wordOf(slotOf(tablePile(c), r) & ~card::kFaceUp);
                text += c < 4 ? " " : "|";
            }
        }
        // Tests cut this text at the first " s" to get the rows alone and at '@' to get the
        // cursor, so both markers must stay unique.
        return text + " s" + std::to_string(f.cGame_s_stockCount) + " c" +
               std::to_string(f.cGame_s_clearedCards) + " p" +
               std::to_string(f.cGame_s_firstPickPile) + "," +
               std::to_string(f.cGame_s_firstPickCard) + " k" +
               std::to_string(f.cGame_s_softkeyLeft) + " @" + std::to_string(f.cGame_s_zone) + ":" +
               std::to_string(f.cGame_s_cursorPile) + "," + std::to_string(f.cGame_s_cursorCard);
    }
};

// A grid whose touching cards all differ in rank, with Queens at the places given.
std::vector<std::string> queensAt(const std::vector<std::pair<std::int32_t, std::int32_t>>& queens)
{
    // Twelve ranks without the Queen, dealt in reading order. Touching places lie 1, 4, 5 or 6
    // apart in that order, so they never share a rank; a rank returns after 12 places, as at (0,0)
    // and (2,2), which do not touch.
    const std::string ranks = "23456789TJKA";
    std::vector<std::string> rows(5);
    for (std::int32_t r = 0; r < 5; ++r) {
        for (std::int32_t c = 0; c < 5; ++c) {
            const bool queen =
                std::find(queens.begin(), queens.end(), std::pair{c, r}) != queens.end();
            const char rank = queen ? 'Q' : ranks[static_cast<std::size_t>((5 * r + c) % 12)];
            // The suit follows from the column alone, so Queens in one column, such as (4,3) and
            // (4,4), have the same suit too and still count as a pair.
            rows[r] += std::string{rank, ':', static_cast<char>('0' + c % 4)} + " ";
        }
    }
    return rows;
}

TEST_F(MonteCarloTest, TwoTouchingCardsOfARankArePairedAndNoOthers)
{
    struct Case {
        std::int32_t c1, r1, c2, r2;
        bool pair;
    };
    // The pairs touch sideways, vertically and diagonally, in both tap orders. Among the refusals,
    // (4,0) and (0,1) are neighbours in reading order but sit at opposite edges, so a test on the
    // index alone would wrongly pair them.
    const Case cases[] = {
        {0, 0, 1, 1, true},  {1, 1, 0, 0, true},  {0, 0, 2, 2, false}, {3, 2, 4, 2, true},
        {4, 3, 4, 4, true},  {4, 0, 3, 1, true},  {0, 0, 0, 2, false}, {4, 0, 0, 1, false},
        {0, 4, 4, 4, false}, {2, 0, 2, 4, false},
    };
    for (const Case& k : cases) {
        lay(queensAt({{k.c1, k.r1}, {k.c2, k.r2}}));
        const std::string before = table();
        play("t" + std::to_string(k.c1) + "," + std::to_string(k.r1) + " t" + std::to_string(k.c2) +
             "," + std::to_string(k.r2));
        const StaticFields& f = ::statics();
        // Both places must be empty to count as gone; a single removed card reads as no pair here,
        // and the cleared count below catches it.
        const bool gone = !card::present(slotOf(tablePile(k.c1), k.r1)) &&
                          !card::present(slotOf(tablePile(k.c2), k.r2));
        EXPECT_EQ(gone, k.pair) << k.c1 << "," << k.r1 << " " << k.c2 << "," << k.r2;
        EXPECT_EQ(f.cGame_s_clearedCards, k.pair ? 2 : 0);
        EXPECT_EQ(f.cGame_s_softkeyLeft, k.pair ? montecarlo::kConsolidateIcon : -1);
        // After a pair nothing is picked; after no pair the second place is the pick.
        EXPECT_EQ(f.cGame_s_firstPickPile, k.pair ? -1 : k.c2);
        EXPECT_EQ(f.cGame_s_firstPickCard, k.pair ? -1 : k.r2);
        if (k.pair) {
            // The undo is called directly instead of through a key, so the softkeys are set again
            // here before the icon is checked.
            cGame::undoCommand();
            cGame::setSoftkeysForState(STATE_MONTE_CARLO);
            settle();
            // Only the rows are compared, because the taps have moved the cursor away from where
            // the earlier text had it. The cleared count and the icon are checked separately.
            EXPECT_EQ(table().substr(0, table().find(" s")), before.substr(0, before.find(" s")));
            EXPECT_EQ(f.cGame_s_clearedCards, 0);
            EXPECT_EQ(f.cGame_s_softkeyLeft, -1);
        }
    }
}

TEST_F(MonteCarloTest, PicksAreMadeByKeysAndTapsAndClearedBySelectingThemAgain)
{
    struct Case {
        const char* script;
        const char* expected;
    };
    // The last place is empty, so a tap on (4,4) can show what selecting a gap does. Pairs used
    // below are the Sixes at (0,0) and (1,0), the Queens at (1,1) and (2,1), and the Threes at
    // (3,2) and (4,2).
    const std::vector<std::string> grid = {"6:0 6:2 9:3 9:1 T:1", "7:1 Q:1 Q:0 4:0 4:1",
                                           "7:2 3:3 5:2 3:1 3:0", "J:3 6:3 2:3 6:1 Q:3",
                                           "8:0 J:1 7:3 8:2 -"};
    const Case cases[] = {
        {"s",
         "6:0 6:2 9:3 9:1 T:1|7:1 Q:1 Q:0 4:0 4:1|7:2 3:3 5:2 3:1 3:0|"
         "J:3 6:3 2:3 6:1 Q:3|8:0 J:1 7:3 8:2 -| s0 c0 p0,0 k-1 @0:0,0"},
        {"s s",
         "6:0 6:2 9:3 9:1 T:1|7:1 Q:1 Q:0 4:0 4:1|7:2 3:3 5:2 3:1 3:0|"
         "J:3 6:3 2:3 6:1 Q:3|8:0 J:1 7:3 8:2 -| s0 c0 p-1,-1 k-1 @0:0,0"},
        {"t1,1 t1,1",
         "6:0 6:2 9:3 9:1 T:1|7:1 Q:1 Q:0 4:0 4:1|7:2 3:3 5:2 3:1 3:0|"
         "J:3 6:3 2:3 6:1 Q:3|8:0 J:1 7:3 8:2 -| s0 c0 p-1,-1 k-1 @0:1,1"},
        // An empty place is no pick: the first pick stays.
        {"t3,4 t4,4",
         "6:0 6:2 9:3 9:1 T:1|7:1 Q:1 Q:0 4:0 4:1|7:2 3:3 5:2 3:1 3:0|"
         "J:3 6:3 2:3 6:1 Q:3|8:0 J:1 7:3 8:2 -| s0 c0 p3,4 k-1 @0:4,4"},
        {"s r s",
         "- - 9:3 9:1 T:1|7:1 Q:1 Q:0 4:0 4:1|7:2 3:3 5:2 3:1 3:0|"
         "J:3 6:3 2:3 6:1 Q:3|8:0 J:1 7:3 8:2 -| s0 c2 p-1,-1 k5 @0:1,0"},
        {"d r s r s",
         "6:0 6:2 9:3 9:1 T:1|7:1 - - 4:0 4:1|7:2 3:3 5:2 3:1 3:0|"
         "J:3 6:3 2:3 6:1 Q:3|8:0 J:1 7:3 8:2 -| s0 c2 p-1,-1 k5 @0:2,1"},
        // A second place that pairs with nothing becomes the pick, and pairs with the next.
        {"t0,0 t3,2 t4,2",
         "6:0 6:2 9:3 9:1 T:1|7:1 Q:1 Q:0 4:0 4:1|7:2 3:3 5:2 - -|"
         "J:3 6:3 2:3 6:1 Q:3|8:0 J:1 7:3 8:2 -| s0 c2 p-1,-1 k5 @0:4,2"},
    };
    for (const Case& k : cases) {
        lay(grid);
        play(k.script);
        // The whole table is compared, so a script that removed the right pair but disturbed
        // another card, the pick or the cursor would fail as well.
        EXPECT_EQ(table(), k.expected) << k.script;
    }
}

// Every diagonal key moves along the cursor's diagonal, from either end to the other.
TEST_F(MonteCarloTest, TheDiagonalKeysStepAlongTheCursorsDiagonalFromEveryPlace)
{
    struct Key {
        std::int32_t action, dc, dr;
    };
    // 13 goes down and left, 15 down and right, 7 up and right, 9 up and left.
    const Key keys[] = {{13, -1, 1}, {15, 1, 1}, {7, 1, -1}, {9, -1, -1}};
    // One layout serves the whole test: these keys only move the cursor, and they cross empty
    // places as well as cards.
    lay({"2:0 3:0 4:0 5:0 6:0"});
    for (const Key& k : keys) {
        for (std::int32_t c = 0; c < 5; ++c) {
            for (std::int32_t r = 0; r < 5; ++r) {
                // The places of the diagonal through (c, r), in the key's direction.
                std::vector<std::pair<std::int32_t, std::int32_t>> line;
                std::int32_t c0 = c;
                std::int32_t r0 = r;
                // Walks backwards to the diagonal's first place, stopping while the previous one
                // would leave the grid. For key 15 from (3,2) that is (1,0), and the next loop
                // collects (1,0), (2,1), (3,2), (4,3).
                while (c0 - k.dc >= 0 && c0 - k.dc < 5 && r0 - k.dr >= 0 && r0 - k.dr < 5) {
                    c0 -= k.dc;
                    r0 -= k.dr;
                }
                for (; c0 >= 0 && c0 < 5 && r0 >= 0 && r0 < 5; c0 += k.dc, r0 += k.dr) {
                    line.emplace_back(c0, r0);
                }
                std::size_t at = 0;
                while (line[at] != std::pair{c, r}) ++at;
                // The step after the last place is the first again: key 15 takes (4,3) to (1,0). A
                // corner whose diagonal has one place, such as (4,0) for key 15, keeps the cursor
                // where it is.
                const auto expected = line[(at + 1) % line.size()];
                cursorOn(0, c, r);
                key(k.action);
                const StaticFields& f = ::statics();
                EXPECT_EQ(std::pair(f.cGame_s_cursorPile, f.cGame_s_cursorCard), expected)
                    << "key " << k.action << " from " << c << "," << r;
            }
        }
    }
}

// The straight keys wrap around the grid; the stock is a stop beside the edge columns only
// while a consolidation may start and the stock holds cards.
TEST_F(MonteCarloTest, TheStraightKeysWrapAndReachTheStockWhileItMayConsolidate)
{
    struct Case {
        const char* script;
        std::int32_t icon;
        const char* stock;
        const char* cursor;
    };
    // Zone 2 is the stock, and the cursor keeps its column there: "l" from column 0 gives @2:0,0,
    // five times "r" gives @2:4,0. Going on in the same direction enters the far edge. Up leaves
    // the stock for the top row and down for the bottom row, whatever row the cursor came from, as
    // "d d l u" and "d d l d" show.
    const Case cases[] = {
        {"l", -1, "2:1", "@0:4,0"},      {"l", 5, "2:1", "@2:0,0"},
        {"l", 5, "", "@0:4,0"},          {"r r r r r", 5, "2:1", "@2:4,0"},
        {"r r r r r", -1, "", "@0:0,0"}, {"u", -1, "", "@0:0,4"},
        {"d d d d d", -1, "", "@0:0,0"}, {"l r", 5, "2:1", "@0:0,0"},
        {"l l", 5, "2:1", "@0:4,0"},     {"d d l u", 5, "2:1", "@0:0,0"},
        {"d d l d", 5, "2:1", "@0:0,4"}, {"l a13", 5, "2:1", "@2:0,0"},
        {"l a15", 5, "2:1", "@0:0,4"},   {"l a7", 5, "2:1", "@0:0,0"},
        {"l a9", 5, "2:1", "@0:0,0"},
    };
    for (const Case& k : cases) {
        // Laying the grid resets the left softkey to -1, so the case's icon can only be set
        // afterwards.
        lay({"2:0 3:0 4:0 5:0 6:0"}, k.stock);
        ::statics().cGame_s_softkeyLeft = k.icon;
        play(k.script);
        const std::string seen = table();
        EXPECT_EQ(seen.substr(seen.find('@')), k.cursor) << k.script << " icon " << k.icon;
    }
}

TEST_F(MonteCarloTest, HintsCycleThroughThePairsInTheirOrder)
{
    struct Case {
        std::vector<std::string> rows;
        std::vector<std::string> hints;  // "C,R>C,R" each time the hint is asked, "-" refused
    };
    // Hints go by the reading order of a pair's first card and start over after the last pair. In
    // the second case the Kings and Twos cross on two diagonals, and the third hint is the first
    // again. Kings in opposite corners or with a gap between them give no hint, however often it
    // is asked.
    const std::vector<Case> cases = {
        {queensAt({{0, 0}, {1, 0}, {4, 1}, {4, 2}, {2, 3}, {1, 4}}),
         {"0,0>1,0", "4,1>4,2", "2,3>1,4", "0,0>1,0"}},
        {{"K:0 2:1 - - -", "2:0 K:1"}, {"0,0>1,1", "1,0>0,1", "0,0>1,1"}},
        {{"K:0 - - - -", "- - - - -", "- - - - -", "- - - - -", "- - - - K:1"}, {"-"}},
        {{"K:0 - K:1"}, {"-", "-"}},
    };
    for (const Case& k : cases) {
        lay(k.rows);
        StaticFields& f = ::statics();
        f.cGame_s_hintCounter = 0;
        for (const std::string& expected : k.hints) {
            // Cleared before each request, so that a refused hint is not mistaken for the one
            // shown before it.
            f.cGame_s_hintShown = false;
            key(16);
            const std::string seen = f.cGame_s_hintShown
                                         ? std::to_string(f.cGame_s_hintFromPile) + "," +
                                               std::to_string(f.cGame_s_hintFromCard) + ">" +
                                               std::to_string(f.cGame_s_hintToPile) + "," +
                                               std::to_string(f.cGame_s_hintToCard)
                                         : "-";
            EXPECT_EQ(seen, expected) << k.rows[0];
        }
    }
}

// Four gaps: the cards close up in reading order and four stock cards fill the tail, one
// card each 100 ms (the frame after its time is up); undo brings the grid and stock back.
TEST_F(MonteCarloTest, AConsolidationClosesTheGapsAndFillsTheTailFromTheStockCardByCard)
{
    StaticFields& f = ::statics();
    const std::vector<std::string> grid = {"2:0 3:0 4:0 - 5:0", "6:0 7:0 8:0 9:0 -",
                                           "T:0 J:0 - Q:0 K:0", "A:0 2:1 3:1 4:1 5:1",
                                           "- 6:1 7:1 8:1 9:1"};
    // Only the first four cards are dealt. The 9:2 lands beside the 9:1 that closes the old cards,
    // which leaves a pair, so the deal is not lost.
    std::string stock = "9:2 J:1 Q:1 K:1 A:1";
    for (std::int32_t i = 0; i < 22; ++i) stock += " 2:2";
    lay(grid, stock);
    f.cGame_s_clearedCards = 6;
    // No pair was removed in this test, so the icon that allows a consolidation is set by hand.
    f.cGame_s_softkeyLeft = montecarlo::kConsolidateIcon;
    const std::string before = table();
    // The key is injected for a single frame. The key helper would run until the table settles,
    // and the separate steps could no longer be timed.
    f.cGame_s_injectedKey = cGame::kActionLeftSoftkey;
    f.cGame_s_injectedKeyPending = true;
    frame();
    f.cGame_s_injectedKeyPending = false;
    ASSERT_EQ(f.cGame_s_playPhase, PLAY_DEAL_STEP);
    std::vector<std::uint32_t> moves;
    std::string last = table();
    for (std::int32_t n = 0; n < 400 && f.cGame_s_playPhase == PLAY_DEAL_STEP; ++n) {
        // The clock is read before the frame advances it. That shifts each recorded time by the
        // same 20 ms, so the differences stay exact.
        const std::uint32_t at = m_now;
        frame();
        if (table() != last) moves.push_back(at);
        last = table();
    }
    EXPECT_EQ(table(),
              "2:0 3:0 4:0 5:0 6:0|7:0 8:0 9:0 T:0 J:0|Q:0 K:0 A:0 2:1 3:1|"
              "4:1 5:1 6:1 7:1 8:1|9:1 9:2 J:1 Q:1 K:1| s23 c6 p-1,-1 k-1 @0:0,0");
    // With fewer than two changes the loop below would compare nothing and pass.
    ASSERT_GE(moves.size(), 2u);
    for (std::size_t i = 1; i < moves.size(); ++i) {
        // Frames come 20 ms apart, so above 100 and at most 120 leaves exactly 120 ms between two
        // steps.
        EXPECT_GT(moves[i] - moves[i - 1], 100u) << i;
        EXPECT_LE(moves[i] - moves[i - 1], 100u + kFrameMs) << i;
    }
    EXPECT_FALSE(f.cGame_s_gameLost);
    // Action 17 is the undo. The full text must match, including the 27 stock cards, the 6 cleared
    // cards and the consolidation icon.
    key(17);
    EXPECT_EQ(table(), before);
}

TEST_F(MonteCarloTest, TheLastPairWinsAndAConsolidationWithoutAPairLoses)
{
    struct Case {
        std::vector<std::string> rows;
        const char* stock;
        std::int32_t cleared;
        const char* script;
        bool won, lost;
        const char* expected;
    };
    // Cleared, laid and stock cards add up to 52 in each case. The first reaches 50 + 2 and wins.
    // The next two close up to cards of different ranks and lose. In the last, the taps leave the
    // cursor at (1,1), "l l" takes it through (0,1) to the stock, and "s" consolidates there; the
    // Twos then touch, so play goes on.
    const Case cases[] = {
        {{"A:0 - - - -", "- A:1"},
         "",
         50,
         "t0,0 t1,1",
         true,
         false,
         "- - - - -|- - - - -|- - - - -|- - - - -|- - - - -| s0 c52 p-1,-1 k5 @0:1,1"},
        {{"A:0 K:0 2:0 - -", "- A:1"},
         "",
         48,
         "t0,0 t1,1 a18",
         false,
         true,
         "K:0 2:0 - - -|- - - - -|- - - - -|- - - - -|- - - - -| s0 c50 p-1,-1 k-1 @0:1,1"},
        {{"A:0 K:0 2:0 - -", "- A:1"},
         "3:0",
         47,
         "t0,0 t1,1 a18",
         false,
         true,
         "K:0 2:0 3:0 - -|- - - - -|- - - - -|- - - - -|- - - - -| s0 c49 p-1,-1 k-1 @0:1,1"},
        // From the stock the consolidation ends with the cursor back on the grid.
        {{"A:0 K:0 2:0 - 2:1", "- A:1"},
         "K:1",
         46,
         "t0,0 t1,1 l l s",
         false,
         false,
         "K:0 2:0 2:1 K:1 -|- - - - -|- - - - -|- - - - -|- - - - -| s0 c48 p-1,-1 k-1 @0:0,1"},
    };
    for (const Case& k : cases) {
        lay(k.rows, k.stock);
        StaticFields& f = ::statics();
        // Set after the layout, which zeroes the count.
        f.cGame_s_clearedCards = k.cleared;
        play(k.script);
        // Settling stops at the moment a deal is lost, which can be during the deal step; up to
        // 100 more frames let that step finish before the table is read.
        for (std::int32_t n = 0; n < 100 && f.cGame_s_playPhase == PLAY_DEAL_STEP; ++n) frame();
        EXPECT_EQ(f.cGame_s_gameWon, k.won) << k.script;
        EXPECT_EQ(f.cGame_s_gameLost, k.lost) << k.script;
        EXPECT_EQ(table(), k.expected) << k.script;
    }
}

}  // namespace
