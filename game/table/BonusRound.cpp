#include "game/table/BonusRound.h"

#include "engine/TesselPlayer.h"
#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/TableSprites.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/System.h"

// The bonus round's deal and run step. The deal waits for the hidden hand's action to end
// (the base advances the hand while it is hidden), then glides the four deck cards to their
// cells, lays and hides the jokers, and shuffles; a turned card stays face up in its cell.

namespace bonusround {
namespace {

constexpr std::int32_t kMenuIcon = 7;
constexpr std::int32_t kNoIcon = -1;
constexpr std::int32_t kGlideStepX = 4;
constexpr std::int32_t kGlideStepY = 5;
constexpr std::int32_t kJokerSound = 19;
constexpr std::int32_t kPieceOfferText = 283;

struct Cell {
    std::int32_t column;
    std::int32_t row;
};
constexpr Cell kDealOrder[] = {{0, 0}, {1, 1}, {1, 0}, {2, 0}};
constexpr Cell kJokerCells[] = {{0, 1}, {2, 1}};
constexpr std::int32_t kJokerSuits[] = {0, 3};
constexpr std::int32_t kJokerMs[] = {1000, 2000};
constexpr std::int32_t kJokerDownMs = 1000;

std::int32_t cellX(std::int32_t column) { return kGridX + kCellWidth * column; }
std::int32_t cellY(std::int32_t row) { return kGridY + kCellHeight * row; }

void startTimer(std::int32_t ms)
{
    statics().cGame_s_timerLo = java_lang_System::currentTimeMillis() + ms;
}

// The glide towards the first empty cell of the deal's order; false when all four are full.
bool glideToNextCell()
{
    StaticFields& f = statics();
    for (const Cell& cell : kDealOrder) {
        if (card::present(cardAt(cell.column, cell.row))) continue;
        f.cGame_s_dealCellPile = cell.column;
        f.cGame_s_dealCellCard = cell.row;
        CardTable::startGlideBonusRound(kStockX, kStockY, cellX(cell.column), cellY(cell.row));
        return true;
    }
    return false;
}

void nextDealCard()
{
    StaticFields& f = statics();
    f.cGame_s_playPhase = f.cGame_s_stockCount > 0 && glideToNextCell() ? kDealPhase : kJokerPhase;
}

// One step towards the target, onto it when the next would reach or pass it.
std::int32_t stepTowards(std::int32_t at, std::int32_t target, std::int32_t step)
{
    const std::int32_t next = at + step;
    if (step == 0 || (step > 0 && next >= target) || (step < 0 && next <= target)) return target;
    return next;
}

// Phase 216: on arrival the cell takes the stock's top card.
void glideStep()
{
    StaticFields& f = statics();
    f.cGame_s_dealCardX =
        stepTowards(f.cGame_s_dealCardX, f.cGame_s_dealTargetX, f.cGame_s_dealStepX);
    f.cGame_s_dealCardY =
        stepTowards(f.cGame_s_dealCardY, f.cGame_s_dealTargetY, f.cGame_s_dealStepY);
    f.cGame_s_stateChanged = true;
    if (f.cGame_s_dealCardX != f.cGame_s_dealTargetX ||
        f.cGame_s_dealCardY != f.cGame_s_dealTargetY) {
        return;
    }
    putCard(f.cGame_s_dealCellPile, f.cGame_s_dealCellCard,
            slotOf(f.cGame_s_deck, f.cGame_s_deckSize - f.cGame_s_stockCount));
    f.cGame_s_stockCount -= 1;
    nextDealCard();
}

// Phase 217, a change each time the timer has run out: the jokers laid face up one after the
// other, then turned down in the same order; then the shuffle.
void jokerStep()
{
    StaticFields& f = statics();
    if (!cGame::isTimerExpired()) return;
    f.cGame_s_stateChanged = true;
    for (std::int32_t j = 0; j < 2; ++j) {
        const Cell& cell = kJokerCells[j];
        if (card::present(cardAt(cell.column, cell.row))) continue;
        putCard(cell.column, cell.row, card::make(card::kJoker, kJokerSuits[j]) | card::kFaceUp);
        cGame::playSound(1, kJokerSound, 0, true);
        startTimer(kJokerMs[j]);
        return;
    }
    for (const Cell& cell : kJokerCells) {
        const std::int32_t c = cardAt(cell.column, cell.row);
        if (!card::faceUp(c)) continue;
        putCard(cell.column, cell.row, c & ~card::kFaceUp);
        startTimer(kJokerDownMs);
        return;
    }
    f.cGame_s_shuffleStep = 0;
    f.cGame_s_playPhase = PLAY_DEAL_STEP;
}

// The cursor card turned up: the first of the two, or the second, which ends the round.
void turnCard()
{
    StaticFields& f = statics();
    const std::int32_t c = cardAt(f.cGame_s_cursorPile, f.cGame_s_cursorCard) | card::kFaceUp;
    putCard(f.cGame_s_cursorPile, f.cGame_s_cursorCard, c);
    f.cGame_s_stateChanged = true;
    if (f.cGame_s_drawnCardA != 0) {
        f.cGame_s_drawnCardB = c;
        cGame::setState(STATE_BONUS_RESULT, true, true);
    } else {
        f.cGame_s_drawnCardA = c;
        f.cGame_s_playPhase = PLAY_RETARGET;
    }
}

void handDone()
{
    StaticFields& f = statics();
    if (!f.cGame_s_handDone) return;
    CardTable::setHandAction(-1);
    if (f.cGame_s_zone != kStock) return turnCard();
    f.cGame_s_showHand = false;
    nextDealCard();
}

void retarget()
{
    StaticFields& f = statics();
    f.cGame_s_cursorX = cellX(f.cGame_s_cursorPile);
    f.cGame_s_cursorY = cellY(f.cGame_s_cursorCard);
    f.cGame_s_playPhase = PLAY_GLIDE;
}

// A replay goes straight to the deal; a first round says what a win brings, or asks first
// when it brings no piece.
void announce()
{
    StaticFields& f = statics();
    if (f.cGame_s_bonusReplay) {
        cGame::setSoftkeys(kNoIcon, kMenuIcon);
        return;
    }
    cGame::countCareerProgress();
    f.cGame_s_bonusAwardsPiece = f.cGame_s_bonusCredits < f.cGame_s_bonusCost;
    if (f.cGame_s_bonusAwardsPiece) {
        cGame::showMessage(cGame::getString(kPieceOfferText), STATE_BONUS_ROUND, false, false);
    } else {
        cGame::openDialog(cGame::DIALOG_BONUS_ROUND_OFFER);
    }
}

}  // namespace

std::int32_t cardAt(std::int32_t column, std::int32_t row)
{
    return slotOf(tablePile(column), row);
}

void putCard(std::int32_t column, std::int32_t row, std::int32_t c)
{
    putSlot(tablePile(column), row, c);
}

}  // namespace bonusround

