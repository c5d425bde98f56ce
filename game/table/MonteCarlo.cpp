#include "game/table/MonteCarlo.h"

#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <algorithm>
#include <cstdlib>

// Monte Carlo: touching cards of one rank leave the grid in pairs; a consolidation closes the
// gaps in reading order and fills the tail from the stock. Won with every card removed, lost
// when a consolidation leaves no pair.

namespace montecarlo {
namespace {

constexpr std::int32_t kStockCards = 27;
constexpr std::int32_t kPairSound = 11;

void newGrid() { statics().cGame_s_piles = CardTable::emptyPiles(kSize, kSize); }

// Row r takes deck[5 r] .. deck[5 r + 4] into columns 0..4.
void fillGrid()
{
    const ByteArray* deck = statics().cGame_s_deck;
    for (std::int32_t i = 0; i < kPlaces; ++i)
        putSlot(tablePile(i % kSize), i / kSize, slotOf(deck, i));
}

bool hasFirstPick() { return statics().cGame_s_firstPickPile >= 0; }

void setFirstPick(std::int32_t column, std::int32_t row)
{
    statics().cGame_s_firstPickPile = column;
    statics().cGame_s_firstPickCard = row;
}

// The redraw box over the cursor place and, when there is one, the first pick.
void redrawPickAndCursor()
{
    const StaticFields& f = statics();
    const std::int32_t c = f.cGame_s_cursorPile;
    const std::int32_t r = f.cGame_s_cursorCard;
    if (hasFirstPick()) {
        redrawPlaces(c, r, f.cGame_s_firstPickPile, f.cGame_s_firstPickCard);
    } else {
        redrawPlaces(c, r, c, r);
    }
}

// The pair at the first pick and the cursor leaves the grid.
void removePair()
{
    StaticFields& f = statics();
    const std::int32_t c = f.cGame_s_cursorPile;
    const std::int32_t r = f.cGame_s_cursorCard;
    CardTable::recordUndo(9, false);
    CardTable::recordMove(3, cardAt(c, r), -1);
    CardTable::recordMove(3, cardAt(f.cGame_s_firstPickPile, f.cGame_s_firstPickCard), -1);
    putSlot(tablePile(c), r, 0);
    putSlot(tablePile(f.cGame_s_firstPickPile), f.cGame_s_firstPickCard, 0);
    f.cGame_s_clearedCards += 2;
    CardTable::playOverlayEffect(0, kGridX + 28 + kCellWidth * c, kGridY + 43 + kCellHeight * r);
    cGame::setSoftkeys(kConsolidateIcon, -2);
    f.cGame_s_redrawRequest = 1;
    CardTable::setCursorAnim(1);
    cGame::playSound(0, kPairSound, 0, true);
    if (f.cGame_s_clearedCards == f.cGame_s_deckSize) f.cGame_s_gameWon = true;
}

// PLAY_APPLY_PAIR: a pair is removed, and the pick is cleared; anything else makes the cursor
// place the first pick.
void applyPair()
{
    StaticFields& f = statics();
    f.cGame_s_stateChanged = true;
    const bool pair = hasFirstPick() && formsPair(f.cGame_s_firstPickPile, f.cGame_s_firstPickCard,
                                                  f.cGame_s_cursorPile, f.cGame_s_cursorCard);
    redrawPickAndCursor();
    if (pair) {
        removePair();
        setFirstPick(-1, -1);
    } else {
        setFirstPick(f.cGame_s_cursorPile, f.cGame_s_cursorCard);
    }
    f.cGame_s_playPhase = PLAY_RETARGET;
}

// PLAY_HAND_DONE, without waiting for the hand: the first pick selected again is cleared.
void handDone()
{
    StaticFields& f = statics();
    if (f.cGame_s_firstPickPile == f.cGame_s_cursorPile &&
        f.cGame_s_firstPickCard == f.cGame_s_cursorCard) {
        redrawPickAndCursor();
        setFirstPick(-1, -1);
        f.cGame_s_stateChanged = true;
        f.cGame_s_playPhase = PLAY_INPUT;
        return;
    }
    f.cGame_s_playPhase = PLAY_APPLY_PAIR;
}

void select()
{
    StaticFields& f = statics();
    if (f.cGame_s_zone == kStock) {
        CardTable::setHandAction(5);
        CardTable::beginConsolidate();
    } else if (card::present(cardAt(f.cGame_s_cursorPile, f.cGame_s_cursorCard))) {
        CardTable::setHandAction(5);
        f.cGame_s_playPhase = PLAY_HAND_DONE;
    }
}

// A shown hint goes with the redraw box over both its places.
void hideHint()
{
    const StaticFields& f = statics();
    if (!f.cGame_s_hintShown) return;
    CardTable::hideHintIfDue();
    if (f.cGame_s_hintShown) return;
    redrawPlaces(f.cGame_s_hintFromPile, f.cGame_s_hintFromCard, f.cGame_s_hintToPile,
                 f.cGame_s_hintToCard);
}

void input()
{
    StaticFields& f = statics();
    CardTable::onTouchMonteCarlo();
    CardTable::syncTouchSelect();
    f.cGame_s_showHand = true;
    if (CardTable::selectTaken()) {
        select();
    } else {
        navigate();
    }
    hideHint();
}

void retarget()
{
    StaticFields& f = statics();
    if (f.cGame_s_zone == kStock) {
        f.cGame_s_cursorX = kStockX;
        f.cGame_s_cursorY = kStockY;
    } else {
        f.cGame_s_cursorX = kGridX + kCellWidth * f.cGame_s_cursorPile;
        f.cGame_s_cursorY = kGridY + kCellHeight * f.cGame_s_cursorCard;
    }
    f.cGame_s_playPhase = PLAY_GLIDE;
}

}  // namespace

std::int32_t cardAt(std::int32_t column, std::int32_t row)
{
    return slotOf(tablePile(column), row);
}

bool formsPair(std::int32_t c1, std::int32_t r1, std::int32_t c2, std::int32_t r2)
{
    const std::int32_t a = cardAt(c1, r1);
    const std::int32_t b = cardAt(c2, r2);
    const bool touching =
        std::abs(c1 - c2) <= 1 && std::abs(r1 - r2) <= 1 && (c1 != c2 || r1 != r2);
    return touching && card::present(a) && card::present(b) && card::rank(a) == card::rank(b);
}

bool consolidateShown() { return statics().cGame_s_softkeyLeft == kConsolidateIcon; }

// The cards of both places, each 90 wide and a card high from its row's top.
void redrawPlaces(std::int32_t c1, std::int32_t r1, std::int32_t c2, std::int32_t r2)
{
    StaticFields& f = statics();
    f.cGame_s_redrawBoxX = kGridX + kCellWidth * std::min(c1, c2);
    f.cGame_s_redrawBoxY = kGridY + kCellHeight * std::min(r1, r2);
    f.cGame_s_redrawBoxW = kCellWidth * (std::abs(c1 - c2) + 1);
    f.cGame_s_redrawBoxH = kCellHeight * std::abs(r1 - r2) + kCardHeight;
    f.cGame_s_redrawRequest = 2;
}

}  // namespace montecarlo

