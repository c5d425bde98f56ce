#include "game/core/cGame.h"

#include "runtime/Exceptions.h"
#include "runtime/JavaMath.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Integer.h"
#include "runtime/util/Hashtable.h"

namespace {

struct KeyBinding {
    std::int32_t deviceKey;
    std::int32_t gameKey;
};

// The keypad map: the digits, '*' and '#'. Game keys 8, 10, 11, 12 and 14 have no key.
constexpr KeyBinding kKeypad[] = {
    {'2', 1}, {'8', 2}, {'4', 3},  {'6', 4},  {'5', 5},  {'0', 6},
    {'1', 7}, {'3', 9}, {'7', 13}, {'9', 15}, {'*', 16}, {'#', 17},
};

constexpr std::int32_t kUnmapped = -1;

void mapKey(java_util_Hashtable* map, std::int32_t deviceKey, std::int32_t gameKey)
{
    java_lang_Integer* key = newObject<java_lang_Integer>(deviceKey);
    java_lang_Integer* value = newObject<java_lang_Integer>(gameKey);
    if (key == nullptr || value == nullptr) return;
    map->put(key, value);
    RAISED(0) return;
}

// The game key a map holds for a device code; kUnmapped when it holds none, or when there is
// no map yet (key events may arrive before the game is built).
std::int32_t lookUp(java_util_Hashtable* map, std::int32_t deviceKey)
{
    if (map == nullptr) return kUnmapped;
    java_lang_Integer* key = newObject<java_lang_Integer>(deviceKey);
    if (key == nullptr) return kUnmapped;
    Object* value = map->get(key);
    RAISED(0) return kUnmapped;
    return value != nullptr ? static_cast<java_lang_Integer*>(value)->m_value : kUnmapped;
}

// The second map: the directions, fire and the softkeys, whose codes are the configuration's.
// Softkeys in order put the left softkey on game key 18; otherwise the two are swapped.
void mapNavigationKeys(java_util_Hashtable* map)
{
    const StaticFields& f = statics();
    mapKey(map, f.TesselConfig_s_keyCodeUp, 1);
    mapKey(map, f.TesselConfig_s_keyCodeDown, 2);
    mapKey(map, f.TesselConfig_s_keyCodeLeft, 3);
    mapKey(map, f.TesselConfig_s_keyCodeRight, 4);
    mapKey(map, f.TesselConfig_s_keyCodeFire, cGame::kActionSelect);
    const bool inOrder = f.TesselConfig_s_softkeysInOrder;
    mapKey(map, f.TesselConfig_s_keyCodeLeftSoftkey,
           inOrder ? cGame::kActionLeftSoftkey : cGame::kActionRightSoftkey);
    mapKey(map, f.TesselConfig_s_keyCodeRightSoftkey,
           inOrder ? cGame::kActionRightSoftkey : cGame::kActionLeftSoftkey);
}

}  // namespace

void cGame::createKeyMaps()
{
    StaticFields& f = statics();
    f.cGame_s_keyMap = newObject<java_util_Hashtable>();
    f.cGame_s_keyMap2 = newObject<java_util_Hashtable>();
}

// Makes the maps first when they do not exist yet; nothing more without room for them.
void cGame::initKeyMaps()
{
    if (statics().cGame_s_keyMap == nullptr || statics().cGame_s_keyMap2 == nullptr) {
        createKeyMaps();
    }
    java_util_Hashtable* keypad = statics().cGame_s_keyMap;
    java_util_Hashtable* navigation = statics().cGame_s_keyMap2;
    if (keypad == nullptr || navigation == nullptr) return;
    for (const KeyBinding& binding : kKeypad) mapKey(keypad, binding.deviceKey, binding.gameKey);
    mapNavigationKeys(navigation);
}

std::int32_t cGame::gameKeyOf(std::int32_t keyCode)
{
    const StaticFields& f = statics();
    const std::int32_t code =
        f.TesselConfig_s_negateKeyCodes && keyCode < 0 ? jmath::neg(keyCode) : keyCode;
    std::int32_t key = lookUp(f.cGame_s_keyMap, code);
    if (key == kUnmapped) key = lookUp(f.cGame_s_keyMap2, code);
    return key == kUnmapped ? 0 : key;
}

// Only the counter form of the key state is built: the live counters of KeyState.
void cGame::keyPressed(std::int32_t keyCode)
{
    const std::int32_t key = gameKeyOf(keyCode);
    RAISED(0) return;
    pressKey(key);
}

void cGame::keyReleased(std::int32_t keyCode)
{
    const std::int32_t key = gameKeyOf(keyCode);
    RAISED(0) return;
    releaseKey(key);
}
