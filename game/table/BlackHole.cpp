#include "game/table/BlackHole.h"

#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/Golf.h"
#include "game/table/UndoRecord.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// Black hole: the end card of any fan goes into the hole when its rank neighbours the hole
// card's in the circle Two..King, Ace, Two, and becomes the hole card. Won with all 51 cards
// in the hole, lost as soon as no fan fits. The deal is shuffled again until a first move
// exists. Its commands are Golf's: step 2 (the cursor to a cell and card), step 7 (the
// cursor card into the hole), run by Golf's command runner.

namespace blackhole {
namespace {

void newTable()
{
    StaticFields& f = statics();
    f.cGame_s_foundations = nullptr;
    f.cGame_s_waste = nullptr;
    f.cGame_s_wasteCount = 0;
    f.cGame_s_freeCells = nullptr;
    f.cGame_s_heldCards = newByteArray(1);
    f.cGame_s_heldCount = 0;
    f.cGame_s_zone = 0;
    f.cGame_s_cursorPile = 0;
    f.cGame_s_cursorCard = 0;
    f.cGame_s_stockCount = 0;
    f.cGame_s_piles = CardTable::emptyPiles(kCells, kFanCards);
}

// The deck from its start into the fans, three a cell, past the hole's first card.
void layFans()
{
    const ByteArray* deck = statics().cGame_s_deck;
    const std::int32_t hole = CardTable::makeCard(kHoleRank, kHoleSuit);
    std::int32_t next = 0;
    for (std::int32_t cell = 0; cell < kCells; ++cell) {
        if (holeCell(cell)) continue;
        for (std::int32_t slot = 0; slot < kFanCards; ++slot) {
            if ((slotOf(deck, next) & 127) == hole) ++next;
            putSlot(tablePile(cell), slot, slotOf(deck, next++));
        }
    }
}

bool firstMoveExists()
{
    statics().cGame_s_hintCounter = 0;
    return CardTable::findHintBlackHole();
}

// The deck of the deal becomes the 51 fanned cards in the order they were laid, so the
// deck's length is the deal's card count.
void keepFannedCards()
{
    StaticFields& f = statics();
    ByteArray* fanned = newByteArray(kCards);
    std::int32_t n = 0;
    for (std::int32_t cell = 0; cell < kCells; ++cell) {
        for (std::int32_t slot = 0; slot < kFanCards && !holeCell(cell); ++slot) {
            putSlot(fanned, n++, slotOf(tablePile(cell), slot));
        }
    }
    f.cGame_s_deck = fanned;
    f.cGame_s_deckSize = kCards;
}

void retarget()
{
    CardTable::cursorPosBlackHole();
    statics().cGame_s_playPhase = PLAY_GLIDE;
}

void input()
{
    if (CardTable::queuedCommandTakesStep()) return;
    CardTable::onTouchBlackHole();
    CardTable::syncTouchSelect();
    // Held, the select repeats while the cursor card fits.
    if (CardTable::selectTaken() || cGame::isActionRepeated(cGame::kActionSelect)) {
        select();
    } else {
        navigate();
    }
    CardTable::hideHintIfDue();
}

// After the cursor card went into the hole: an emptied fan sends the cursor right to the
// next fan holding cards; then the end tests.
void handDone()
{
    StaticFields& f = statics();
    f.cGame_s_stateChanged = true;
    const std::int32_t cell = f.cGame_s_cursorPile;
    const std::int32_t c = slotOf(tablePile(cell), f.cGame_s_cursorCard);
    if (f.cGame_s_handAction == 5 && card::present(c)) {
        CardTable::recordUndo(undo::kToBase, false);
        CardTable::recordMove(5, c, -1);
        f.cGame_s_baseCard = c;
        putSlot(tablePile(cell), f.cGame_s_cursorCard, 0);
        f.cGame_s_clearedCards += 1;
        CardTable::moveColumnCursor(endCard(cell) == 0 ? 3 : 1, false);
        if (f.cGame_s_clearedCards >= kCards) {
            f.cGame_s_gameWon = true;
        } else if (!firstMoveExists()) {
            f.cGame_s_gameLost = true;
        }
    }
    CardTable::setHandAction(-1);
    f.cGame_s_playPhase = PLAY_RETARGET;
}

// One pass of the hint cycle: cell i is candidate i + 1, empty or not.
bool searchOnce()
{
    StaticFields& f = statics();
    for (std::int32_t cell = 0; cell < kCells; ++cell) {
        if (cell + 1 > f.cGame_s_hintCounter &&
            golf::fitsWaste(endCard(cell), f.cGame_s_baseCard)) {
            f.cGame_s_hintFromPile = cell;
            f.cGame_s_hintFromCard = lastCardIndex(tablePile(cell));
            f.cGame_s_hintCounter = cell + 1;
            return true;
        }
    }
    return false;
}

}  // namespace

bool holeCell(std::int32_t cell) { return cell == 3 || (cell >= 9 && cell <= 11); }

std::int32_t endCard(std::int32_t cell)
{
    const ByteArray* fan = tablePile(cell);
    return slotOf(fan, lastCardIndex(fan));
}

}  // namespace blackhole

