#include "tests/game/table/MovesFixture.h"

#include "game/table/GridCapture.h"
#include "game/table/TableParts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::int32_t kFrameMs = 20;

// Grid capture's run step over a laid-out grid: the real rules, keys given as the game's
// actions, taps on a cell's middle or the stock; every frame moves the clock 20 ms.
class GridCaptureTest : public MovesTest {
protected:
    void SetUp() override
    {
        MovesTest::SetUp();
        m_runStep = &cGame::updateGridCapture;
        m_frameMs = kFrameMs;
        m_settledAtEnd = true;
        StaticFields& f = ::statics();
        f.cGame_s_variant = f.cGame_s_state = f.cGame_s_nextState = STATE_GRID_CAPTURE;
        f.cGame_s_touchPressX = f.cGame_s_touchPressY = f.cGame_s_touchX = f.cGame_s_touchY = -1;
        f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = -1;
        f.cGame_s_heldCards = newByteArray(1);
        f.cGame_s_waste = newByteArray(1);
    }

    // The three rows of five words, the stock (its next card first), the captures made;
    // nothing picked or held, an empty undo log, the cursor on cell 0.
    static void lay(const std::vector<std::string>& rows, const std::string& stock = "",
                    std::int32_t captures = 0)
    {
        StaticFields& f = ::statics();
        f.cGame_s_playPhase = PLAY_INPUT;
        f.cGame_s_hintCounter = 0;
        f.cGame_s_hintShown = false;
        f.cGame_s_firstPickPile = f.cGame_s_firstPickCard = -1;
        f.cGame_s_clearedCards = captures;
        f.cGame_s_gameWon = f.cGame_s_gameLost = false;
        f.cGame_s_captureSuitGone = f.cGame_s_captureRowCleared = false;
        cGame::initUndoLog();
        setPiles(std::vector<std::string>(gridcapture::kCells, ""), 1);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::vector<std::int32_t> cards = notation::cardsOf(rows[r]);
            for (std::size_t c = 0; c < cards.size(); ++c) {
                putSlot(tablePile(static_cast<std::int32_t>(5 * r + c)), 0, cards[c]);
            }
        }
        f.cGame_s_suitMask = cGame::suitMaskOfFirstCards();
        const std::vector<std::int32_t> cards = notation::cardsOf(stock);
        f.cGame_s_stockCount = static_cast<std::int32_t>(cards.size());
        for (std::size_t i = 0; i < cards.size(); ++i) {
            putSlot(f.cGame_s_deck, 18 - f.cGame_s_stockCount + static_cast<std::int32_t>(i),
                    cards[i]);
        }
        f.cGame_s_deckSize = 17;
        cursorOn(0, 0, 0);
    }

    // "tN": a tap on cell N; "ts": a tap on the stock.
    void tapWord(const std::string& word) override
    {
        if (word == "ts") {
            tap(120, 280);
            return;
        }
        const std::int32_t cell = std::stoi(word.substr(1));
        tap(gridcapture::kGridX + 100 * (cell % 5) + 40,
            gridcapture::kGridY + 120 * (cell / 5) + 50);
    }

    // The rows, then the stock count, the captures, the first pick, the waste and the held
    // card, and the cursor (zone:cell).
    static std::string table()
    {
        const StaticFields& f = ::statics();
        std::string text;
        for (std::int32_t cell = 0; cell < gridcapture::kCells; ++cell) {
            text += notation::wordOf(slotOf(tablePile(cell), 0) & ~card::kFaceUp);
            text += cell % 5 < 4 ? " " : "|";
        }
        return text + " s" + std::to_string(f.cGame_s_stockCount) + " c" +
               std::to_string(f.cGame_s_clearedCards) + " p" +
               std::to_string(f.cGame_s_firstPickPile) + " w" +
               notation::wordOf(slotOf(f.cGame_s_waste, 0) & ~card::kFaceUp) + " h" +
               notation::wordOf(slotOf(f.cGame_s_heldCards, 0) & ~card::kFaceUp) + " @" +
               std::to_string(f.cGame_s_zone) + ":" + std::to_string(f.cGame_s_cursorPile);
    }

    static std::string grid()
    {
        const std::string t = table();
        return t.substr(0, t.find(" s"));
    }
};

// Suits step by one along a row and by two down a column, so no neighbours share one; only
// cells 0 and 13, and 1 and 14, share a rank.
const std::vector<std::string> kNoCapture = {"2:0 3:1 4:2 5:3 6:0", "7:2 8:3 9:0 T:1 J:2",
                                             "Q:0 K:1 A:2 2:3 3:0"};

