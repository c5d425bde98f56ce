/*
 * Turns resource ids into sprites held in the game's tables, together with the caches and
 * animation players that hang on them, and takes them down again. loadResource finds the table row
 * of an id, loads the sprite or font from the open pack, files it with putSprite and lets
 * makeExtras build what that row asks for. unloadSprite goes the other way and also drops the
 * players tied to three of the slots. The tables and players are shared statics, so the tables
 * must exist before the first load, or the loaded sprite is filed nowhere.
 */
#include "game/core/cGame.h"

#include "engine/ASprite.h"
#include "engine/TesselPlayer.h"
#include "game/core/ResourceTable.h"
#include "game/core/SpriteSlots.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/StringBuffer.h"

namespace {

using resources::Extra;
using resources::readPerWorld;
using resources::Resource;
using resources::resourceOf;

constexpr std::int32_t kNumberedPackPrefix = 94;
constexpr std::int32_t kScreensPack = 1;
constexpr std::int32_t kTutorialPlayerCount = 4;
constexpr std::int32_t kFireworkCount = 3;

// Items whose caches follow the load's flag, and items that never build caches at load;
// every other item always builds them.
bool cachesFollowFlag(std::int32_t item)
{
    return item == 1 || item == 24 || item == 46 || item == 49 || item == 51 || item == 56;
}

bool neverCaches(std::int32_t item)
{
    return (item >= 8 && item <= 13) || item == 29 || item == 33 || item == 35 || item == 36 ||
           item == 40;
}

void buildEveryCache(ASpriteEx* sprite)
{
    // The bound comes from the sprite itself, so a sprite that reports no palettes builds nothing
    // here.
    for (std::int32_t palette = 0; palette < sprite->m_paletteCount; ++palette) {
        sprite->buildCacheImages(palette, 0, -1, -1);
    }
}

// The palette of the current world when the sprite has it, else palette 0; it becomes current.
std::int32_t worldPalette(ASpriteEx* sprite)
{
    const std::int32_t world = statics().cGame_s_world;
    // With world 2, a sprite of three palettes gives 2 and makes it current; one of two palettes
    // gives 0 and keeps whatever palette was current before.
    if (world < 0 || world >= sprite->m_paletteCount) return 0;
    sprite->m_currentPalette = world;
    return world;
}

ObjectArray* sprites() { return statics().cGame_s_sprites; }

// The two tables are checked apart from each other: a negative iface means the sprite has no
// interface entry, and a missing table or an index outside it drops that store without a word.
void putSprite(std::int32_t slot, std::int32_t iface, ASpriteEx* sprite)
{
    StaticFields& f = statics();
    if (f.cGame_s_sprites != nullptr && f.cGame_s_sprites->inBounds(slot)) {
        f.cGame_s_sprites->data()[slot] = sprite;
    }
    if (iface >= 0 && f.cGame_s_uiSprites != nullptr && f.cGame_s_uiSprites->inBounds(iface)) {
        f.cGame_s_uiSprites->data()[iface] = sprite;
    }
}

// A negative anim without looping leaves the new player with no animation started, which is how
// the effect player begins; the looping path passes anim on unchecked.
TesselPlayer* newPlayer(ASpriteEx* sprite, std::int32_t anim, bool looping)
{
    auto* player = newObject<TesselPlayer>(sprite, 0, 0);
    if (player == nullptr) return nullptr;
    if (looping) {
        player->setAnimLooping(anim);
    } else if (anim >= 0) {
        player->setAnim(anim, 1);
    }
    return player;
}

// count players on the sprite in a new array; the firework players each in their own palette.
ObjectArray* newPlayers(ASpriteEx* sprite, std::int32_t count, bool looping, bool ownPalettes)
{
    ObjectArray* players = newObjectArray(count);
    if (players == nullptr) return nullptr;
    for (std::int32_t i = 0; i < count; ++i) {
        // The palette is switched on the shared sprite before each player is made, and the last
        // one set stays current. With three fireworks and at least three palettes that is palette
        // 2; with only two palettes the third player is made while palette 1 is still current.
        if (ownPalettes && i < sprite->m_paletteCount) sprite->m_currentPalette = i;
        players->data()[i] = newPlayer(sprite, 0, looping);
    }
    return players;
}

void makeExtras(Extra extra, ASpriteEx* sprite)
{
    StaticFields& f = statics();
    switch (extra) {
    case Extra::kCardFaces: sprite->buildCacheImages(0, 0, -1, -1); break;
    case Extra::kCardBacks:
        // Only the palette of the current world is cached. The image data goes after that, because
        // the caches have to be built first.
        sprite->buildCacheImages(worldPalette(sprite), 0, -1, -1);
        sprite->freeImageData();
        f.cGame_s_handPlayer = newPlayer(sprite, 0, true);
        break;
    case Extra::kFigure: f.cGame_s_cursorPlayer = newPlayer(sprite, 0, true); break;
    case Extra::kMainFont:
        for (std::int32_t palette = 0; palette < 4; ++palette) {
            sprite->buildCacheImages(palette, 0, -1, -1);
        }
        break;
    case Extra::kUnlock: f.cGame_s_unlockPlayer = newPlayer(sprite, 0, false); break;
    case Extra::kEffect: f.cGame_s_effectPlayer = newPlayer(sprite, -1, false); break;
    case Extra::kFireworks:
        f.cGame_s_fireworkPlayers = newPlayers(sprite, kFireworkCount, false, true);
        break;
    case Extra::kArrows:
        // Only entry 0 is filled here, and only if initSplash has already made the array. The four
        // tutorial players get a new array on each load, so older ones are replaced rather than
        // reused.
        if (f.cGame_s_arrowPlayers != nullptr && f.cGame_s_arrowPlayers->inBounds(0)) {
            f.cGame_s_arrowPlayers->data()[0] = newPlayer(sprite, 0, true);
        }
        f.cGame_s_tutorialPlayers = newPlayers(sprite, kTutorialPlayerCount, true, false);
        break;
    case Extra::kPreviewFaces: sprite->buildCacheImages(worldPalette(sprite), 0, -1, -1); break;
    default: break;
    }
}

std::int32_t itemOf(const Resource& row)
{
    // A per-world row names the item of world 0 and the others follow it: row item 20 in world 2
    // reads item 22.
    return readPerWorld(row) ? row.item + statics().cGame_s_world : row.item;
}

// A sprite asked for with no pack open comes from the screens' pack, opened for it alone.
ByteArray* readSpriteItem(std::int32_t item)
{
    // A pack that is already open is read and left open, since it belongs to the caller; only the
    // pack opened further down is closed again.
    if (cGame::isPackOpen()) return cGame::readPackItem(item);
    StringBuffer* name = newStringBuffer(4);
    if (name == nullptr) return nullptr;
    // The pack's name is the prefix string with the number 1 appended.
    name->append(getStringConstant(kNumberedPackPrefix))->append(kScreensPack);
    cGame::openPack(name->toString());
    ByteArray* bytes = cGame::readPackItem(item);
    cGame::closePack();
    return bytes;
}

}  // namespace