void CardTable::dealMonteCarlo()
{
    using namespace montecarlo;
    StaticFields& f = statics();
    f.cGame_s_variant = STATE_MONTE_CARLO;
    newGame();
    f.cGame_s_zone = kGrid;
    f.cGame_s_cursorPile = 0;
    f.cGame_s_cursorCard = 0;
    newGrid();
    f.cGame_s_deckSize = kShape.deckSize;
    buildDeck(13, 4);
    setDeckFaceUp(true);
    const bool paired = shuffleUntilPlayable(
        &fillGrid, &findHintMonteCarlo,
        "Lesson deck: its grid holds no touching pair, the deal keeps its shuffle");
    f.cGame_s_stockCount = kStockCards;
    f.cGame_s_cursorX = kGridX;
    f.cGame_s_cursorY = kGridY;
    finishDeal();
    // A kept game restored over the deal may have gaps: the softkeys follow its grid.
    if (f.cGame_s_variant == f.cGame_s_nextState) cGame::setSoftkeysForState(STATE_MONTE_CARLO);
    if (!paired) f.cGame_s_gameLost = true;
}

void CardTable::updateMonteCarlo()
{
    using namespace montecarlo;
    if (!beginPlayStep()) return;
    const StaticFields& f = statics();
    switch (f.cGame_s_playPhase) {
    case PLAY_INPUT: input(); break;
    case PLAY_RETARGET: retarget(); break;
    case PLAY_GLIDE: glideHand(); break;
    case PLAY_HAND_DONE: handDone(); break;
    case PLAY_APPLY_PAIR: applyPair(); break;
    case PLAY_DEAL_STEP: consolidateStep(); break;
    default: break;
    }
    endPlayStep();
}
