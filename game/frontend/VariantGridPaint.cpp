/*
 * Paints the whole game grid from the state its update left, stepping nothing itself.
 * paintVariantSelect works from back to front: ground, layout panels, cells, then the career's
 * figure. paintGridBackground and paintGridFrame run that same pass on the background's or the
 * frame's Graphics. Cells share the tile, icon and badge sprites, so the palette is set just
 * before each is drawn.
 */
#include "game/frontend/VariantSelection.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "engine/TesselPlayer.h"
#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"
#include "game/frontend/GridCells.h"
#include "game/frontend/LayoutWalk.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

using namespace grid;
using Graphics = javax_microedition_lcdui_Graphics;

namespace {

constexpr std::int32_t kPlainColour = 0x3B115A;
constexpr std::int32_t kHalfHeight = kFrameHeight / 2;
// Sprite slots: the world's picture, its figure, the chosen cell's marker and the badge of a
// completed slot; interfaces: the cell tile and the game icons.
constexpr std::int32_t kWorldPictureSlot = 14;
constexpr std::int32_t kFigureSlot = 19;
constexpr std::int32_t kMarkerSlot = 38;
constexpr std::int32_t kBadgeSlot = 39;
constexpr std::int32_t kTileInterface = 8;
constexpr std::int32_t kIconInterface = 9;
constexpr std::int32_t kIconOffset = 44;  // the icon's centre in its 90 x 90 tile
// The palettes of the tile and the icons.
constexpr std::int32_t kNormalPalette = 0;
constexpr std::int32_t kLockedPalette = 1;
constexpr std::int32_t kChosenPalette = 2;
// The same number as kLockedPalette, but an index into the badge sprite's own palettes.
constexpr std::int32_t kBadgePalette = 1;
// The reveal shows the lock on the closed tile for its first frames.
constexpr std::int32_t kRevealLockedFrames = 2;

StaticFields& f() { return statics(); }

// A sprite with too few palettes keeps the one it has. The choice outlives the call, so a painter
// that skipped this would draw in the last cell's colours.
void usePalette(ASprite* sprite, std::int32_t palette)
{
    if (sprite != nullptr && palette < sprite->m_paletteCount) sprite->m_currentPalette = palette;
}

void paintSlotFrame(Graphics* g, std::int32_t slot, std::int32_t x, std::int32_t y)
{
    if (ASpriteEx* sprite = spriteInSlot(slot)) sprite->paintFrame(g, 0, x, y, 0);
}

void paintGround(Graphics* g)
{
    if (inCareer()) return paintSlotFrame(g, kWorldPictureSlot, 0, 0);
    // The two fills meet at kHalfHeight and reach the last row only while kFrameHeight is even.
    cGame::fillRectColor(g, kPlainColour, 0, 0, kFrameWidth, kHalfHeight);
    cGame::fillRectColor(g, kPlainColour, 0, kHalfHeight, kFrameWidth, kHalfHeight);
}

std::int32_t cellPalette(std::int32_t cell)
{
    // Closed wins over chosen: a closed cell under the selection keeps the locked palette, and the
    // marker alone shows the choice.
    if (cellClosed(cell)) return kLockedPalette;
    return cell == f().cGame_s_selectedVariant ? kChosenPalette : kNormalPalette;
}

void paintReveal(std::int32_t x, std::int32_t y)
{
    TesselPlayer* player = f().cGame_s_unlockPlayer;
    if (player == nullptr) return;
    usePalette(player->m_sprite,
               player->m_frame < kRevealLockedFrames ? kLockedPalette : kNormalPalette);
    player->m_x = x;
    player->m_y = y;
    player->paint();
}

void paintTile(Graphics* g, std::int32_t cell, std::int32_t x, std::int32_t y)
{
    ASprite* tile = layout::interfaceSprite(kTileInterface);
    ASprite* icon = layout::interfaceSprite(kIconInterface);
    const std::int32_t palette = cellPalette(cell);
    usePalette(tile, palette);
    usePalette(icon, palette);
    if (tile != nullptr) tile->paintFrame(g, 0, x, y, 0);
    // The icon is placed by its centre: a tile at 189, 52 has its icon at 233, 96.
    if (icon != nullptr)
        icon->paintFrame(g, cellVariant(cell), x + kIconOffset, y + kIconOffset, 0);
}

bool completed(std::int32_t slot)
{
    const ByteArray* achievements = f().cGame_s_worldAchievements;
    const std::int32_t world = f().cGame_s_world;
    if (achievements == nullptr || !achievements->inBounds(world)) return false;
    // One byte a world, one bit a slot from bit 0 up: a byte of 5 marks slots 0 and 2 as
    // completed.
    return ((achievements->get(world) >> slot) & 1) != 0;
}

void paintBadge(Graphics* g, std::int32_t x, std::int32_t y)
{
    ASpriteEx* badge = spriteInSlot(kBadgeSlot);
    if (badge == nullptr) return;
    usePalette(badge, kBadgePalette);
    badge->paintFrame(g, 0, x, y, 0);
}

void paintCell(Graphics* g, std::int32_t cell)
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    cellCorner(cell, x, y);
    // With no reward waiting the slot is negative and matches no cell, so every cell gets its
    // plain tile.
    if (cell == waitingRewardSlot()) {
        paintReveal(x, y);
    } else {
        paintTile(g, cell, x, y);
    }
    if (cell == f().cGame_s_selectedVariant) paintSlotFrame(g, kMarkerSlot, x, y);
    if (inCareer() && completed(cell)) paintBadge(g, x, y);
}

void clipped(Graphics* g)
{
    if (g == nullptr) return;
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    cGame::paintVariantSelect(g);
}

}  // namespace

void VariantSelection::paintVariantSelect(Graphics* g)
{
    if (g == nullptr) return;
    paintGround(g);
    cGame::paintLayout(g, gridLayout(), 0, 0);
    if (inCareer()) cGame::paintLayout(g, careerPanel(f().cGame_s_selectedVariant), 0, 0);
    for (std::int32_t cell = 0; cell < cellCount(); ++cell) paintCell(g, cell);
    // Painted last, so the figure covers the cells it overlaps; its y is the frame's bottom edge.
    if (inCareer()) paintSlotFrame(g, kFigureSlot, 0, kFrameHeight);
}

void VariantSelection::paintGridBackground() { clipped(f().cGame_s_backgroundG); }

void VariantSelection::paintGridFrame() { clipped(f().cGame_s_g); }

void VariantSelection::paintRunArrows()
{
    // Before the run phase the arrow place may still be another screen's: initGrid takes it near
    // its end, and the career grid sets it in stepGridSelection.
    if (f().cGame_s_phase == PHASE_RUN) cGame::paintSideArrows(f().cGame_s_g);
}
