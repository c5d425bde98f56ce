#include "tests/game/table/MovesFixture.h"

#include "game/core/GameParts.h"
#include "game/table/BonusRound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kFrameMs = 20;
constexpr std::int32_t kSelect = 5;

std::vector<std::int32_t> s_achievedSlots;

// The bonus round's run step and its result state: the real rules, keys given as the game's
// actions; every frame moves the clock 20 ms. The swap player has no sprite here, so each
// swap ends in the frame after it starts.
class BonusRoundTest : public MovesTest {
protected:
    void SetUp() override
    {
        MovesTest::SetUp();
        m_runStep = &cGame::updateBonusRound;
        m_frameMs = kFrameMs;
        StaticFields& f = ::statics();
        f.cGame_s_variant = f.cGame_s_state = f.cGame_s_nextState = STATE_BONUS_ROUND;
        f.cGame_s_playMode = PLAY_MODE_CAREER;
        f.cGame_s_touchPressX = f.cGame_s_touchPressY = f.cGame_s_touchX = f.cGame_s_touchY = -1;
        f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = -1;
        m_parts = builtGameParts();
        m_parts.setWorldAchievement = [](std::int32_t slot) { s_achievedSlots.push_back(slot); };
        installGameParts(&m_parts);
        s_achievedSlots.clear();
    }

    void TearDown() override
    {
        installGameParts(nullptr);
        MovesTest::TearDown();
    }

    // The six cells, (column, row) in column order, each card's word ('*' face up).
    static std::vector<std::string> cells()
    {
        std::vector<std::string> words;
        for (std::int32_t c = 0; c < 3; ++c) {
            for (std::int32_t r = 0; r < 2; ++r) {
                const std::int32_t card = bonusround::cardAt(c, r);
                words.push_back(card == 0 ? "-" : notation::wordOf(card));
            }
        }
        return words;
    }

    static std::size_t index(std::int32_t column, std::int32_t row)
    {
        return static_cast<std::size_t>(2 * column + row);
    }

    GameParts m_parts;
};

// The four deck cards land in (0,0), (1,1), (1,0), (2,0) from the stock's top, the jokers of
// suits 0 and 3 show at (0,1) and (2,1) and turn down; then every swap of the four passes
// exchanges exactly the cells its pattern names (the second pass's left swap is pattern 1
// or 3, the third's right swap pattern 2), and the turn starts with six cards face down.
TEST_F(BonusRoundTest, TheDealLaysItsCardsInOrderAndTheSwapsFollowTheirTable)
{
    StaticFields& f = ::statics();
    f.cGame_s_bonusReplay = true;
    cGame::dealBonusRound();
    std::vector<std::string> deck;
    for (std::int32_t i = 0; i < 4; ++i)
        deck.push_back(notation::wordOf(slotOf(f.cGame_s_deck, i)));
    std::vector<std::string> before;
    std::int32_t swaps = 0;
    for (std::int32_t n = 0; n < 1000 && f.cGame_s_playPhase != PLAY_INPUT; ++n) {
        const std::int32_t step = f.cGame_s_shuffleStep;
        const bool shuffling = f.cGame_s_playPhase == PLAY_DEAL_STEP;
        if (shuffling && (step == 0 || step == 2)) before = cells();
        frame();
        if (f.cGame_s_playPhase == bonusround::kJokerPhase && before.empty()) {
            EXPECT_EQ(cells(),
                      (std::vector<std::string>{deck[0], "-", deck[2], deck[1], deck[3], "-"}));
            before = {"dealt"};
        }
        if (!shuffling || (step != 1 && step != 3)) continue;
        const bool right = step == 3;
        const bonusround::Swap s = bonusround::swapOf(f.cGame_s_swapPattern, right);
        std::vector<std::string> expected = before;
        std::swap(expected[index(s.column1, s.row1)], expected[index(s.column2, s.row2)]);
        EXPECT_EQ(cells(), expected)
            << "pass " << f.cGame_s_dealStep << (right ? " right" : " left");
        if (f.cGame_s_dealStep == 2 && !right) {
            EXPECT_EQ(f.cGame_s_swapPattern % 2, 1);
        }
        if (f.cGame_s_dealStep == 3 && right) {
            EXPECT_EQ(f.cGame_s_swapPattern, 2);
        }
        swaps += 1;
    }
    EXPECT_EQ(swaps, 8);
    settle();
    std::vector<std::string> end = cells();
    std::sort(end.begin(), end.end());
    std::vector<std::string> laid = {deck[0], deck[1], deck[2], deck[3], "X:0", "X:3"};
    std::sort(laid.begin(), laid.end());
    EXPECT_EQ(end, laid);
    EXPECT_EQ(f.cGame_s_stockCount, 48);
    EXPECT_EQ(cGame::checkTable(nullptr), "");
    EXPECT_EQ(f.cGame_s_zone, bonusround::kGrid);
    EXPECT_EQ(f.cGame_s_softkeyLeft, -1);
    EXPECT_EQ(f.cGame_s_softkeyRight, 7);
}