TEST_F(GridCaptureTest, CellsCaptureAlongARowOverGapsBelowDiagonallyAndAcrossAnEmptyMiddle)
{
    struct Case {
        std::vector<std::string> rows;
        std::int32_t a, b;
        bool pair;
    };
    const Case cases[] = {
        {{"2:0 3:0 - - -"}, 0, 1, true},
        {{"2:0 - - - 2:1"}, 0, 4, true},
        {{"2:0 - 5:2 - 2:1"}, 0, 4, false},
        {{"2:0 - - - 7:3"}, 0, 4, false},
        {{"- - - - 2:0", "2:1 - - - -"}, 4, 5, false},
        {{"- - - - 2:0", "- - - 2:1 -"}, 4, 8, true},
        {{"- - - - 2:0", "- - - - 9:0"}, 9, 4, true},
        {{"2:0 - - - -", "- 2:1 - - -"}, 0, 6, true},
        {{"- 2:0 - - -", "2:1 - - - -"}, 1, 5, true},
        {{"2:0 - - - -", "- - 2:1 - -"}, 0, 7, false},
        {{"2:0 - - - -", "- - - - -", "2:1 - - - -"}, 0, 10, true},
        {{"2:0 - - - -", "5:3 - - - -", "2:1 - - - -"}, 10, 0, false},
        {{"2:0 - - - -", "- - - - -", "- 2:1 - - -"}, 0, 11, false},
        {{"- - - - 2:0", "- - - - -", "2:1 - - - -"}, 4, 10, false},
        {{"2:0 - - - -"}, 0, 1, false},
        {{"2:0 - - - -"}, 0, 0, false},
    };
    for (const Case& k : cases) {
        lay(k.rows);
        EXPECT_EQ(cGame::canPairGridCapture(k.a, k.b), k.pair)
            << k.rows[0] << " " << k.a << "," << k.b;
    }
}

// A capture moves the first pick onto the second cell; undo brings both back.
TEST_F(GridCaptureTest, TheFirstPickMovesOntoTheCapturedCardAndUndoPutsBothBack)
{
    struct Case {
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"t0 t1", "- 2:0 - - 9:3|- - - - -|K:3 - - - A:3| s0 c1 p-1 w- h- @0:1"},
        {"s r s", "- 2:0 - - 9:3|- - - - -|K:3 - - - A:3| s0 c1 p-1 w- h- @0:1"},
        {"t1 t0", "3:0 - - - 9:3|- - - - -|K:3 - - - A:3| s0 c1 p-1 w- h- @0:0"},
        // The first pick selected again is cleared; an empty cell is no pick.
        {"t0 t0", "2:0 3:0 - - 9:3|- - - - -|K:3 - - - A:3| s0 c0 p-1 w- h- @0:0"},
        {"t0 t2", "2:0 3:0 - - 9:3|- - - - -|K:3 - - - A:3| s0 c0 p0 w- h- @0:2"},
        // No capture: refused, and nothing is picked.
        {"t0 t4", "2:0 3:0 - - 9:3|- - - - -|K:3 - - - A:3| s0 c0 p-1 w- h- @0:4"},
    };
    for (const Case& k : cases) {
        lay({"2:0 3:0 - - 9:3", "- - - - -", "K:3 - - - A:3"});
        const std::string before = grid();
        play(k.script);
        EXPECT_EQ(table(), k.expected) << k.script;
        const bool captured = ::statics().cGame_s_clearedCards == 1;
        key(17);
        if (captured) {
            EXPECT_EQ(grid(), before) << k.script;
        }
        EXPECT_EQ(::statics().cGame_s_clearedCards, 0) << k.script;
    }
}

TEST_F(GridCaptureTest, TheStockCardsAreEarnedOneByOneByCaptures)
{
    struct Case {
        std::int32_t stock, captures;
        bool available;
    };
    const Case cases[] = {{3, 0, false}, {3, 1, true}, {2, 1, false}, {2, 2, true},
                          {1, 2, false}, {1, 3, true}, {1, 9, true},  {0, 9, false}};
    const std::string cards[] = {"", "2:3", "6:3 2:3", "J:3 6:3 2:3"};
    for (const Case& k : cases) {
        lay(kNoCapture, cards[k.stock], k.captures);
        EXPECT_EQ(gridcapture::stockAvailable(), k.available) << k.stock << " " << k.captures;
        play("u");
        EXPECT_EQ(::statics().cGame_s_zone, k.available ? 2 : 0) << k.stock << " " << k.captures;
    }
}

