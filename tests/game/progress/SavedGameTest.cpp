/*
 * Checks when leaving the game keeps the current deal, which slot it goes to, and that a kept deal
 * can be taken back. The tests describe a deal through the static fields, call saveOnExit or
 * saveGame, and then look at the stored bytes or load them again. The play mode picks the slot,
 * one for quick play and another for career, so it has to be set before any save, peek, load or
 * clear. Statistics live in a store of their own and are written on exit whether or not a deal is
 * kept.
 */
#include "game/core/Play.h"
#include "game/table/Cards.h"
#include "tests/game/progress/ProgressFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Indexes of the string constants that name the two saved-game slots and the statistics store.
constexpr std::int32_t kQuickSlot = 165;
constexpr std::int32_t kOtherSlot = 166;
constexpr std::int32_t kStatisticsStore = 151;

class SavedGameTest : public ProgressTest {
protected:
    // Gives the statistics their default values before each test, since saveOnExit writes them
    // every time.
    void SetUp() override
    {
        ProgressTest::SetUp();
        cGame::defaultStatistics();
    }

    static std::int32_t storedPoints()
    {
        const std::string bytes = stored(kStatisticsStore);
        if (bytes.size() < 4) return -1;
        std::uint32_t v = 0;
        // The points are the first four bytes, high byte first. The unsigned cast matters: in
        // 2000, stored as 00 00 07 D0, a signed D0 would be widened with ones and overwrite the
        // 07.
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<std::uint8_t>(bytes[i]);
        return static_cast<std::int32_t>(v);
    }
};

