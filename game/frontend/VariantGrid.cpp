#include "game/frontend/VariantSelection.h"

#include "engine/TesselPlayer.h"
#include "game/core/GameParts.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/frontend/GridCells.h"

#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

using namespace grid;

namespace {

constexpr std::int32_t kNone = -1;
constexpr std::int32_t kFirstWorld = 0;
constexpr std::int32_t kEffectChannel = 0;
constexpr std::int32_t kMenuChannel = 1;
constexpr std::int32_t kConfirmSound = 0;
constexpr std::int32_t kMoveSound = 1;
constexpr std::int32_t kRefusalSound = 16;
constexpr std::int32_t kNoPointsText = 587;
constexpr std::int32_t kTitleElement = 5;
constexpr std::int32_t kTitleText = 559;
constexpr std::int32_t kLearnTitleText = 60;
constexpr std::int32_t kArrowsElement = 30;
// The left softkey label under which a select also sounds.
constexpr std::int32_t kPlaySoftkey = 1;
// The help menu's items that lead back to the rules pages and to the lessons.
constexpr std::int32_t kRulesHelpItem = 0;
constexpr std::int32_t kLearnHelpItem = 1;
// A game's rules page: its title and body, by the game's index.
constexpr std::int32_t kRulesTitleText = 616;
constexpr std::int32_t kRulesBodyText = 630;
// The unlock reveal advances by a fixed step a frame, whatever the frame took.
constexpr std::int32_t kRevealStepMs = 30;

// The career grid's side arrows are drawn at fixed points; their touch boxes follow.
constexpr std::int32_t kWorldArrowsX = 35;
constexpr std::int32_t kWorldArrowsY = 146;

// The grid's buttons: 90 x 90 in a 112 x 102 pitch, four a row, from x 189 and y 52 (120 on
// the achievements screen, which shares the grid's input).
constexpr std::int32_t kGridLeft = 189;
constexpr std::int32_t kGridTop = 52;
constexpr std::int32_t kAchievementsTop = 120;
constexpr std::int32_t kPitchX = 112;
constexpr std::int32_t kPitchY = 102;
constexpr std::int32_t kButtonSide = 90;
constexpr std::int32_t kColumns = 4;

constexpr std::int32_t kActionUp = 1;
constexpr std::int32_t kActionDown = 2;
constexpr std::int32_t kActionLeft = 3;
constexpr std::int32_t kActionRight = 4;

StaticFields& f() { return statics(); }

bool showsFirst(bool (*show)()) { return show != nullptr && show(); }

// A career world's story, or quick play's first-run hint, takes the grid's init over once;
// the grid entered from the story does not tell it again.
bool shownFirst()
{
    if (f().cGame_s_prevState == STATE_WORLD_STORY) return false;
    if (inCareer()) return showsFirst(gameParts().showWorldStory);
    if (f().cGame_s_playMode != PLAY_MODE_QUICK) return false;
    return showsFirst(gameParts().showFirstRunHint);
}

ByteArray* worldRow(std::int32_t world)
{
    ObjectArray* rows = f().cGame_s_worldVariants;
    if (rows == nullptr || !rows->inBounds(world)) return nullptr;
    return static_cast<ByteArray*>(rows->get(world));
}

void setTitle()
{
    const bool learn = f().cGame_s_playMode == PLAY_MODE_LEARN;
    cGame::loadLayoutElement(kQuickLayout, kTitleElement);
    f().cGame_s_elemTextId = learn ? kLearnTitleText : kTitleText;
    cGame::storeLayoutElement(kQuickLayout, kTitleElement);
}

void takeArrowPanel()
{
    cGame::loadLayoutElement(kQuickLayout, kArrowsElement);
    f().cGame_s_panelX = f().cGame_s_elemX;
    f().cGame_s_panelY = f().cGame_s_elemY;
}

// The unlock player's sprite slot stays loaded between visits, so a player that an earlier
// reveal finished would end this one at once: it starts again from its first frame.
void restartReveal()
{
    TesselPlayer* player = f().cGame_s_unlockPlayer;
    if (waitingRewardSlot() < 0 || player == nullptr) return;
    player->setAnim(-1, 1);
    player->setAnim(0, 1);
}

// A choice kept from another grid may lie past this one's cells.
void keepSelectionInGrid()
{
    std::int32_t& selection = f().cGame_s_selectedVariant;
    if (selection < 0 || selection >= cellCount()) selection = 0;
}

void offerSavedGame()
{
    if (f().cGame_s_playMode != PLAY_MODE_QUICK || !cGame::peekSavedGame()) return;
    cGame::openDialog(cGame::DIALOG_RESUME_SAVED_GAME);
}

void initGrid()
{
    if (shownFirst()) return;
    RAISED(0) return;
    StaticFields& s = f();
    s.cGame_s_worldVariantList = worldRow(s.cGame_s_world);
    s.cGame_s_backgroundDirty = true;
    s.cGame_s_gridTapSelect = false;
    keepSelectionInGrid();
    if (inCareer()) cGame::countCareerProgress();
    setTitle();
    restartReveal();
    cGame::refreshVariantGrid();
    offerSavedGame();
    RAISED(1) return;
    if (!inCareer()) takeArrowPanel();
    s.cGame_s_bonusReplay = false;
}

// The cell under a release, or -1: the buttons' gaps, the edges past the fourth column and
// the rows below the grid's own count hit nothing.
std::int32_t cellAt(std::int32_t x, std::int32_t y)
{
    const std::int32_t top = f().cGame_s_state == STATE_ACHIEVEMENTS ? kAchievementsTop : kGridTop;
    const std::int32_t rows = cellCount() / kColumns;
    const std::int32_t dx = x - kGridLeft;
    const std::int32_t dy = y - top;
    if (dx < 0 || dy < 0) return -1;
    const std::int32_t column = dx / kPitchX;
    const std::int32_t row = dy / kPitchY;
    if (column >= kColumns || row >= rows) return -1;
    if (dx - kPitchX * column >= kButtonSide || dy - kPitchY * row >= kButtonSide) return -1;
    return column + kColumns * row;
}

void consumeTouches()
{
    StaticFields& s = f();
    s.cGame_s_touchPressX = s.cGame_s_touchPressY = kNone;
    s.cGame_s_touchReleaseX = s.cGame_s_touchReleaseY = kNone;
    s.cGame_s_touchX = s.cGame_s_touchY = kNone;
}

// A release on another cell steps to it; one on the chosen cell asks for a select.
std::int32_t touchStep()
{
    StaticFields& s = f();
    std::int32_t step = 0;
    if (s.cGame_s_touchReleaseX != kNone) {
        const std::int32_t cell = cellAt(s.cGame_s_touchX, s.cGame_s_touchY);
        if (cell == s.cGame_s_selectedVariant) {
            s.cGame_s_gridTapSelect = true;
        } else if (cell >= 0) {
            step = cell - s.cGame_s_selectedVariant;
        }
    }
    consumeTouches();
    return step;
}

bool takeArrow(bool& released)
{
    const bool was = released;
    released = false;
    return was;
}

std::int32_t keyStep()
{
    StaticFields& s = f();
    const std::int32_t selection = s.cGame_s_selectedVariant;
    if (takeArrow(s.cGame_s_touchLeftArrow) || cGame::isActionRepeated(kActionLeft)) return -1;
    if (takeArrow(s.cGame_s_touchRightArrow) || cGame::isActionRepeated(kActionRight)) return 1;
    if (cGame::isActionRepeated(kActionDown) && selection < cellCount() - kColumns) {
        return kColumns;
    }
    if (cGame::isActionRepeated(kActionUp) && selection >= kColumns) return -kColumns;
    return 0;
}

void leaveGrid()
{
    StaticFields& s = f();
    switch (s.cGame_s_playMode) {
    case PLAY_MODE_CAREER: return cGame::startLoading(STATE_WORLD_MAP);
    case PLAY_MODE_QUICK: return cGame::setState(STATE_MAIN_MENU, true, true);
    default:
        s.cGame_s_listSelection =
            s.cGame_s_playMode == PLAY_MODE_LEARN ? kLearnHelpItem : kRulesHelpItem;
        s.cGame_s_playMode = PLAY_MODE_RULES;
        return cGame::setState(STATE_HELP_MENU, true, true);
    }
}

bool selectAsked()
{
    const bool tapped = f().cGame_s_gridTapSelect;
    f().cGame_s_gridTapSelect = false;
    return tapped || cGame::isActionPressed(cGame::kActionSelect) ||
           cGame::isActionPressed(cGame::kActionLeftSoftkey);
}

std::int32_t worldCost(std::int32_t world)
{
    const ShortArray* costs = f().cGame_s_worldPointsNeeded;
    return costs != nullptr && costs->inBounds(world) ? costs->get(world) : 0;
}

// Below the world's cost the slot is refused, except in the first world, whose cost the points
// are raised to: there is no earlier world to earn them in.
void startCareerSlot(std::int32_t slot)
{
    StaticFields& s = f();
    if (slot == kBonusSlot && s.cGame_s_currentPiece != kNoPiece) return;
    const std::int32_t cost = worldCost(s.cGame_s_world);
    if (s.cGame_s_points < cost) {
        if (s.cGame_s_world != kFirstWorld) {
            cGame::playSound(kEffectChannel, kRefusalSound, 0, false);
            cGame::showMessage(cGame::getString(kNoPointsText), STATE_WORLD_VARIANTS, false, false);
            return;
        }
        s.cGame_s_points = cost;
        cGame::saveStatistics();
        RAISED(0) return;
    }
    cGame::startLoading(cellState(slot));
}

void selectCell()
{
    StaticFields& s = f();
    const std::int32_t cell = s.cGame_s_selectedVariant;
    if (cellClosed(cell)) return;
    switch (s.cGame_s_playMode) {
    case PLAY_MODE_RULES:
        cGame::openHelpPage(cGame::getString(kRulesTitleText + cell),
                            cGame::getString(kRulesBodyText + cell));
        break;
    case PLAY_MODE_CAREER: startCareerSlot(cell); break;
    case PLAY_MODE_LEARN:
        s.cGame_s_world = kFirstWorld;
        cGame::startLoading(cellState(cell));
        break;
    default: cGame::setState(STATE_VARIANT_INFO, false, true); break;
    }
    RAISED(0) return;
    if (s.cGame_s_softkeyLeft == kPlaySoftkey) {
        cGame::playSound(kMenuChannel, kConfirmSound, 0, false);
    }
}

void finishReveal()
{
    cGame::revealSlotReward();
    RAISED(0) return;
    cGame::refreshVariantGrid();
}

// A player that cannot play (no sprite) ends the reveal at once.
void stepReveal()
{
    if (waitingRewardSlot() < 0) return;
    TesselPlayer* player = f().cGame_s_unlockPlayer;
    if (player == nullptr || player->isDone()) return finishReveal();
    player->update(kRevealStepMs);
}

// The career grid paints itself whole every frame.
void runGrid()
{
    if (cGame::stepGridSelection()) {
        cGame::refreshVariantGrid();
    } else if (cGame::isActionPressed(cGame::kActionRightSoftkey)) {
        return leaveGrid();
    } else if (selectAsked()) {
        selectCell();
    }
    RAISED(0) return;
    if (!inCareer()) return cGame::stepArrowBob();
    stepReveal();
    f().cGame_s_backgroundDirty = true;
}

}  // namespace

void VariantSelection::updateVariantSelect()
{
    switch (f().cGame_s_phase) {
    case PHASE_INIT: return initGrid();
    case PHASE_RUN: return runGrid();
    default: return;
    }
}

bool VariantSelection::stepGridSelection()
{
    StaticFields& s = f();
    if (s.cGame_s_state == STATE_WORLD_VARIANTS) {
        s.cGame_s_panelX = kWorldArrowsX;
        s.cGame_s_panelY = kWorldArrowsY;
    }
    cGame::touchSideArrows();
    std::int32_t step = touchStep();
    if (step == 0) step = keyStep();
    if (step == 0) return false;
    const std::int32_t count = cellCount();
    std::int32_t next = s.cGame_s_selectedVariant + step;
    if (next < 0) next = count - 1;
    if (next >= count) next = 0;
    s.cGame_s_selectedVariant = next;
    cGame::playSound(kMenuChannel, kMoveSound, 0, false);
    s.cGame_s_backgroundDirty = true;
    return true;
}
