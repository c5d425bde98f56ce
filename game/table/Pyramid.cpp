#include "game/table/Pyramid.h"

#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/UndoRecord.h"

#include "engine/TesselPlayer.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// Pyramid: two exposed cards worth 13 together leave the table, a King alone; the stock's
// next card and the waste's top card play with the triangle's. The waste goes back into the
// stock once a deal. Won when all 52 are removed, lost once neither stock nor recycle is left
// and no pair or King remains.

namespace pyramid {
namespace {

constexpr std::int32_t kListSize = 60;

void newPiles()
{
    StaticFields& f = statics();
    f.cGame_s_foundations = nullptr;
    f.cGame_s_freeCells = nullptr;
    f.cGame_s_heldCards = newByteArray(1);
    f.cGame_s_heldCount = 0;
    f.cGame_s_waste = newByteArray(kStockCards);
    f.cGame_s_wasteCount = 0;
    ObjectArray* rows = newObjectArray(kRows);
    for (std::int32_t r = 0; rows != nullptr && r < kRows; ++r)
        rows->data()[r] = newByteArray(r + 1);
    f.cGame_s_piles = rows;
    f.cGame_s_zone = kTriangle;
    f.cGame_s_cursorPile = 0;
    f.cGame_s_cursorCard = kRows - 1;
    f.cGame_s_lastTouchPile = f.cGame_s_lastTouchCard = -1;
}

// Row r takes the deck's next r + 1 cards: deck cards 0..27 in row order.
void dealRows()
{
    const ByteArray* deck = statics().cGame_s_deck;
    std::int32_t i = 0;
    for (std::int32_t r = 0; r < kRows; ++r) {
        for (std::int32_t p = 0; p <= r; ++p) putSlot(tablePile(r), p, slotOf(deck, i++));
    }
    statics().cGame_s_stockCount = kStockCards;
}

// The cursor's point for its zone: the card's place, the stock's or the waste's.
void targetZone()
{
    StaticFields& f = statics();
    f.cGame_s_cursorY = kPlaceY;
    switch (f.cGame_s_zone) {
    case kStock: f.cGame_s_cursorX = kStockX; break;
    case kWaste: f.cGame_s_cursorX = kWasteX; break;
    default:
        f.cGame_s_cursorX = kTriangleX + kPositionStep * f.cGame_s_cursorPile -
                            kPositionStep / 2 * f.cGame_s_cursorCard;
        f.cGame_s_cursorY = kTriangleY + kRowStep * f.cGame_s_cursorCard;
        break;
    }
}

void retarget()
{
    StaticFields& f = statics();
    targetZone();
    f.cGame_s_playPhase = PLAY_GLIDE;
    f.cGame_s_redrawRequest = 1;
}

// A kept game restored over the deal: its cursor (kept while on the stock or the waste) may
// name a removed card, and its stock may be spent.
void afterRestore()
{
    StaticFields& f = statics();
    if (!card::present(cursorCard())) {
        cursorToNearest();
        targetZone();
        if (f.cGame_s_handPlayer != nullptr) {
            f.cGame_s_handPlayer->m_x = f.cGame_s_cursorX;
            f.cGame_s_handPlayer->m_y = f.cGame_s_cursorY;
        }
    }
    cGame::setSoftkeysForState(STATE_PYRAMID);
}

void input()
{
    const StaticFields& f = statics();
    if (CardTable::queuedCommandTakesStep()) return;
    CardTable::onTouchPyramid();
    CardTable::syncTouchSelect();
    if (CardTable::selectTaken()) {
        select();
    } else {
        navigate();
    }
    if (!f.cGame_s_hintShown) return;
    CardTable::hideHintIfDue();
    if (!f.cGame_s_hintShown) redrawStock();
}

// One exposed card into the list, and the offsets it wins: the nearest at or left of the
// cursor position and at or right of it go to the first found, the edges to the last.
void listExposed(std::int32_t p, std::int32_t r, std::int32_t cursor)
{
    StaticFields& f = statics();
    ByteArray* list = f.cGame_s_exposedList;
    const std::int32_t at = f.cGame_s_exposedCount;
    putSlot(list, at, p);
    putSlot(list, at + 1, r);
    f.cGame_s_exposedCount += 2;
    auto positionOf = [list](std::int32_t offset) { return slotOf(list, offset); };
    if (p <= cursor && (f.cGame_s_exposedLeft < 0 || p > positionOf(f.cGame_s_exposedLeft))) {
        f.cGame_s_exposedLeft = at;
    }
    if (p >= cursor && (f.cGame_s_exposedRight < 0 || p < positionOf(f.cGame_s_exposedRight))) {
        f.cGame_s_exposedRight = at;
    }
    if (f.cGame_s_exposedFirst < 0 || p <= positionOf(f.cGame_s_exposedFirst)) {
        f.cGame_s_exposedFirst = at;
    }
    if (f.cGame_s_exposedLast < 0 || p >= positionOf(f.cGame_s_exposedLast)) {
        f.cGame_s_exposedLast = at;
    }
}

}  // namespace

std::int32_t cardAt(std::int32_t position, std::int32_t row)
{
    if (position < 0 || position > row) return 0;
    return slotOf(tablePile(row), position);
}

std::int32_t cursorCard()
{
    const StaticFields& f = statics();
    return cardAt(f.cGame_s_cursorPile, f.cGame_s_cursorCard);
}

std::int32_t stockTop()
{
    const StaticFields& f = statics();
    if (f.cGame_s_stockCount <= 0) return 0;
    return slotOf(f.cGame_s_deck, f.cGame_s_deckSize - f.cGame_s_stockCount);
}

std::int32_t wasteTop()
{
    const StaticFields& f = statics();
    return f.cGame_s_wasteCount > 0 ? slotOf(f.cGame_s_waste, f.cGame_s_wasteCount - 1) : 0;
}

bool mayRecycle()
{
    const StaticFields& f = statics();
    return f.cGame_s_wasteCount > 0 && f.cGame_s_stockPasses == 0;
}

bool isKing(std::int32_t c) { return CardTable::cardValuePyramid(c) == kThirteen; }

bool makesThirteen(std::int32_t a, std::int32_t b)
{
    const std::int32_t va = CardTable::cardValuePyramid(a);
    const std::int32_t vb = CardTable::cardValuePyramid(b);
    return va > 0 && vb > 0 && va + vb == kThirteen;
}

bool hasTrianglePick() { return statics().cGame_s_firstPickPile >= 0; }

void clearPick() { statics().cGame_s_firstPickPile = statics().cGame_s_firstPickCard = kNoPick; }

void cursorToListed(std::int32_t offset)
{
    StaticFields& f = statics();
    if (offset < 0) return;
    f.cGame_s_cursorPile = slotOf(f.cGame_s_exposedList, offset);
    f.cGame_s_cursorCard = slotOf(f.cGame_s_exposedList, offset + 1);
}

void cursorToNearest()
{
    const StaticFields& f = statics();
    CardTable::collectExposedPyramid(false);
    cursorToListed(f.cGame_s_exposedRight >= 0 ? f.cGame_s_exposedRight : f.cGame_s_exposedFirst);
}

void dealToWaste()
{
    StaticFields& f = statics();
    putSlot(f.cGame_s_heldCards, 0, stockTop());
    f.cGame_s_heldCount = 1;
    f.cGame_s_stockCount -= 1;
    CardTable::setHandAction(kActionDeal);
    f.cGame_s_stateChanged = true;
    f.cGame_s_playPhase = PLAY_HAND_DONE;
}

void redrawStock()
{
    statics().cGame_s_stateChanged = true;
    CardTable::setRedrawBoxStock();
}

}  // namespace pyramid

