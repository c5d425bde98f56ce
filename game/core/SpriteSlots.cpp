/*
 * Looks up a slot of the shared sprite table and returns its entry only after range, null and
 * class checks, leaving callers one null test.
 */
#include "game/core/SpriteSlots.h"

#include "engine/ASprite.h"
#include "runtime/ClassTable.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

ASpriteEx* spriteInSlot(std::int32_t slot)
{
    ObjectArray* sprites = statics().cGame_s_sprites;
    if (sprites == nullptr || !sprites->inBounds(slot)) return nullptr;
    Object* sprite = sprites->data()[slot];
    if (sprite == nullptr || sprite->m_classIndex != index(ClassId::ASpriteEx)) return nullptr;
    return static_cast<ASpriteEx*>(sprite);
}
