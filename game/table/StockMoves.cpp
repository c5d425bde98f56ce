#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/UndoRecord.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// The stock is the last stockCount cards of the deck; the next card drawn is
// deck[deckSize - stockCount], and a drawn slot keeps its card. Returned cards are written
// back in front of the remaining ones. The recycles run only with an empty stock.

namespace {

void refuse() { CardTable::setCursorAnim(2); }

void shuffleSound() { cGame::playSound(1, 22, 0, true); }

// The waste back into the stock in the order it was drawn, each card keeping its face.
bool wasteIntoStock()
{
    StaticFields& f = statics();
    if (f.cGame_s_stockCount != 0 || f.cGame_s_wasteCount > lengthOf(f.cGame_s_deck)) {
        refuse();
        return false;
    }
    const std::int32_t base = f.cGame_s_deckSize - f.cGame_s_wasteCount;
    for (std::int32_t i = 0; i < f.cGame_s_wasteCount; ++i) {
        putSlot(f.cGame_s_deck, base + i, slotOf(f.cGame_s_waste, i));
        putSlot(f.cGame_s_waste, i, 0);
        f.cGame_s_stockCount += 1;
    }
    f.cGame_s_wasteCount = 0;
    return true;
}

bool anyColumnEmpty()
{
    for (std::int32_t i = 0; i < tablePileCount(); ++i) {
        if (!card::present(slotOf(tablePile(i), 0))) return true;
    }
    return false;
}

}  // namespace

void CardTable::recycleWasteToStock()
{
    const StaticFields& f = statics();
    if (f.cGame_s_stockCount != 0) {
        refuse();
        return;
    }
    recordUndo(undo::kRecycle, false);
    recordMove(6, card::kNone, -1);
    if (wasteIntoStock()) shuffleSound();
}

void CardTable::wasteToStockAll()
{
    StaticFields& f = statics();
    if (f.cGame_s_stockCount != 0) {
        refuse();
        return;
    }
    recordMove(6, card::kNone, -1);
    if (!wasteIntoStock()) return;
    shuffleSound();
    f.cGame_s_stockPasses += 1;
}

// The stock onto the waste, in drawing order (the undo of a recycle).
void CardTable::stockToWasteAll()
{
    StaticFields& f = statics();
    const std::int32_t first = f.cGame_s_deckSize - f.cGame_s_stockCount;
    for (std::int32_t i = 0; i < f.cGame_s_stockCount; ++i) {
        if (f.cGame_s_wasteCount >= lengthOf(f.cGame_s_waste)) break;
        putSlot(f.cGame_s_waste, f.cGame_s_wasteCount, slotOf(f.cGame_s_deck, first + i));
        f.cGame_s_wasteCount += 1;
    }
    f.cGame_s_stockCount = 0;
    shuffleSound();
}

void CardTable::dealRowToColumns()
{
    StaticFields& f = statics();
    if (anyColumnEmpty() || f.cGame_s_stockCount <= 0 || f.cGame_s_heldCount > 0) {
        refuse();
        return;
    }
    recordUndo(undo::kDealRow, false);
    setHandAction(5);
    f.cGame_s_playPhase = PLAY_HAND_DONE;
}

void CardTable::turnStockCard()
{
    StaticFields& f = statics();
    f.cGame_s_movingCard = slotOf(f.cGame_s_deck, f.cGame_s_deckSize - f.cGame_s_stockCount);
    setHandAction(1);
    f.cGame_s_playPhase = PLAY_HAND_DONE;
    f.cGame_s_stockCount -= 1;
}

namespace {

// Where the turned card's sparkle plays; (0, 0), which plays none, outside these games.
void sparkleAt(std::int32_t i, std::int32_t j, std::int32_t a)
{
    const std::int32_t b = (j - a) * 24 / 2 + a * 24;
    switch (statics().cGame_s_variant) {
    case STATE_KLONDIKE: CardTable::playOverlayEffect(0, 90 * i + 137, b + 193); break;
    case STATE_YUKON: CardTable::playOverlayEffect(0, 90 * i + 126, b + 182); break;
    case STATE_SPIDER:
        CardTable::playOverlayEffect(0, 64 * i + 116, (j - a) * 20 / 2 + a * 20 + 191);
        break;
    default: CardTable::playOverlayEffect(0, 0, 0); break;
    }
}

}  // namespace

bool CardTable::turnUpColumnTops()
{
    StaticFields& f = statics();
    f.cGame_s_stateChanged = true;
    for (std::int32_t i = 0; i < tablePileCount(); ++i) {
        ByteArray* pile = tablePile(i);
        const std::int32_t j = lastCardIndex(pile);
        if (j < 0 || card::faceUp(slotOf(pile, j))) continue;
        f.cGame_s_turnedCard = j;
        f.cGame_s_turnedPile = i;
        recordUndo(undo::kTurnUp, false);
        putSlot(pile, j, slotOf(pile, j) | card::kFaceUp);
        sparkleAt(i, j, countFaceUpLeading(pile));
        cGame::playSound(1, 18, 0, true);
        return true;
    }
    return false;
}
