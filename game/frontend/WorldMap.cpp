/*
 * Sets up, refreshes and paints the career's world map. updateWorldMap runs the init phase, then
 * hands each run frame to runWorldMap, which calls refreshWorldMap again whenever the cursor steps
 * to another box. They share static fields: cGame_s_mapSlot is the cursor's box, cGame_s_world the
 * world last shown, and cGame_s_mapDirty tells paintWorldMap that the layout needs painting. A
 * slot and a world are separate numbers, and worldOf turns the first into the second.
 */
#include "game/frontend/WorldMapLayout.h"

#include "game/core/GameParts.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/frontend/ElementEdits.h"

#include "device/lcdui/Graphics.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/StringBuffer.h"

// The career's world map: six boxes on the menu background, a badge on each unlocked
// world's box (covering its padlock), the cursor ring gliding between the boxes, and below
// them the cursor's world with its name and its cost. The upper half is painted once at the
// init; later only the lower half follows the cursor.

namespace {

using namespace worldmap;
using Graphics = javax_microedition_lcdui_Graphics;

// Top-left corners of the touch boxes in slot order. boxAt adds kBoxSize and counts both edges, so
// slot 0 takes touches from (199, 190) to (249, 240).
constexpr std::array<std::int16_t, kSlotCount> kBoxX = {199, 171, 255, 327, 399, 479};
constexpr std::array<std::int16_t, kSlotCount> kBoxY = {190, 104, 54, 68, 44, 164};

constexpr std::int32_t kNameText = 531;   // + world
constexpr std::int32_t kShortName = 743;  // world 3 on the map
constexpr std::int32_t kMapNameWorld = 3;
constexpr std::int32_t kLockedText = 558;
constexpr std::int32_t kCostText = 528;
constexpr std::int32_t kStillLockedText = 557;
// This and the two prefixes are numbers for getStringConstant, while the text numbers above go to
// cGame::getString; the two ranges must not be mixed.
constexpr std::int32_t kSpace = 98;
constexpr std::int32_t kCostPrefix = 128;
constexpr std::int32_t kLockedPrefix = 129;
constexpr std::int32_t kNameSlot = 3;
constexpr std::int32_t kCostSlot = 1;
// Unlocked worlds use their own number as the emblem's frame, so this frame has to stay outside
// the world numbers.
constexpr std::int32_t kLockedEmblem = 6;
constexpr std::int32_t kBackIcon = 7;

ShortArray* shortsOf(const std::array<std::int16_t, kSlotCount>& values)
{
    ShortArray* array = newShortArray(kSlotCount);
    if (array == nullptr) return nullptr;
    for (std::int32_t i = 0; i < kSlotCount; ++i) array->data()[i] = values[i];
    return array;
}

std::int32_t worldCost(std::int32_t world)
{
    const ShortArray* costs = statics().cGame_s_worldPointsNeeded;
    return costs != nullptr && costs->inBounds(world) ? costs->data()[world] : 0;
}

void append(StringBuffer* text, String* part)
{
    if (text != nullptr && part != nullptr) text->append(part);
}

// "Cost: 200", or "Cost: still locked".
String* costLine(std::int32_t world, bool unlocked)
{
    StringBuffer* line = newStringBuffer(32);
    if (line == nullptr) return nullptr;
    append(line, cGame::getString(kCostText));
    append(line, getStringConstant(kSpace));
    append(line, getStringConstant(unlocked ? kCostPrefix : kLockedPrefix));
    append(line,
           unlocked ? cGame::formatNumber(worldCost(world)) : cGame::getString(kStillLockedText));
    return line->toString();
}

// World 2 reads text 531 + 2 = 533, but world 3 reads 743 instead of 534. A locked world gives one
// common text, so its name stays hidden.
String* worldName(std::int32_t world, bool unlocked)
{
    if (!unlocked) return cGame::getString(kLockedText);
    return cGame::getString(world == kMapNameWorld ? kShortName : kNameText + world);
}

void makeElementTable()
{
    ByteArray* elements = newByteArray(kSlotCount);
    // Stored before the null test: if the allocation fails the field is null, and cursorElementOf
    // falls back to the first box's element.
    statics().cGame_s_mapWorldElements = elements;
    if (elements == nullptr) return;
    for (std::int32_t i = 0; i < kSlotCount; ++i) elements->data()[i] = kCursorElements[i];
}

// The map's own unlock of world 0 is no news: the next results must not announce it.
void openFirstWorld()
{
    StaticFields& f = statics();
    if (f.cGame_s_playMode != PLAY_MODE_CAREER || worldUnlocked(0)) return;
    const bool announced = f.cGame_s_newVariantUnlocked;
    cGame::unlockWorld(0);
    f.cGame_s_newVariantUnlocked = announced;
}

void placeCursorAndArrows()
{
    StaticFields& f = statics();
    const element::Point cursor = element::positionOf(kLayout, cursorElementOf(f.cGame_s_mapSlot));
    // Target and position start equal and the moving flag is off, so the first run frame reads
    // input instead of gliding.
    f.cGame_s_mapCursorX = f.cGame_s_mapTargetX = cursor.x;
    f.cGame_s_mapCursorY = f.cGame_s_mapTargetY = cursor.y;
    f.cGame_s_mapCursorMoving = false;
    const element::Point arrows = element::positionOf(kLayout, kArrowsElement);
    f.cGame_s_panelX = arrows.x;
    f.cGame_s_panelY = arrows.y;
}

void offerSavedGame()
{
    if (cGame::peekSavedGame()) cGame::openDialog(cGame::DIALOG_RESUME_SAVED_GAME);
}

// The map's first-run hint, when it is due, stands before the map.
bool hintShown()
{
    const GameParts& parts = gameParts();
    return parts.showFirstRunHint != nullptr && parts.showFirstRunHint();
}

void initWorldMap()
{
    // Nothing below has run when the hint takes over, so the map still needs a full init
    // afterwards.
    if (hintShown()) return;
    StaticFields& f = statics();
    makeElementTable();
    if (f.cGame_s_mapSlot < 0 || f.cGame_s_mapSlot >= kSlotCount) f.cGame_s_mapSlot = 0;
    // Must come before the badge loop, or world 0 would be opened with its badge still hidden.
    openFirstWorld();
    for (std::int32_t slot = 0; slot < kSlotCount; ++slot) {
        element::setVisible(kLayout, kBadgeElements[slot], worldUnlocked(worldOf(slot)));
    }
    cGame::refreshWorldMap();
    placeCursorAndArrows();
    // Set here in any case, because refreshWorldMap leaves the flag alone when both the old and
    // the new world are locked.
    f.cGame_s_mapDirty = true;
    f.cGame_s_backgroundDirty = true;
    offerSavedGame();
}

}  // namespace

