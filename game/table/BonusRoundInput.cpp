#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/BonusRound.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"

#include "runtime/StaticClass.h"

// The player's turn of the bonus round: the cursor over the six cells by the grid cursor's
// steps or a press, and select on a card still face down (the first card turned, face up in
// its cell, cannot be turned again).

namespace bonusround {
namespace {

constexpr std::int32_t kNone = -1;
constexpr std::int32_t kUpRight = 9;
constexpr std::int32_t kTouchRight = 614;
constexpr std::int32_t kTouchBottom = 400;
constexpr std::int32_t kTouchColumn = 121;
constexpr std::int32_t kTouchRow = 101;

// The arrows as the grid cursor's directions (0 up, 1 down, 2 left, 3 right).
struct Arrow {
    std::int32_t action;
    std::int32_t dir;
};
constexpr Arrow kArrows[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}};

bool within(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }

void moveTo(std::int32_t column, std::int32_t row)
{
    StaticFields& f = statics();
    f.cGame_s_cursorPile = column;
    f.cGame_s_cursorCard = row;
    f.cGame_s_playPhase = PLAY_RETARGET;
}

// One cell up and right, wrapping on both axes, only onto a card.
void upRight()
{
    const StaticFields& f = statics();
    const std::int32_t column = (f.cGame_s_cursorPile + 1) % kColumns;
    const std::int32_t row = (f.cGame_s_cursorCard + kRows - 1) % kRows;
    if (card::present(cardAt(column, row))) moveTo(column, row);
}

void navigate()
{
    StaticFields& f = statics();
    for (const Arrow& a : kArrows) {
        if (!cGame::isActionRepeated(a.action)) continue;
        CardTable::moveGridCursor(a.dir);
        f.cGame_s_playPhase = PLAY_RETARGET;
        return;
    }
    if (cGame::isActionPressed(kUpRight)) upRight();
}

void select()
{
    StaticFields& f = statics();
    const std::int32_t c = cardAt(f.cGame_s_cursorPile, f.cGame_s_cursorCard);
    if (!card::present(c) || card::faceUp(c)) return;
    CardTable::setHandAction(5);
    f.cGame_s_playPhase = PLAY_HAND_DONE;
}

void forgetTouch()
{
    StaticFields& f = statics();
    f.cGame_s_touchPressX = f.cGame_s_touchPressY = kNone;
    f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = kNone;
    f.cGame_s_touchX = f.cGame_s_touchY = kNone;
}

}  // namespace

void input()
{
    CardTable::onTouchBonusRound();
    if (CardTable::selectTaken()) {
        select();
    } else if (statics().cGame_s_playPhase == PLAY_INPUT) {
        navigate();
    }
}

}  // namespace bonusround

// A press on the cursor cell selects it; a press on another cell moves the cursor there.
void CardTable::onTouchBonusRound()
{
    using namespace bonusround;
    StaticFields& f = statics();
    f.cGame_s_touchSelect = false;
    if (f.cGame_s_touchX == kNone) return;
    const std::int32_t x = f.cGame_s_touchPressX;
    const std::int32_t y = f.cGame_s_touchPressY;
    if (within(x, kGridX, kTouchRight) && within(y, kGridY, kTouchBottom)) {
        const std::int32_t column = (x - kGridX) / kTouchColumn;
        const std::int32_t row = (y - kGridY) / kTouchRow;
        if (column == f.cGame_s_cursorPile && row == f.cGame_s_cursorCard) {
            f.cGame_s_touchSelect = true;
        } else {
            moveTo(column, row);
        }
    }
    forgetTouch();
}
