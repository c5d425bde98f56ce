/*
 * Inspects the table returned by builtGameParts without starting a game or calling a handler; only
 * pointers and shape numbers are read. The list kStates says which cells each state needs, and the
 * first test compares it with the table in both directions: a listed state must have its needed
 * cells, and an unlisted one must have none. The other tests check the shapes of the card tables
 * and the function pointers into the subsystems.
 */
#include "game/core/GameParts.h"
#include "game/core/States.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <set>
#include <string>
#include <vector>

// The game's own state table, as the program runs it: every state has the cells the frame
// step calls for it, and every entry into the subsystems is set.
namespace {

// What the frame step calls of a state: its init, run and leave phases, and a paint (its
// background, frame or overlay cell). A state without kPaint paints itself in its phases
// (the splash, loading, the title, a dialog), is painted by the core (a notice), or passes
// on at once (the sound question, the exit, the half image, which no screen enters).
enum Need : unsigned { kInit = 1, kRun = 2, kLeave = 4, kPaint = 8 };

// needs is a set of Need bits joined with or. It is a minimum: a cell beyond it is allowed and not
// reported.
struct StateNeeds {
    std::int32_t state;
    unsigned needs;
};

// The usual set for a screen. It leaves out kLeave, so a state that must clean up adds it, as the
// pause menu and the finale do.
constexpr unsigned kScreen = kInit | kRun | kPaint;

// A new state has to be entered here as soon as it gets a cell, or the sweep over all state
// numbers fails for it.
constexpr StateNeeds kStates[] = {
    {STATE_SPLASH, kInit | kRun | kLeave},
    {STATE_VARIANT_SELECT, kScreen},
    {STATE_LOADING, kInit | kRun | kLeave},
    {STATE_MAIN_MENU, kScreen},
    {STATE_TITLE, kInit | kRun | kLeave},
    {STATE_WORLD_VARIANTS, kScreen},
    {STATE_WORLD_MAP, kScreen},
    {STATE_DIALOG, kInit | kRun},
    {STATE_LEVEL_SELECT, kScreen},
    {STATE_RESULTS, kScreen},
    {STATE_HELP_PAGE, kScreen},
    {STATE_HELP_MENU, kScreen},
    {STATE_SEQUENCE_VIEWER, kScreen},
    {STATE_HALF_IMAGE, kInit},
    {STATE_FIRST_RUN_HINT, kScreen},
    {STATE_WORLD_STORY, kScreen},
    {STATE_CONFIRM_START, kScreen},
    {STATE_VARIANT_INFO, kScreen},
    {STATE_CREDITS, kScreen},
    {STATE_KLONDIKE, kScreen},
    {STATE_GOLF, kScreen},
    {STATE_GRID_CAPTURE, kScreen},
    {STATE_MONTE_CARLO, kScreen},
    {STATE_FREECELL, kScreen},
    {STATE_SUIT_PAIRS, kScreen},
    {STATE_PYRAMID, kScreen},
    {STATE_YUKON, kScreen},
    {STATE_THIRTEEN_RESERVE, kScreen},
    {STATE_FLOWER_GARDEN, kScreen},
    {STATE_SPIDER, kScreen},
    {STATE_BLACK_HOLE, kScreen},
    {STATE_MEMORY_PAIRS, kScreen},
    {STATE_BONUS_ROUND, kScreen},
    {STATE_EXTRAS_MENU, kScreen},
    {STATE_ACHIEVEMENTS, kScreen},
    {STATE_TEXT_VIEWER, kScreen},
    {STATE_EXIT, kInit},
    {STATE_PAUSE_MENU, kScreen | kLeave},
    {STATE_NOTICE, kInit | kRun},
    {STATE_MESSAGE, kScreen},
    {STATE_OPTIONS, kScreen},
    {STATE_BONUS_RESULT, kScreen},
    {STATE_GAME_LOST, kScreen},
    {STATE_GAME_WON, kScreen},
    {STATE_SOUND_QUESTION, kInit},
    {STATE_CALENDAR, kScreen},
    {STATE_PUZZLE_GALLERY, kScreen},
    {STATE_FINALE, kScreen | kLeave},
    {STATE_WIN_ANIMATION, kScreen},
};

// One paint cell of the three is enough, so a screen that loses one but keeps another still
// passes.
bool paints(const StateParts& parts)
{
    return parts.background != nullptr || parts.frame != nullptr || parts.overlay != nullptr;
}

// Looks at handlers only; a state with just a shape counts as empty.
bool hasAnyCell(const StateParts& parts)
{
    return parts.init != nullptr || parts.run != nullptr || parts.leave != nullptr || paints(parts);
}

// Does no range check, so callers must pass 0 to kStateLimit - 1; a negative state would turn into
// a huge index.
const StateParts& partsOf(std::int32_t state)
{
    return builtGameParts().states[static_cast<std::size_t>(state)];
}

TEST(GamePartsTest, EveryStateHasTheCellsItsFramesCall)
{
    std::set<std::int32_t> known;
    for (const StateNeeds& s : kStates) {
        SCOPED_TRACE("state " + std::to_string(s.state));
        known.insert(s.state);
        const StateParts& parts = partsOf(s.state);
        // The order matters: position n answers for bit 1 << n of Need and for names[n], so a new
        // bit needs its place in both arrays. The trace then tells which state lacks which cell.
        const bool has[] = {parts.init != nullptr, parts.run != nullptr, parts.leave != nullptr,
                            paints(parts)};
        const char* names[] = {"init", "run", "leave", "a paint"};
        for (std::size_t n = 0; n < std::size(has); ++n) {
            // For kScreen, 1 + 2 + 8 = 11, n = 2 gives 0, so a missing leave cell is accepted
            // there.
            const bool needed = (s.needs & (1U << n)) != 0;
            EXPECT_TRUE(has[n] || !needed) << "no " << names[n];
        }
    }
    // The other direction: goes through every number of the table, including unused ones, to find
    // cells of a state that the list does not know.
    for (std::int32_t state = 0; state < kStateLimit; ++state) {
        EXPECT_TRUE(known.count(state) != 0 || !hasAnyCell(partsOf(state))) << state;
    }
}

// A saved game is restored over its table's fresh deal, checked against the shape.
TEST(GamePartsTest, EveryTableWithASavedGameDeclaresItsShape)
{
    // Relies on the table states being numbered without gaps from STATE_VARIANT_FIRST up to the
    // bonus round, which is itself left out. A table numbered outside this range would not be
    // checked.
    for (std::int32_t state = STATE_VARIANT_FIRST; state < STATE_BONUS_ROUND; ++state) {
        const TableShape& shape = partsOf(state).shape;
        EXPECT_GT(shape.piles, 0) << state;
        EXPECT_GT(shape.deckSize, 0) << state;
    }
}

// The list is kept by hand: a pointer added to GameParts is checked only once it has a row here.
TEST(GamePartsTest, EveryEntryIntoTheSubsystemsIsSet)
{
    const GameParts& p = builtGameParts();
    // The pointers have different types, so each is reduced to a bool beside its name.
    struct Entry {
        const char* name;
        bool set;
    };
    const Entry entries[] = {
        {"updateCardPreview", p.updateCardPreview != nullptr},
        {"runTutorialScript", p.runTutorialScript != nullptr},
        {"endGame", p.endGame != nullptr},
        {"recordFirstPlay", p.recordFirstPlay != nullptr},
        {"checkChallenges", p.checkChallenges != nullptr},
        {"endOfDeal", p.endOfDeal != nullptr},
        {"paintSoftkeysAndToolbar", p.paintSoftkeysAndToolbar != nullptr},
        {"startFireworks", p.startFireworks != nullptr},
        {"setWorldAchievement", p.setWorldAchievement != nullptr},
        {"advanceTablePlayers", p.advanceTablePlayers != nullptr},
        {"paintGameHud", p.paintGameHud != nullptr},
        {"paintHand", p.paintHand != nullptr},
        {"paintLayout", p.paintLayout != nullptr},
        {"paintCursor", p.paintCursor != nullptr},
        {"paintCardPreview", p.paintCardPreview != nullptr},
        {"paintTutorialPanel", p.paintTutorialPanel != nullptr},
        {"paintOverlayEffect", p.paintOverlayEffect != nullptr},
        {"paintFireworks", p.paintFireworks != nullptr},
        {"playOverlayEffect", p.playOverlayEffect != nullptr},
        {"refreshNoticePage", p.refreshNoticePage != nullptr},
        {"showFirstRunHint", p.showFirstRunHint != nullptr},
        {"showWorldStory", p.showWorldStory != nullptr},
        {"rollDiaryDay", p.rollDiaryDay != nullptr},
        {"prepareDiaryPage", p.prepareDiaryPage != nullptr},
        {"loadChallengeFlags", p.loadChallengeFlags != nullptr},
        {"recordGamePlayed", p.recordGamePlayed != nullptr},
        {"loadSavedGame", p.loadSavedGame != nullptr},
        {"showCareerPiece", p.showCareerPiece != nullptr},
        {"saveOnExit", p.saveOnExit != nullptr},
        {"tallyScore", p.tallyScore != nullptr},
        {"saveGame", p.saveGame != nullptr},
        {"clearSavedGame", p.clearSavedGame != nullptr},
        {"resetAllData", p.resetAllData != nullptr},
        {"dropHeldCard", p.dropHeldCard != nullptr},
        {"pickUpAtCursor", p.pickUpAtCursor != nullptr},
    };
    // Collects the names first, so that one failure shows all missing entries at once and not just
    // the first.
    std::vector<std::string> missing;
    for (const Entry& e : entries) {
        if (!e.set) missing.emplace_back(e.name);
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
