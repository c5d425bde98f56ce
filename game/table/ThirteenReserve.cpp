/*
 * Sets up the thirteen-card reserve's table, steps its play phases and chooses its automatic
 * moves, all through the shared fields that statics() returns. The deal builds empty arrays, fills
 * them from the shuffled deck and may queue a first command. After that each update runs one
 * phase: input leads to a select or a key, retarget computes the hand's goal, the glide moves it
 * there, and a finished hand action or queued command changes the cards. The small card queries
 * serve both these steps and the game's other sources.
 */
#include "game/table/ThirteenReserve.h"

#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <algorithm>

// The thirteen-card reserve: piles build a rank up or down in any suit, a run moved to another
// pile lands reversed, an empty pile is filled from the reserve at once; foundations by suit
// from the base rank, the King followed by the Ace. Won when every card is on the foundations,
// lost when the stock is empty and no move is left.

namespace thirteen {
namespace {

constexpr std::int32_t kShortReserveSetting = 6;
constexpr std::int32_t kShortPileSetting = 7;

bool settingOn(std::int32_t i)
{
    // A missing settings array or an index outside it counts as off, so the full open-card limits
    // apply.
    const ByteArray* settings = statics().cGame_s_settings;
    return settings != nullptr && settings->inBounds(i) && settings->data()[i] != 0;
}

}  // namespace

bool neighbours(std::int32_t a, std::int32_t b)
{
    if (!card::present(a) || !card::present(b)) return false;
    const std::int32_t d = card::rank(a) - card::rank(b);
    // The last two tests close the circle: ranks count up from the Two at zero, so Ace and Two
    // differ by exactly kAce.
    return d == 1 || d == -1 || d == card::kAce || d == -card::kAce;
}

bool fitsFoundation(std::int32_t c)
{
    const ByteArray* pile = foundationPile(card::suit(c));
    if (!card::present(c) || pile == nullptr) return false;
    const std::int32_t n = CardTable::countLeading(pile);
    // The full pile is caught before the rank tests, because the circle of ranks has no end of its
    // own to stop at.
    if (n >= pile->m_length) return false;
    if (n == 0) return card::rank(c) == statics().cGame_s_baseCard;
    const std::int32_t top = slotOf(pile, n - 1);
    // The wrap needs its own case, since Two minus Ace is negative and would fail the plain step
    // of one below.
    if (card::rank(top) == card::kAce) return card::rank(c) == card::kTwo;
    return card::rank(c) - card::rank(top) == 1;
}

bool pileEmpty(std::int32_t pile) { return !card::present(slotOf(tablePile(pile), 0)); }

std::int32_t lastOfPile(std::int32_t pile)
{
    const ByteArray* p = tablePile(pile);
    return slotOf(p, lastCardIndex(p));
}

std::int32_t reserveCount() { return CardTable::countLeading(statics().cGame_s_freeCells); }

std::int32_t reserveCard() { return slotOf(statics().cGame_s_freeCells, reserveCount() - 1); }

std::int32_t wasteTop()
{
    const StaticFields& f = statics();
    return slotOf(f.cGame_s_waste, f.cGame_s_wasteCount - 1);
}

std::int32_t heldCard(std::int32_t i) { return slotOf(statics().cGame_s_heldCards, i); }

std::int32_t reserveOpen() { return settingOn(kShortReserveSetting) ? 10 : 13; }

// Only the last pile, index 3, has the shorter limit; the others keep 12 whatever the setting.
std::int32_t pileOpen(std::int32_t pile)
{
    return pile == kPiles - 1 && settingOn(kShortPileSetting) ? 10 : 12;
}

namespace {

void newPiles()
{
    StaticFields& f = statics();
    f.cGame_s_foundations = CardTable::emptyPiles(kShape.foundations, kShape.foundationSlots);
    f.cGame_s_zone = kTableau;
    f.cGame_s_cursorPile = 0;
    f.cGame_s_cursorCard = 0;
    f.cGame_s_piles = CardTable::emptyPiles(kPiles, kPileSlots);
    f.cGame_s_heldCards = newByteArray(kShape.handSlots);
    f.cGame_s_heldCount = 0;
    // -1 means no source; the waste and the reserve use -2 and -3, and piles use their index from
    // 0.
    f.cGame_s_heldFrom = -1;
    f.cGame_s_freeCells = newByteArray(kReserveCards);
    f.cGame_s_cellSlot = kReserveCards - 1;
}

// Deck cards 0..12 the reserve, 13..16 one to each pile, 17 the first foundation card, whose
// rank becomes the base rank; it is not counted as cleared.
void dealCards()
{
    StaticFields& f = statics();
    const ByteArray* deck = f.cGame_s_deck;
    for (std::int32_t i = 0; i < kReserveCards; ++i)
        putSlot(f.cGame_s_freeCells, i, slotOf(deck, i));
    for (std::int32_t j = 0; j < kPiles; ++j) {
        putSlot(tablePile(j), 0, slotOf(deck, kReserveCards + j));
    }
    const std::int32_t first = slotOf(deck, kReserveCards + kPiles);
    putSlot(foundationPile(card::suit(first)), 0, first);
    f.cGame_s_baseCard = card::rank(first);
    f.cGame_s_clearedCards = 0;
    // 13 reserve cards, 4 pile cards and 1 foundation card leave 52 - 18 = 34 for the stock.
    f.cGame_s_stockCount = kStockCards;
    f.cGame_s_waste = newByteArray(kShape.wasteSlots);
    f.cGame_s_wasteCount = 0;
}

void retarget()
{
    StaticFields& f = statics();
    switch (f.cGame_s_zone) {
    case kTableau:
        CardTable::moveColumnCursor(1, false);
        CardTable::cursorToColumn(kPileX, kPileY, kPileWidth, kStep,
                                  pileOpen(f.cGame_s_cursorPile));
        break;
    case kFoundations: CardTable::cursorToFoundation(kPileX, kPileWidth, kRowY); break;
    case kStock:
        f.cGame_s_cursorX = kStockX;
        f.cGame_s_cursorY = kRowY;
        break;
    case kWaste:
        f.cGame_s_cursorX = kWasteX;
        f.cGame_s_cursorY = kRowY;
        break;
    default:
        // Sends and refills shorten the reserve, so its last slot is counted again here. With 13
        // cards the slot is 12 and y is 61 + 24 * 12 = 349; under the short setting the slot is
        // capped at 10, giving 301.
        f.cGame_s_cellSlot = reserveCount() - 1;
        f.cGame_s_cursorX = kReserveX;
        f.cGame_s_cursorY = kRowY + kStep * std::min(f.cGame_s_cellSlot, reserveOpen());
        break;
    }
    f.cGame_s_playPhase = PLAY_GLIDE;
    f.cGame_s_redrawRequest = 1;
}

void input()
{
    // A queued command uses up the step, so touches and keys wait until a later one.
    if (CardTable::queuedCommandTakesStep()) return;
    // This must come before touchColumns, which clears the touch points when it ends.
    CardTable::onTouchThirteenReserve();
    CardTable::touchColumns(kPileX, kPileY, kPileWidth, kStep);
    CardTable::syncTouchSelect();
    if (CardTable::selectTaken()) {
        statics().cGame_s_undoChainStart = false;
        select();
    } else {
        navigate();
    }
    CardTable::hideHintIfDue();
}

// The first pile whose last card has the base rank; -1 for none.
std::int32_t basePile()
{
    for (std::int32_t j = 0; j < kPiles; ++j) {
        const std::int32_t c = lastOfPile(j);
        if (card::present(c) && card::rank(c) == statics().cGame_s_baseCard) return j;
    }
    return -1;
}

}  // namespace
}  // namespace thirteen