void CardTable::dealPyramid()
{
    using namespace pyramid;
    StaticFields& f = statics();
    f.cGame_s_variant = STATE_PYRAMID;
    newGame();
    newPiles();
    clearPick();
    f.cGame_s_deckSize = kShape.deckSize;
    buildDeck(13, 4);
    setDeckFaceUp(true);
    shuffleDeck();
    dealRows();
    targetZone();
    finishDeal();
    if (f.cGame_s_variant == f.cGame_s_nextState) afterRestore();
    f.cGame_s_redrawRequest = 1;
}

void CardTable::updatePyramid()
{
    using namespace pyramid;
    if (!beginPlayStep()) return;
    const StaticFields& f = statics();
    switch (f.cGame_s_playPhase) {
    case PLAY_INPUT: input(); break;
    case PLAY_RETARGET: retarget(); break;
    case PLAY_GLIDE: glideHand(); break;
    case PLAY_HAND_DONE: handDone(); break;
    case PLAY_APPLY_PAIR: applyPair(); break;
    case PLAY_AUTO_QUEUE: runCommand(); break;
    default: break;
    }
    endPlayStep();
}

bool CardTable::isExposedPyramid(std::int32_t position, std::int32_t row)
{
    using pyramid::cardAt;
    if (!card::present(cardAt(position, row))) return false;
    return row == pyramid::kRows - 1 || (!card::present(cardAt(position, row + 1)) &&
                                         !card::present(cardAt(position + 1, row + 1)));
}

