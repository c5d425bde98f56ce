#include "tests/game/table/MovesFixture.h"

#include "game/core/GameParts.h"
#include "game/table/MemoryPairs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kFrameMs = 20;
constexpr std::int32_t kSelect = 5;

// Memory pairs' run step over a laid-out grid: the real rules, keys given as the game's
// actions, taps as press points; every frame moves the clock 20 ms.
class MemoryPairsTest : public MovesTest {
protected:
    void SetUp() override
    {
        MovesTest::SetUp();
        m_runStep = &cGame::updateMemoryPairs;
        m_frameMs = kFrameMs;
        m_settleFrames = 100;
        StaticFields& f = ::statics();
        f.cGame_s_variant = f.cGame_s_state = f.cGame_s_nextState = STATE_MEMORY_PAIRS;
        f.cGame_s_touchPressX = f.cGame_s_touchPressY = f.cGame_s_touchX = f.cGame_s_touchY = -1;
        f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = -1;
    }

    // The grid a row a string of four words; nothing picked, the cursor on (0, 0).
    static void lay(const std::vector<std::string>& rows, std::int32_t cleared = 0)
    {
        StaticFields& f = ::statics();
        f.cGame_s_playPhase = PLAY_INPUT;
        f.cGame_s_firstPickPile = f.cGame_s_firstPickCard = -1;
        f.cGame_s_clearedCards = cleared;
        f.cGame_s_deckSize = 16;
        f.cGame_s_deck = newByteArray(16);
        f.cGame_s_gameWon = f.cGame_s_gameLost = false;
        setPiles({"", "", "", ""}, 4);
        for (std::int32_t r = 0; r < static_cast<std::int32_t>(rows.size()); ++r) {
            const std::vector<std::int32_t> cards = notation::cardsOf(rows[r]);
            for (std::int32_t c = 0; c < static_cast<std::int32_t>(cards.size()); ++c) {
                putSlot(tablePile(c), r, cards[c]);
            }
        }
        memorypairs::placeCursor(0, 0);
    }

    // The grid a row a line, in the notation ('*' face up, '-' empty).
    static std::string rows()
    {
        std::string text;
        for (std::int32_t r = 0; r < 4; ++r) {
            for (std::int32_t c = 0; c < 4; ++c) {
                const std::int32_t card = memorypairs::cardAt(c, r);
                text += card == 0 ? "-" : notation::wordOf(card);
                text += c < 3 ? " " : "\n";
            }
        }
        return text;
    }

    void turnAt(std::int32_t column, std::int32_t row)
    {
        memorypairs::placeCursor(column, row);
        key(kSelect);
    }

    // Frames until the pair is being judged, then ms more.
    void judgeFor(std::int32_t ms)
    {
        const StaticFields& f = ::statics();
        for (std::int32_t n = 0; n < 10 && f.cGame_s_playPhase != PLAY_APPLY_PAIR; ++n) frame();
        ASSERT_EQ(f.cGame_s_playPhase, PLAY_APPLY_PAIR);
        for (std::int32_t t = 0; t < ms; t += kFrameMs) frame();
    }
};

const std::vector<std::string> kGrid = {"A:0 A:0 A:1 K:0", "2:2 3:3 4:1 5:0", "6:0 7:1 8:2 9:3",
                                        "K:0 A:1 2:2 3:3"};

// The second card of another cell: the same card leaves with its twin after the second;
// the same rank or the same suit alone is turned back then, and not before.
TEST_F(MemoryPairsTest, ASecondCardIsJudgedAfterASecond)
{
    struct Case {
        std::int32_t c1, r1, c2, r2;
        bool removed;
    };
    for (const Case k : {Case{0, 0, 1, 0, true}, Case{0, 0, 2, 0, false}, Case{3, 0, 0, 0, false},
                         Case{2, 0, 1, 3, true}}) {
        lay(kGrid);
        turnAt(k.c1, k.r1);
        memorypairs::placeCursor(k.c2, k.r2);
        ::statics().cGame_s_injectedKey = kSelect;
        ::statics().cGame_s_injectedKeyPending = true;
        judgeFor(900);
        EXPECT_TRUE(card::faceUp(memorypairs::cardAt(k.c1, k.r1)) &&
                    card::faceUp(memorypairs::cardAt(k.c2, k.r2)))
            << "turned back early\n"
            << rows();
        settle();
        const StaticFields& f = ::statics();
        EXPECT_EQ(f.cGame_s_clearedCards, k.removed ? 2 : 0) << rows();
        EXPECT_EQ(card::present(memorypairs::cardAt(k.c1, k.r1)), !k.removed);
        EXPECT_FALSE(card::faceUp(memorypairs::cardAt(k.c1, k.r1)));
        EXPECT_FALSE(card::faceUp(memorypairs::cardAt(k.c2, k.r2)));
        EXPECT_EQ(f.cGame_s_firstPickPile, -1);
        EXPECT_EQ(cGame::checkTable(nullptr), "");
    }
}

