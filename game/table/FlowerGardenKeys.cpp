#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/FlowerGarden.h"

#include "runtime/StaticClass.h"

// A PLAY_INPUT frame of Flower garden: the touch and the keys become one action code for the
// action handler (1 left, 2 right, 3 up, 4 down, 5 select, 7 the bouquet or the foundation,
// 8 the first bed, 9 the last pile, 10 pick more); undo, '0' and the hint act here.

namespace flower {
namespace {

constexpr std::int32_t kNoCode = 0;
constexpr std::int32_t kUp = 1;
constexpr std::int32_t kDown = 2;
constexpr std::int32_t kLeft = 3;
constexpr std::int32_t kRight = 4;
constexpr std::int32_t kAutoMoves = 6;
constexpr std::int32_t kKey1 = 7;
constexpr std::int32_t kKey3 = 9;
constexpr std::int32_t kKey7 = 13;
constexpr std::int32_t kKey9 = 15;
constexpr std::int32_t kHint = 16;
constexpr std::int32_t kUndo = 17;

bool pressed(std::int32_t key) { return cGame::isActionPressed(key); }
bool repeated(std::int32_t key) { return cGame::isActionRepeated(key); }

// An undo that ends with the hand carrying cards back keeps PLAY_HAND_DONE; any other ends
// in PLAY_APPLY_PAIR, which rebuilds the navigation table over the table it brought back.
void undo()
{
    StaticFields& f = statics();
    CardTable::undoCommand();
    if (f.cGame_s_playPhase != PLAY_HAND_DONE) f.cGame_s_playPhase = PLAY_APPLY_PAIR;
}

void autoMoves()
{
    StaticFields& f = statics();
    if (f.cGame_s_heldCount == 0) {
        f.cGame_s_autoMoveCount = 0;
        f.cGame_s_fastHand = false;
        if (CardTable::autoMovesFlowerGarden()) return;
    }
    CardTable::setCursorAnim(2);
}

void hint()
{
    StaticFields& f = statics();
    if (f.cGame_s_heldCount == 0 && CardTable::findHintFlowerGarden()) {
        CardTable::showHint(true);
    } else if (!f.cGame_s_hintShown) {
        CardTable::setCursorAnim(2);
    }
}

std::int32_t selectCode()
{
    if (CardTable::quickMoveToFoundation()) return kNoCode;
    statics().cGame_s_redrawRequest = 1;
    return 5;
}

// The codes after the touch arrows and the touch select.
std::int32_t keyCode()
{
    StaticFields& f = statics();
    if (f.cGame_s_touchLeftArrow || repeated(kLeft)) return 1;
    if (f.cGame_s_touchRightArrow || repeated(kRight)) return 2;
    if (f.cGame_s_prevArrowTapped || repeated(kUp)) return 3;
    if (repeated(kDown)) return 4;
    if (CardTable::selectTaken()) return selectCode();
    if (f.cGame_s_touchPickMore || cGame::isActionHeld(cGame::kActionSelect)) {
        f.cGame_s_redrawRequest = 1;
        return 10;
    }
    if (pressed(kHint)) hint();
    return kNoCode;
}

std::int32_t actionCode()
{
    StaticFields& f = statics();
    if (pressed(kUndo)) {
        undo();
        return kNoCode;
    }
    if (repeated(kKey1)) return 3;
    if (repeated(kKey3)) return 7;
    if (repeated(kKey7)) return 8;
    if (repeated(kKey9)) return 9;
    if (pressed(kAutoMoves) && !f.cGame_s_commandPending) {
        autoMoves();
        return kNoCode;
    }
    return keyCode();
}

}  // namespace

void input()
{
    StaticFields& f = statics();
    if (CardTable::queuedCommandTakesStep()) return;
    CardTable::onTouchFlowerGarden();
    CardTable::touchColumns(kBedX, kBedY, kBedWidth, kStep);
    CardTable::syncTouchSelect();
    const std::int32_t code = actionCode();
    if (code != kNoCode) {
        CardTable::doActionFlowerGarden(code);
        f.cGame_s_backgroundDirty = true;
    }
    f.cGame_s_touchLeftArrow = f.cGame_s_touchRightArrow = false;
    CardTable::hideHintIfDue();
}

}  // namespace flower
