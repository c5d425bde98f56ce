/*
 * Plays the test variant by taps and keys, frame by frame, and checks win, loss, undo, seeded
 * deals and play under heap stress. SetUp installs the variant's parts and boots to the question;
 * a test then fills test_variant::s_layout if it wants a fixed deal, calls startTable and compares
 * text dumps of the table. The order matters, since startTable makes the deal from the layout or,
 * if that is empty, from the seed.
 */
#include "engine/TesselPlayer.h"
#include "game/core/Play.h"
#include "runtime/StringConstants.h"
#include "tests/game/boot/BuiltArchiveFixture.h"
#include "tests/game/table/TableDriver.h"
#include "tests/game/table/TestVariant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The test variant played frame by frame over the default archive, by keys and taps as the
// host delivers them, from the loading of its state on.
class PlayTest : public TableDriverTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        m_parts = test_variant::parts();
        // The parts go in before the boot, and stay a member so that the pointer is valid for the
        // whole test.
        installGameParts(&m_parts);
        bootToTheQuestion();
    }

    void TearDown() override
    {
        // Static, so a layout left here would replace the seeded deal of a later test.
        test_variant::s_layout.clear();
        BuiltArchiveTest::TearDown();
    }

    void tapColumn(std::int32_t i)
    {
        // The tap lands 20 px right and 30 px below the column's corner.
        tap(test_variant::kColumnX + test_variant::kColumnWidth * i + 20,
            test_variant::kColumnY + 30);
    }

    GameParts m_parts;
};

// All sixteen cards, A to 4 of four suits. The last card in a text is the one on top, so 3:2 can
// go straight onto 4:1.
const std::vector<std::string> kWinnable = {"4:0* 2:0* A:0* 3:2*", "4:1*", "4:2* 3:1* 2:1* A:1*",
                                            "4:3* 3:3* 3:0* 2:3* A:3* 2:2* A:2*"};

TEST_F(PlayTest, ALaidOutDealIsPlayedToAWinWithAnUndoOnTheWay)
{
    test_variant::s_layout = kWinnable;
    startTable(1);
    const StaticFields& f = statics();
    const std::string dealt = test_variant::dump();
    tapColumn(0);
    EXPECT_EQ(f.cGame_s_heldCount, 1);
    tapColumn(1);
    EXPECT_EQ(f.cGame_s_heldCount, 0);
    const std::string moved = test_variant::dump();
    EXPECT_NE(moved, dealt);
    EXPECT_EQ(cGame::checkTable(nullptr), "");

    key('#');
    EXPECT_EQ(test_variant::dump(), dealt) << "the undo gives the dealt table back";
    tapColumn(0);
    tapColumn(1);
    EXPECT_EQ(test_variant::dump(), moved);

    key('0');
    // Stepping single frames stops the loop in the very frame that reaches the win; 600 bounds it
    // if none comes.
    for (std::int32_t n = 0; n < 600 && f.cGame_s_state != STATE_WIN_ANIMATION; ++n) frames(1);
    EXPECT_EQ(f.cGame_s_state, STATE_WIN_ANIMATION) << "the end test takes the won flag";
    EXPECT_EQ(f.cGame_s_clearedCards, 16);
    EXPECT_EQ(test_variant::s_brokenRule, "");
}

TEST_F(PlayTest, ADealWithNoMoveLeftIsLost)
{
    test_variant::s_layout = {"3:2*", "4:1*", "2:0 2:3*", "2:1 2:2*"};
    startTable(1);
    const StaticFields& f = statics();
    EXPECT_FALSE(f.cGame_s_gameLost);
    key('*');
    // Without a cursor player the value counts as 2, so the check then passes.
    EXPECT_EQ(f.cGame_s_cursorPlayer != nullptr ? f.cGame_s_cursorPlayer->m_anim : 2, 2)
        << "no hint: refused";
    tapColumn(0);
    tapColumn(1);
    // The leading newline is the emptied first column; sixteen characters reach just into the
    // third.
    EXPECT_EQ(test_variant::dump().substr(0, 16), "\n4:1* 3:2*\n2:0 2");
    EXPECT_EQ(f.cGame_s_state, STATE_GAME_LOST) << "the end test takes the lost flag";
}

