/*
 * Answers the grids' questions about a cell from the static fields, with inCareer choosing between
 * the career and quick-play forms. Missing arrays and indexes out of range turn into fallback
 * values, so callers get -1, 0 or 255 instead of a failed read. Nothing is cached, so answers
 * follow the current mode and world.
 */
#include "game/frontend/GridCells.h"

#include "game/core/Play.h"
#include "game/core/cGame.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

namespace grid {

namespace {

template <typename Array>
std::int32_t entryOf(const Array* array, std::int32_t i, std::int32_t none)
{
    return array != nullptr && array->inBounds(i) ? array->get(i) : none;
}

// Bytes are read signed, so the mask turns a stored -1 back into 255; a missing record also gives
// 255.
std::int32_t settingsByte(std::int32_t i)
{
    return entryOf(statics().cGame_s_settings, i, kNoReward) & 0xFF;
}

}  // namespace

bool inCareer() { return statics().cGame_s_playMode == PLAY_MODE_CAREER; }

std::int32_t cellCount() { return inCareer() ? kCareerCells : kQuickCells; }

std::int32_t gridLayout() { return inCareer() ? kCareerLayout : kQuickLayout; }

std::int32_t cellState(std::int32_t cell)
{
    if (cell < 0 || cell >= cellCount()) return -1;
    if (!inCareer()) return STATE_VARIANT_FIRST + cell;
    return entryOf(statics().cGame_s_worldVariantList, cell, -1);
}

// 0 is also the first game's index, so only cellState tells an empty cell from that game.
std::int32_t cellVariant(std::int32_t cell)
{
    const std::int32_t state = cellState(cell);
    return isTableState(state) ? state - STATE_VARIANT_FIRST : 0;
}

bool cellClosed(std::int32_t cell)
{
    return inCareer() && cGame::isSlotLocked(statics().cGame_s_world, cell);
}

std::int32_t careerPanel(std::int32_t slot)
{
    if (slot != kBonusSlot || cellClosed(slot)) return kSlotPanel;
    return statics().cGame_s_currentPiece == kNoPiece ? kBonusPanel : kPiecePanel;
}

std::int32_t waitingRewardSlot()
{
    if (!inCareer() || settingsByte(kRewardWorldByte) != statics().cGame_s_world) return -1;
    const std::int32_t slot = settingsByte(kRewardSlotByte);
    // The mask rules out negative slots, and the no-reward value 255 fails this test.
    return slot < kCareerCells ? slot : -1;
}

// The position passes through the shared cGame_s_elemX and cGame_s_elemY, so the call overwrites
// the element loaded before.
void cellCorner(std::int32_t cell, std::int32_t& x, std::int32_t& y)
{
    const StaticFields& f = statics();
    cGame::loadLayoutElement(gridLayout(), entryOf(f.cGame_s_gridCells, cell, -1));
    x = f.cGame_s_elemX;
    y = f.cGame_s_elemY;
}

void putTextSlot(std::int32_t slot, String* text)
{
    ObjectArray* texts = statics().cGame_s_elemTexts;
    if (texts != nullptr && texts->inBounds(slot)) texts->set(slot, text);
}

}  // namespace grid
