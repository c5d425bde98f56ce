#include "game/core/Play.h"
#include "game/core/cGame.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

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

// Some grid slot of some pile is empty (a byte 0 within the pile).
bool anyGridSlotEmpty()
{
    ObjectArray* piles = statics().cGame_s_piles;
    if (piles == nullptr) return false;
    for (std::int32_t i = 0; i < piles->m_length; ++i) {
        const auto* pile = static_cast<const ByteArray*>(piles->data()[i]);
        if (pile == nullptr) continue;
        for (std::int32_t j = 0; j < pile->m_length; ++j) {
            if (pile->data()[j] == 0) return true;
        }
    }
    return false;
}

// The left icon of a table game: the games that deal from a stock show it while the stock
// holds cards (Pyramid also while its recycle remains), Monte Carlo also while a grid slot is
// empty, the others during a tutorial deal.
std::int32_t tableLeftIcon(std::int32_t state)
{
    const StaticFields& f = statics();
    if (state == STATE_BONUS_ROUND) return kNone;
    if (state == STATE_PYRAMID) return cGame::canTurnPyramid() ? kTableLeftIcon : kNone;
    if (variantFacts(state).dealsFromStock)
        return f.cGame_s_stockCount > 0 ? kTableLeftIcon : kNone;
    if (f.cGame_s_tutorialActive) return kTableLeftIcon;
    if (state == STATE_MONTE_CARLO && anyGridSlotEmpty()) return kTableLeftIcon;
    return kNone;
}

// Nothing for a state whose softkeys this table leaves alone.
std::optional<SoftkeyPair> softkeysOf(std::int32_t state)
{
    if (isTableState(state)) return SoftkeyPair{tableLeftIcon(state), kTableMenuIcon};
    switch (state) {
    case STATE_MAIN_MENU: return SoftkeyPair{kNone, kNone};
    case STATE_WORLD_VARIANTS:
    case STATE_PAUSE_MENU: return SoftkeyPair{kNone, kScreenRightIcon};
    case STATE_RESULTS: return SoftkeyPair{kResultsLeftIcon, kNone};
    default: return std::nullopt;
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
    case 0: return 3;
    case 1: return 1;
    case 2: return 5;
    case 4: return 2;
    case 5: return 4;
    default: return 0;
    }
}
