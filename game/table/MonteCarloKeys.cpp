#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/MonteCarlo.h"

#include "runtime/StaticClass.h"

// The keys of Monte Carlo's grid after select: the cursor's steps, which wrap around the grid
// (a diagonal along its own diagonal), the way to the stock while a consolidation may start,
// the consolidation, undo and the hint. Every cursor move ends in PLAY_RETARGET.

namespace montecarlo {
namespace {

constexpr std::int32_t kUp = 1;
constexpr std::int32_t kDown = 2;
constexpr std::int32_t kLeft = 3;
constexpr std::int32_t kRight = 4;
constexpr std::int32_t kUpRight = 7;
constexpr std::int32_t kUpLeft = 9;
constexpr std::int32_t kDownLeft = 13;
constexpr std::int32_t kDownRight = 15;
constexpr std::int32_t kHint = 16;
constexpr std::int32_t kUndo = 17;
constexpr std::int32_t kLast = kSize - 1;

bool pressed(std::int32_t key) { return cGame::isActionPressed(key); }
bool repeated(std::int32_t key) { return cGame::isActionRepeated(key); }
bool onGrid() { return statics().cGame_s_zone == kGrid; }
bool stockReachable() { return statics().cGame_s_stockCount > 0 && consolidateShown(); }

void moveTo(std::int32_t zone, std::int32_t column, std::int32_t row)
{
    StaticFields& f = statics();
    f.cGame_s_zone = zone;
    if (zone == kGrid) {
        f.cGame_s_cursorPile = column;
        f.cGame_s_cursorCard = row;
    }
    f.cGame_s_playPhase = PLAY_RETARGET;
}

std::int32_t wrap(std::int32_t i) { return i < 0 ? kLast : i > kLast ? 0 : i; }

// A step across: from the grid's edge column to the stock when it may be used; from the
// stock back to the column on the other side.
void across(std::int32_t dir)
{
    const StaticFields& f = statics();
    const std::int32_t edge = dir > 0 ? kLast : 0;
    if (!onGrid()) {
        moveTo(kGrid, dir > 0 ? 0 : kLast, f.cGame_s_cursorCard);
    } else if (f.cGame_s_cursorPile == edge && stockReachable()) {
        moveTo(kStock, 0, 0);
    } else {
        moveTo(kGrid, wrap(f.cGame_s_cursorPile + dir), f.cGame_s_cursorCard);
    }
}

void upOrDown(std::int32_t dir)
{
    const StaticFields& f = statics();
    if (!onGrid()) {
        moveTo(kGrid, 0, dir < 0 ? 0 : kLast);
    } else {
        moveTo(kGrid, f.cGame_s_cursorPile, wrap(f.cGame_s_cursorCard + dir));
    }
}

// A diagonal step; past the grid's edge the cursor goes to the other end of its diagonal.
void diagonal(std::int32_t dc, std::int32_t dr)
{
    const StaticFields& f = statics();
    std::int32_t c = f.cGame_s_cursorPile;
    std::int32_t r = f.cGame_s_cursorCard;
    CardTable::diagonalStep(kSize, kSize, dc, dr, c, r);
    moveTo(kGrid, c, r);
}

// The diagonal keys from the stock: the down-left key does nothing there.
bool diagonalKeys()
{
    struct Step {
        std::int32_t key, dc, dr;
    };
    for (const Step s : {Step{kDownLeft, -1, 1}, Step{kDownRight, 1, 1}, Step{kUpRight, 1, -1},
                         Step{kUpLeft, -1, -1}}) {
        const std::int32_t key = s.key;
        if (!pressed(key)) continue;
        if (onGrid()) {
            diagonal(s.dc, s.dr);
        } else if (key == kDownRight) {
            moveTo(kGrid, 0, kLast);
        } else if (key != kDownLeft) {
            moveTo(kGrid, 0, 0);
        }
        return true;
    }
    return false;
}

bool commandKeys()
{
    StaticFields& f = statics();
    if (f.cGame_s_consolidateTouched || pressed(cGame::kActionLeftSoftkey)) {
        CardTable::beginConsolidate();
    } else if (pressed(kUndo)) {
        CardTable::undoCommand();
        cGame::setSoftkeysForState(STATE_MONTE_CARLO);
    } else if (pressed(kHint)) {
        CardTable::showHint(CardTable::findHintMonteCarlo());
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool navigate()
{
    if (repeated(kRight)) {
        across(1);
    } else if (repeated(kLeft)) {
        across(-1);
    } else if (repeated(kUp)) {
        upOrDown(-1);
    } else if (repeated(kDown)) {
        upOrDown(1);
    } else {
        return diagonalKeys() || commandKeys();
    }
    return true;
}

}  // namespace montecarlo
