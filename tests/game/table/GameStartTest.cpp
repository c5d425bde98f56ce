/*
 * Checks what starting a game leaves in the static state: the state to enter next, the message or
 * dialog shown, statistics, clock, scripts, puzzle pieces and record stores. The fixture boots the
 * game to its first dialog and selects a quick, untimed Klondike game; a test then changes the
 * mode, variant or stored bytes it cares about and calls newGame or prepareGameStart. Data kept in
 * memory hides later changes to its record, so a test that rewrites a store also clears the loaded
 * copy before the call. Cases that run in a loop share one boot and must restore whatever the
 * previous start changed.
 */
#include "game/core/Play.h"
#include "game/frontend/TutorialScript.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/String.h"
#include "tests/game/boot/BuiltArchiveFixture.h"
#include "tests/game/table/TableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The game booted over the default archive to its first question, so texts, constants,
// settings, statistics and the table's players are loaded; a fresh installation folder holds
// the record stores.
class GameStartTest : public BuiltArchiveTest {
protected:
    // The boot must reach the dialog within 400 frames before any field is set, since running on
    // towards it could overwrite the choices made here. State and next state are set together with
    // the variant, so no state change is pending when a test begins.
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        ASSERT_NE(bootGame(), nullptr);
        ASSERT_TRUE(framesUntil(STATE_DIALOG, 400));
        StaticFields& f = statics();
        f.cGame_s_variant = f.cGame_s_state = f.cGame_s_nextState = STATE_KLONDIKE;
        f.cGame_s_playMode = PLAY_MODE_QUICK;
        f.cGame_s_timedMode = false;
    }

    // Writes the values as raw bytes from the start of the record. They are given as int so that a
    // case can write 0xFF, which is stored as the signed byte -1 with the same bits.
    static void storeBytes(String* name, const std::vector<std::int32_t>& bytes)
    {
        ByteArray* data = newByteArray(static_cast<std::int32_t>(bytes.size()));
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            data->data()[i] = static_cast<std::int8_t>(bytes[i]);
        }
        cGame::writeRecordStore(name, data, 0, data->m_length);
    }

    // Marks Klondike as played so that newGame goes on to the deal and not to the tutorial offer.
    // Clearing the flags in memory makes the next start read the record just written.
    static void markPlayed()
    {
        storeBytes(getStringConstant(127), {1});
        ::statics().cGame_s_firstPlayFlags = nullptr;
    }

    static std::string text(String* s) { return s != nullptr ? asciiOf(s) : std::string(); }

    // Builds the expected time-limit message from the game's own texts, so the test doesn't depend
    // on their wording. Three entries in the list ask for the extra constant before the seconds;
    // the middle one is never printed and only makes up that length.
    static std::string startMessage(const std::vector<std::string>& numbers, bool minutes)
    {
        const std::string space = text(getStringConstant(98));
        std::string m = text(cGame::getString(747)) + space;
        if (minutes) m += numbers[0] + space + text(cGame::getString(748)) + space;
        if (numbers.size() > 2) m += text(getStringConstant(56));
        m += text(getStringConstant(46)) + numbers.back() + space + text(cGame::getString(749));
        return m;
    }
};

TEST_F(GameStartTest, AFirstPlayOffersTheTutorialAndCountsNoGame)
{
    StaticFields& f = statics();
    // Entry 1 of the variant's statistics counts the games started. It is read before the call, so
    // the tests compare against whatever the boot loaded and don't assume zero.
    const std::int32_t started = static_cast<IntArray*>(f.cGame_s_statistics->data()[0])->data()[1];
    cGame::newGame();
    EXPECT_EQ(f.cGame_s_nextState, STATE_DIALOG);
    EXPECT_EQ(f.cGame_s_dialogId, 1);
    EXPECT_FALSE(f.cGame_s_showHand);
    EXPECT_EQ(static_cast<IntArray*>(f.cGame_s_statistics->data()[0])->data()[1], started);
}

TEST_F(GameStartTest, APlayedVariantCountsAGameAndStartsItsMusic)
{
    StaticFields& f = statics();
    markPlayed();
    const std::int32_t started = static_cast<IntArray*>(f.cGame_s_statistics->data()[0])->data()[1];
    f.cGame_s_world = 2;
    f.cGame_s_soundOn = true;
    cGame::newGame();
    EXPECT_EQ(f.cGame_s_nextState, STATE_KLONDIKE);
    EXPECT_EQ(f.cGame_s_soundPlayId, 6);
    EXPECT_EQ(f.cGame_s_playPhase, PLAY_INPUT);
    EXPECT_EQ(static_cast<IntArray*>(f.cGame_s_statistics->data()[0])->data()[1], started + 1);
    // An undo count of -1 is the empty log, so a new game starts with nothing to take back.
    EXPECT_EQ(f.cGame_s_undoCount, -1);
}

