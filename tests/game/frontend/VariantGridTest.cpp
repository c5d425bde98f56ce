/*
 * Drives the grid on which a game variant is chosen, in its quick, career, learn and rules modes.
 * A test prepares unlocks, points or a waiting reward in the game's statics, calls enterGrid, and
 * then sends touches, keys or frames. It reads back the chosen cell, the panel's texts, the state
 * the game is headed for and the bytes in the stores. Preparation comes before enterGrid wherever
 * the screen's init has to see it; a value changed later needs a key step or a refresh to reach
 * the panel.
 */
#include "game/core/GameParts.h"
#include "tests/game/frontend/GridFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Numbers of the layouts whose elements are read back through elementText; the last constant is
// the text a closed slot shows in place of the game's name.
constexpr std::int32_t kQuickLayout = 12;
constexpr std::int32_t kSlotPanel = 6;
constexpr std::int32_t kBonusPanel = 7;
constexpr std::int32_t kPiecePanel = 8;
constexpr std::int32_t kLockedText = 558;

class VariantGridTest : public GridTest {
protected:
    // Bit n of the byte opens slot n. 7 opens slots 0 to 2, and 0x17, binary 10111, opens slot 4
    // as well but leaves slot 3 closed.
    void setUnlocks(std::int32_t world, std::int32_t bits)
    {
        ::statics().cGame_s_worldUnlocks->set(world, static_cast<std::int8_t>(bits));
    }

    // The first two settings bytes name the world and slot of a reward still to be revealed. Call
    // this before enterGrid, which starts the reveal; both bytes read 255 once nothing waits.
    void waitReward(std::int32_t world, std::int32_t slot)
    {
        ::statics().cGame_s_settings->set(0, static_cast<std::int8_t>(world));
        ::statics().cGame_s_settings->set(1, static_cast<std::int8_t>(slot));
    }

    bool unlocked(std::int32_t world, std::int32_t slot)
    {
        // The byte is signed, so with bit 7 set the shift brings in ones from the left; the mask
        // keeps just the slot's own bit.
        return ((::statics().cGame_s_worldUnlocks->get(world) >> slot) & 1) != 0;
    }

    // A table the test installs; it outlives the game, whose close still reads it.
    GameParts m_parts;

    // The state the game goes to after the frames of the select.
    static std::int32_t headedFor()
    {
        // Many changes of state go through the loading screen. The next state is then
        // STATE_LOADING for every destination, and the loading target is what tells them apart.
        const StaticFields& f = ::statics();
        return f.cGame_s_nextState == STATE_LOADING ? f.cGame_s_loadingTarget : f.cGame_s_nextState;
    }
};

struct TouchCase {
    const char* name;
    std::int32_t mode;
    std::int32_t x;
    std::int32_t y;
    std::int32_t cell;  // the chosen cell after the touch; kStays: the start cell
};
// No case expects a hit on cell 6, and both grids have one, so finding it still chosen can only
// mean that the touch chose nothing.
constexpr std::int32_t kStart = 6;
constexpr std::int32_t kStays = kStart;

