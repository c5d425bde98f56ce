#include "game/table/Yukon.h"

#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// Yukon: column 0 dealt one face-up card, column c (1..6) c face-down cards under five face-up
// ones. Any face-up card moves with every card on it; the cleared cards are the deal's score;
// a deal is lost once a drop or a carry leaves no move.

namespace yukon {
namespace {

constexpr std::int32_t kShortColumnsSetting = 6;

bool settingOn(std::int32_t i)
{
    const ByteArray* settings = statics().cGame_s_settings;
    return settings != nullptr && settings->inBounds(i) && settings->data()[i] != 0;
}

}  // namespace

std::int32_t openLimit(std::int32_t column)
{
    return column >= 0 && column < 2 && settingOn(kShortColumnsSetting) ? 4 : 6;
}

bool cursorColumnLong()
{
    const StaticFields& f = statics();
    return f.cGame_s_yukonOpenCount >= 2 * f.cGame_s_yukonOpenLimit - 2;
}

void refreshCursorColumn()
{
    StaticFields& f = statics();
    f.cGame_s_yukonOpenLimit = openLimit(f.cGame_s_cursorPile);
    f.cGame_s_yukonOpenCount = CardTable::countFaceUpLeading(tablePile(f.cGame_s_cursorPile));
    const std::int32_t most = f.cGame_s_yukonOpenCount - f.cGame_s_yukonOpenLimit;
    if (!cursorColumnLong() || f.cGame_s_yukonScroll < 0) {
        f.cGame_s_yukonScroll = 0;
    } else if (f.cGame_s_yukonScroll > most) {
        f.cGame_s_yukonScroll = most;
    }
}

std::int32_t heldCard(std::int32_t i) { return slotOf(statics().cGame_s_heldCards, i); }

std::int32_t cursorCard()
{
    const StaticFields& f = statics();
    return slotOf(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard);
}

bool foundationHolds(std::int32_t slot) { return card::present(slotOf(foundationPile(slot), 0)); }

std::int32_t firstFilledFoundation()
{
    for (std::int32_t i = 0; i < 4; ++i) {
        if (foundationHolds(i)) return i;
    }
    return 0;
}

std::int32_t lastFilledFoundation()
{
    for (std::int32_t i = 3; i >= 0; --i) {
        if (foundationHolds(i)) return i;
    }
    return 0;
}

void checkEnd()
{
    StaticFields& f = statics();
    CardTable::checkWinKings();
    if (!f.cGame_s_gameWon && !CardTable::findHintKlondikeYukon()) f.cGame_s_gameLost = true;
}

namespace {

// Column 0 first with one card, then column c with c face-down cards under five face-up ones.
void dealColumns()
{
    const ByteArray* deck = statics().cGame_s_deck;
    std::int32_t next = 0;
    putSlot(tablePile(0), 0, slotOf(deck, next++) | card::kFaceUp);
    for (std::int32_t column = 1; column < kColumns; ++column) {
        for (std::int32_t slot = 0; slot < column + 5; ++slot) {
            const std::int32_t c = slotOf(deck, next++);
            putSlot(tablePile(column), slot, slot < column ? c : c | card::kFaceUp);
        }
    }
}

// The cursor column's target as painted: a scrolled column shows a second gap card above
// its last card.
void targetColumn()
{
    StaticFields& f = statics();
    const std::int32_t limit = openLimit(f.cGame_s_cursorPile);
    const std::int32_t open =
        CardTable::cursorToColumn(kColumnX, kColumnY, kColumnWidth, kStep, limit);
    if (f.cGame_s_yukonScroll > 0 && open > limit && limit + f.cGame_s_yukonScroll < open) {
        f.cGame_s_cursorY += kStep / 2;
    }
}

// PLAY_RETARGET: held cards aim at their suit's foundation.
void retarget()
{
    StaticFields& f = statics();
    refreshCursorColumn();
    if (f.cGame_s_zone == kFoundations) {
        CardTable::cursorToFoundation(kFoundationX, kColumnWidth, kRowY);
    } else {
        targetColumn();
    }
    f.cGame_s_playPhase = PLAY_GLIDE;
}

void input()
{
    if (CardTable::queuedCommandTakesStep()) return;
    CardTable::onTouchYukon();
    CardTable::touchColumns(kColumnX, kColumnY, kColumnWidth, kStep);
    CardTable::syncTouchSelect();
    refreshCursorColumn();
    if (CardTable::selectTaken()) {
        select();
    } else {
        navigate();
    }
    CardTable::hideHintIfDue();
}

}  // namespace
}  // namespace yukon

void CardTable::dealYukon()
{
    using namespace yukon;
    StaticFields& f = statics();
    f.cGame_s_variant = STATE_YUKON;
    newGame();
    f.cGame_s_autoFoundationOn = false;
    f.cGame_s_fastHand = false;
    f.cGame_s_yukonScroll = 0;
    newColumnTable(kShape, 0);
    f.cGame_s_deckSize = kShape.deckSize;
    buildDeck(13, 4);
    shuffleDeck();
    dealColumns();
    f.cGame_s_stockCount = 0;
    cursorToColumn(kColumnX, kColumnY, kColumnWidth, kStep, openLimit(0));
    finishDeal();
}

void CardTable::updateYukon()
{
    using namespace yukon;
    if (!beginPlayStep()) return;
    const StaticFields& f = statics();
    switch (f.cGame_s_playPhase) {
    case PLAY_INPUT: input(); break;
    case PLAY_RETARGET: retarget(); break;
    case PLAY_GLIDE: glideHand(); break;
    case PLAY_HAND_DONE:
        if (f.cGame_s_handDone) handDone();
        break;
    case PLAY_AUTO_QUEUE: runFamilyCommand(); break;
    default: break;
    }
    endPlayStep();
}