void CardTable::dealBlackHole()
{
    using namespace blackhole;
    StaticFields& f = statics();
    f.cGame_s_variant = STATE_BLACK_HOLE;
    newGame();
    f.cGame_s_deckStyle = 0;
    f.cGame_s_autoFoundationOn = false;
    newTable();
    f.cGame_s_deckSize = kShuffledCards;
    buildDeck(13, 4);
    setDeckFaceUp(true);
    f.cGame_s_baseCard = makeCard(kHoleRank, kHoleSuit) | card::kFaceUp;
    const bool playable = shuffleUntilPlayable(
        &layFans, &firstMoveExists,
        "Lesson deck: its fans offer no first move, the deal keeps its shuffle");
    keepFannedCards();
    f.cGame_s_hintCounter = 0;
    f.cGame_s_cursorPile = 0;
    f.cGame_s_cursorCard = kFanCards - 1;
    f.cGame_s_clearedCards = 0;
    cursorPosBlackHole();
    finishDeal();
    if (!playable) f.cGame_s_gameLost = true;
}

void CardTable::updateBlackHole()
{
    using namespace blackhole;
    if (!beginPlayStep()) return;
    const StaticFields& f = statics();
    switch (f.cGame_s_playPhase) {
    case PLAY_INPUT: input(); break;
    case PLAY_RETARGET: retarget(); break;
    case PLAY_GLIDE: glideHand(); break;
    case PLAY_HAND_DONE:
        if (f.cGame_s_handDone) handDone();
        break;
    case PLAY_AUTO_QUEUE: golf::runCommand(); break;
    default: break;
    }
    endPlayStep();
}

// The target is the top edge of the fan's end card (of its first slot when it is empty).
void CardTable::cursorPosBlackHole()
{
    using namespace blackhole;
    StaticFields& f = statics();
    const std::int32_t cell = f.cGame_s_cursorPile;
    const std::int32_t last = lastCardIndex(tablePile(cell));
    f.cGame_s_cursorX = kCellX + kCellWidth * (cell % kColumns);
    f.cGame_s_cursorY = kCellY + kCellHeight * (cell / kColumns) + kStep * (last > 0 ? last : 0);
}

bool CardTable::findHintBlackHole()
{
    StaticFields& f = statics();
    f.cGame_s_hintFromZone = f.cGame_s_hintToZone = -1;
    if (blackhole::searchOnce()) {
        f.cGame_s_hintFromZone = 0;
        return true;
    }
    if (f.cGame_s_hintCounter == 0) return false;
    f.cGame_s_hintCounter = 0;
    if (!blackhole::searchOnce()) return false;
    f.cGame_s_hintFromZone = 0;
    return true;
}

bool CardTable::startHintBlackHole()
{
    StaticFields& f = statics();
    if (!f.cGame_s_hintShown && !findHintBlackHole()) return false;
    queueCommand(
        {golf::kStepCursor, f.cGame_s_hintFromPile, f.cGame_s_hintFromCard, golf::kStepPlay});
    f.cGame_s_hintShown = false;
    f.cGame_s_stateChanged = true;
    return true;
}
