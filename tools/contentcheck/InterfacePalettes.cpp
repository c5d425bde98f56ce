/*
 * Loads the sprite that fills an interface and reports its palette count, with pack 1 opened and
 * closed around each read. For an interface read per world it compares the items of all six
 * worlds, so that a palette below the result exists in every one of them that loads.
 */
#include "tools/contentcheck/InterfacePalettes.h"

#include "engine/ASprite.h"
#include "engine/ResourcePack.h"
#include "game/core/ResourceTable.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

namespace contentcheck {

namespace {

constexpr std::int32_t kWorlds = 6;

std::int32_t palettesOf(std::int32_t item)
{
    ResourcePack::openPack(newStringFromAscii("/1"));
    ByteArray* data = ResourcePack::readPackItem(item);
    ASprite* sprite = data != nullptr ? newObject<ASpriteEx>() : nullptr;
    const std::int32_t palettes =
        sprite != nullptr && sprite->load(data, 0) ? sprite->m_paletteCount : -1;
    ResourcePack::closePack();
    return palettes;
}

}  // namespace

InterfaceSprite interfaceSprite(std::int32_t iface)
{
    const resources::Resource* row = resources::resourceOfInterface(iface);
    if (row == nullptr || row->item < 0) return {};
    InterfaceSprite fewest{row->item, palettesOf(row->item)};
    const std::int32_t items = resources::readPerWorld(*row) ? kWorlds : 1;
    for (std::int32_t world = 1; world < items; ++world) {
        const InterfaceSprite other{row->item + world, palettesOf(row->item + world)};
        // Counts of -1, 4 and 3 leave 3: an item that fails to load never displaces one that
        // loads, and a tie keeps the earlier world.
        if (other.palettes >= 0 && (fewest.palettes < 0 || other.palettes < fewest.palettes))
            fewest = other;
    }
    return fewest;
}

}  // namespace contentcheck
