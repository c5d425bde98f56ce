/*
 * Checks the career's world map: a cursor ring that moves between six boxes, a panel about the
 * world under it, and the ways to open that world or leave. Map slots and world numbers differ, so
 * tests set a slot and expect the world that belongs to it. enterMap places the cursor and enters
 * the screen; press or touch then acts, and glide runs frames until the ring is at rest. Later
 * tests cover the offer of a saved game and the same moves under heap stress.
 */
#include "game/core/GameParts.h"
#include "runtime/lang/String.h"
#include "tests/game/frontend/CareerFixture.h"

#include <string>
#include <vector>

namespace {

class WorldMapTest : public CareerTest {
protected:
    // The slot is set before the state is entered, so the init already finds the cursor on it.
    void enterMap(std::int32_t slot)
    {
        ::statics().cGame_s_mapSlot = slot;
        enter(STATE_WORLD_MAP);
    }

    // Frames until the cursor ring rests; the positions it passed through.
    std::vector<std::pair<std::int32_t, std::int32_t>> glide()
    {
        const StaticFields& f = ::statics();
        std::vector<std::pair<std::int32_t, std::int32_t>> path;
        // Returns an empty path when the ring is not moving, and gives up after 60 frames so that
        // a ring that never stops cannot hang the test.
        for (std::int32_t n = 0; n < 60 && f.cGame_s_mapCursorMoving; ++n) {
            frames(1);
            path.emplace_back(f.cGame_s_mapCursorX, f.cGame_s_mapCursorY);
        }
        return path;
    }