// The buttons are 90 x 90 in a 112 x 102 pitch from (189, 52); the touch bands of the first
// row start at y 55, below the toolbar zone that every screen keeps along the top.
TEST_F(VariantGridTest, ATouchHitsTheButtonUnderItAndNothingInTheGaps)
{
    // The cell is row * 4 + column, and a touch counts when its rest within the pitch is below 90.
    // For (614, 345), 425 / 112 gives column 3, rest 89, and 293 / 102 gives row 2, rest 89: cell
    // 11. For x 279 the rest is 90, which is already the gap. The career grid has two rows, so y
    // 256, row 2, is below it.
    const TouchCase cases[] = {
        {"a top row's bottom left corner", PLAY_MODE_QUICK, 189, 141, 0},
        {"a top row's bottom right corner", PLAY_MODE_QUICK, 278, 141, 0},
        {"a middle row's top left corner", PLAY_MODE_QUICK, 301, 154, 5},
        {"a middle row's top right corner", PLAY_MODE_QUICK, 614, 154, 7},
        {"the last cell's bottom right corner", PLAY_MODE_QUICK, 614, 345, 11},
        {"the last row's top left corner", PLAY_MODE_QUICK, 189, 256, 8},
        {"90 pixels right of a column's edge", PLAY_MODE_QUICK, 279, 100, kStays},
        {"95 pixels right of a column's edge", PLAY_MODE_QUICK, 284, 100, kStays},
        {"90 pixels below a row's edge", PLAY_MODE_QUICK, 200, 244, kStays},
        {"left of the grid", PLAY_MODE_QUICK, 188, 100, kStays},
        {"x 637, the grid's old right edge", PLAY_MODE_QUICK, 637, 100, kStays},
        {"a fifth column", PLAY_MODE_QUICK, 640, 300, kStays},
        {"the row below the grid", PLAY_MODE_QUICK, 200, 358, kStays},
        {"the career's second row", PLAY_MODE_CAREER, 189, 154, 4},
        {"the row below the career's grid", PLAY_MODE_CAREER, 200, 256, kStays},
    };
    StaticFields& f = ::statics();
    // The modes are the outer loop so that each grid is entered once and all its cases run on it.
    for (std::int32_t mode : {PLAY_MODE_QUICK, PLAY_MODE_CAREER}) {
        enterGrid(mode);
        for (const TouchCase& c : cases) {
            if (c.mode != mode) continue;
            SCOPED_TRACE(c.name);
            // The touch before may have moved the choice, and a touch on the cell already chosen
            // would open its information instead.
            f.cGame_s_selectedVariant = kStart;
            touch(c.x, c.y);
            EXPECT_EQ(f.cGame_s_selectedVariant, c.cell);
            EXPECT_FALSE(f.cGame_s_gridTapSelect);
            // The release has been used up; left in place, it could act again in a later frame.
            EXPECT_EQ(f.cGame_s_touchReleaseX, -1);
        }
    }
}

TEST_F(VariantGridTest, ATouchOnTheChosenCellOpensItsInformation)
{
    enterGrid(PLAY_MODE_QUICK);
    // 300 is 111 pixels from the grid's left edge, in the gap after column 0. The next touch, 61
    // pixels in, is on cell 0, which is the chosen one already.
    touch(300, 100);
    EXPECT_EQ(::statics().cGame_s_selectedVariant, 0);
    touch(250, 100);
    // The touch only asks for the new screen; it takes another frame before the current state
    // shows it.
    frames(1);
    EXPECT_EQ(::statics().cGame_s_state, STATE_VARIANT_INFO);
}

struct KeyCase {
    std::int32_t mode;
    std::int32_t from;
    std::int32_t key;
    std::int32_t to;
};

TEST_F(VariantGridTest, KeysStepAndWrapOverTheGridsCells)
{
    // Up and down move by four and stay put when no such cell exists: 9 + 4 is 13, past the last
    // cell 11. Left and right move by one and wrap over the whole grid, so 11 goes to 0. With the
    // career's 8 cells, 4 + 4 is already outside and 7 wraps to 0.
    const KeyCase cases[] = {
        {PLAY_MODE_QUICK, 9, GridTest::kDown, 9},  {PLAY_MODE_QUICK, 7, GridTest::kDown, 11},
        {PLAY_MODE_QUICK, 3, GridTest::kDown, 7},  {PLAY_MODE_QUICK, 4, GridTest::kUp, 0},
        {PLAY_MODE_QUICK, 2, GridTest::kUp, 2},    {PLAY_MODE_QUICK, 11, GridTest::kRight, 0},
        {PLAY_MODE_QUICK, 0, GridTest::kLeft, 11}, {PLAY_MODE_QUICK, 5, GridTest::kRight, 6},
        {PLAY_MODE_CAREER, 3, GridTest::kDown, 7}, {PLAY_MODE_CAREER, 4, GridTest::kDown, 4},
        {PLAY_MODE_CAREER, 5, GridTest::kUp, 1},   {PLAY_MODE_CAREER, 7, GridTest::kRight, 0},
        {PLAY_MODE_CAREER, 0, GridTest::kLeft, 7},
    };
    StaticFields& f = ::statics();
    for (std::int32_t mode : {PLAY_MODE_QUICK, PLAY_MODE_CAREER}) {
        enterGrid(mode);
        for (const KeyCase& c : cases) {
            if (c.mode != mode) continue;
            SCOPED_TRACE("mode " + std::to_string(mode) + " from " + std::to_string(c.from) +
                         " key " + std::to_string(c.key));
            f.cGame_s_selectedVariant = c.from;
            press(c.key);
            EXPECT_EQ(f.cGame_s_selectedVariant, c.to);
        }
    }
}