// The exit keeps a running quick-play or career deal (a career level without a reward banks
// its piece bonus instead), never one that has ended, a lesson or a mode without saves; the
// statistics are written at every exit.
TEST_F(SavedGameTest, KeepsOnlyARunningDealAndAlwaysWritesTheStatistics)
{
    constexpr std::int32_t K = STATE_KLONDIKE;
    constexpr std::int32_t Q = PLAY_MODE_QUICK;
    constexpr std::int32_t C = PLAY_MODE_CAREER;
    // A row holds the fields saveOnExit finds, then whether a record is expected and the points
    // that must remain.
    struct Case {
        const char* name;
        std::int32_t state;
        std::int32_t prevState;
        std::int32_t mode;
        bool learnDeal;
        std::int32_t variant;
        std::int32_t reward;
        std::int32_t pieceBonus;
        std::int32_t points;
        bool saved;
        std::int32_t pointsAfter;
    };
    // With a menu or question on top, the previous state tells whether the deal below still runs:
    // a dialog over the table is saved, one over a won game is not. A running career level without
    // a reward adds its bonus, 2000 + 2000 = 4000, and is not saved; 9999000 + 2000 stops at
    // 9999999. Once the level has ended, the bonus is not added.
    const Case cases[] = {
        {"a quick deal", K, K, Q, false, K, 0, 0, 2000, true, 2000},
        {"the pause menu over it", STATE_PAUSE_MENU, K, Q, false, K, 0, 0, 2000, true, 2000},
        {"a question over it", STATE_DIALOG, K, Q, false, K, 0, 0, 2000, true, 2000},
        {"memory pairs in career", STATE_MEMORY_PAIRS, K, C, false, STATE_MEMORY_PAIRS, 0, 0, 2000,
         false, 2000},
        {"the win animation", STATE_WIN_ANIMATION, K, Q, false, K, 0, 0, 2000, false, 2000},
        {"won", STATE_GAME_WON, K, Q, false, K, 0, 0, 2000, false, 2000},
        {"lost", STATE_GAME_LOST, K, Q, false, K, 0, 0, 2000, false, 2000},
        {"play again over a won deal", STATE_DIALOG, STATE_GAME_WON, Q, false, K, 0, 0, 2000, false,
         2000},
        {"a question over a lost deal", STATE_DIALOG, STATE_GAME_LOST, Q, false, K, 0, 0, 2000,
         false, 2000},
        {"a learn deal", K, K, Q, true, K, 0, 0, 2000, false, 2000},
        {"the rules mode", K, K, PLAY_MODE_RULES, false, K, 0, 0, 2000, false, 2000},
        {"the learn mode", K, K, PLAY_MODE_LEARN, false, K, 0, 0, 2000, false, 2000},
        {"the bonus round", STATE_BONUS_ROUND, K, C, false, STATE_BONUS_ROUND, 500, 0, 2000, false,
         2000},
        {"no deal", STATE_MAIN_MENU, K, Q, false, -1, 0, 0, 2000, false, 2000},
        {"a career level with a reward", K, K, C, false, K, 500, 2000, 2000, true, 2000},
        {"a career level without one", K, K, C, false, K, 0, 2000, 2000, false, 4000},
        {"without one or a piece", K, K, C, false, K, 0, 0, 2000, false, 2000},
        {"the cap", K, K, C, false, K, 0, 2000, 9999000, false, 9999999},
        {"an ended career level", STATE_GAME_WON, K, C, false, K, 0, 2000, 2000, false, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each row, so that a record found afterwards can only come from this row's
        // exit.
        cGame::clearRecordStore(constant(kQuickSlot));
        cGame::clearRecordStore(constant(kOtherSlot));
        cGame::clearRecordStore(constant(kStatisticsStore));
        // Clearing a store that is not there leaves an exception pending, which would otherwise
        // fail the last check of the row.
        clearPendingException();
        StaticFields& f = statics();
        f.cGame_s_state = c.state;
        f.cGame_s_prevState = c.prevState;
        f.cGame_s_playMode = c.mode;
        f.cGame_s_tutorialActive = c.learnDeal;
        f.cGame_s_variant = c.variant;
        f.cGame_s_levelReward = c.reward;
        f.cGame_s_pieceBonus = c.pieceBonus;
        f.cGame_s_points = c.points;
        f.cGame_s_gameWon = f.cGame_s_gameLost = false;
        cGame::saveOnExit();
        // The modes that never save are checked against the career slot, and the quick slot must
        // then be missing.
        const std::int32_t slot = c.mode == Q ? kQuickSlot : kOtherSlot;
        const std::string record = stored(slot);
        // A first byte of 1 marks a kept game; a missing store reads as "<null>", which does not
        // start with it.
        EXPECT_EQ(!record.empty() && record[0] == 1, c.saved);
        EXPECT_EQ(stored(slot == kQuickSlot ? kOtherSlot : kQuickSlot), "<null>");
        EXPECT_EQ(f.cGame_s_points, c.pointsAfter);
        // The stored points must match in the rows that keep no deal too.
        EXPECT_EQ(storedPoints(), c.pointsAfter);
        EXPECT_EQ(getPendingException(), nullptr);
    }
}

// A won or lost flag that the end test has not taken yet ends the deal as well.
TEST_F(SavedGameTest, ARaisedEndFlagKeepsNothing)
{
    for (bool won : {true, false}) {
        StaticFields& f = statics();
        // The state is still the table's, so without a raised flag this deal would be kept.
        f.cGame_s_state = f.cGame_s_prevState = f.cGame_s_variant = STATE_KLONDIKE;
        f.cGame_s_playMode = PLAY_MODE_QUICK;
        f.cGame_s_gameWon = won;
        f.cGame_s_gameLost = !won;
        cGame::saveOnExit();
        EXPECT_EQ(stored(kQuickSlot), "<null>");
    }
}

// The record buffer bounds the writer: a game that does not fit writes nothing, and the slot
// keeps the record it had.
TEST_F(SavedGameTest, AGameTooBigForTheBufferKeepsTheSlotsRecord)
{
    StaticFields& f = statics();
    f.cGame_s_playMode = PLAY_MODE_QUICK;
    f.cGame_s_variant = STATE_KLONDIKE;
    // Puts the empty record into the slot, giving the failed save something it could wrongly
    // overwrite.
    cGame::clearSavedGame(true);
    const std::string kept = stored(kQuickSlot);
    f.cGame_s_piles = newObjectArray(20);
    // Twenty piles of 104 bytes make 2080 bytes of cards alone.
    for (std::int32_t i = 0; i < 20; ++i) f.cGame_s_piles->set(i, newByteArray(104));
    testing::internal::CaptureStdout();
    cGame::saveGame();
    const std::string log = testing::internal::GetCapturedStdout();
    // The writer's overrun must be dealt with inside saveGame, leaving nothing pending and a
    // single log line that names the slot.
    EXPECT_EQ(getPendingException(), nullptr);
    EXPECT_EQ(stored(kQuickSlot), kept);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("saved game #165"), std::string::npos) << log;
}

