#include "game/core/cGame.h"

#include "runtime/StaticClass.h"

#include <optional>

namespace {

constexpr std::int32_t kNone = -1;
constexpr std::int32_t kScreenRightIcon = 0;
constexpr std::int32_t kResultsLeftIcon = 4;
constexpr std::int32_t kTableLeftIcon = 5;
// The in-game menu icon, which the resume rule of the frame loop looks for.
constexpr std::int32_t kTableMenuIcon = 7;

struct SoftkeyPair {
    std::int32_t left;
    std::int32_t right;
};

// The left icon of a table game: shown during a tutorial deal. The games that deal from a
// stock (Golf, Suit pairs, Pyramid, Spider) show it while the stock holds cards, and Monte
// Carlo also while a grid slot is empty; those tests belong to the table and come with it.
std::int32_t tableLeftIcon(std::int32_t state)
{
    switch (state) {
    case STATE_GOLF:
    case STATE_SUIT_PAIRS:
    case STATE_PYRAMID:
    case STATE_SPIDER:
    case STATE_BONUS_ROUND:
        return kNone;
    default:
        return statics().cGame_s_tutorialActive ? kTableLeftIcon : kNone;
    }
}

// Nothing for a state whose softkeys this table leaves alone.
std::optional<SoftkeyPair> softkeysOf(std::int32_t state)
{
    if (isTableState(state)) return SoftkeyPair{tableLeftIcon(state), kTableMenuIcon};
    switch (state) {
    case STATE_MAIN_MENU:
        return SoftkeyPair{kNone, kNone};
    case STATE_WORLD_VARIANTS:
    case STATE_PAUSE_MENU:
        return SoftkeyPair{kNone, kScreenRightIcon};
    case STATE_RESULTS:
        return SoftkeyPair{kResultsLeftIcon, kNone};
    default:
        return std::nullopt;
    }
}

}  // namespace

void cGame::setSoftkeysForState(std::int32_t state)
{
    if (const std::optional<SoftkeyPair> keys = softkeysOf(state)) {
        setSoftkeys(keys->left, keys->right);
    }
}

// The menu item of a world-map position; 0 for a position without one.
std::int32_t cGame::menuItemId(std::int32_t position)
{
    switch (position) {
    case 0:
        return 3;
    case 1:
        return 1;
    case 2:
        return 5;
    case 4:
        return 2;
    case 5:
        return 4;
    default:
        return 0;
    }
}