// The quick grid's arrows stand where its layout puts them; the career grid's are drawn at
// fixed points, where their touch boxes go too, whatever the last screen left.
TEST_F(VariantGridTest, TheSideArrowsStepWhereTheyAreDrawn)
{
    StaticFields& f = ::statics();
    enterGrid(PLAY_MODE_QUICK);
    f.cGame_s_selectedVariant = 0;
    // Stepping left from cell 0 shows the wrap as well: to 11 among the quick grid's twelve cells,
    // and to 7 among the career's eight further down.
    touch(100, 199);
    EXPECT_EQ(f.cGame_s_selectedVariant, 11);
    touch(700, 199);
    EXPECT_EQ(f.cGame_s_selectedVariant, 0);
    enterGrid(PLAY_MODE_CAREER);
    // Plays the part of a panel position left by another screen. Arrow boxes placed from it would
    // miss the two touches below.
    f.cGame_s_panelX = 300;
    touch(35, 146);
    EXPECT_EQ(f.cGame_s_selectedVariant, 7);
    touch(765, 146);
    EXPECT_EQ(f.cGame_s_selectedVariant, 0);
}

// A career case headed for STATE_WORLD_VARIANTS is one where nothing started, since that is the
// state of the career grid itself.
struct SelectCase {
    const char* name;
    std::int32_t mode;
    std::int32_t world;
    std::int32_t unlocks;  // of the world
    std::int32_t cell;
    std::int32_t points;
    std::int32_t headedFor;
};

// World 0: Klondike, Pyramid, Monte Carlo, the bonus round, FreeCell, memory pairs, Golf,
// Spider; world 2 has Klondike in slot 4.
constexpr SelectCase kSelectCases[] = {
    {"QuickKlondike", PLAY_MODE_QUICK, 0, 7, 0, 2000, STATE_VARIANT_INFO},
    {"LearnKlondike", PLAY_MODE_LEARN, 0, 7, 0, 2000, STATE_KLONDIKE},
    {"CareerOpenKlondike", PLAY_MODE_CAREER, 0, 7, 0, 2000, STATE_KLONDIKE},
    {"CareerClosed", PLAY_MODE_CAREER, 0, 7, 4, 2000, STATE_WORLD_VARIANTS},
    {"CareerFirstWorldBelowCost", PLAY_MODE_CAREER, 0, 7, 0, 10, STATE_KLONDIKE},
    {"CareerWorldTwoBelowCost", PLAY_MODE_CAREER, 2, 0x17, 4, 299, STATE_MESSAGE},
    {"CareerWorldTwoAtCost", PLAY_MODE_CAREER, 2, 0x17, 4, 300, STATE_KLONDIKE},
    {"CareerWorldTwoClosed", PLAY_MODE_CAREER, 2, 7, 4, 2000, STATE_WORLD_VARIANTS},
};

class SelectTest : public VariantGridTest, public testing::WithParamInterface<SelectCase> {};