// Selected again, the first pick stays face up and waits for a second cell, which pairs it.
TEST_F(MemoryPairsTest, SelectingTheFirstPickAgainWaitsForASecondCell)
{
    lay(kGrid);
    turnAt(0, 0);
    turnAt(0, 0);
    const StaticFields& f = ::statics();
    EXPECT_EQ(f.cGame_s_playPhase, PLAY_INPUT);
    EXPECT_EQ(f.cGame_s_firstPickPile, 0);
    EXPECT_EQ(rows().substr(0, 4), "A:0*");
    turnAt(1, 0);
    EXPECT_EQ(f.cGame_s_clearedCards, 2);
}

TEST_F(MemoryPairsTest, AnEmptyCellIsRefusedAndTheLastPairWins)
{
    lay({"- - - -", "- A:2 - -", "- - - -", "- - - A:2"}, 14);
    turnAt(0, 0);
    const StaticFields& f = ::statics();
    EXPECT_EQ(f.cGame_s_firstPickPile, -1);
    EXPECT_EQ(f.cGame_s_handAction, -1);
    turnAt(1, 1);
    turnAt(3, 3);
    EXPECT_EQ(f.cGame_s_clearedCards, 16);
    EXPECT_TRUE(f.cGame_s_gameWon);
}

// Leaving the pause menu asks for the cursor to be placed again: the grid takes input again
// with its cursor and pick where they were, rather than waiting for ever.
TEST_F(MemoryPairsTest, APlacedAgainCursorTakesInputAgain)
{
    lay(kGrid);
    turnAt(0, 0);
    StaticFields& f = ::statics();
    memorypairs::placeCursor(2, 1);
    f.cGame_s_playPhase = PLAY_RETARGET;
    frame();
    EXPECT_EQ(f.cGame_s_playPhase, PLAY_INPUT);
    EXPECT_EQ(f.cGame_s_cursorPile, 2);
    EXPECT_EQ(f.cGame_s_cursorCard, 1);
    EXPECT_EQ(f.cGame_s_firstPickPile, 0);
    turnAt(1, 0);
    EXPECT_EQ(f.cGame_s_clearedCards, 2);
}

// Every step wraps on its own axis, a diagonal on both at once, and takes the hand along.
TEST_F(MemoryPairsTest, TheCursorWrapsAroundTheGrid)
{
    struct Case {
        std::int32_t c, r, action, toC, toR;
    };
    const StaticFields& f = ::statics();
    for (const Case k :
         {Case{0, 0, 4, 1, 0}, Case{3, 2, 4, 0, 2}, Case{0, 1, 3, 3, 1}, Case{2, 0, 1, 2, 3},
          Case{2, 3, 2, 2, 0}, Case{0, 0, 7, 3, 3}, Case{3, 0, 9, 0, 3}, Case{0, 3, 13, 3, 0},
          Case{3, 3, 15, 0, 0}, Case{1, 2, 15, 2, 3}, Case{0, 2, 9, 1, 1}}) {
        lay(kGrid);
        memorypairs::placeCursor(k.c, k.r);
        key(k.action);
        EXPECT_EQ(f.cGame_s_cursorPile, k.toC) << k.c << "," << k.r << " action " << k.action;
        EXPECT_EQ(f.cGame_s_cursorCard, k.toR) << k.c << "," << k.r << " action " << k.action;
        EXPECT_EQ(f.cGame_s_handPlayer->m_x, 161 + 140 * k.toC);
        EXPECT_EQ(f.cGame_s_handPlayer->m_y, 57 + 87 * k.toR);
    }
}

TEST_F(MemoryPairsTest, APressMovesTheCursorAndASecondTurnsTheCard)
{
    lay(kGrid);
    tap(161 + 2 * 141 + 10, 57 + 88 + 10);
    const StaticFields& f = ::statics();
    EXPECT_EQ(f.cGame_s_cursorPile, 2);
    EXPECT_EQ(f.cGame_s_cursorCard, 1);
    EXPECT_EQ(f.cGame_s_firstPickPile, -1);
    tap(161 + 2 * 141 + 10, 57 + 88 + 10);
    EXPECT_EQ(f.cGame_s_firstPickPile, 2);
    EXPECT_TRUE(card::faceUp(memorypairs::cardAt(2, 1)));
}

