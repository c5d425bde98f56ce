#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/frontend/ElementEdits.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

// The career level select, over the dealt table: up to nine levels of the variant, each with
// its stake (the cost, won when the target is reached, lost when it is missed) and its target
// (cards to clear). A level is offered when its target is not -1; stepping on needs the
// points to reach the next level's cost.

namespace {

constexpr std::int32_t kLayout = 13;
constexpr std::int32_t kCostElement = 1;
constexpr std::int32_t kTargetElement = 2;
constexpr std::int32_t kPointsElement = 3;
constexpr std::int32_t kBackMark = 4;
constexpr std::int32_t kPictureElement = 10;
constexpr std::int32_t kOnMark = 16;
constexpr std::int32_t kCostSlot = 0;
constexpr std::int32_t kTargetSlot = 1;
constexpr std::int32_t kPointsSlot = 2;
constexpr std::int32_t kNotOffered = -1;
constexpr std::int32_t kNeedMorePoints = 587;
constexpr std::int32_t kLevelTexts = 692;  // + 2 x level + 0 or 1
constexpr std::int32_t kGameChannel = 0;
constexpr std::int32_t kLevelSound = 14;
constexpr std::int32_t kFirstMusic = 4;  // + world
constexpr std::int32_t kConfirmIcon = 1;
constexpr std::int32_t kBackIcon = 0;
constexpr std::int32_t kLeft = 3;
constexpr std::int32_t kRight = 4;
constexpr std::int32_t kNone = -1;
// The touch zones beside the level picture: back on the left, on at the right.
constexpr std::int32_t kBackZoneX = 0;
constexpr std::int32_t kOnZoneX = 600;
constexpr std::int32_t kZoneWidth = 200;
constexpr std::int32_t kZoneTop = 252;
constexpr std::int32_t kZoneBottom = 372;

const ByteArray* targets()
{
    const StaticFields& f = statics();
    const ObjectArray* rows = f.cGame_s_levelTargets;
    const std::int32_t row = f.cGame_s_variant - STATE_VARIANT_FIRST;
    if (rows == nullptr || !rows->inBounds(row)) return nullptr;
    return static_cast<const ByteArray*>(rows->data()[row]);
}

std::int32_t levelCount()
{
    const ByteArray* row = targets();
    return row != nullptr ? row->m_length : 0;
}

std::int32_t targetOf(std::int32_t level)
{
    const ByteArray* row = targets();
    return row != nullptr && row->inBounds(level) ? row->data()[level] : kNotOffered;
}

std::int32_t worldCost()
{
    const StaticFields& f = statics();
    const ShortArray* costs = f.cGame_s_worldPointsNeeded;
    return costs != nullptr && costs->inBounds(f.cGame_s_world) ? costs->data()[f.cGame_s_world]
                                                                : 0;
}

std::int32_t costOf(std::int32_t level)
{
    const std::int32_t c = worldCost();
    return c + ((level * c) >> 1);
}

bool canStepBack()
{
    const std::int32_t level = statics().cGame_s_selectedLevel;
    return level >= 1 && targetOf(level - 1) != kNotOffered;
}

bool canStepOn()
{
    const StaticFields& f = statics();
    const std::int32_t level = f.cGame_s_selectedLevel;
    return level < levelCount() - 1 && f.cGame_s_points >= costOf(level + 1);
}

String* decimal(std::int32_t value) { return String::valueOf(value); }

// World 0 is where a career starts: below its cost the points are raised to it (and kept),
// so a player who has lost everything can still play, rather than be sent back to a grid
// whose every level refuses them.
void raiseToFirstWorldCost()
{
    StaticFields& f = statics();
    if (f.cGame_s_world != 0 || f.cGame_s_points >= worldCost()) return;
    f.cGame_s_points = worldCost();
    cGame::saveStatistics();
}

void clearTouches()
{
    StaticFields& f = statics();
    f.cGame_s_touchPressX = f.cGame_s_touchPressY = kNone;
    f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = kNone;
    f.cGame_s_touchX = f.cGame_s_touchY = kNone;
}

bool releasedIn(std::int32_t left)
{
    const StaticFields& f = statics();
    const std::int32_t x = f.cGame_s_touchReleaseX;
    const std::int32_t y = f.cGame_s_touchReleaseY;
    return x != kNone && x >= left && x <= left + kZoneWidth && y >= kZoneTop && y <= kZoneBottom;
}

void step(std::int32_t delta)
{
    statics().cGame_s_selectedLevel += delta;
    cGame::refreshLevelSelect();
}

void startDeal()
{
    StaticFields& f = statics();
    cGame::resetClock();
    f.cGame_s_showHand = true;
    cGame::playSound(kGameChannel, kFirstMusic + f.cGame_s_world, 0, true);
    cGame::saveStatistics();
    cGame::setSoftkeysForState(f.cGame_s_variant);
    const std::int32_t text = kLevelTexts + 2 * f.cGame_s_selectedLevel + cGame::getRandom(0, 2);
    cGame::showConfirmStart(text, f.cGame_s_variant, false, false);
}

}  // namespace

void CareerScreens::initLevelSelect()
{
    StaticFields& f = statics();
    raiseToFirstWorldCost();
    f.cGame_s_pointsShown = f.cGame_s_points;
    f.cGame_s_showHand = false;
    if (f.cGame_s_points < worldCost() || levelCount() == 0) {
        cGame::showMessage(cGame::getString(kNeedMorePoints), STATE_WORLD_VARIANTS, true, true);
        return;
    }
    f.cGame_s_selectedLevel = 0;
    while (targetOf(f.cGame_s_selectedLevel) == kNotOffered &&
           f.cGame_s_selectedLevel < levelCount() - 1) {
        ++f.cGame_s_selectedLevel;
    }
    cGame::setSoftkeys(kConfirmIcon, kBackIcon);
    refreshLevelSelect();
}

void CareerScreens::refreshLevelSelect()
{
    StaticFields& f = statics();
    const std::int32_t level = f.cGame_s_selectedLevel;
    element::setText(kLayout, kCostElement, kCostSlot, cGame::formatNumber(costOf(level)));
    f.cGame_s_careerTarget = targetOf(level);
    element::setText(kLayout, kTargetElement, kTargetSlot, decimal(f.cGame_s_careerTarget));
    element::setText(kLayout, kPointsElement, kPointsSlot, cGame::formatNumber(f.cGame_s_points));
    element::setFrame(kLayout, kPictureElement, level);
    element::setVisible(kLayout, kBackMark, canStepBack());
    element::setVisible(kLayout, kOnMark, canStepOn());
    f.cGame_s_levelReward = costOf(level);
    cGame::playSound(kGameChannel, kLevelSound, 0, false);
    f.cGame_s_backgroundDirty = true;
}

void CareerScreens::updateLevelSelect()
{
    const bool back = releasedIn(kBackZoneX) || cGame::isActionRepeated(kLeft);
    const bool on = releasedIn(kOnZoneX) || cGame::isActionRepeated(kRight);
    clearTouches();
    if (back && canStepBack()) {
        step(-1);
    } else if (on && canStepOn()) {
        step(1);
    } else if (cGame::isActionPressed(cGame::kActionSelect) ||
               cGame::isActionPressed(cGame::kActionLeftSoftkey)) {
        startDeal();
    } else if (cGame::isActionPressed(cGame::kActionRightSoftkey)) {
        cGame::openDialog(cGame::DIALOG_LEAVE_TO_WORLD);
    }
}
