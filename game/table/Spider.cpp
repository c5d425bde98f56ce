#include "game/table/Spider.h"

#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// Spider with two suits: 104 cards on ten columns (six cards on the first four, five on the
// others, the last face up) and a stock of 50 dealt a row at a time. Any card goes on a card
// one rank higher, but only a run of one suit is lifted together; a complete run King to Ace
// leaves for a foundation by itself. Won with eight runs out, lost when nothing is left to do.

namespace spider {
namespace {

constexpr std::int32_t kShortColumnsSetting = 6;

bool settingOn(std::int32_t i)
{
    const ByteArray* settings = statics().cGame_s_settings;
    return settings != nullptr && settings->inBounds(i) && settings->data()[i] != 0;
}

}  // namespace

std::int32_t maxOpen(std::int32_t column)
{
    return column >= 0 && column <= 2 && settingOn(kShortColumnsSetting) ? 3 : 9;
}

std::int32_t heldCard(std::int32_t i) { return slotOf(statics().cGame_s_heldCards, i); }

std::int32_t heldBase() { return heldCard(statics().cGame_s_heldCount - 1); }

std::int32_t cursorCard()
{
    const StaticFields& f = statics();
    return slotOf(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard);
}

std::int32_t firstEmptyFoundation()
{
    for (std::int32_t i = 0; i < foundationCount(); ++i) {
        if (!card::present(slotOf(foundationPile(i), 0))) return i;
    }
    return -1;
}

bool anyColumnEmpty()
{
    for (std::int32_t i = 0; i < tablePileCount(); ++i) {
        if (!card::present(slotOf(tablePile(i), 0))) return true;
    }
    return false;
}

void toFirstFilledColumn()
{
    statics().cGame_s_cursorPile = -1;
    CardTable::moveColumnCursor(3, false);
    CardTable::toZone(kTableau);
}

namespace {

void newTable()
{
    StaticFields& f = statics();
    CardTable::newColumnTable(kShape, 5);
    f.cGame_s_waste = newByteArray(kShape.wasteSlots);
    f.cGame_s_wasteCount = 0;
}

// Two suits four times over: the deck's second half is its first half reversed.
void buildSpiderDeck()
{
    ByteArray* deck = statics().cGame_s_deck;
    const std::int32_t n = lengthOf(deck);
    for (std::int32_t i = 0; i < n / 2; ++i) putSlot(deck, n - 1 - i, slotOf(deck, i));
}

void dealColumns()
{
    const ByteArray* deck = statics().cGame_s_deck;
    std::int32_t next = 0;
    for (std::int32_t column = 0; column < kColumns; ++column) {
        const std::int32_t cards = column < 4 ? 6 : 5;
        for (std::int32_t slot = 0; slot < cards; ++slot) {
            const std::int32_t c = slotOf(deck, next++);
            putSlot(tablePile(column), slot, slot == cards - 1 ? c | card::kFaceUp : c);
        }
    }
}

// PLAY_RETARGET: the cursor's pixel target for its zone; held cards sit a little left of a
// place in the top row.
void retarget()
{
    StaticFields& f = statics();
    switch (f.cGame_s_zone) {
    case kTableau:
        CardTable::cursorToColumn(kColumnX, kColumnY, kColumnWidth, kStep,
                                  maxOpen(f.cGame_s_cursorPile));
        break;
    case kFoundations:
        f.cGame_s_zoneSlot = firstEmptyFoundation() < 0 ? 0 : firstEmptyFoundation();
        f.cGame_s_cursorX = kFoundationX + kColumnWidth * f.cGame_s_zoneSlot;
        f.cGame_s_cursorY = kRowY;
        break;
    default:
        f.cGame_s_cursorX = kStockX;
        f.cGame_s_cursorY = kRowY;
        break;
    }
    if (f.cGame_s_zone != kTableau && f.cGame_s_heldCount > 0) f.cGame_s_cursorX -= 4;
    f.cGame_s_playPhase = PLAY_GLIDE;
}

void input()
{
    if (CardTable::queuedCommandTakesStep()) return;
    CardTable::onTouchSpider();
    CardTable::touchColumns(kColumnX, kColumnY, kColumnWidth, kStep);
    CardTable::syncTouchSelect();
    if (CardTable::selectTaken()) {
        select();
    } else {
        navigate();
    }
    CardTable::hideHintIfDue();
}

}  // namespace
}  // namespace spider

void CardTable::dealSpider()
{
    using namespace spider;
    StaticFields& f = statics();
    f.cGame_s_variant = STATE_SPIDER;
    newGame();
    f.cGame_s_deckStyle = 1;
    f.cGame_s_autoFoundationOn = true;
    f.cGame_s_heldTwoColumns = false;
    f.cGame_s_dealStep = 0;
    newTable();
    f.cGame_s_deckSize = kShape.deckSize;
    buildDeck(13, 2);
    buildSpiderDeck();
    shuffleDeck();
    dealColumns();
    f.cGame_s_stockCount = kStockCards;
    cursorToColumn(kColumnX, kColumnY, kColumnWidth, kStep, 3);
    finishDeal();
}

void CardTable::updateSpider()
{
    using namespace spider;
    if (!beginPlayStep()) return;
    const StaticFields& f = statics();
    switch (f.cGame_s_playPhase) {
    case PLAY_INPUT: input(); break;
    case PLAY_DEAL_STEP: dealStep(); break;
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