void CardTable::collectExposedPyramid(bool includeCursor)
{
    StaticFields& f = statics();
    if (f.cGame_s_exposedList == nullptr) f.cGame_s_exposedList = newByteArray(pyramid::kListSize);
    f.cGame_s_exposedCount = 0;
    f.cGame_s_exposedLeft = f.cGame_s_exposedRight = -1;
    f.cGame_s_exposedFirst = f.cGame_s_exposedLast = -1;
    const std::int32_t cursor = f.cGame_s_cursorPile;
    for (std::int32_t r = 0; r < pyramid::kRows; ++r) {
        for (std::int32_t p = 0; p <= r; ++p) {
            const bool own = p == cursor && r == f.cGame_s_cursorCard;
            if (isExposedPyramid(p, r) && (includeCursor || !own)) {
                pyramid::listExposed(p, r, cursor);
            }
        }
    }
}

std::int32_t CardTable::cardValuePyramid(std::int32_t c)
{
    if (!card::present(c)) return 0;
    const std::int32_t rank = card::rank(c);
    if (rank == card::kAce) return 1;
    return rank <= card::kKing ? rank + 2 : 0;
}

void CardTable::checkNoMovesPyramid()
{
    StaticFields& f = statics();
    if (f.cGame_s_gameWon || canTurnPyramid()) return;
    if (!findHintPyramid()) f.cGame_s_gameLost = true;
}

bool CardTable::canTurnPyramid()
{
    return statics().cGame_s_stockCount > 0 || pyramid::mayRecycle();
}

// The end of hand action 8 (the run step's, or at once before a save): the card lands on the
// waste, and the deal is recorded only now that a card has reached it.
void CardTable::landStockCardPyramid()
{
    StaticFields& f = statics();
    if (f.cGame_s_handAction != pyramid::kActionDeal || f.cGame_s_heldCount == 0) return;
    recordUndo(undo::kStockToWaste, false);
    recordMove(4, card::kNone, -1);
    putSlot(f.cGame_s_waste, f.cGame_s_wasteCount, slotOf(f.cGame_s_heldCards, 0));
    f.cGame_s_wasteCount += 1;
    putSlot(f.cGame_s_heldCards, 0, 0);
    f.cGame_s_heldCount = 0;
    f.cGame_s_stateChanged = true;
    setHandAction(-1);
    checkNoMovesPyramid();
    cGame::setSoftkeysForState(STATE_PYRAMID);
}