ASpriteEx* cGame::loadSprite(std::int32_t item, bool buildCaches)
{
    ByteArray* bytes = readSpriteItem(item);
    if (bytes == nullptr) return nullptr;
    auto* sprite = newObject<ASpriteEx>();
    if (sprite == nullptr) return nullptr;
    if (!sprite->load(bytes, 0)) {
        logLine("sprite item %d: not loaded, its slot stays empty", item);
        return nullptr;
    }
    // Item 10 never gets caches, item 24 gets them only when buildCaches is true, and item 50 gets
    // them whatever the flag says.
    const bool caches = !neverCaches(item) && (!cachesFollowFlag(item) || buildCaches);
    if (caches) {
        buildEveryCache(sprite);
        // Image data is freed only once caches exist; a sprite loaded without them keeps it, so
        // that makeExtras can still build caches later.
        sprite->freeImageData();
    }
    return sprite;
}

ASpriteEx* cGame::loadFont(std::int32_t item, std::int32_t mapItem, bool buildCaches)
{
    ByteArray* bytes = readSpriteItem(item);
    if (bytes == nullptr) return nullptr;
    auto* font = newObject<ASpriteEx>();
    if (font == nullptr) return nullptr;
    if (!font->load(bytes, 0)) {
        logLine("font item %d: not loaded, its slot stays empty", item);
        return nullptr;
    }
    // Unlike the font's own bytes, the map has no fallback pack here: readSpriteItem has closed
    // any pack it opened by now, so the caller should hold the font's pack open across the whole
    // call.
    Object* map = readPackArray(mapItem);
    // The class is checked before the cast below, because a pack array may hold another element
    // type.
    if (map == nullptr || map->m_classIndex != index(ClassId::ShortArray)) {
        logLine("font item %d: character map item %d missing or no short array", item, mapItem);
        return nullptr;
    }
    font->setCharMap(static_cast<ShortArray*>(map));
    if (buildCaches) {
        buildEveryCache(font);
        font->freeImageData();
    }
    return font;
}

// The figure of a running lesson stays as it is.
void cGame::loadResource(std::int32_t id)
{
    const Resource* row = resourceOf(id);
    if (row == nullptr) return;
    // A layouts row carries no sprite, so it fills no slot and skips the extras.
    if (row->extra == Extra::kLayouts) {
        loadLayouts();
        return;
    }
    const bool lesson = statics().cGame_s_tutorialActive;
    if (row->extra == Extra::kFigure && lesson && spriteInSlot(id) != nullptr) return;
    // A character map item of 0 or more marks a font. The per-world offset of itemOf applies to
    // plain sprites only.
    ASpriteEx* sprite = row->charMap >= 0 ? loadFont(row->item, row->charMap, row->caches)
                                          : loadSprite(itemOf(*row), row->caches);
    // A failed load leaves the slot, the interface entry and the players just as they were.
    if (sprite == nullptr) return;
    putSprite(id, row->iface, sprite);
    makeExtras(row->extra, sprite);
}

void cGame::unloadSprite(std::int32_t slot)
{
    ASpriteEx* sprite = spriteInSlot(slot);
    if (sprite == nullptr) return;
    sprite->unload();
    sprites()->data()[slot] = nullptr;
    StaticFields& f = statics();
    if (ObjectArray* ifaces = f.cGame_s_uiSprites) {
        // Entries are matched by pointer, so the sprite disappears from each interface entry that
        // shares it, and none keeps an unloaded sprite.
        for (Object*& entry : ifaces->elements()) {
            if (entry == sprite) entry = nullptr;
        }
    }
    // These players run on the sprite just unloaded, so they must go with it; makeExtras makes new
    // ones at the next load.
    if (slot == 12) f.cGame_s_handPlayer = nullptr;
    if (slot == 19) f.cGame_s_cursorPlayer = nullptr;
    if (slot == 35) {
        f.cGame_s_effectPlayer = nullptr;
        f.cGame_s_effectBusy = false;
    }
}

// The raw list: the pack number after -2 counts as an id too.
bool cGame::isInLoadList(std::int32_t id)
{
    IntArray* list = statics().cGame_s_loadList;
    if (list == nullptr) return false;
    // For a list of -2, 7, 12 the answer is true for 7 and 12, and for -2 as well.
    for (const std::int32_t value : list->elements()) {
        if (value == id) return true;
    }
    return false;
}