// Random moves of a seeded deal: after each, the undo gives the table before it back
// exactly, and the same move again gives the same table.
TEST_F(PlayTest, EveryMoveOfARandomPlayIsUndoneExactly)
{
    startTable(11);
    const StaticFields& f = statics();
    std::uint32_t random = 12345;
    std::int32_t undone = 0;
    for (std::int32_t k = 0; k < 40 && !f.cGame_s_gameLost; ++k) {
        // Unsigned arithmetic wraps, so the moves are the same in every run. The first value is
        // 3554416254: shifted by 16 it is 54236, column 0, and by 20 it is 3389, column 1.
        random = random * 1103515245u + 12345u;
        const std::int32_t from = static_cast<std::int32_t>(random >> 16) % 4;
        const std::int32_t to = static_cast<std::int32_t>(random >> 20) % 4;
        const std::string before = test_variant::dump();
        tapColumn(from);
        // Nothing was lifted, so there is no move to undo.
        if (f.cGame_s_heldCount == 0) continue;
        tapColumn(to);
        // The target refused the card; a tap on its own column lays it back, so that the next
        // round starts with an empty hand.
        if (f.cGame_s_heldCount != 0) tapColumn(from);
        const std::string after = test_variant::dump();
        // With no move made, the undo would take back an earlier one and the comparison would
        // fail.
        if (after == before) continue;
        key('#');
        EXPECT_EQ(test_variant::dump(), before) << "move " << k;
        ++undone;
        // The table stays as the repeated move leaves it, and the next round plays on from there.
        tapColumn(from);
        tapColumn(to);
        EXPECT_EQ(test_variant::dump(), after) << "move " << k;
    }
    // Without this the test would pass even if no random move was ever accepted.
    EXPECT_GT(undone, 0);
    EXPECT_EQ(test_variant::s_brokenRule, "");
}

TEST_F(PlayTest, ASeededDealIsTheSameTwiceAndItsFrameIsGolden)
{
    startTable(7);
    const std::string first = test_variant::dump();
    expectGolden("table-test-variant-dealt");
    startTable(7);
    EXPECT_EQ(test_variant::dump(), first);
}

// The win and the loss again with every buffer moved at every buffer allocation, and with a
// collection at every object allocation, from the loading of the table on.
class StressedPlayTest : public PlayTest, public testing::WithParamInterface<Stress> {
protected:
    void stress()
    {
        // Each parameter turns one stress on and the other off.
        application().m_bufferHeap->setMoveEveryAllocation(GetParam() == Stress::MoveEveryBuffer);
        application().m_objectHeap->setCollectEveryAllocation(GetParam() ==
                                                              Stress::CollectEveryObject);
    }
};

TEST_P(StressedPlayTest, WinAndLoss)
{
    const StaticFields& f = statics();
    test_variant::s_layout = kWinnable;
    // Called after the boot, so only the loading of the table and the play run under stress.
    stress();
    startTable(1);
    tapColumn(0);
    tapColumn(1);
    key('#');
    tapColumn(0);
    tapColumn(1);
    key('0');
    for (std::int32_t n = 0; n < 600 && f.cGame_s_state != STATE_WIN_ANIMATION; ++n) frames(1);
    EXPECT_EQ(f.cGame_s_state, STATE_WIN_ANIMATION) << "the end test takes the won flag";
    EXPECT_EQ(test_variant::s_brokenRule, "");

    // The second deal needs its layout before startTable; the stress set above stays on for it.
    test_variant::s_layout = {"3:2*", "4:1*", "2:0 2:3*", "2:1 2:2*"};
    startTable(1);
    tapColumn(0);
    tapColumn(1);
    EXPECT_EQ(f.cGame_s_state, STATE_GAME_LOST) << "the end test takes the lost flag";
}

INSTANTIATE_TEST_SUITE_P(Stress, StressedPlayTest,
                         testing::Values(Stress::MoveEveryBuffer, Stress::CollectEveryObject));

}  // namespace