// A kept game restored over a fresh deal, as the saved game's loader lays it.
std::vector<std::string> s_kept;
std::int32_t s_keptPhase = 0;
std::int32_t s_keptPick[2] = {-1, -1};
std::int32_t s_keptCursor[2] = {0, 0};

void layKeptGame()
{
    StaticFields& f = ::statics();
    for (std::int32_t r = 0; r < 4; ++r) {
        const std::vector<std::int32_t> cards = notation::cardsOf(s_kept[r]);
        for (std::int32_t c = 0; c < 4; ++c) putSlot(tablePile(c), r, cards[c]);
    }
    f.cGame_s_playPhase = s_keptPhase;
    f.cGame_s_firstPickPile = s_keptPick[0];
    f.cGame_s_firstPickCard = s_keptPick[1];
    f.cGame_s_cursorPile = s_keptCursor[0];
    f.cGame_s_cursorCard = s_keptCursor[1];
}

// The first pick comes from the kept fields, never from the first face-up card; a pick of
// one cell never pairs with itself; a phase the turn cannot go on from starts over with the
// cards face down.
TEST_F(MemoryPairsTest, AResumedGameGoesOnFromItsKeptFields)
{
    GameParts parts = builtGameParts();
    parts.loadSavedGame = &layKeptGame;
    installGameParts(&parts);
    struct Case {
        std::vector<std::string> grid;
        std::int32_t phase, pickC, pickR, cursorC, cursorR;
        std::string after;
    };
    const std::vector<std::string> twins = {"A:0* A:0 2:1* 2:1", "3:0 3:0 4:0 4:0",
                                            "5:0 5:0 6:0 6:0", "7:0 7:0 8:0 8:0"};
    const std::string down = "A:0 A:0 2:1 2:1\n";
    for (const Case& k : std::vector<Case>{
             {{"A:0* A:0* 2:1 2:1", twins[1], twins[2], twins[3]},
              PLAY_APPLY_PAIR,
              0,
              0,
              1,
              0,
              "- - 2:1 2:1\n"},
             {twins, PLAY_APPLY_PAIR, 0, 0, 0, 0, down},
             {twins, PLAY_GLIDE, 0, 0, 3, 3, down},
             {twins, PLAY_INPUT, 2, 0, 3, 0, "A:0 A:0 - -\n"},
         }) {
        s_kept = k.grid;
        s_keptPhase = k.phase;
        s_keptPick[0] = k.pickC;
        s_keptPick[1] = k.pickR;
        s_keptCursor[0] = k.cursorC;
        s_keptCursor[1] = k.cursorR;
        StaticFields& f = ::statics();
        f.cGame_s_playMode = PLAY_MODE_QUICK;
        f.cGame_s_resumeSavedGame = f.cGame_s_memoryPairsResumed = true;
        cGame::dealMemoryPairs();
        EXPECT_FALSE(f.cGame_s_memoryPairsResumed);
        if (k.phase == PLAY_INPUT) key(kSelect);
        settle();
        EXPECT_EQ(rows().substr(0, rows().find('\n') + 1), k.after) << "phase " << k.phase;
        EXPECT_EQ(f.cGame_s_firstPickPile, -1) << "phase " << k.phase;
    }
    installGameParts(nullptr);
}

TEST_F(MemoryPairsTest, TheDealHoldsEightCardsTwiceFaceDownAndTheWorldsClock)
{
    StaticFields& f = ::statics();
    f.cGame_s_playMode = PLAY_MODE_CAREER;
    for (const std::int32_t world : {0, 3, 5}) {
        f.cGame_s_world = world;
        cGame::dealMemoryPairs();
        EXPECT_EQ(f.cGame_s_clock, 100000 - 10000 * world);
        std::vector<std::int32_t> seen(128, 0);
        for (std::int32_t i = 0; i < 16; ++i) {
            const std::int32_t c = memorypairs::cardAt(i / 4, i % 4);
            EXPECT_FALSE(card::faceUp(c));
            seen[c & 0x7F] += 1;
        }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 2), 8);
        EXPECT_EQ(f.cGame_s_deckSize, memorypairs::kShape.deckSize);
        EXPECT_EQ(lengthOf(f.cGame_s_deck), 16);
    }
}

}  // namespace
