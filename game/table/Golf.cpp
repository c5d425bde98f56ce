#include "game/table/Golf.h"

#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// Golf: seven columns of five face-up cards cleared onto one waste card, a neighbouring rank
// at a time in the circle Two..King, Ace, Two; a stock of 16 turned one card at a time, with
// no redeal. Won when the columns are empty, lost when the stock is empty and no column's
// last card fits the waste card.

namespace golf {

bool fitsWaste(std::int32_t c, std::int32_t waste)
{
    if (!card::present(c) || !card::present(waste)) return false;
    const std::int32_t d = card::rank(c) - card::rank(waste);
    return d == 1 || d == -1 || d == card::kAce || d == -card::kAce;
}

std::int32_t lastCard(std::int32_t column)
{
    const ByteArray* pile = tablePile(column);
    return slotOf(pile, lastCardIndex(pile));
}

bool columnEmpty(std::int32_t column) { return !card::present(slotOf(tablePile(column), 0)); }

void cursorToFilled(std::int32_t from, std::int32_t dir)
{
    statics().cGame_s_cursorPile = from;
    CardTable::moveColumnCursor(columnEmpty(from) ? dir : 1, false);
}

namespace {

// The table's places for a deck-dealt game without foundations, waste pile, cells or hand;
// a previous deal's are dropped.
void newPiles()
{
    StaticFields& f = statics();
    f.cGame_s_foundations = nullptr;
    f.cGame_s_waste = nullptr;
    f.cGame_s_wasteCount = 0;
    f.cGame_s_freeCells = nullptr;
    f.cGame_s_heldCards = nullptr;
    f.cGame_s_heldCount = 0;
    f.cGame_s_zone = kTableau;
    f.cGame_s_cursorPile = 3;
    f.cGame_s_cursorCard = kColumnSlots - 1;
    f.cGame_s_golfWasteRedraw = false;
    f.cGame_s_piles = CardTable::emptyPiles(kColumns, kColumnSlots);
}

// Column j takes the deck's cards 5j .. 5j + 4; the next is the waste card, the last 16 the
// stock.
void dealColumns()
{
    StaticFields& f = statics();
    const ByteArray* deck = f.cGame_s_deck;
    for (std::int32_t j = 0; j < kColumns; ++j) {
        for (std::int32_t slot = 0; slot < kColumnSlots; ++slot) {
            putSlot(tablePile(j), slot, slotOf(deck, kColumnSlots * j + slot));
        }
    }
    f.cGame_s_baseCard = slotOf(deck, kColumns * kColumnSlots);
    f.cGame_s_stockCount = kStockCards;
}

void retarget()
{
    StaticFields& f = statics();
    if (f.cGame_s_golfWasteRedraw) {
        CardTable::setRedrawBox(371, kRowY, 31, 45);
        f.cGame_s_golfWasteRedraw = false;
    }
    switch (f.cGame_s_zone) {
    case kTableau:
        CardTable::cursorToColumn(kColumnX, kColumnY, kColumnWidth, kStep, kTargetOpen);
        break;
    case kStock:
        f.cGame_s_cursorX = kStockX;
        f.cGame_s_cursorY = kRowY;
        break;
    default:
        f.cGame_s_cursorX = kWasteX + 30;
        f.cGame_s_cursorY = kRowY;
        break;
    }
    f.cGame_s_playPhase = PLAY_GLIDE;
}

void input()
{
    StaticFields& f = statics();
    if (CardTable::queuedCommandTakesStep()) return;
    CardTable::onTouchGolf();
    CardTable::touchColumns(kColumnX, kColumnY, kColumnWidth, kStep);
    CardTable::syncTouchSelect();
    f.cGame_s_touchPickMore = false;
    if (CardTable::selectTaken()) {
        select();
    } else {
        navigate();
    }
    CardTable::hideHintIfDue();
}

// One pass of the hint cycle: the columns holding cards are candidates 1, 2, ... in order.
bool searchOnce()
{
    StaticFields& f = statics();
    std::int32_t k = 0;
    for (std::int32_t j = 0; j < kColumns; ++j) {
        if (columnEmpty(j)) continue;
        k += 1;
        if (k > f.cGame_s_hintCounter && fitsWaste(lastCard(j), f.cGame_s_baseCard)) {
            f.cGame_s_hintFromPile = j;
            f.cGame_s_hintFromCard = lastCardIndex(tablePile(j));
            f.cGame_s_hintCounter = k;
            return true;
        }
    }
    return false;
}

}  // namespace
}  // namespace golf

void CardTable::dealGolf()
{
    using namespace golf;
    StaticFields& f = statics();
    f.cGame_s_variant = STATE_GOLF;
    newGame();
    newPiles();
    f.cGame_s_deckSize = kShape.deckSize;
    buildDeck(13, 4);
    setDeckFaceUp(true);
    shuffleDeck();
    dealColumns();
    cursorToColumn(kColumnX, kColumnY, kColumnWidth, kStep, kTargetOpen);
    finishDeal();
    f.cGame_s_redrawRequest = 1;
}

void CardTable::updateGolf()
{
    using namespace golf;
    if (!beginPlayStep()) return;
    const StaticFields& f = statics();
    switch (f.cGame_s_playPhase) {
    case PLAY_INPUT: input(); break;
    case PLAY_RETARGET: retarget(); break;
    case PLAY_GLIDE: glideHand(); break;
    case PLAY_HAND_DONE:
        if (f.cGame_s_handDone) handDone();
        break;
    case PLAY_AUTO_QUEUE: runCommand(); break;
    default: break;
    }
    endPlayStep();
}

bool CardTable::findHintGolf()
{
    StaticFields& f = statics();
    if (golf::searchOnce()) return true;
    if (f.cGame_s_hintCounter == 0) return false;
    f.cGame_s_hintCounter = 0;
    return golf::searchOnce();
}

void CardTable::autoMoveGolf()
{
    StaticFields& f = statics();
    if (f.cGame_s_hintShown || findHintGolf()) {
        queueCommand(
            {golf::kStepCursor, f.cGame_s_hintFromPile, f.cGame_s_hintFromCard, golf::kStepPlay});
        f.cGame_s_hintShown = false;
        f.cGame_s_stateChanged = true;
    } else if (f.cGame_s_stockCount > 0) {
        queueCommand({golf::kStepTurn});
    }
}

void CardTable::checkWinGolf()
{
    for (std::int32_t j = 0; j < golf::kColumns; ++j) {
        if (!golf::columnEmpty(j)) return;
    }
    statics().cGame_s_gameWon = true;
}
