#include "engine/TesselPlayer.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/BonusRound.h"
#include "game/table/CardTable.h"

#include "runtime/StaticClass.h"

// The bonus round's shuffle: four passes, each a left swap and then a right swap. A swap lifts
// its two cards out of their cells while the bonus player's animation 10 + pattern shows them
// crossing, and puts them back exchanged once it has run. Steps (s_shuffleStep): 0 the left
// swap starts, 1 it runs, 2 the right swap starts, 3 it runs, 4 the pass ends.

namespace bonusround {
namespace {

constexpr std::int32_t kPlayerStepMs = 60;
constexpr std::int32_t kFirstSwapAnim = 10;
constexpr std::int32_t kRightPlayerX = 374;
constexpr std::int32_t kMenuIcon = 7;
constexpr std::int32_t kNoIcon = -1;

// The left swaps of patterns 0..3; a right swap is its left swap a column right.
constexpr Swap kLeftSwaps[] = {{0, 0, 1, 0}, {0, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 1, 0}};

// A random pattern, but the second pass's left swap is 1 or 3 and the third's right swap 2.
std::int32_t nextPattern(bool right)
{
    const std::int32_t r = cGame::getRandom(0, 4);
    const std::int32_t pass = statics().cGame_s_dealStep;
    if (!right && pass == 2) return (r & 1) != 0 ? 3 : 1;
    if (right && pass == 3) return 2;
    return r;
}

void startSwap(bool right)
{
    StaticFields& f = statics();
    if (!right) f.cGame_s_dealStep += 1;
    const std::int32_t pattern = nextPattern(right);
    const Swap s = swapOf(pattern, right);
    f.cGame_s_swapPattern = pattern;
    f.cGame_s_swapCardA = cardAt(s.column1, s.row1);
    f.cGame_s_swapCardB = cardAt(s.column2, s.row2);
    putCard(s.column1, s.row1, 0);
    putCard(s.column2, s.row2, 0);
    if (TesselPlayer* player = f.cGame_s_bonusPlayer) {
        player->m_x = right ? kRightPlayerX : kGridX;
        player->m_y = kGridY;
        player->setAnim(kFirstSwapAnim + pattern, 1);
    }
    f.cGame_s_shuffleStep += 1;
    f.cGame_s_stateChanged = true;
}

void runSwap(bool right)
{
    StaticFields& f = statics();
    TesselPlayer* player = f.cGame_s_bonusPlayer;
    if (player != nullptr) player->update(kPlayerStepMs);
    if (player != nullptr && !player->isDone()) return;
    const Swap s = swapOf(f.cGame_s_swapPattern, right);
    putCard(s.column1, s.row1, f.cGame_s_swapCardB);
    putCard(s.column2, s.row2, f.cGame_s_swapCardA);
    f.cGame_s_swapCardA = f.cGame_s_swapCardB = 0;
    f.cGame_s_shuffleStep += 1;
    f.cGame_s_stateChanged = true;
}

// After the fourth pass the hand shows and glides onto the grid's cursor cell.
void endPass()
{
    StaticFields& f = statics();
    if (f.cGame_s_dealStep < kPasses) {
        f.cGame_s_shuffleStep = 0;
        return;
    }
    f.cGame_s_playPhase = PLAY_RETARGET;
    f.cGame_s_zone = kGrid;
    CardTable::setHandAction(-1);
    cGame::setSoftkeys(kNoIcon, kMenuIcon);
}

}  // namespace

Swap swapOf(std::int32_t pattern, bool right)
{
    Swap s = kLeftSwaps[pattern & 3];
    if (right) {
        s.column1 += 1;
        s.column2 += 1;
    }
    return s;
}

void shuffleStep()
{
    switch (statics().cGame_s_shuffleStep) {
    case 0: startSwap(false); break;
    case 1: runSwap(false); break;
    case 2: startSwap(true); break;
    case 3: runSwap(true); break;
    default: endPass(); break;
    }
}

}  // namespace bonusround