// The next stock card, deck[18 - stockCount], goes onto the waste, into the hand, and into
// an empty cell only; placed, it cannot be taken back.
TEST_F(GridCaptureTest, AStockCardGoesIntoAnEmptyCellOnlyAndStaysThere)
{
    std::vector<std::string> rows = kNoCapture;
    rows[0] = "2:0 - 4:2 5:3 6:0";
    lay(rows, "J:3 6:3 2:3", 1);
    play("ts");
    EXPECT_EQ(table(),
              "2:0 - 4:2 5:3 6:0|7:2 8:3 9:0 T:1 J:2|Q:0 K:1 A:2 2:3 3:0| s2 c1 p-1 w- "
              "hJ:3 @3:0");
    play("d s a17 a16 l");
    EXPECT_EQ(::statics().cGame_s_heldCount, 1) << "an occupied cell refuses the card";
    const std::string held = table();
    dropHeldFromToolbar(0, 0);
    pickUpFromToolbar();
    EXPECT_EQ(table(), held) << "the toolbar's card buttons do nothing";
    play("s");
    EXPECT_EQ(table(),
              "2:0 J:3 4:2 5:3 6:0|7:2 8:3 9:0 T:1 J:2|Q:0 K:1 A:2 2:3 3:0| s2 c1 p-1 w- "
              "h- @0:1");
    const std::string placed = table();
    key(17);
    EXPECT_EQ(table(), placed) << "the placement is final";
    EXPECT_LT(::statics().cGame_s_undoCount, 0);
}

// A stock card taken but never placed (the deal left) leaves the next deal's log alone.
TEST_F(GridCaptureTest, AStockCardNeverPlacedLeavesTheNextDealsUndoAlone)
{
    lay(kNoCapture, "J:3", 3);
    play("u ts");
    ASSERT_EQ(::statics().cGame_s_heldCount, 1);
    ::statics().cGame_s_heldCount = 0;
    lay({"2:0 3:0 - - -", "- - - - -", "K:3 - - - A:3"});
    const std::string before = grid();
    play("t0 t1 a17");
    EXPECT_EQ(grid(), before);
}

// Undo between the release and the pick-up empties no cell.
TEST_F(GridCaptureTest, UndoOfTheReleaseTouchesNoCell)
{
    lay(kNoCapture, "J:3", 3);
    cursorOn(2, 7);
    StaticFields& f = ::statics();
    f.cGame_s_injectedKey = 5;
    f.cGame_s_injectedKeyPending = true;
    for (std::int32_t n = 0; n < 20 && f.cGame_s_wasteCount == 0; ++n) frame();
    f.cGame_s_injectedKeyPending = false;
    ASSERT_EQ(f.cGame_s_wasteCount, 1);
    const std::string before = grid();
    cGame::undoCommand();
    EXPECT_EQ(grid(), before);
}

// The lost test after every move: nothing to capture and no stock card to take, even while
// the stock holds cards that no capture can earn any more.
TEST_F(GridCaptureTest, ATableWithNothingToPlayIsLostAndTheSeventeenthCaptureWins)
{
    struct Case {
        std::vector<std::string> rows;
        const char* stock;
        std::int32_t captures;
        const char* script;
        bool won, lost;
    };
    const Case cases[] = {
        {{"2:0 3:0 - - -"}, "", 16, "t0 t1", true, false},
        {{"2:0 3:0 - - 7:3"}, "", 15, "t0 t1", false, true},
        {{"2:0 3:0 - - 7:3"}, "7:1 6:3 2:3", 0, "t0 t1", false, false},
        // The first stock card placed where it captures nothing: the other two wait for a
        // second capture that cannot come.
        {{"2:0 3:0 - - 7:3"}, "7:1 6:3 2:3", 0, "t0 t1 ts t0", false, true},
        {{"2:0 3:0 - - 7:3"}, "7:1 6:3 2:3", 0, "t0 t1 ts t2", false, false},
    };
    for (const Case& k : cases) {
        lay(k.rows, k.stock, k.captures);
        play(k.script);
        EXPECT_EQ(::statics().cGame_s_gameWon, k.won) << k.script << " " << k.stock;
        EXPECT_EQ(::statics().cGame_s_gameLost, k.lost) << k.script << " " << k.stock;
    }
}

