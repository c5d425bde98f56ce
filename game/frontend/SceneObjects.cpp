/*
 * Paints the scene objects in index order, so a later object covers an earlier one. For each
 * object the position comes back through x and y, while its values go through shared static fields
 * that the card, hand and frame painters then read. Loading and painting must therefore stay
 * paired, one object at a time.
 */
#include "engine/ASprite.h"
#include "engine/TesselPlayer.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"

#include "runtime/StaticClass.h"

// The scene objects as the running sequence left them, read through the sequence table's
// checked accessors.

namespace {

constexpr std::int32_t kCardBlanks = 11;
constexpr std::int32_t kCardFaces = 10;
constexpr std::int32_t kPlaces = 18;
constexpr std::int32_t kSmallBlank = 1;
constexpr std::int32_t kSmallFaces = 52;
constexpr std::int32_t kHandStepMs = 20;

void paintFrameOf(ASpriteEx* sprite, std::int32_t frame, std::int32_t x, std::int32_t y)
{
    // A frame outside the sprite draws nothing, so the callers pass computed frames unchecked.
    if (sprite == nullptr || frame < 0 || frame >= sprite->getFrameCount()) return;
    sprite->paintFrame(statics().cGame_s_g, frame, x, y, 0);
}

void takePalette(ASpriteEx* sprite, std::int32_t palette)
{
    // A palette out of range leaves the sprite with the one it already had.
    if (sprite != nullptr && palette >= 0 && palette < sprite->m_paletteCount) {
        sprite->m_currentPalette = palette;
    }
}

void paintCard(std::int32_t x, std::int32_t y)
{
    const StaticFields& f = statics();
    ASpriteEx* blanks = spriteInSlot(kCardBlanks);
    ASpriteEx* faces = spriteInSlot(kCardFaces);
    takePalette(blanks, f.cGame_s_sceneValueA);
    takePalette(faces, f.cGame_s_sceneValueA);
    // The blank goes first, since the face is drawn on top of it at the same point.
    paintFrameOf(blanks, kSmallBlank, x, y);
    // Value B counts from the first small face: 0 gives frame 52, 3 gives frame 55.
    paintFrameOf(faces, kSmallFaces + f.cGame_s_sceneValueB, x, y);
}

void paintHand(std::int32_t x, std::int32_t y)
{
    TesselPlayer* hand = statics().cGame_s_handPlayer;
    if (hand == nullptr) return;
    hand->setAnim(statics().cGame_s_sceneValueC, 1);
    hand->m_x = x;
    hand->m_y = y;
    // Time moves by a fixed 20 ms for each paint, so the hand's speed follows the number of
    // paints, not the clock.
    hand->update(kHandStepMs);
    hand->paint();
}

}  // namespace

void Tutorial::paintSceneObject(std::int32_t index, std::int32_t dx, std::int32_t dy)
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Without a position the object is skipped before its values are loaded.
    if (!cGame::loadSceneObjectPos(index, x, y)) return;
    cGame::loadSceneObjectValues(index);
    if (!statics().cGame_s_sceneVisible) return;
    // The offset moves the whole scene; the stored positions are not changed.
    x += dx;
    y += dy;
    switch (cGame::sceneObjectKind(index)) {
    case AnimationSequence::kCardObject: return paintCard(x, y);
    case AnimationSequence::kHandObject: return paintHand(x, y);
    case AnimationSequence::kFrameObject:
        return paintFrameOf(spriteInSlot(kPlaces), statics().cGame_s_sceneValueB, x, y);
    default: return;
    }
}

void Tutorial::paintSceneObjects(std::int32_t dx, std::int32_t dy)
{
    for (std::int32_t i = 0; i < statics().cGame_s_sceneCount; ++i) paintSceneObject(i, dx, dy);
}
