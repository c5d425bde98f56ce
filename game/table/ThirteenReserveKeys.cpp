#include "engine/TesselPlayer.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/ColumnKeys.h"
#include "game/table/ThirteenReserve.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// The keys of the thirteen-card reserve's table after select: the cursor between the piles,
// the reserve at their left, the stock, the waste and the foundations above; '0' sends a
// fitting card up, '*' shows a hint, '#' undoes. Every cursor move ends in PLAY_RETARGET.

namespace thirteen {
namespace {

constexpr std::int32_t kSend = 6;
constexpr std::int32_t kToStock = 7;
constexpr std::int32_t kToFoundations = 9;
constexpr std::int32_t kToReserve = 13;
constexpr std::int32_t kLastPile = 15;
constexpr std::int32_t kHint = 16;
constexpr std::int32_t kUndo = 17;
constexpr std::int32_t kDirLeft = 2;
constexpr std::int32_t kDirRight = 3;

bool pressed(std::int32_t key) { return cGame::isActionPressed(key); }
bool holding() { return statics().cGame_s_heldCount > 0; }
bool stockHolds() { return statics().cGame_s_stockCount > 0; }
bool wasteHolds() { return statics().cGame_s_wasteCount > 0; }
bool reserveHolds() { return reserveCount() > 0; }
bool heldFromWaste() { return holding() && statics().cGame_s_heldFrom == kFromWaste; }

void toFoundations() { CardTable::toZone(kFoundations); }

bool toStockOrWaste()
{
    if (stockHolds()) {
        CardTable::toZone(kStock);
    } else if (wasteHolds()) {
        CardTable::toZone(kWaste);
    } else {
        return false;
    }
    return true;
}

bool toWasteOrStock()
{
    if (wasteHolds()) {
        CardTable::toZone(kWaste);
    } else if (stockHolds()) {
        CardTable::toZone(kStock);
    } else {
        return false;
    }
    return true;
}

// From beyond an edge (-1 or kPiles) onto the nearest pile in dir; empty piles are skipped
// while nothing is held.
void pileFromEdge(std::int32_t edge, std::int32_t dir)
{
    statics().cGame_s_cursorPile = edge;
    CardTable::moveColumnCursor(dir, holding());
    CardTable::toZone(kTableau);
}

// A step past the last pile (the first, going left) reaches the reserve while it holds cards.
void pileStep(std::int32_t dir)
{
    StaticFields& f = statics();
    bool& arrow = dir == kDirLeft ? f.cGame_s_touchLeftArrow : f.cGame_s_touchRightArrow;
    const std::int32_t steps = arrow ? f.cGame_s_touchSteps : 1;
    const std::int32_t to = f.cGame_s_cursorPile + (dir == kDirLeft ? -steps : steps);
    if ((to < 0 || to >= kPiles) && reserveHolds()) {
        arrow = false;
        CardTable::toZone(kReserve);
        return;
    }
    CardTable::moveColumnCursor(dir, holding());
    CardTable::toZone(kTableau);
}

void right()
{
    switch (statics().cGame_s_zone) {
    case kTableau: pileStep(kDirRight); break;
    case kFoundations:
        if (!holding()) toStockOrWaste();
        break;
    case kStock:
        if (wasteHolds()) CardTable::toZone(kWaste);
        break;
    case kWaste:
        if (statics().cGame_s_heldCount == 1) toFoundations();
        break;
    default: pileFromEdge(-1, kDirRight); break;
    }
}

void left()
{
    switch (statics().cGame_s_zone) {
    case kTableau: pileStep(kDirLeft); break;
    case kFoundations:
        if (heldFromWaste()) {
            CardTable::toZone(kWaste);
        } else if (!holding()) {
            toWasteOrStock();
        }
        break;
    case kWaste:
        if (!holding() && stockHolds()) CardTable::toZone(kStock);
        break;
    case kReserve: pileFromEdge(kPiles, kDirLeft); break;
    default: break;
    }
}

void up()
{
    const StaticFields& f = statics();
    if (f.cGame_s_zone != kTableau && f.cGame_s_zone != kReserve) return;
    if (f.cGame_s_heldCount == 1) {
        toFoundations();
    } else if (!holding()) {
        toStockOrWaste();
    } else if (f.cGame_s_zone == kTableau && f.cGame_s_cursorPile == f.cGame_s_heldFrom) {
        // No record of its own: the lift's pick-up records stay, so the drop of the cards
        // still held undoes to the table before the whole lift.
        CardTable::dropHeldCard(false, false);
    }
}

// Below a foundation lies the pile of its slot; with nothing held an empty one gives way to
// the nearest pile holding cards, away from the nearer edge.
void downFromFoundation()
{
    StaticFields& f = statics();
    const std::int32_t pile = f.cGame_s_zoneSlot;
    f.cGame_s_cursorPile = pile;
    CardTable::moveColumnCursor(1, false);
    if (!holding() && pileEmpty(pile)) {
        CardTable::moveColumnCursor(pile < kPiles / 2 ? kDirRight : kDirLeft, false);
    }
    CardTable::toZone(kTableau);
}

void pickOneMore()
{
    const StaticFields& f = statics();
    const std::int32_t c = slotOf(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard);
    if (f.cGame_s_cursorPile != f.cGame_s_heldFrom || !card::present(c)) return;
    CardTable::pickUpCard();
    CardTable::setHandAction(3);
}

void down()
{
    StaticFields& f = statics();
    if (const TesselPlayer* hand = f.cGame_s_handPlayer) {
        CardTable::setRedrawBox(hand->m_x - 15, hand->m_y - 20, 80, 70);
    }
    switch (f.cGame_s_zone) {
    case kTableau: pickOneMore(); break;
    case kFoundations: downFromFoundation(); break;
    case kStock:
        if (reserveHolds()) {
            CardTable::toZone(kReserve);
        } else {
            pileFromEdge(-1, kDirRight);
        }
        break;
    case kWaste: pileFromEdge(-1, kDirRight); break;
    default: break;
    }
}

void toStockKey()
{
    const std::int32_t zone = statics().cGame_s_zone;
    if (zone != kTableau && zone != kFoundations) return;
    if (heldFromWaste()) {
        CardTable::toZone(kWaste);
    } else if (!holding()) {
        toStockOrWaste();
    }
}

void toFoundationsKey()
{
    const std::int32_t zone = statics().cGame_s_zone;
    if (zone != kTableau && zone != kWaste && zone != kReserve) return;
    if (statics().cGame_s_heldCount == 1) {
        toFoundations();
    } else if (!holding()) {
        toWasteOrStock();
    }
}

void undo()
{
    CardTable::undoCommand();
    StaticFields& f = statics();
    if (f.cGame_s_playPhase == PLAY_INPUT) f.cGame_s_playPhase = PLAY_RETARGET;
}

void sendKey()
{
    StaticFields& f = statics();
    if (f.cGame_s_commandPending) return;
    if (holding() || !CardTable::findHintThirteenReserve(true)) {
        CardTable::setCursorAnim(2);
        return;
    }
    f.cGame_s_undoChainStart = true;
    CardTable::startAutoMoveThirteenReserve();
}

bool commandKeys()
{
    if (pressed(kToStock)) {
        toStockKey();
    } else if (pressed(kToFoundations)) {
        toFoundationsKey();
    } else if (pressed(kToReserve)) {
        if (reserveHolds()) CardTable::toZone(kReserve);
    } else if (pressed(kLastPile)) {
        pileFromEdge(kPiles, kDirLeft);
    } else if (pressed(kUndo)) {
        undo();
    } else if (pressed(kSend)) {
        sendKey();
    } else {
        return false;
    }
    return true;
}

constexpr columnkeys::CursorKeys kCursorKeys{&right, &left, &up, &down};

}  // namespace

void navigate()
{
    StaticFields& f = statics();
    if (!columnkeys::cursorKeys(kCursorKeys)) commandKeys();
    f.cGame_s_touchLeftArrow = f.cGame_s_touchRightArrow = false;
    if (pressed(kHint)) {
        CardTable::showHint(CardTable::findHintThirteenReserve(false));
    }
}

}  // namespace thirteen
