#include "game/core/LoadLists.h"

#include "game/core/States.h"

#include <array>

namespace {

// The title, the main menu, the variant selection, the world map, the credits and the sound
// question. Slot 1 (the menu background) is never freed: "-2 1" holds its id.
constexpr std::array<std::int16_t, 16> kMenus = {-2, 1,  53, 33, 1,  22, 62, 52,
                                                 31, 40, 45, 51, 28, 29, 38, -1};
// The world's variants.
constexpr std::array<std::int16_t, 18> kWorldVariants = {-2, 1,  33, 22, 62, 19, 14, 28, 29,
                                                         38, 39, 40, 45, 51, 54, 53, 47, -1};
// The sequence viewer, which no screen enters.
constexpr std::array<std::int16_t, 9> kViewer = {-2, 1, 22, 62, 10, 11, 18, 12, -1};
// The table games but the bonus round, and the finale.
constexpr std::array<std::int16_t, 25> kTables = {-2, 1,  33, 19, 22, 62, 10, 11, 18,
                                                  12, 33, 35, 34, 14, 40, 41, 42, 43,
                                                  44, 45, 49, 51, 55, 58, -1};
constexpr std::array<std::int16_t, 18> kBonusRound = {-2, 1,  45, 33, 27, 19, 22, 62, 10,
                                                      11, 18, 12, 34, 14, 40, 49, 51, -1};
// The extras menu: its font (22) is loaded after the pack is closed, from pack 1 again.
constexpr std::array<std::int16_t, 16> kExtras = {-2, 1,  29, 33, 48, 45, 62, 3,
                                                  47, 28, 51, 56, 42, 43, -1, 22};

}  // namespace

std::span<const std::int16_t> loadListOf(std::int32_t target)
{
    switch (target) {
    case STATE_VARIANT_SELECT:
    case STATE_MAIN_MENU:
    case STATE_TITLE:
    case STATE_WORLD_MAP:
    case STATE_CREDITS:
    case STATE_SOUND_QUESTION: return kMenus;
    case STATE_WORLD_VARIANTS: return kWorldVariants;
    case STATE_SEQUENCE_VIEWER: return kViewer;
    case STATE_BONUS_ROUND: return kBonusRound;
    case STATE_FINALE: return kTables;
    case STATE_EXTRAS_MENU: return kExtras;
    default: break;
    }
    if (target >= STATE_VARIANT_FIRST && target < STATE_BONUS_ROUND) return kTables;
    return {};
}