TEST_F(GameStartTest, ATimedGameStartsWithItsTimeLimit)
{
    StaticFields& f = statics();
    markPlayed();
    f.cGame_s_timedMode = true;
    struct Case {
        std::int32_t seconds;
        std::vector<std::string> numbers;  // minutes, then seconds (with a zero before them)
        bool minutes;
    };
    // 480 seconds are 8 minutes and 0 seconds, so the message names the minutes and pads the
    // seconds; 45 seconds have no minutes part. The limit is stored in seconds but the clock runs
    // in milliseconds, which gives 480000 and 45000.
    const Case cases[] = {{480, {"8", "", "0"}, true}, {45, {"45"}, false}};
    for (const Case& c : cases) {
        f.cGame_s_timeLimits->data()[0] = static_cast<std::int16_t>(c.seconds);
        // The previous case left STATE_MESSAGE here, so the state is put back before the next
        // start; the message is expected to return to Klondike each time.
        f.cGame_s_nextState = STATE_KLONDIKE;
        cGame::newGame();
        EXPECT_EQ(f.cGame_s_clock, c.seconds * 1000);
        EXPECT_EQ(f.cGame_s_nextState, STATE_MESSAGE);
        EXPECT_EQ(text(f.cGame_s_messageText), startMessage(c.numbers, c.minutes)) << c.seconds;
        EXPECT_EQ(f.cGame_s_messageReturnState, STATE_KLONDIKE);
    }
}

// Learn mode goes straight to the lesson even though the variant was never marked as played, and
// the first word of the script is already loaded as the current opcode.
TEST_F(GameStartTest, LearnModeLoadsTheVariantsLesson)
{
    StaticFields& f = statics();
    f.cGame_s_playMode = PLAY_MODE_LEARN;
    cGame::newGame();
    EXPECT_TRUE(f.cGame_s_tutorialActive);
    EXPECT_EQ(f.cGame_s_playPhase, PLAY_TUTORIAL);
    ASSERT_NE(f.cGame_s_tutorialScript, nullptr);
    EXPECT_EQ(f.cGame_s_tutorialOpcode, f.cGame_s_tutorialScript->data()[0]);
    EXPECT_EQ(f.cGame_s_tutorialOpcode, tutorial::TUT_SHOW_NOTE) << "Klondike's lesson, item 14";
    EXPECT_EQ(f.cGame_s_softkeyLeft, 5);
    EXPECT_EQ(f.cGame_s_softkeyRight, 7);
}

TEST_F(GameStartTest, ANewDealDropsTheLastOnesPiles)
{
    StaticFields& f = statics();
    markPlayed();
    f.cGame_s_foundations = notation::pilesOf({"A:0*", "", "", ""});
    f.cGame_s_waste = notation::pileOf("5:1*");
    f.cGame_s_wasteCount = 1;
    f.cGame_s_freeCells = notation::pileOf("- 7:2*");
    f.cGame_s_deck = notation::pileOf("2:0 3:0");
    f.cGame_s_stockCount = 2;
    f.cGame_s_heldCards = notation::pileOf("9:0*");
    f.cGame_s_heldCount = 1;
    f.cGame_s_gameWon = true;
    cGame::newGame();
    EXPECT_EQ(f.cGame_s_foundations, nullptr);
    EXPECT_EQ(f.cGame_s_waste, nullptr);
    EXPECT_EQ(f.cGame_s_freeCells, nullptr);
    // The old deck must be gone as well, and no new one is in place yet when newGame returns.
    EXPECT_EQ(f.cGame_s_deck, nullptr);
    EXPECT_EQ(f.cGame_s_heldCards, nullptr);
    EXPECT_EQ(f.cGame_s_stockCount + f.cGame_s_wasteCount + f.cGame_s_heldCount, 0);
    EXPECT_FALSE(f.cGame_s_gameWon);
}

TEST_F(GameStartTest, AShortFirstPlayRecordReadsItsMissingFlagsAsClear)
{
    StaticFields& f = statics();
    storeBytes(getStringConstant(127), {0, 0, 1});
    f.cGame_s_firstPlayFlags = nullptr;
    f.cGame_s_variant = f.cGame_s_state = f.cGame_s_nextState = STATE_GRID_CAPTURE;
    cGame::newGame();
    ASSERT_NE(f.cGame_s_firstPlayFlags, nullptr);
    EXPECT_EQ(f.cGame_s_firstPlayFlags->m_length, 15);
    EXPECT_NE(f.cGame_s_nextState, STATE_DIALOG) << "variant 22 was played";
    // Only three flags were stored, and this variant's lies beyond them. It must read as not
    // played, which brings up the tutorial offer again.
    f.cGame_s_variant = f.cGame_s_state = f.cGame_s_nextState = STATE_BLACK_HOLE;
    cGame::newGame();
    EXPECT_EQ(f.cGame_s_nextState, STATE_DIALOG);
}

