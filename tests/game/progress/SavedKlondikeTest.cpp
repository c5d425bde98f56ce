/*
 * Plays a few moves of Klondike, saves the game, and checks that the record either brings the same
 * table back or is refused without touching anything. The round trips share one path:
 * playAFewMoves deals from a fixed seed and lifts a card, saveGame writes the slot chosen by the
 * play mode, and resume peeks, loads the variant and lets the restore run over another deal. The
 * game's state sits in global statics, so tableDump and careerDump turn it into text that is
 * compared before and after. In resume the peek has to come first, since the saved variant and
 * world are read from what it leaves behind.
 */
#include "game/core/Play.h"
#include "game/table/Klondike.h"
#include "runtime/Exceptions.h"
#include "tests/game/table/TableDriver.h"
#include "tests/game/table/TableFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

namespace {

// The saved game and the deal beneath the restore use different seeds. With equal seeds, a restore
// that left the dealt cards alone could pass unnoticed.
constexpr std::int64_t kSeed = 16;
constexpr std::int64_t kOtherSeed = 2;
// Index of the string constant that names the quick game's record store; slotBytes and storeSlot
// turn it into that name.
constexpr std::int32_t kQuickSlot = 165;
constexpr std::int32_t kOtherSlot = 166;
constexpr std::int32_t kLeftSoftkey = -6;

// Everything of the table and the score a saved game carries, one line a place.
std::string tableDump()
{
    const StaticFields& f = ::statics();
    std::ostringstream out;
    for (std::int32_t i = 0; i < tablePileCount(); ++i) {
        out << "pile " << i << ": " << notation::textOf(tablePile(i), true) << "\n";
    }
    for (std::int32_t i = 0; i < foundationCount(); ++i) {
        out << "foundation " << i << ": " << notation::textOf(foundationPile(i), true) << "\n";
    }
    // Counts are printed beside their arrays, so cards that come back right with a wrong count
    // still show up as a difference.
    out << "deck " << f.cGame_s_deckSize << ": " << notation::textOf(f.cGame_s_deck, true)
        << "\nstock " << f.cGame_s_stockCount << " waste " << f.cGame_s_wasteCount << ": "
        << notation::textOf(f.cGame_s_waste, true) << "\ncells "
        << notation::textOf(f.cGame_s_freeCells, true) << "\nheld " << f.cGame_s_heldCount
        << " from " << f.cGame_s_heldFrom << ": " << notation::textOf(f.cGame_s_heldCards, true)
        << "\ncursor " << f.cGame_s_cursorPile << "," << f.cGame_s_cursorCard << " at "
        << f.cGame_s_cursorX << "," << f.cGame_s_cursorY << " slot " << f.cGame_s_zoneSlot
        << "\nvariant " << f.cGame_s_variant << " world " << f.cGame_s_world << " clock "
        << f.cGame_s_clock << " timed " << f.cGame_s_timedMode << " selection "
        << f.cGame_s_selectedVariant << " base " << f.cGame_s_baseCard << " cleared "
        << f.cGame_s_clearedCards << " passes " << f.cGame_s_stockPasses << "\n";
    return out.str();
}

// The career tail's statics and the points.
std::string careerDump()
{
    // Kept apart from tableDump because the round trip compares these values in career only, while
    // the table is compared in both modes.
    const StaticFields& f = ::statics();
    std::ostringstream out;
    // The three flags run together as digits: after setCareerTail(40) the text begins "010 tiers
    // 41,42,43".
    out << f.cGame_s_targetReached << f.cGame_s_newVariantUnlocked << f.cGame_s_careerFinished
        << " tiers " << f.cGame_s_challengeTier2Count << "," << f.cGame_s_challengeTier0Count << ","
        << f.cGame_s_challengeTier1Count << " reward " << f.cGame_s_levelReward << " level "
        << f.cGame_s_selectedLevel << " target " << f.cGame_s_careerTarget << " points "
        << f.cGame_s_points << " piece " << f.cGame_s_pieceBonus << " win " << f.cGame_s_winBonus
        << " shown " << f.cGame_s_pointsShown;
    return out.str();
}

// Fills each static that careerDump prints with a value derived from base, so that two bases of
// different parity leave no field equal. Base 40 gives level 4, target 45 and 100040 points; base
// 7 gives level 7, target 12 and 100007 points.
void setCareerTail(std::int32_t base)
{
    StaticFields& f = ::statics();
    // Parity drives the flags: an odd base sets these two and clears the next, an even base does
    // the opposite.
    f.cGame_s_targetReached = f.cGame_s_careerFinished = base % 2 == 1;
    f.cGame_s_newVariantUnlocked = base % 2 == 0;
    f.cGame_s_challengeTier2Count = base + 1;
    f.cGame_s_challengeTier0Count = base + 2;
    f.cGame_s_challengeTier1Count = base + 3;
    // Negative on purpose of the check: the sign has to survive the record as well as the digits.
    f.cGame_s_levelReward = -(base + 4);
    f.cGame_s_selectedLevel = base % 9;
    f.cGame_s_careerTarget = base + 5;
    f.cGame_s_points = 100000 + base;
    f.cGame_s_pieceBonus = base + 6;
    f.cGame_s_winBonus = base + 7;
    f.cGame_s_pointsShown = base + 8;
}

// Maps each file name in the folder to its bytes. The map sorts by name, so two snapshots compare
// equal whatever order the directory is listed in, and a file added, removed or rewritten makes
// them differ.
std::map<std::string, std::string> filesOf(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        // An empty file inserts nothing and sets the stream's fail bit, but str() still returns
        // the empty string, so the file keeps its entry.
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

// Counts newline characters, so a last line without one would not be counted.
std::int32_t lines(const std::string& log)
{
    return static_cast<std::int32_t>(std::count(log.begin(), log.end(), '\n'));
}

// Klondike kept and resumed over the default archive, as the resume question's yes does it:
// the saved variant loaded with the saved game restored over its fresh deal.
class SavedKlondikeTest : public TableDriverTest {
protected:
    void SetUp() override
    {
        // Names BuiltArchiveTest directly, so a SetUp defined in TableDriverTest would be passed
        // over.
        BuiltArchiveTest::SetUp();
        bootToTheQuestion();
    }

    // The seeded deal after three draws, with column 6's last card in the hand.
    void playAFewMoves()
    {
        // The taps below aim at fixed places, so they depend on this seed's deal; another seed may
        // leave a different card, or none, in the hand.
        startTable(kSeed);
        for (std::int32_t n = 0; n < 3; ++n) tap(117, 100);
        tap(klondike::kColumnX + klondike::kColumnWidth * 6 + 40, 160);
        // These two checks fix the starting point that the record offsets rely on: one held card
        // and three in the waste. A failed ASSERT ends this helper only, not the test that called
        // it.
        ASSERT_EQ(::statics().cGame_s_heldCount, 1);
        ASSERT_EQ(::statics().cGame_s_wasteCount, 3);
    }

    // The peek offers the game; its variant is loaded and dealt from another seed, and the
    // saved game is restored over that deal.
    void resume()
    {
        StaticFields& f = ::statics();
        // Fills in the saved variant and world used below, so it has to run before them.
        ASSERT_TRUE(cGame::peekSavedGame());
        ASSERT_EQ(f.cGame_s_savedVariant, STATE_KLONDIKE);
        // Set before loading starts, because the restore happens on the way into the table; the
        // last check of this helper expects the flag to be cleared by then.
        f.cGame_s_resumeSavedGame = true;
        f.cGame_s_world = f.cGame_s_savedWorld;
        cGame::startLoading(f.cGame_s_savedVariant);
        // Stops as soon as Klondike is the next state, which is before its deal. The limit of 400
        // frames keeps a load that never finishes from hanging the test.
        for (std::int32_t n = 0; n < 400 && f.cGame_s_nextState != STATE_KLONDIKE; ++n) frames(1);
        // Seeded between the end of loading and the deal, so the table being overwritten is known
        // to come from the other seed.
        cGame::setRandomSeed(kOtherSeed);
        ASSERT_TRUE(framesUntil(STATE_KLONDIKE, 5));
        EXPECT_FALSE(f.cGame_s_resumeSavedGame);
    }

    std::string slotBytes(std::int32_t slot)
    {
        return ::bytesOf(cGame::readRecordStore(getStringConstant(slot)));
    }

    // Writes through the game's own record store, from offset 0 and for the whole length, so a
    // damaged record reaches the game the same way a real one does.
    void storeSlot(std::int32_t slot, const std::string& bytes)
    {
        cGame::writeRecordStore(getStringConstant(slot), ::byteArrayOf(bytes), 0,
                                static_cast<std::int32_t>(bytes.size()));
    }
};

// A kept game comes back whole over a fresh deal of another seed, in quick play and in
// career (with the career tail), with its clock, and with the held cards lifted again and
// the put-down's undo record skipped.
TEST_F(SavedKlondikeTest, AGameRoundTripsOverAFreshDeal)
{
    struct Case {
        const char* name;
        std::int32_t variant;
        std::int32_t mode;
        std::int32_t world;
    };
    const Case cases[] = {
        {"Klondike in quick play", STATE_KLONDIKE, PLAY_MODE_QUICK, 0},
        {"Klondike in career", STATE_KLONDIKE, PLAY_MODE_CAREER, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StaticFields& f = ::statics();
        // Both cases deal and play in quick play; the case's own mode and world are set only after
        // the moves, just before the save.
        f.cGame_s_playMode = PLAY_MODE_QUICK;
        playAFewMoves();
        f.cGame_s_playMode = c.mode;
        f.cGame_s_world = c.world;
        // Clock, selection and career values are set by hand to figures a fresh deal is unlikely
        // to hold, so a field the record loses shows up in the comparison.
        f.cGame_s_clock = 754321;
        f.cGame_s_selectedVariant = 5;
        setCareerTail(40);
        const std::string table = tableDump();
        const std::string career = careerDump();
        cGame::saveGame();
        // Overwrites the career values after the save. Points of 100040 can then come back only
        // from the record, since the statics now hold 100007.
        setCareerTail(7);
        resume();
        EXPECT_EQ(tableDump(), table);
        // In quick play the career values are not compared, so nothing is claimed about what they
        // hold after the resume.
        if (c.mode == PLAY_MODE_CAREER) {
            EXPECT_EQ(careerDump(), career);
        }
        EXPECT_EQ(f.cGame_s_handAction, 3);
        EXPECT_TRUE(f.cGame_s_undoSkipOne);
        // An empty string means checkTable has no complaint about the restored cards.
        EXPECT_EQ(cGame::checkTable(f.cGame_s_deck), "");
        settle();
        EXPECT_EQ(f.cGame_s_state, STATE_KLONDIKE);
    }
}

// Each play mode's game has its own slot: a quick game is not offered in career, nor the
// reverse, and clearing one slot leaves the other's game.
TEST_F(SavedKlondikeTest, TheTwoSlotsAreIndependent)
{
    StaticFields& f = ::statics();
    playAFewMoves();
    cGame::saveGame();
    // The play mode alone picks the slot. With the quick game just saved, the peek in career has
    // to find nothing.
    f.cGame_s_playMode = PLAY_MODE_CAREER;
    EXPECT_FALSE(cGame::peekSavedGame());
    f.cGame_s_levelReward = 100;
    cGame::saveGame();
    EXPECT_TRUE(cGame::peekSavedGame());
    f.cGame_s_playMode = PLAY_MODE_QUICK;
    // Runs in quick play, so it empties the quick slot; the two peeks that follow check that slot
    // and then the career one.
    cGame::clearSavedGame(true);
    EXPECT_FALSE(cGame::peekSavedGame());
    f.cGame_s_playMode = PLAY_MODE_CAREER;
    EXPECT_TRUE(cGame::peekSavedGame());
    EXPECT_EQ(f.cGame_s_savedVariant, STATE_KLONDIKE);
}

// A damaged record is never offered nor restored: one log line names the slot and the fault,
// no static changes, and every store file keeps its bytes (the record stays in its slot).
TEST_F(SavedKlondikeTest, ADamagedRecordChangesNothing)
{
    StaticFields& f = ::statics();
    playAFewMoves();
    cGame::saveGame();
    const std::string good = slotBytes(kQuickSlot);
    // Numbers are stored high byte first and arrays carry a two-byte length. The offsets below
    // follow from that: the deck takes 2 + 52 bytes from 28 to 81, seven piles of 2 + 18 bytes run
    // from 83 to 222, and the waste takes 2 + 24 bytes from 226 to 251. They hold for exactly one
    // held card, so the size is checked first.
    ASSERT_EQ(good.size(), 318u);  // 317 bytes and one held card
    // Offsets in the Klondike record with one held card.
    constexpr std::size_t kVariant = 1, kWorld = 3, kClock = 4, kCursorPile = 12, kCursorCard = 14,
                          kDeckSize = 16, kStockCount = 18, kWasteCount = 22, kDeckCount = 28,
                          kPileCount = 82, kPile0 = 83, kHeldCount = 223, kHeldFrom = 225,
                          kWasteArray = 226, kCellsArray = 252, kFoundationCount = 254,
                          kZoneSlot = 315, kSelection = 317;
    using Edit = std::function<void(std::string&)>;
    // Builds an edit that overwrites bytes in place and keeps the record's length. Offset and
    // bytes are captured by value because the edit outlives this call.
    auto put = [](std::size_t at, std::vector<int> bytes) -> Edit {
        return [at, bytes](std::string& r) {
            std::size_t i = at;
            for (int b : bytes) r[i++] = static_cast<char>(b);
        };
    };
    struct Case {
        const char* name;
        Edit edit;
    };
    // Each edit breaks one rule and leaves the rest of the record as saved. Values sit just past a
    // limit where there is one: pile 7 of piles 0 to 6, zone slot 4 of foundations 0 to 3, 25
    // waste cards in 24 slots. A length of {1, 44} reads as 256 + 44 = 300. With three waste cards
    // in slots 0 to 2, offset kWasteArray + 3 empties slot 1 and makes a gap, and + 5 puts a card
    // in slot 3, past the count.
    std::vector<Case> cases = {
        {"variant 99", put(kVariant, {0, 99})},
        {"the bonus round", put(kVariant, {0, 33})},
        {"another game's table", put(kVariant, {0, 24})},
        {"world 6", put(kWorld, {6})},
        {"world 255", put(kWorld, {255})},
        {"a negative clock", put(kClock, {255, 255, 255, 255})},
        {"a cursor past the piles", put(kCursorPile, {0, 7})},
        {"a cursor card past its pile", put(kCursorCard, {0, 18})},
        {"a deck size not the deck's", put(kDeckSize, {0, 51})},
        {"a stock past the deck", put(kStockCount, {0, 53})},
        {"a waste count past the waste", put(kWasteCount, {0, 25})},
        {"a deck count of -1", put(kDeckCount, {255, 255})},
        {"a deck count of 127", put(kDeckCount, {0, 127})},
        {"a deck of 300", put(kDeckCount, {1, 44})},
        {"a pile count of -1", put(kPileCount, {255})},
        {"a pile count of 127", put(kPileCount, {127})},
        {"a pile past the record", put(kPile0, {0, 100})},
        {"a held count of -1", put(kHeldCount, {255})},
        {"a held count of 127", put(kHeldCount, {127})},
        {"a waste past the record", put(kWasteArray, {0, 104})},
        {"cells past the record", put(kCellsArray, {0, 80})},
        {"a foundation count of 127", put(kFoundationCount, {127})},
        {"three foundations", put(kFoundationCount, {3})},
        {"held cards from no pile", put(kHeldFrom, {7})},
        {"a zone slot past the foundations", put(kZoneSlot, {4})},
        {"a selection past the variants", put(kSelection, {14})},
        {"a card byte 255", put(kPile0 + 2, {255})},
        {"a card of rank 13", put(kPile0 + 2, {0xEB})},
        {"a slot that is no card", put(kPile0 + 3, {0x02})},
        {"an empty slot in the hand", put(kHeldCount + 1, {0})},
        {"a gap in the waste", put(kWasteArray + 3, {0})},
        {"a waste card past its count", put(kWasteArray + 5, {0x81})},
    };
    // Adds every length from 0 to 317 bytes, so the record also ends inside each field and each
    // array, not just between them.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        cases.push_back({"cut", [cut](std::string& r) { r.resize(cut); }});
    }
    // Taken once, before any damaged record is stored; each case has to leave the statics exactly
    // like this, so the cases cannot build on one another.
    const std::string table = tableDump();
    const std::string career = careerDump();
    for (const Case& c : cases) {
        // Starts from the good record each time, so edits never add up.
        std::string record = good;
        c.edit(record);
        SCOPED_TRACE(std::string(c.name) + " (" + std::to_string(record.size()) + " bytes)");
        storeSlot(kQuickSlot, record);
        // Snapshot taken after the damaged record is written. Equality at the end then shows that
        // neither the peek nor the load removed, repaired or rewrote it.
        const auto files = filesOf(m_home.folder());
        // Peek and load are captured separately, so each is held to its own single log line. A
        // capture has to be fetched before the next one starts.
        testing::internal::CaptureStdout();
        const bool offered = cGame::peekSavedGame();
        const std::string peekLog = testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        // Called although the peek refused the record, because the load has to reject it by its
        // own check too.
        cGame::loadSavedGame();
        const std::string loadLog = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(offered);
        EXPECT_EQ(f.cGame_s_savedVariant, -1);
        EXPECT_EQ(lines(peekLog), 1) << peekLog;
        EXPECT_EQ(lines(loadLog), 1) << loadLog;
        // rfind from position 0 matches only at the start, so this tests the log line's prefix.
        EXPECT_EQ(peekLog.rfind("saved game savequick: ", 0), 0u) << peekLog;
        EXPECT_EQ(tableDump(), table);
        EXPECT_EQ(careerDump(), career);
        EXPECT_EQ(filesOf(m_home.folder()), files);
        // A refusal must not leave an exception pending for later code to trip over.
        EXPECT_EQ(getPendingException(), nullptr);
    }
}

// The variant selection offers a kept quick-play game: yes resumes it where it stood, no
// forgets it and deals afresh.
TEST_F(SavedKlondikeTest, TheVariantSelectionOffersTheKeptGame)
{
    StaticFields& f = ::statics();
    // Goes through the game's own question instead of the fixture's resume(), whose name this flag
    // hides inside the loop.
    for (bool resume : {true, false}) {
        SCOPED_TRACE(resume ? "resumed" : "forgotten");
        playAFewMoves();
        const std::string table = tableDump();
        cGame::saveGame();
        cGame::startLoading(STATE_VARIANT_SELECT);
        // Loading the selection has to end in the question, because a game was saved just before.
        for (std::int32_t n = 0; n < 400 && f.cGame_s_state != STATE_DIALOG; ++n) frames(1);
        ASSERT_EQ(f.cGame_s_state, STATE_DIALOG);
        EXPECT_EQ(f.cGame_s_dialogId, cGame::DIALOG_RESUME_SAVED_GAME);
        frames(1);
        // Both rounds show the same question, so its picture is compared once.
        if (resume) expectGolden("resume-question");
        // 5 accepts yes, the choice the question opens on; 8 moves to no, which the 5 further down
        // confirms.
        key(resume ? '5' : '8');
        if (!resume) {
            // The grid stays; the chosen cell's information deals a fresh game, through the
            // loading's tip.
            key('5');
            ASSERT_TRUE(framesUntil(STATE_VARIANT_SELECT, 30));
            tap(230, 100);
            ASSERT_TRUE(framesUntil(STATE_VARIANT_INFO, 30));
            key(kLeftSoftkey);
            // The tap below leaves the loading's tip, so it has to wait for this phase of the
            // loading.
            for (std::int32_t n = 0; n < 400 && f.cGame_s_loadPhase != 3; ++n) frames(1);
            tap(400, 240);
        }
        // Lets the question give way before the wait for Klondike begins.
        for (std::int32_t n = 0; n < 30 && f.cGame_s_nextState == STATE_DIALOG; ++n) frames(1);
        ASSERT_TRUE(framesUntil(STATE_KLONDIKE, 400));
        if (resume) {
            EXPECT_EQ(tableDump(), table);
        } else {
            EXPECT_NE(tableDump(), table);
        }
        // Resuming keeps the record in its slot, so the game can still be offered; answering no
        // empties it.
        EXPECT_EQ(cGame::peekSavedGame(), resume);
    }
}

// The deal declares the shape a record must have, and deals exactly that table.
TEST_F(SavedKlondikeTest, TheFreshDealHasItsDeclaredShape)
{
    startTable(kSeed);
    // The shape is declared with the game's state, apart from the dealing code, so the two can
    // drift; this test ties them together.
    const TableShape& shape = builtGameParts().states[STATE_KLONDIKE].shape;
    const StaticFields& f = ::statics();
    EXPECT_EQ(tablePileCount(), shape.piles);
    for (std::int32_t i = 0; i < tablePileCount(); ++i) {
        // Compares array lengths, empty slots included, not the number of cards. Every pile has
        // the same length, which is 18 by the record's offsets, though the columns are dealt
        // different numbers of cards.
        EXPECT_EQ(lengthOf(tablePile(i)), shape.pileSlots);
    }
    EXPECT_EQ(foundationCount(), shape.foundations);
    for (std::int32_t i = 0; i < foundationCount(); ++i) {
        EXPECT_EQ(lengthOf(foundationPile(i)), shape.foundationSlots);
    }
    EXPECT_EQ(lengthOf(f.cGame_s_deck), shape.deckSize);
    EXPECT_EQ(lengthOf(f.cGame_s_waste), shape.wasteSlots);
    EXPECT_EQ(lengthOf(f.cGame_s_freeCells), shape.cellSlots);
    EXPECT_EQ(lengthOf(f.cGame_s_heldCards), shape.handSlots);
}

// Adds the stress switch as a parameter to the saved-game fixture, so the same helpers run under
// each switch.
class StressedSavedKlondikeTest : public SavedKlondikeTest,
                                  public testing::WithParamInterface<Stress> {};

// The save, the peek and the restore under each stress switch: no array of the record is lost
// or left behind by a collection or a moved buffer.
TEST_P(StressedSavedKlondikeTest, AGameRoundTrips)
{
    playAFewMoves();
    const std::string table = tableDump();
    // Switched on only after the deal and the first dump, so the stress covers the save, the
    // resume and the checks after it. Each run turns on one switch and leaves the other off.
    application().m_bufferHeap->setMoveEveryAllocation(GetParam() == Stress::MoveEveryBuffer);
    application().m_objectHeap->setCollectEveryAllocation(GetParam() == Stress::CollectEveryObject);
    cGame::saveGame();
    resume();
    EXPECT_EQ(tableDump(), table);
    EXPECT_EQ(cGame::checkTable(::statics().cGame_s_deck), "");
    // Both are turned off again before the fixture is torn down.
    application().m_bufferHeap->setMoveEveryAllocation(false);
    application().m_objectHeap->setCollectEveryAllocation(false);
}

// Runs the round trip once per switch, with stressName supplying the suffix of each test's name.
INSTANTIATE_TEST_SUITE_P(Stress, StressedSavedKlondikeTest,
                         testing::Values(Stress::MoveEveryBuffer, Stress::CollectEveryObject),
                         stressName);

}  // namespace
