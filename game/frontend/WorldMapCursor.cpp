#include "game/frontend/WorldMapLayout.h"

#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/frontend/ElementEdits.h"
#include "game/frontend/LayoutWalk.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <cstdlib>

// The world map's run: the cursor ring glides from box to box in steps of 15 pixels, and
// while it glides nothing else is read; at rest a touch, the keys and the side arrows step
// it, and select opens the world it stands on when that world is unlocked.

namespace {

using namespace worldmap;

constexpr std::int32_t kGlideStep = 15;
constexpr std::int32_t kNone = -1;
constexpr std::int32_t kMenuChannel = 1;
constexpr std::int32_t kConfirmSound = 0;
constexpr std::int32_t kMoveSound = 1;
constexpr std::int32_t kCursorSprite = 11;
constexpr std::int32_t kCursorFrame = 6;
constexpr std::int32_t kUp = 1;
constexpr std::int32_t kDown = 2;
constexpr std::int32_t kLeft = 3;
constexpr std::int32_t kRight = 4;
// Game keys of other keypads that step the cursor back (10, 14) and on (12, 8) while held.
constexpr std::int32_t kBackKeys[] = {10, 14};
constexpr std::int32_t kOnKeys[] = {12, 8};

std::int32_t approach(std::int32_t position, std::int32_t target, std::int32_t step)
{
    if (step == 0 || std::abs(target - position) < kGlideStep) return target;
    return position + step;
}

void glide()
{
    StaticFields& f = statics();
    f.cGame_s_mapCursorX = approach(f.cGame_s_mapCursorX, f.cGame_s_mapTargetX, f.cGame_s_mapStepX);
    f.cGame_s_mapCursorY = approach(f.cGame_s_mapCursorY, f.cGame_s_mapTargetY, f.cGame_s_mapStepY);
    if (f.cGame_s_mapCursorX == f.cGame_s_mapTargetX &&
        f.cGame_s_mapCursorY == f.cGame_s_mapTargetY) {
        f.cGame_s_mapCursorMoving = false;
    }
    f.cGame_s_backgroundDirty = true;
}

std::int32_t stepToward(std::int32_t from, std::int32_t to)
{
    return to > from ? kGlideStep : to < from ? -kGlideStep : 0;
}

void moveCursor(std::int32_t delta)
{
    StaticFields& f = statics();
    f.cGame_s_mapSlot = ((f.cGame_s_mapSlot + delta) % kSlotCount + kSlotCount) % kSlotCount;
    cGame::refreshWorldMap();
    const element::Point target = element::positionOf(kLayout, cursorElementOf(f.cGame_s_mapSlot));
    f.cGame_s_mapTargetX = target.x;
    f.cGame_s_mapTargetY = target.y;
    f.cGame_s_mapStepX = stepToward(f.cGame_s_mapCursorX, target.x);
    f.cGame_s_mapStepY = stepToward(f.cGame_s_mapCursorY, target.y);
    f.cGame_s_mapCursorMoving = true;
    cGame::playSound(kMenuChannel, kMoveSound, 0, false);
}

std::int32_t boxAt(std::int32_t x, std::int32_t y)
{
    const StaticFields& f = statics();
    const ShortArray* boxX = f.cGame_s_worldBoxX;
    const ShortArray* boxY = f.cGame_s_worldBoxY;
    if (boxX == nullptr || boxY == nullptr) return kNone;
    for (std::int32_t slot = 0; slot < kSlotCount && slot < boxX->m_length; ++slot) {
        const std::int32_t left = boxX->data()[slot];
        const std::int32_t top = boxY->inBounds(slot) ? boxY->data()[slot] : kNone;
        if (x >= left && x <= left + kBoxSize && y >= top && y <= top + kBoxSize) return slot;
    }
    return kNone;
}

void clearTouches()
{
    StaticFields& f = statics();
    f.cGame_s_touchPressX = f.cGame_s_touchPressY = kNone;
    f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = kNone;
    f.cGame_s_touchX = f.cGame_s_touchY = kNone;
}

struct MapInput {
    std::int32_t step = 0;
    bool select = false;
};

// A release on the cursor's box selects it; a touch on another box steps there.
void readTouch(MapInput& input)
{
    StaticFields& f = statics();
    if (f.cGame_s_touchX != kNone) {
        const std::int32_t box = boxAt(f.cGame_s_touchX, f.cGame_s_touchY);
        if (box == f.cGame_s_mapSlot) {
            input.select = f.cGame_s_touchReleaseX != kNone;
        } else if (box != kNone) {
            input.step = box - f.cGame_s_mapSlot;
        }
    }
    cGame::touchSideArrows();
    clearTouches();
}

bool anyHeld(std::span<const std::int32_t> keys)
{
    for (std::int32_t key : keys) {
        if (cGame::isActionHeld(key)) return true;
    }
    return false;
}

void readKeys(MapInput& input)
{
    StaticFields& f = statics();
    if (f.cGame_s_touchLeftArrow || cGame::isActionHeld(kLeft) || anyHeld(kBackKeys) ||
        cGame::isActionPressed(kDown)) {
        input.step = -1;
    } else if (f.cGame_s_touchRightArrow || cGame::isActionHeld(kRight) || anyHeld(kOnKeys) ||
               cGame::isActionPressed(kUp)) {
        input.step = 1;
    }
    f.cGame_s_touchLeftArrow = f.cGame_s_touchRightArrow = false;
    input.select = input.select || cGame::isActionPressed(cGame::kActionLeftSoftkey) ||
                   cGame::isActionPressed(cGame::kActionSelect);
}

void openWorld()
{
    StaticFields& f = statics();
    const std::int32_t world = worldOf(f.cGame_s_mapSlot);
    if (!worldUnlocked(world)) return;
    f.cGame_s_world = world;
    f.cGame_s_selectedVariant = 0;
    cGame::startLoading(STATE_WORLD_VARIANTS);
    cGame::playSound(kMenuChannel, kConfirmSound, 0, false);
}

// A touch that lands while the cursor glides is dropped with it: a tap on another box only
// moves the cursor there, and its release must not open that world once the glide ends.
void readInput()
{
    MapInput input;
    readTouch(input);
    if (cGame::isActionPressed(cGame::kActionRightSoftkey)) {
        cGame::setState(STATE_MAIN_MENU, true, true);
        cGame::playSound(kMenuChannel, kConfirmSound, 0, false);
        return;
    }
    readKeys(input);
    if (input.select) {
        openWorld();
    } else if (input.step != 0) {
        moveCursor(input.step);
    }
}

}  // namespace

namespace worldmap {

void runWorldMap()
{
    if (statics().cGame_s_mapCursorMoving) {
        glide();
        clearTouches();
    } else {
        readInput();
    }
    cGame::stepArrowBob();
}

void paintWorldMapOverlay()
{
    StaticFields& f = statics();
    javax_microedition_lcdui_Graphics* g = f.cGame_s_g;
    if (f.cGame_s_nextState != f.cGame_s_state || g == nullptr) return;
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    cGame::paintSideArrows(g);
    ASprite* sprite = layout::interfaceSprite(kCursorSprite);
    if (sprite != nullptr) {
        sprite->paintFrame(g, kCursorFrame, f.cGame_s_mapCursorX, f.cGame_s_mapCursorY, 0);
    }
}

}  // namespace worldmap