TEST_F(GameStartTest, ACareerGameLoadsItsChallengeScriptOrThePacksWhenTheStoreIsBad)
{
    StaticFields& f = statics();
    f.cGame_s_playMode = PLAY_MODE_CAREER;
    String* store = newStringFromAscii((asciiOf(getStringConstant(52)) + "0").c_str());
    struct Case {
        std::vector<std::int32_t> stored;  // empty: no store
        std::vector<std::int32_t> script;
    };
    // Klondike's challenges as the career pack holds them.
    const std::vector<std::int32_t> pack = {
        1,   260, 7,   258, 2,   261, 30, 258, 4,  274, 258, 8,   260, 10,  258, 16,  261, 10,
        258, 32,  268, 0,   216, 258, 64, 260, -1, 258, 128, 261, 5,   258, 256, 262, 258};
    // A record is a two-byte count followed by that many two-byte words, high byte first: 0, 2
    // announces two words, 0x0102 and 0x7FFF. The bytes 0xFF, 0xFE read as -2, and a count of 9
    // would need 18 bytes where only 2 follow, so both fall back to the pack's script, as does a
    // store that doesn't exist.
    const Case cases[] = {
        {{0, 2, 0x01, 0x02, 0x7F, 0xFF}, {0x0102, 0x7FFF}},
        {{0xFF, 0xFE, 0x01, 0x02}, pack},  // a negative count
        {{0, 9, 0x01, 0x02}, pack},        // a count past the record
        {{}, pack},
    };
    for (const Case& c : cases) {
        if (c.stored.empty()) {
            cGame::clearRecordStore(store);
        } else {
            storeBytes(store, c.stored);
        }
        // Dropping the loaded script makes sure the result comes from this case's store and not
        // from the case before.
        f.cGame_s_challengeScript = nullptr;
        cGame::prepareGameStart();
        ASSERT_NE(f.cGame_s_challengeScript, nullptr);
        std::vector<std::int32_t> seen;
        for (std::int16_t w : f.cGame_s_challengeScript->elements()) seen.push_back(w);
        EXPECT_EQ(seen, c.script) << c.stored.size();
    }
}

// A pending piece is claimed by the next career deal: earned on its own slot (world 1 slot 1
// holds pieces 14 and 15), lost on any other; the message returns to the deal with its init,
// and the records are stored at once.
TEST_F(GameStartTest, ACareerDealClaimsThePendingPiece)
{
    struct Case {
        std::int32_t piece, world, slot;
        std::int32_t bonus, text, pieceAfter;
    };
    const Case cases[] = {
        {14, 1, 1, 2000, 285, 2},
        {15, 1, 1, 2000, 285, 2},
        {16, 1, 1, 0, 286, 1},
        {14, 0, 1, 0, 286, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        StaticFields& f = statics();
        markPlayed();
        f.cGame_s_playMode = PLAY_MODE_CAREER;
        // These are set on every pass because the previous deal ended in STATE_MESSAGE, and the
        // message has to return to Klondike again.
        f.cGame_s_variant = f.cGame_s_state = f.cGame_s_nextState = STATE_KLONDIKE;
        f.cGame_s_world = c.world;
        f.cGame_s_selectedVariant = c.slot;
        // Starting from -1 lets the check tell a bonus of 0, given for a lost piece, from a field
        // that was never written.
        f.cGame_s_pieceBonus = -1;
        // A value of 1 marks the piece as pending and 2 as earned. It must be written anew each
        // time, since the last case uses piece 14 again after the first one raised it to 2.
        f.cGame_s_puzzlePieces->data()[c.piece] = 1;
        f.cGame_s_currentPiece = c.piece;
        cGame::newGame();
        EXPECT_EQ(f.cGame_s_pieceBonus, c.bonus);
        EXPECT_EQ(f.cGame_s_puzzlePieces->data()[c.piece], c.pieceAfter);
        EXPECT_EQ(f.cGame_s_currentPiece, -1);
        EXPECT_EQ(f.cGame_s_nextState, STATE_MESSAGE);
        EXPECT_EQ(text(f.cGame_s_messageText), text(cGame::getString(c.text)));
        EXPECT_EQ(f.cGame_s_messageReturnState, STATE_KLONDIKE);
        EXPECT_TRUE(f.cGame_s_messageFlag);
        EXPECT_FALSE(f.cGame_s_showHand);
        // The current piece is stored as one signed byte, so -1, no piece pending, reads back as
        // 0xFF. The other record holds one byte for each piece, at the piece's own index.
        EXPECT_EQ(::bytesOf(cGame::readRecordStore(getStringConstant(155))), "\xFF");
        EXPECT_EQ(::bytesOf(cGame::readRecordStore(getStringConstant(154)))[c.piece],
                  static_cast<char>(c.pieceAfter));
    }
}

}  // namespace
