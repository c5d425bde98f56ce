/*
 * Runs the game's shared hand, cursor and effect players, and the toolbar's pick-up and drop, over
 * a table state that does nothing itself. SetUp swaps the Klondike state's parts for empty ones
 * before the game starts, and enterTable then writes the state fields directly instead of loading
 * the state. The tests set the static fields by hand, run frames or call the built parts, and read
 * the same fields back.
 */
#include "engine/TesselPlayer.h"
#include "game/core/Play.h"
#include "tests/engine/SpriteFixture.h"
#include "tests/game/GameFixture.h"
#include "tests/game/table/TableFixture.h"

#include <gtest/gtest.h>

namespace {

// Frames of the game's own parts over a table state whose cells do nothing, so only the
// players' advance moves the hand.
class TablePartsTest : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        m_parts = builtGameParts();
        // With no run function here, nothing in the state answers a finished hand action, so
        // handDone stays set for the test to read.
        m_parts.states[STATE_KLONDIKE] = StateParts{};
        installGameParts(&m_parts);
        ASSERT_NE(startGame(), nullptr);
        statics().cGame_s_inPaint = false;
    }

    // A player over a sprite with a single 2 by 2 frame and the given number of two-step
    // animations; the count must exceed the highest animation index a test plays.
    static TesselPlayer* player(std::int32_t animations)
    {
        spritefixture::SpriteBuilder b;
        b.frame({{b.solid(2, 2, 0xFFFFFFFF), 0, 0}});
        for (std::int32_t a = 0; a < animations; ++a) b.animation({{0}, {0}});
        return newObject<TesselPlayer>(b.build(), 0, 0);
    }

    void enterTable()
    {
        // State and next state are set alike so that no state change is due, and the phase is
        // already the running one.
        StaticFields& f = statics();
        f.cGame_s_state = f.cGame_s_nextState = STATE_KLONDIKE;
        f.cGame_s_phase = PHASE_RUN;
        f.cGame_s_playPhase = PLAY_HAND_DONE;
    }

    GameParts m_parts;
};

TEST_F(TablePartsTest, AHandActionEndsWithoutADirtyFrameAndWithTheHandHidden)
{
    frame();
    frame();
    StaticFields& f = statics();
    f.cGame_s_handPlayer = player(19);
    f.cGame_s_handAction = -1;
    enterTable();
    cGame::setHandAction(3);
    // Hidden hand and clean background are set after setHandAction, so the frame below starts from
    // exactly these values.
    f.cGame_s_showHand = false;
    f.cGame_s_backgroundDirty = false;
    ASSERT_FALSE(f.cGame_s_handDone);
    frame();
    EXPECT_FALSE(f.cGame_s_backgroundDirty);
    EXPECT_TRUE(f.cGame_s_handDone);
}

TEST_F(TablePartsTest, TheEffectRunsOutsideTheTablesAndNoPlayersIsNoFault)
{
    frame();
    frame();
    StaticFields& f = statics();
    f.cGame_s_handPlayer = nullptr;
    f.cGame_s_cursorPlayer = nullptr;
    f.cGame_s_effectPlayer = nullptr;
    enterTable();
    // This frame runs in a table state with all three players null and has to get through without
    // a fault.
    frame();
    f.cGame_s_effectPlayer = player(1);
    f.cGame_s_state = f.cGame_s_nextState = STATE_MESSAGE;
    cGame::playOverlayEffect(0, 400, 240);
    // The limit of 8 frames keeps an effect that never ends from hanging the test; the expectation
    // below then fails instead.
    for (int n = 0; n < 8 && f.cGame_s_effectBusy; ++n) frame();
    EXPECT_FALSE(f.cGame_s_effectBusy);
}

TEST_F(TablePartsTest, TheToolbarLiftsFromTheHeldCardsColumnAndPutsDownByTheRules)
{
    StaticFields& f = statics();
    enterTable();
    f.cGame_s_playPhase = PLAY_INPUT;
    f.cGame_s_handAction = -1;
    setPiles({"2:0 K:0*", "Q:2*"}, 8);
    f.cGame_s_heldCards = newByteArray(14);
    f.cGame_s_heldCount = 0;
    f.cGame_s_zone = 0;
    f.cGame_s_cursorPile = 0;
    f.cGame_s_cursorCard = 1;
    builtGameParts().pickUpAtCursor();
    EXPECT_EQ(f.cGame_s_heldCount, 0) << "nothing held: no pick-up";
    putSlot(f.cGame_s_heldCards, 0, notation::cardOf("J:1*"));
    f.cGame_s_heldCount = 1;
    // Only columns 0 and 1 exist, so 5 is past the end and the held count must stay at 1.
    f.cGame_s_cursorPile = 5;
    builtGameParts().pickUpAtCursor();
    EXPECT_EQ(f.cGame_s_heldCount, 1) << "the cursor outside the piles";
    f.cGame_s_cursorPile = 0;
    f.cGame_s_heldFrom = 1;
    builtGameParts().pickUpAtCursor();
    EXPECT_EQ(f.cGame_s_heldCount, 1) << "the held card came from another column";
    // Now all conditions hold at once: a card in hand, a cursor inside the piles, and the hand's
    // source the same as the cursor's column.
    f.cGame_s_heldFrom = 0;
    builtGameParts().pickUpAtCursor();
    EXPECT_EQ(f.cGame_s_heldCount, 2);
    EXPECT_EQ(f.cGame_s_handAction, 3);
    EXPECT_EQ(f.cGame_s_playPhase, PLAY_RETARGET);

    f.cGame_s_cursorPile = 1;
    builtGameParts().dropHeldCard(0, 0);
    EXPECT_EQ(f.cGame_s_heldCount, 2) << "a King does not go down on a Queen";
    EXPECT_EQ(pileText(1), "Q:2*");
    // Column 0 is where the King came from, so it may return there although the card left in it is
    // a face-down 2:0.
    f.cGame_s_cursorPile = 0;
    builtGameParts().dropHeldCard(0, 0);
    EXPECT_EQ(pileText(0), "2:0 K:0*") << "the base of the held cards goes back down";
}

}  // namespace