// Memory pairs keeps its phase and first pick after the career tail; a table declared for it
// takes the record back.
TEST_F(SavedGameTest, TheMemoryPairsTailRoundTrips)
{
    GameParts parts = builtGameParts();
    // The shape has to agree with the fields set below, two piles of three slots and a deck of
    // six, for the record to be accepted on loading.
    parts.states[STATE_MEMORY_PAIRS].shape = {.piles = 2, .pileSlots = 3, .deckSize = 6};
    installGameParts(&parts);
    StaticFields& f = statics();
    f.cGame_s_playMode = PLAY_MODE_CAREER;
    f.cGame_s_variant = STATE_MEMORY_PAIRS;
    f.cGame_s_world = 4;
    f.cGame_s_deckSize = 6;
    f.cGame_s_deck = ::byteArrayOf(std::string("\x01\x09\x11\x19\x21\x29", 6));
    f.cGame_s_piles = newObjectArray(2);
    f.cGame_s_piles->set(0, ::byteArrayOf(std::string("\x81\x09\x11", 3)));
    f.cGame_s_piles->set(1, ::byteArrayOf(std::string("\x19\x00\x00", 3)));
    f.cGame_s_playPhase = 201;
    f.cGame_s_firstPickPile = 1;
    f.cGame_s_firstPickCard = 0;
    f.cGame_s_points = 4321;
    cGame::saveGame();
    // The fields are overwritten after the save, so the values checked below can only come from
    // the record.
    f.cGame_s_playPhase = PLAY_INPUT;
    f.cGame_s_firstPickPile = f.cGame_s_firstPickCard = -1;
    f.cGame_s_points = 0;
    f.cGame_s_piles = nullptr;
    f.cGame_s_variant = -1;
    // Peeking reports that a game exists and which world it belongs to; the table itself comes
    // with the load that follows.
    EXPECT_TRUE(cGame::peekSavedGame());
    EXPECT_EQ(f.cGame_s_savedWorld, 4);
    cGame::loadSavedGame();
    EXPECT_EQ(f.cGame_s_variant, STATE_MEMORY_PAIRS);
    EXPECT_EQ(f.cGame_s_playPhase, 201);
    EXPECT_EQ(f.cGame_s_firstPickPile, 1);
    EXPECT_EQ(f.cGame_s_firstPickCard, 0);
    EXPECT_EQ(f.cGame_s_points, 4321);
    ASSERT_EQ(tablePileCount(), 2);
    EXPECT_EQ(::bytesOf(tablePile(0)), std::string("\x81\x09\x11", 3));
}

// The empty record says no game, of variant -1 and world -1; clearing one slot leaves the
// other, clearing both empties both.
TEST_F(SavedGameTest, TheEmptyRecordIsNoGame)
{
    StaticFields& f = statics();
    // The leading 0 says that no game is kept, where a saved one has 1.
    const std::string empty("\x00\xFF\xFF\xFF\x00", 5);
    store(kOtherSlot, "other");
    f.cGame_s_playMode = PLAY_MODE_QUICK;
    f.cGame_s_resumeSavedGame = true;
    cGame::clearSavedGame(true);
    EXPECT_FALSE(f.cGame_s_resumeSavedGame);
    EXPECT_EQ(stored(kQuickSlot), empty);
    EXPECT_EQ(stored(kOtherSlot), "other");
    // Stale values, to show that peeking at an empty slot sets both to -1 instead of leaving them
    // as they were.
    f.cGame_s_savedVariant = f.cGame_s_savedWorld = 3;
    EXPECT_FALSE(cGame::peekSavedGame());
    EXPECT_EQ(f.cGame_s_savedVariant, -1);
    EXPECT_EQ(f.cGame_s_savedWorld, -1);
    // The play mode is still quick here, so it is the false that lets the clear reach the career
    // slot as well.
    cGame::clearSavedGame(false);
    EXPECT_EQ(stored(kOtherSlot), empty);
}

}  // namespace