namespace worldmap {

// The world is the id of the menu item at this slot, so the order of the boxes follows the menu
// and not the world numbers.
std::int32_t worldOf(std::int32_t slot) { return cGame::menuItemId(slot); }

bool worldUnlocked(std::int32_t world)
{
    const ByteArray* unlocks = statics().cGame_s_worldUnlocks;
    return unlocks != nullptr && unlocks->inBounds(world) && unlocks->data()[world] != 0;
}

std::int32_t cursorElementOf(std::int32_t slot)
{
    const ByteArray* elements = statics().cGame_s_mapWorldElements;
    if (elements != nullptr && elements->inBounds(slot)) return elements->data()[slot];
    return kCursorElements[0];
}

}  // namespace worldmap

void CareerScreens::initWorldBoxTables()
{
    StaticFields& f = statics();
    f.cGame_s_worldBoxX = shortsOf(kBoxX);
    f.cGame_s_worldBoxY = shortsOf(kBoxY);
}

void CareerScreens::refreshWorldMap()
{
    StaticFields& f = statics();
    const std::int32_t world = worldOf(f.cGame_s_mapSlot);
    const bool unlocked = worldUnlocked(world);
    // Two locked worlds show the same emblem, name and cost line, so a step between them needs no
    // repaint. The test has to read cGame_s_world before the next line overwrites it with the new
    // world.
    if (unlocked || worldUnlocked(f.cGame_s_world)) f.cGame_s_mapDirty = true;
    f.cGame_s_world = world;
    cGame::setSoftkeys(-1, kBackIcon);
    element::setFrame(kLayout, kEmblemElement, unlocked ? world : kLockedEmblem);
    element::setText(kLayout, kNameElement, kNameSlot, worldName(world, unlocked));
    element::setText(kLayout, kCostElement, kCostSlot, costLine(world, unlocked));
}

void CareerScreens::paintWorldMap(Graphics* g)
{
    StaticFields& f = statics();
    if (!f.cGame_s_mapDirty || g == nullptr) return;
    // The badges above the middle change only in the init, so later paints can leave that half as
    // it is.
    if (f.cGame_s_phase == PHASE_INIT) {
        g->setClip(0, 0, kFrameWidth, kFrameHeight);
    } else {
        g->setClip(0, kFrameHeight / 2, kFrameWidth, kFrameHeight / 2);
    }
    cGame::paintLayout(g, kLayout, 0, 0);
    f.cGame_s_mapDirty = false;
}

void CareerScreens::updateWorldMap()
{
    switch (statics().cGame_s_phase) {
    case PHASE_INIT: initWorldMap(); break;
    case PHASE_RUN: worldmap::runWorldMap(); break;
    default: break;
    }
}