// The swaps of the table: the right swap is the left one a column right.
TEST_F(BonusRoundTest, TheSwapTable)
{
    struct Case {
        std::int32_t pattern;
        bonusround::Swap left;
    };
    for (const Case k : {Case{0, {0, 0, 1, 0}}, Case{1, {0, 0, 0, 1}}, Case{2, {0, 0, 1, 1}},
                         Case{3, {0, 1, 1, 0}}}) {
        const bonusround::Swap l = bonusround::swapOf(k.pattern, false);
        const bonusround::Swap r = bonusround::swapOf(k.pattern, true);
        EXPECT_EQ(
            std::vector<std::int32_t>({l.column1, l.row1, l.column2, l.row2}),
            std::vector<std::int32_t>({k.left.column1, k.left.row1, k.left.column2, k.left.row2}));
        EXPECT_EQ(std::vector<std::int32_t>({r.column1, r.row1, r.column2, r.row2}),
                  std::vector<std::int32_t>(
                      {k.left.column1 + 1, k.left.row1, k.left.column2 + 1, k.left.row2}));
    }
}

// The turned first card cannot be turned again; another card ends the round.
TEST_F(BonusRoundTest, TheFirstTurnedCardIsNotTurnedAgain)
{
    StaticFields& f = ::statics();
    setPiles({"2:0 X:0", "3:1 4:2", "5:3 X:3"}, 2);
    f.cGame_s_zone = bonusround::kGrid;
    f.cGame_s_drawnCardA = f.cGame_s_drawnCardB = 0;
    cursorOn(bonusround::kGrid, 1, 1);
    f.cGame_s_playPhase = PLAY_INPUT;
    key(kSelect);
    EXPECT_EQ(notation::wordOf(f.cGame_s_drawnCardA), "4:2*");
    key(kSelect);
    EXPECT_EQ(f.cGame_s_drawnCardB, 0);
    EXPECT_EQ(f.cGame_s_nextState, STATE_BONUS_ROUND);
    key(1);
    EXPECT_EQ(f.cGame_s_cursorCard, 0);
    f.cGame_s_injectedKey = kSelect;
    f.cGame_s_injectedKeyPending = true;
    for (std::int32_t n = 0; n < 10 && f.cGame_s_nextState == STATE_BONUS_ROUND; ++n) frame();
    EXPECT_EQ(notation::wordOf(f.cGame_s_drawnCardB), "3:1*");
    EXPECT_EQ(f.cGame_s_nextState, STATE_BONUS_RESULT);
}

// A joker asks to play again (one: dialog 4, two: dialog 5) and completes nothing; two plain
// cards complete the selected slot, and go on to the award when the round offered a piece.
TEST_F(BonusRoundTest, TheResultFollowsTheJokersTurned)
{
    struct Case {
        std::string a, b;
        bool awards;
        std::int32_t dialog, phase;
    };
    StaticFields& f = ::statics();
    for (const Case& k : {Case{"2:0*", "K:3*", true, -1, 1}, Case{"2:0*", "K:3*", false, -1, 3},
                          Case{"X:0*", "K:3*", true, 4, 0}, Case{"2:0*", "X:3*", false, 4, 0},
                          Case{"X:3*", "X:0*", true, 5, 0}}) {
        f.cGame_s_drawnCardA = notation::cardOf(k.a);
        f.cGame_s_drawnCardB = notation::cardOf(k.b);
        f.cGame_s_bonusAwardsPiece = k.awards;
        f.cGame_s_bonusReplay = false;
        f.cGame_s_selectedVariant = 3;
        f.cGame_s_playPhase = 0;
        f.cGame_s_dialogId = -1;
        s_achievedSlots.clear();
        cGame::initBonusResult();
        const std::string name = k.a + " " + k.b;
        EXPECT_EQ(f.cGame_s_dialogId, k.dialog) << name;
        EXPECT_EQ(f.cGame_s_bonusReplay, k.dialog != -1) << name;
        EXPECT_EQ(f.cGame_s_playPhase, k.phase) << name;
        EXPECT_EQ(s_achievedSlots,
                  k.dialog == -1 ? std::vector<std::int32_t>{3} : std::vector<std::int32_t>{})
            << name;
    }
}

// The award takes one of the available pieces; with none available it awards nothing and
// goes on to the fortune.
TEST_F(BonusRoundTest, TheAwardTakesAnAvailablePieceOrNone)
{
    StaticFields& f = ::statics();
    f.cGame_s_puzzlePieces = newByteArray(72);
    f.cGame_s_worldUnlocks = newByteArray(6);
    f.cGame_s_worldAchievements = newByteArray(6);
    for (std::int32_t i = 0; i < 72; ++i) f.cGame_s_puzzlePieces->data()[i] = i < 10 ? 2 : 0;
    f.cGame_s_currentPiece = -1;
    f.cGame_s_playPhase = 1;
    f.cGame_s_state = STATE_BONUS_RESULT;
    cGame::updateBonusResult();
    EXPECT_EQ(f.cGame_s_currentPiece, -1);
    EXPECT_EQ(f.cGame_s_playPhase, 3);
    EXPECT_EQ(f.cGame_s_nextState, STATE_BONUS_ROUND);
    f.cGame_s_puzzlePieces->data()[14] = f.cGame_s_puzzlePieces->data()[41] = 1;
    for (std::int32_t n = 0; n < 8; ++n) {
        f.cGame_s_playPhase = 1;
        cGame::updateBonusResult();
        EXPECT_TRUE(f.cGame_s_currentPiece == 14 || f.cGame_s_currentPiece == 41)
            << f.cGame_s_currentPiece;
        EXPECT_EQ(f.cGame_s_playPhase, 2);
        EXPECT_EQ(f.cGame_s_nextState, STATE_MESSAGE);
    }
}

}  // namespace