void CardTable::startGlideBonusRound(std::int32_t x0, std::int32_t y0, std::int32_t x1,
                                     std::int32_t y1)
{
    using namespace bonusround;
    StaticFields& f = statics();
    f.cGame_s_dealCardX = x0;
    f.cGame_s_dealCardY = y0;
    f.cGame_s_dealTargetX = x1;
    f.cGame_s_dealTargetY = y1;
    f.cGame_s_dealStepX = x1 > x0 ? kGlideStepX : x1 < x0 ? -kGlideStepX : 0;
    f.cGame_s_dealStepY = y1 > y0 ? kGlideStepY : y1 < y0 ? -kGlideStepY : 0;
}

void CardTable::dealBonusRound()
{
    using namespace bonusround;
    StaticFields& f = statics();
    f.cGame_s_variant = STATE_BONUS_ROUND;
    newGame();
    f.cGame_s_drawnCardA = f.cGame_s_drawnCardB = 0;
    f.cGame_s_cursorPile = f.cGame_s_cursorCard = 0;
    f.cGame_s_piles = emptyPiles(kColumns, kRows);
    f.cGame_s_deckSize = f.cGame_s_stockCount = 52;
    buildDeck(13, 4);
    shuffleDeck();
    f.cGame_s_cursorX = kStockX;
    f.cGame_s_cursorY = kStockY;
    f.cGame_s_zone = kStock;
    finishDeal();
    f.cGame_s_bonusPlayer =
        newObject<TesselPlayer>(spriteInSlot(table_sprites::kBacks), kGridX, kGridY);
    f.cGame_s_playPhase = PLAY_HAND_DONE;
    f.cGame_s_shuffleStep = f.cGame_s_dealStep = 0;
    f.cGame_s_showHand = false;
    setHandAction(5);
    announce();
}

void CardTable::updateBonusRound()
{
    using namespace bonusround;
    if (!beginPlayStep()) return;
    StaticFields& f = statics();
    switch (f.cGame_s_playPhase) {
    case PLAY_HAND_DONE: handDone(); break;
    case kDealPhase: glideStep(); break;
    case kJokerPhase: jokerStep(); break;
    case PLAY_DEAL_STEP: shuffleStep(); break;
    case PLAY_INPUT: input(); break;
    case PLAY_RETARGET: retarget(); break;
    case PLAY_GLIDE:
        f.cGame_s_showHand = true;
        glideHand();
        break;
    default: break;
    }
    endPlayStep();
}
