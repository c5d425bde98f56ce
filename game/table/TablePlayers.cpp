#include "game/core/Play.h"
#include "game/table/Cards.h"
#include "game/table/FlowerGarden.h"
#include "game/table/Spider.h"
#include "game/table/TableParts.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// The players advance in the frame's logic, once a frame just before the background paint,
// whether or not the frame repaints: the paints only draw. So a move ends in a game that
// marks no frame dirty, and under a hidden hand.
void advanceTablePlayers()
{
    const StaticFields& f = statics();
    if (isTableState(f.cGame_s_state)) {
        cGame::advanceHand();
        cGame::advanceCursorFigure();
    }
    if (f.cGame_s_effectBusy) cGame::advanceOverlayEffect();
}

// Grid capture's one-card hand and one-card cells, and Pyramid's cursor of a position and a row
// with a hand that only carries a stock card to the waste, take no part in the toolbar's card
// buttons.
bool cardButtonsAct()
{
    const std::int32_t state = statics().cGame_s_state;
    return state != STATE_GRID_CAPTURE && state != STATE_PYRAMID;
}

namespace {

// The Klondike family's put-down, as its select allows it: back on the column the cards came
// from, or where the column takes the held run's base.
bool klondikePutDownAllowed()
{
    const StaticFields& f = statics();
    if (f.cGame_s_cursorPile == f.cGame_s_heldFrom) return true;
    const ByteArray* pile = tablePile(f.cGame_s_cursorPile);
    const std::int32_t base = slotOf(f.cGame_s_heldCards, f.cGame_s_heldCount - 1);
    return cGame::canStackOn(base, slotOf(pile, lastCardIndex(pile)));
}

// The put-down where the game's select would put the held cards down; elsewhere the drop is
// the game's own.
bool putDownAllowed()
{
    switch (statics().cGame_s_state) {
    case STATE_KLONDIKE:
    case STATE_YUKON: return klondikePutDownAllowed();
    case STATE_SPIDER: return spider::columnTakesHeld();
    case STATE_FLOWER_GARDEN: return flower::bedTakesHeld();
    default: return true;
    }
}

}  // namespace

// The reserve game's piles hold sequences only: its drop follows its select's rule, as the
// other games' does.
void dropHeldFromToolbar(std::int32_t, std::int32_t)
{
    if (statics().cGame_s_state == STATE_THIRTEEN_RESERVE) {
        thirteen::dropOnCursorPile();
    } else if (!putDownAllowed()) {
        cGame::setCursorAnim(2);
    } else if (cardButtonsAct()) {
        cGame::dropHeldCard(false, false);
    }
}

namespace {

// The variant's test of a toolbar pick-up: with no card held none passes but FreeCell's,
// whose lift begins a run; the cursor must stand inside the table. A lift adds to the held
// cards only from the column they came from, as the games' own lifts do: a card of another
// column in the hand would go down with them on their column, out of any run.
bool pickUpAllowed()
{
    const StaticFields& f = statics();
    const std::int32_t state = f.cGame_s_state;
    if (!isTableState(state)) return false;
    if (f.cGame_s_heldCount <= 0 && state != STATE_FREECELL) return false;
    const ByteArray* pile = tablePile(f.cGame_s_cursorPile);
    if (pile == nullptr || !pile->inBounds(f.cGame_s_cursorCard)) return false;
    const std::int32_t c = slotOf(f.cGame_s_heldCards, f.cGame_s_heldCount - 1);
    const std::int32_t t = slotOf(pile, f.cGame_s_cursorCard);
    switch (state) {
    case STATE_FLOWER_GARDEN: return card::present(t) && cGame::canBuildDown(c, t);
    case STATE_FREECELL: return freecell::prepareToolbarLift();
    case STATE_PYRAMID: return false;
    case STATE_SPIDER: return cGame::canPlaceSpider(c, t, true);
    case STATE_THIRTEEN_RESERVE:
        return card::present(t) && f.cGame_s_heldFrom == f.cGame_s_cursorPile;
    default: return card::faceUp(t) && f.cGame_s_heldFrom == f.cGame_s_cursorPile;
    }
}

}  // namespace

void pickUpFromToolbar()
{
    StaticFields& f = statics();
    if (!cardButtonsAct() || !pickUpAllowed()) return;
    if (f.cGame_s_state == STATE_FLOWER_GARDEN) {
        f.cGame_s_gardenNodeA = f.cGame_s_cursorPile;
        f.cGame_s_gardenNodeB = f.cGame_s_cursorCard;
        f.cGame_s_heldFrom = f.cGame_s_cursorPile;
    }
    cGame::pickUpCard();
    cGame::setHandAction(3);
    f.cGame_s_playPhase = PLAY_RETARGET;
}