    static std::string slotText(std::int32_t slot)
    {
        const auto* text = static_cast<String*>(::statics().cGame_s_elemTexts->data()[slot]);
        // A slot without a text reads as an empty string, so a comparison fails normally instead
        // of following a null pointer.
        return text != nullptr ? asciiOf(text) : "";
    }
};

// The fresh map: world 0 open (map slot 3), the rest locked.
TEST_F(WorldMapTest, KeysAndTouchesMoveTheCursorAndSelect)
{
    struct Case {
        const char* name;
        std::int32_t slot;
        std::int32_t code;  // a key, or 0 for the touch
        std::int32_t x, y;  // the touch
        std::int32_t wantSlot;
        std::int32_t wantState;  // the state requested next
    };
    // The keys work on slots, not worlds: left from 0 wraps to 5, and down and up step back and on
    // by one. A touch on another box just moves the cursor. On the cursor's own box it does what
    // select does, and a locked world ignores both. Slot 3 is world 0, the open one.
    const Case cases[] = {
        {"left from slot 0 wraps to 5", 0, kLeft, 0, 0, 5, STATE_WORLD_MAP},
        {"right from slot 5 wraps to 0", 5, kRight, 0, 0, 0, STATE_WORLD_MAP},
        {"down steps back", 3, kDown, 0, 0, 2, STATE_WORLD_MAP},
        {"up steps on", 3, kUp, 0, 0, 4, STATE_WORLD_MAP},
        {"a touch on another box goes there", 3, 0, 480, 165, 5, STATE_WORLD_MAP},
        {"a touch on a box's far corner", 3, 0, 221, 154, 1, STATE_WORLD_MAP},
        {"a touch beside every box", 3, 0, 600, 300, 3, STATE_WORLD_MAP},
        {"a release on the cursor's box opens its world", 3, 0, 340, 90, 3, STATE_LOADING},
        {"select on world 0", 3, kFire, 0, 0, 3, STATE_LOADING},
        {"the left softkey on world 0", 3, kSoftLeft, 0, 0, 3, STATE_LOADING},
        {"select on a locked world", 0, kFire, 0, 0, 0, STATE_WORLD_MAP},
        {"a release on a locked world's box", 4, 0, 420, 60, 4, STATE_WORLD_MAP},
        {"the right softkey goes back", 3, kSoftRight, 0, 0, 3, STATE_MAIN_MENU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Entering again puts the cursor and the requested state back, whatever the case before
        // asked for.
        enterMap(c.slot);
        if (c.code != 0) {
            press(c.code);
        } else {
            touch(c.x, c.y);
        }
        const StaticFields& f = ::statics();
        EXPECT_EQ(f.cGame_s_mapSlot, c.wantSlot);
        EXPECT_EQ(f.cGame_s_nextState, c.wantState);
        if (c.wantState == STATE_LOADING) {
            // The map does not open the world's grid directly but through loading, with the first
            // variant chosen.
            EXPECT_EQ(f.cGame_s_loadingTarget, STATE_WORLD_VARIANTS);
            EXPECT_EQ(f.cGame_s_world, 0);
            EXPECT_EQ(f.cGame_s_selectedVariant, 0);
        }
    }
}

// The ring glides in 15-pixel steps and lands on the box's corner; the tap's release, read
// only once the ring stands on that box, opens nothing (the world there is unlocked).
TEST_F(WorldMapTest, ATapOnAnotherBoxOnlyGlidesThere)
{
    StaticFields& f = ::statics();
    // Slot 5 is world 4. It is unlocked here so that a lock cannot be the reason why the tap opens
    // nothing.
    f.cGame_s_worldUnlocks->data()[4] = 7;
    enterMap(3);
    std::pair<std::int32_t, std::int32_t> last{f.cGame_s_mapCursorX, f.cGame_s_mapCursorY};
    EXPECT_EQ(last, std::make_pair(327, 68));
    // The pointer works in the device's upright coordinates and the map in turned ones: device x
    // is 479 - map y, and device y is map x. The point (314, 480) is therefore (480, 165) on the
    // map, inside the box of slot 5.
    m_game->pointerPressed(479 - 165, 480);
    // A frame with the finger down lets the map see the press, and start the glide, before the
    // release comes.
    frames(1);
    m_game->pointerReleased(479 - 165, 480);
    const auto path = glide();
    ASSERT_FALSE(path.empty());
    // The way in x is 479 - 327 = 152, no multiple of 15, so a ring moving in full steps alone
    // would miss the corner.
    EXPECT_EQ(path.back(), std::make_pair(479, 164));
    for (const auto& point : path) {
        EXPECT_LE(std::abs(point.first - last.first), 15);
        EXPECT_LE(std::abs(point.second - last.second), 15);
        last = point;
    }
    // Gives the release time to act after the ring has come to rest on the box, which is when it
    // might open the world.
    frames(10);
    EXPECT_EQ(f.cGame_s_nextState, STATE_WORLD_MAP);
    EXPECT_EQ(f.cGame_s_world, 4);
}

TEST_F(WorldMapTest, ThePanelNamesTheCursorsWorldAndItsCost)
{
    StaticFields& f = ::statics();
    enterMap(0);
    f.cGame_s_worldUnlocks->data()[3] = 7;
    // A single open slot is enough for a world to count as unlocked and show its name and cost.
    f.cGame_s_worldUnlocks->data()[5] = 1;
    struct Case {
        std::int32_t slot, world;
        const char* name;
        std::int32_t cost;  // -1: locked
        std::int32_t emblem;
    };
    const Case cases[] = {
        {3, 0, "Clover Meadows", 100, 0},
        {0, 3, "Spadepeak", 400, 3},
        {2, 5, "Crown Castle", 600, 5},
        {1, 1, "Locked", -1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        f.cGame_s_mapSlot = c.slot;
        // The slot and the unlocks were written directly, so the panel has to be built again. The
        // refresh also works out the world from the slot.
        cGame::refreshWorldMap();
        EXPECT_EQ(f.cGame_s_world, c.world);
        EXPECT_EQ(slotText(3), c.name);
        EXPECT_EQ(slotText(1), "Cost: " + (c.cost < 0 ? std::string("still locked")
                                                      : asciiOf(cGame::formatNumber(c.cost))));
        // Element 25 is the emblem. Its frame is the world's number, or 6 for a locked world.
        cGame::loadLayoutElement(43, 25);
        EXPECT_EQ(f.cGame_s_elemFrame, c.emblem);
    }
}

// Entering the map opens world 0 without announcing it and shows only the badges of unlocked
// worlds.
TEST_F(WorldMapTest, TheInitOpensWorldZeroQuietly)
{
    StaticFields& f = ::statics();
    // World 0 is closed by hand, so the 7 found after entering must have been set by the map's
    // init.
    f.cGame_s_worldUnlocks->data()[0] = 0;
    f.cGame_s_worldUnlocks->data()[4] = 3;
    f.cGame_s_newVariantUnlocked = false;
    enterMap(3);
    EXPECT_EQ(f.cGame_s_worldUnlocks->data()[0], 7);
    EXPECT_FALSE(f.cGame_s_newVariantUnlocked);
    // One badge element for each map slot. Worlds 0 and 4 are open here, so the badges of slots 3
    // and 5 show and the other four are hidden.
    const std::int32_t badges[] = {3, 4, 18, 19, 20, 21};  // worlds 3, 1, 5, 0, 2, 4
    const bool shown[] = {false, false, false, true, false, true};
    for (std::int32_t slot = 0; slot < 6; ++slot) {
        cGame::loadLayoutElement(43, badges[slot]);
        EXPECT_EQ(f.cGame_s_elemVisible, shown[slot]) << slot;
    }
    expectGolden("world-map");
}

// A career game kept in its slot is offered on the map; "New game" shows its results.
TEST_F(WorldMapTest, ASavedCareerGameIsOfferedOnTheMap)
{
    startCareerDeal(0, 2000);
    press(kFire);
    press(kSoftLeft);
    StaticFields& f = ::statics();
    ASSERT_EQ(f.cGame_s_state, STATE_KLONDIKE);
    // The game is saved while it is still running. Ending it afterwards must leave the saved copy
    // in its slot, or the dialog below would never appear.
    cGame::saveGame();
    cGame::endGame();
    cGame::startLoading(STATE_WORLD_MAP);
    ASSERT_TRUE(framesUntil(STATE_DIALOG, 400));
    EXPECT_EQ(f.cGame_s_dialogId, cGame::DIALOG_RESUME_SAVED_GAME);
    EXPECT_EQ(f.cGame_s_savedVariant, STATE_KLONDIKE);
    // Moves to the second choice, the new game. The saved one is then closed through the results
    // screen instead of being dropped.
    press(kDown);
    press(kFire);
    EXPECT_TRUE(framesUntil(STATE_RESULTS, 10));
}

// The map's init, a glide onto a locked world and back to world 0, opened, under the stress
// switches.
class StressedWorldMapTest : public WorldMapTest, public testing::WithParamInterface<Stress> {};

TEST_P(StressedWorldMapTest, TheMapOpensAWorld)
{
    application().m_bufferHeap->setMoveEveryAllocation(GetParam() == Stress::MoveEveryBuffer);
    application().m_objectHeap->setCollectEveryAllocation(GetParam() == Stress::CollectEveryObject);
    // From slot 2, left goes to slot 1, a locked world, so the first select must leave the map as
    // it is.
    enterMap(2);
    press(kLeft);
    glide();
    press(kFire);
    // Switched off before the checks, so the stress covers the init, the glide and the refused
    // select, while the way back runs normally.
    application().m_bufferHeap->setMoveEveryAllocation(false);
    application().m_objectHeap->setCollectEveryAllocation(false);
    EXPECT_EQ(slotText(3), "Locked");
    EXPECT_EQ(::statics().cGame_s_nextState, STATE_WORLD_MAP);
    // Two steps right lead from slot 1 to slot 3, world 0, with the ring at rest before each
    // further key.
    press(kRight);
    glide();
    press(kRight);
    glide();
    press(kFire);
    EXPECT_EQ(::statics().cGame_s_loadingTarget, STATE_WORLD_VARIANTS);
}

INSTANTIATE_TEST_SUITE_P(Stress, StressedWorldMapTest, testing::ValuesIn(kEveryStress), stressName);

}  // namespace