TEST_P(SelectTest, SelectStartsOnlyOpenCells)
{
    const SelectCase& c = GetParam();
    StaticFields& f = ::statics();
    // Unlocks and points are in place before the grid is entered, so its init and the select both
    // work from them. World 2 costs 300, which is why the table tries 299 and 300.
    setUnlocks(c.world, c.unlocks);
    f.cGame_s_points = c.points;
    // A lesson is dealt in the first world, whatever world came before.
    enterGrid(c.mode, c.mode == PLAY_MODE_LEARN ? 3 : c.world);
    f.cGame_s_selectedVariant = c.cell;
    select();
    EXPECT_EQ(headedFor(), c.headedFor);
    if (c.mode == PLAY_MODE_LEARN && c.headedFor == STATE_KLONDIKE) {
        EXPECT_EQ(f.cGame_s_world, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, SelectTest, testing::ValuesIn(kSelectCases),
                         [](const testing::TestParamInfo<SelectCase>& info) {
                             // The name becomes part of the test's name, so it has to be unique
                             // and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// The slot is open here, bit 4 of 0x17, so the single missing point is the one thing that stops
// the deal.
TEST_F(VariantGridTest, WorldTwoBelowItsCostSaysSoAndTheGridStays)
{
    StaticFields& f = ::statics();
    setUnlocks(2, 0x17);
    f.cGame_s_points = 299;
    enterGrid(PLAY_MODE_CAREER, 2);
    f.cGame_s_selectedVariant = 4;
    select();
    ASSERT_EQ(f.cGame_s_state, STATE_MESSAGE);
    EXPECT_EQ(asciiOf(f.cGame_s_messageText), asciiOf(cGame::getString(587)));
    EXPECT_EQ(f.cGame_s_messageReturnState, STATE_WORLD_VARIANTS);
    // The refusal takes nothing from the points.
    EXPECT_EQ(f.cGame_s_points, 299);
    // This select closes the message. The two frames after it bring back the grid, which must
    // still have cell 4 chosen.
    select();
    frames(2);
    EXPECT_EQ(f.cGame_s_state, STATE_WORLD_VARIANTS);
    EXPECT_EQ(f.cGame_s_selectedVariant, 4);
}

// There is no earlier world to earn the first one's cost in: the points are raised to it and
// kept.
TEST_F(VariantGridTest, TheFirstWorldRaisesThePointsToItsCost)
{
    StaticFields& f = ::statics();
    f.cGame_s_points = 10;
    enterGrid(PLAY_MODE_CAREER, 0);
    select();
    EXPECT_EQ(headedFor(), STATE_KLONDIKE);
    EXPECT_EQ(f.cGame_s_points, 100);
    // Wipes the value in memory, so the 100 read after loadStatistics must come from the store:
    // the raise was written, not just applied.
    f.cGame_s_points = 0;
    cGame::loadStatistics();
    EXPECT_EQ(f.cGame_s_points, 100);
}

// An element either shows a fixed text by its number or takes its text from a slot, and
// elementText gives the two as a pair with -1 for the unused one. Slots 5 to 7 carry the chosen
// game's own texts.
TEST_F(VariantGridTest, ThePanelNamesTheChosenGameAndAClosedSlotTakesItsTextsBackWhenLeft)
{
    StaticFields& f = ::statics();
    enterGrid(PLAY_MODE_QUICK);
    EXPECT_EQ(textSlot(5), "KLONDIKE");
    EXPECT_EQ(textSlot(6), "Classic");
    EXPECT_EQ(textSlot(7), "Strategy");
    EXPECT_EQ(elementText(kQuickLayout, 5).first, 559);
    enterGrid(PLAY_MODE_LEARN);
    EXPECT_EQ(elementText(kQuickLayout, 5).first, 60);
    enterGrid(PLAY_MODE_CAREER, 0);
    EXPECT_EQ(textSlot(5), "Bonus Klondike");
    f.cGame_s_selectedVariant = 3;
    // Stepping from 3 lands on slot 4, which is closed. The panel then shows the locked text by
    // number and cuts elements 1 to 3 off from their slots.
    press(kRight);
    EXPECT_EQ(elementText(kSlotPanel, 1), std::make_pair(kLockedText, -1));
    EXPECT_EQ(elementText(kSlotPanel, 2), std::make_pair(-1, -1));
    EXPECT_EQ(elementText(kSlotPanel, 3), std::make_pair(-1, -1));
    f.cGame_s_selectedVariant = 1;
    press(kLeft);
    EXPECT_EQ(textSlot(5), "Bonus Klondike");
    // Elements 1, 2 and 3 must be tied to slots 5, 6 and 7 again. If they kept the closed slot's
    // values, an open game would still be shown as locked.
    for (std::int32_t element : {1, 2, 3}) {
        EXPECT_EQ(elementText(kSlotPanel, element).second, 4 + element);
    }
}

// The bonus round's slot opens only while no puzzle piece waits to be claimed; it shows the
// pieces found and still to find, or the waiting piece.
TEST_F(VariantGridTest, TheBonusSlotIsRefusedWhileAPieceWaits)
{
    StaticFields& f = ::statics();
    // 0x0F includes bit 3, the bonus slot, so the refusal below comes from the waiting piece and
    // not from a closed slot.
    setUnlocks(0, 0x0F);
    f.cGame_s_currentPiece = 5;
    enterGrid(PLAY_MODE_CAREER, 0);
    // The choice is set one cell short and a key does the last step, because it is the step that
    // fills the panel.
    f.cGame_s_selectedVariant = 2;
    press(kRight);
    EXPECT_EQ(textSlot(5), asciiOf(cGame::getString(287 + 5)));
    EXPECT_EQ(elementText(kPiecePanel, 1).second, 5);
    select();
    EXPECT_EQ(headedFor(), STATE_WORLD_VARIANTS);
    // -1 means that no piece waits. With 4 found of a cost of 9, the panel has to show 4 and 9 - 4
    // = 5.
    f.cGame_s_currentPiece = -1;
    f.cGame_s_bonusCredits = 4;
    f.cGame_s_bonusCost = 9;
    // The statics were changed behind the grid's back, so its panel must be built again before the
    // texts are read.
    cGame::refreshVariantGrid();
    EXPECT_EQ(textSlot(5), "4 pieces");
    EXPECT_EQ(textSlot(6), "5 pieces");
    EXPECT_EQ(elementText(kBonusPanel, 11).second, 5);
    select();
    EXPECT_EQ(headedFor(), STATE_BONUS_ROUND);
}

TEST_F(VariantGridTest, TheRevealOpensTheSlotOnceAndNeverAgainAfterARestart)
{
    StaticFields& f = ::statics();
    waitReward(0, 4);
    enterGrid(PLAY_MODE_CAREER, 0);
    // Entering the grid starts the reveal; the slot's bit is set as it plays, within the 40 frames
    // that follow.
    EXPECT_FALSE(unlocked(0, 4));
    frames(40);
    EXPECT_TRUE(unlocked(0, 4));
    // The bytes are signed and hold -1 for nothing waiting; the mask turns that into the 255 that
    // storedByte gives.
    EXPECT_EQ(f.cGame_s_settings->get(0) & 0xFF, 255);
    EXPECT_EQ(f.cGame_s_settings->get(1) & 0xFF, 255);
    EXPECT_EQ(storedByte(kSettingsStore, 0), 255);
    EXPECT_EQ(storedByte(kSettingsStore, 1), 255);
    // The 7 of the open slots with bit 4 added: 7 + 16 = 23, which is 0x17.
    EXPECT_EQ(storedByte(kUnlocksStore, 0), 0x17);
    // A restart reads the stores again: nothing waits, and a slot closed since stays closed.
    setUnlocks(0, 7);
    cGame::loadSettings();
    enterGrid(PLAY_MODE_CAREER, 0);
    // The slot was closed again first, so a reveal that played a second time would show itself by
    // setting bit 4 within these frames.
    frames(40);
    EXPECT_FALSE(unlocked(0, 4));
}

// The unlock player stays loaded between visits: a later reveal starts from its first frame
// instead of ending at once.
TEST_F(VariantGridTest, ALaterRevealPlaysWholeAgain)
{
    waitReward(0, 4);
    enterGrid(PLAY_MODE_CAREER, 0);
    frames(40);
    ASSERT_TRUE(unlocked(0, 4));
    // Leaving for the main menu and waiting to arrive makes the next enterGrid a real second
    // visit, with the unlock player still loaded.
    cGame::startLoading(STATE_MAIN_MENU);
    ASSERT_TRUE(framesUntil(STATE_MAIN_MENU, 400));
    waitReward(0, 6);
    enterGrid(PLAY_MODE_CAREER, 0);
    // Short enough to be inside the reveal. A player still standing at its last frame would have
    // opened slot 6 by now.
    frames(2);
    EXPECT_FALSE(unlocked(0, 6));
    frames(40);
    EXPECT_TRUE(unlocked(0, 6));
}

TEST_F(VariantGridTest, TheBackKeyLeavesByMode)
{
    struct Case {
        std::int32_t mode;
        std::int32_t headedFor;
        std::int32_t helpItem;
    };
    const Case cases[] = {{PLAY_MODE_QUICK, STATE_MAIN_MENU, -1},
                          {PLAY_MODE_CAREER, STATE_WORLD_MAP, -1},
                          {PLAY_MODE_LEARN, STATE_HELP_MENU, 1},
                          {PLAY_MODE_RULES, STATE_HELP_MENU, 0}};
    StaticFields& f = ::statics();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The modes that do not return to the help menu must leave the list selection alone, so it
        // starts at -1 and is expected to stay there. Learn goes back to item 1 and rules to item
        // 0.
        f.cGame_s_listSelection = -1;
        enterGrid(c.mode);
        m_game->keyPressed(kRightSoftkey);
        frames(1);
        m_game->keyReleased(kRightSoftkey);
        EXPECT_EQ(headedFor(), c.headedFor);
        EXPECT_EQ(f.cGame_s_listSelection, c.helpItem);
        // Learn mode also comes back to the help menu with the play mode set to rules.
        if (c.helpItem >= 0) {
            EXPECT_EQ(f.cGame_s_playMode, PLAY_MODE_RULES);
        }
    }
}

// The hooks below are installed as plain function pointers and can carry no data, so they note
// their calls in this shared list.
std::vector<std::int32_t> s_shown;
// Returning true tells the grid that the hint has taken the init over, so the grid does not lay
// out its panel.
bool showHint()
{
    s_shown.push_back(STATE_FIRST_RUN_HINT);
    return true;
}
bool tellStory()
{
    s_shown.push_back(STATE_WORLD_STORY);
    return true;
}

// Quick play's hint and a career world's story take the grid's init over (the grid's panel
// is then not laid out); learn mode has neither.
TEST_F(VariantGridTest, AHintOrAStoryComesFirst)
{
    struct Case {
        std::int32_t mode;
        std::vector<std::int32_t> shown;
    };
    const Case cases[] = {
        {PLAY_MODE_QUICK, {STATE_FIRST_RUN_HINT}},
        {PLAY_MODE_CAREER, {STATE_WORLD_STORY}},
        {PLAY_MODE_LEARN, {}},
    };
    StaticFields& f = ::statics();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        m_parts = builtGameParts();
        m_parts.showFirstRunHint = &showHint;
        m_parts.showWorldStory = &tellStory;
        // The game keeps using the table it is given here, so it must be complete before this call
        // and live on after it; that is why it is a member and not a local.
        installGameParts(&m_parts);
        s_shown.clear();
        // Emptied before each entry, so that text in the slot afterwards shows that the panel was
        // laid out.
        f.cGame_s_elemTexts->set(5, nullptr);
        enterGrid(c.mode);
        EXPECT_EQ(s_shown, c.shown);
        // Exactly one of the two happens: something else was shown and the slot is still empty, or
        // nothing was and the slot is filled.
        EXPECT_EQ(textSlot(5).empty(), !c.shown.empty());
    }
}

TEST_F(VariantGridTest, TheGridsAreGolden)
{
    enterGrid(PLAY_MODE_QUICK);
    frames(1);
    expectGolden("variant-grid-quick");
    enterGrid(PLAY_MODE_CAREER, 0);
    frames(1);
    expectGolden("variant-grid-world-0");
}

}  // namespace

namespace {

class StressedGridTest : public VariantGridTest, public testing::WithParamInterface<Stress> {
protected:
    // Sets both switches from the parameter, one on and the other off, so a run has a single kind
    // of stress.
    void stress()
    {
        application().m_bufferHeap->setMoveEveryAllocation(GetParam() == Stress::MoveEveryBuffer);
        application().m_objectHeap->setCollectEveryAllocation(GetParam() ==
                                                              Stress::CollectEveryObject);
    }
};

// The panels' texts are made anew at every step and the reveal writes the stores while every
// allocation moves the buffers or collects.
TEST_P(StressedGridTest, TheGridsStepAndRevealUnderStress)
{
    enterGrid(PLAY_MODE_QUICK);
    // Turned on after the first entry, so the key steps, the second entry and the whole reveal run
    // under stress.
    stress();
    press(kRight);
    press(kRight);
    // Two steps right from cell 0 choose cell 2, whose name is string 16 + 2; the game shows it in
    // capitals.
    EXPECT_EQ(textSlot(5), asciiOf(cGame::getString(16 + 2)->toUpperCase()));
    EXPECT_EQ(textSlot(6), asciiOf(cGame::getString(31)));
    waitReward(0, 4);
    enterGrid(PLAY_MODE_CAREER, 0);
    frames(40);
    EXPECT_TRUE(unlocked(0, 4));
    EXPECT_EQ(storedByte(kUnlocksStore, 0), 0x17);
    expectGolden("variant-grid-world-0-revealed");
}

INSTANTIATE_TEST_SUITE_P(Stress, StressedGridTest,
                         testing::Values(Stress::MoveEveryBuffer, Stress::CollectEveryObject),
                         stressName);

}  // namespace