TEST_F(GridCaptureTest, TheCursorWrapsInItsRowAndBetweenTheOuterRowsAndStepsAlongDiagonals)
{
    struct Case {
        std::int32_t zone, cell;
        const char* keys;
        std::int32_t stock, captures;
        const char* cursor;
    };
    const Case cases[] = {
        {0, 4, "r", 0, 0, "@0:0"},   {0, 0, "l", 0, 0, "@0:4"},    {0, 7, "r r r", 0, 0, "@0:5"},
        {0, 2, "u", 0, 0, "@0:12"},  {0, 12, "d", 0, 0, "@0:2"},   {0, 2, "u", 3, 1, "@2:2"},
        {0, 12, "d", 3, 1, "@2:12"}, {2, 2, "u", 3, 1, "@0:12"},   {2, 2, "d", 3, 1, "@0:2"},
        {0, 0, "a7", 0, 0, "@0:12"}, {0, 4, "a15", 0, 0, "@0:4"},  {0, 4, "a13", 0, 0, "@0:8"},
        {0, 10, "a9", 0, 0, "@0:6"}, {0, 14, "a15", 0, 0, "@0:2"}, {0, 10, "a7", 0, 0, "@0:10"},
        {0, 0, "a9", 0, 0, "@0:0"},  {0, 5, "a7", 0, 0, "@0:11"},  {2, 2, "a7 r", 3, 1, "@2:2"},
    };
    const std::string cards[] = {"", "2:3", "6:3 2:3", "J:3 6:3 2:3"};
    for (const Case& k : cases) {
        lay(kNoCapture, cards[k.stock], k.captures);
        cursorOn(k.zone, k.cell);
        play(k.keys);
        const std::string seen = table();
        EXPECT_EQ(seen.substr(seen.find('@')), k.cursor) << k.cell << " " << k.keys;
    }
}

TEST_F(GridCaptureTest, HintsCycleThroughTheCapturesInPairOrderAndClearTheFirstPick)
{
    lay({"2:0 2:1 - - -", "- - - - -", "7:2 7:3 - - -"});
    StaticFields& f = ::statics();
    std::vector<std::string> seen;
    play("t0");
    for (std::int32_t n = 0; n < 3; ++n) {
        f.cGame_s_hintShown = false;
        key(16);
        seen.push_back(std::to_string(f.cGame_s_hintFromPile) + ">" +
                       std::to_string(f.cGame_s_hintToPile));
        EXPECT_EQ(f.cGame_s_firstPickPile, -1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0>1", "10>11", "0>1"}));
    lay(kNoCapture);
    key(16);
    EXPECT_FALSE(f.cGame_s_hintShown);
}

// Each fact once a deal: the last card of a dealt suit captured, a whole row emptied.
TEST_F(GridCaptureTest, ACaptureNotesAGoneSuitAndAnEmptiedRow)
{
    struct Case {
        std::vector<std::string> rows;
        const char* script;
        bool suitGone, rowCleared;
    };
    const Case cases[] = {
        {{"2:0 2:1 - - -", "3:0", "9:0"}, "t0 t1", true, false},
        {{"2:0 2:1 - - -", "3:1", "9:0"}, "t0 t1", false, false},
        {{"2:0 - - - -", "2:1 - - - -", "3:1 - - - -"}, "t5 t10", false, true},
        {{"2:0 - - - -", "2:1 - - - -", "3:1 - - - -"}, "t5 t10 t0 t10", true, true},
    };
    for (const Case& k : cases) {
        lay(k.rows);
        play(k.script);
        EXPECT_EQ(::statics().cGame_s_captureSuitGone, k.suitGone) << k.script;
        EXPECT_EQ(::statics().cGame_s_captureRowCleared, k.rowCleared) << k.script;
    }
}

// A select picks its cell in the very next frame, whether the hand's carry has ended by then
// (a short carry) or goes on (a long one).
TEST_F(GridCaptureTest, ASelectPicksInTheFrameAfterItWhateverTheCarrysLength)
{
    for (const std::int32_t steps : {1, 30}) {
        lay({"2:0 3:0 - - -"});
        StaticFields& f = ::statics();
        spritefixture::SpriteBuilder b;
        const std::int32_t dot = b.solid(2, 2, 0xFFFFFFFF);
        b.frame({{dot, 0, 0}});
        b.frame({{dot, 1, 0}});
        for (std::int32_t a = 0; a < 19; ++a) {
            b.animation(
                std::vector<spritefixture::AnimationFrame>(static_cast<std::size_t>(steps) + 1));
        }
        f.cGame_s_handPlayer = newObject<TesselPlayer>(b.build(), 0, 0);
        f.cGame_s_handPlayer->setAnimLooping(0);
        f.cGame_s_handAction = -1;
        f.cGame_s_injectedKey = 5;
        f.cGame_s_injectedKeyPending = true;
        frame();
        f.cGame_s_injectedKeyPending = false;
        frame();
        EXPECT_EQ(f.cGame_s_firstPickPile, 0) << steps;
        EXPECT_EQ(f.cGame_s_playPhase, PLAY_INPUT) << steps;
    }
}

}  // namespace