void CardTable::dealThirteenReserve()
{
    using namespace thirteen;
    StaticFields& f = statics();
    f.cGame_s_variant = STATE_THIRTEEN_RESERVE;
    newGame();
    newPiles();
    f.cGame_s_deckSize = kShape.deckSize;
    buildDeck(13, 4);
    shuffleDeck();
    setDeckFaceUp(true);
    dealCards();
    cursorToColumn(kPileX, kPileY, kPileWidth, kStep, 12);
    // Read before finishDeal, so both uses below see the flag as it stood before that call.
    const bool resumed = f.cGame_s_resumeSavedGame;
    finishDeal();
    // Set before the automatic move, which may clear it again when the scan of the piles is done.
    f.cGame_s_dealAutoMoves = !resumed;
    // newPiles zeroed the held count, so cards in the hand here were put there since, and no
    // automatic move starts over them.
    if (f.cGame_s_heldCount == 0) autoMoveThirteenReserve(!resumed);
}

void CardTable::updateThirteenReserve()
{
    using namespace thirteen;
    if (!beginPlayStep()) return;
    const StaticFields& f = statics();
    // The phase is read once per call, so a phase set by one of these cases runs on a later step.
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

// The first rule that applies queues its command; the zone the cursor is in comes back at
// its end. The deal's scan of the piles ends with the last pile.
void CardTable::autoMoveThirteenReserve(bool withTableau)
{
    using namespace thirteen;
    StaticFields& f = statics();
    f.cGame_s_commandIndex = 0;
    const std::int32_t zone = f.cGame_s_zone;
    const std::int32_t base = f.cGame_s_baseCard;
    const bool reserveHolds = reserveCount() > 0;
    // The rank alone is enough: with one card of each rank and suit, a base-rank card still in
    // play means that its foundation is empty.
    if (f.cGame_s_wasteCount > 0 && card::rank(wasteTop()) == base) {
        queueCommand({kStepToWaste, kStepSend, kStepRestoreZone, zone});
    } else if (reserveHolds && card::rank(reserveCard()) == base) {
        // Tested before the refill, so that a base-rank reserve card goes to its foundation and
        // not into an empty pile.
        queueCommand({kStepToReserve, kStepSend, kStepRestoreZone, zone});
    } else if (reserveHolds && (pileEmpty(0) || pileEmpty(1) || pileEmpty(2) || pileEmpty(3))) {
        queueCommand({kStepToReserve, kStepRefill, kStepRestoreZone, zone});
    } else if (withTableau) {
        const std::int32_t j = basePile();
        // With base-rank cards ending piles 1 and 3, the first pass sends from 1 and leaves the
        // flag set; finishCommand calls again, and finding 3 clears it.
        if (j < 0 || j == kPiles - 1) f.cGame_s_dealAutoMoves = false;
        if (j < 0) return;
        // The send takes the last card of the cursor pile, so the cursor moves there first; the
        // zone to restore was saved above.
        f.cGame_s_cursorPile = j;
        f.cGame_s_zone = kTableau;
        queueCommand({kStepRetarget, kStepSend, kStepRestoreZone, zone});
    }
}

void CardTable::checkWinThirteenReserve()
{
    using namespace thirteen;
    StaticFields& f = statics();
    if (f.cGame_s_stockCount > 0 || f.cGame_s_wasteCount > 0 || reserveCount() > 0) return;
    for (std::int32_t j = 0; j < kPiles; ++j) {
        if (!pileEmpty(j)) return;
    }
    f.cGame_s_gameWon = true;
}

void CardTable::checkNoMovesThirteenReserve()
{
    StaticFields& f = statics();
    // While the stock has cards, turning one is still possible, so the search for a move waits
    // until it is empty.
    if (f.cGame_s_stockCount > 0 || f.cGame_s_gameWon) return;
    if (!findHintThirteenReserve(false)) f.cGame_s_gameLost = true;
}
