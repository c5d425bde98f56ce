/*
 * Deals the game and runs it one phase per step. updateFreeCell picks a handler by
 * cGame_s_playPhase: input reads the queue, touch and keys, retarget turns the cursor's zone and
 * slot into screen coordinates and hands over to the glide, and the last two phases finish hand
 * actions and play the automatic script. The small card and cell queries hold the rules that the
 * other steps ask about, and they read the shared statics afresh on each call.
 */
#include "game/table/FreeCell.h"

#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <optional>

// FreeCell: card j of the deck to column j mod 8, all face up, so columns 0..3 hold seven
// cards and 4..7 six. Outside the lessons an automatic pass sends safe cards up after the deal
// and after each drop. The cleared cards are the deal's score; a deal is lost once a drop or a
// pass leaves every cell and column full and no move.

namespace freecell {
namespace {

constexpr std::int32_t kShortColumnsSetting = 6;
constexpr std::int32_t kNarrowSetting = 7;
constexpr std::int32_t kHeldShift = 4;

std::optional<std::array<std::int32_t, 52>> s_nextDeal;

// A missing settings array or an index outside it counts as off.
bool settingOn(std::int32_t i)
{
    const ByteArray* settings = statics().cGame_s_settings;
    return settings != nullptr && settings->inBounds(i) && settings->data()[i] != 0;
}

// Start and step set the direction: from 3 with step -1 the cells are tried 3, 2, 1, 0. The range
// test ends the search at either end.
std::int32_t firstOf(bool filled, std::int32_t from, std::int32_t step)
{
    for (std::int32_t k = from; k >= 0 && k < kCells; k += step) {
        if (card::present(cellCard(k)) == filled) return k;
    }
    return -1;
}

}  // namespace

void dealNextFrom(const std::array<std::int32_t, 52>& cards) { s_nextDeal = cards; }

std::int32_t openLimit(std::int32_t column)
{
    if (column >= 0 && column < 3 && settingOn(kShortColumnsSetting)) return 8;
    if (column == kColumns - 1 && settingOn(kNarrowSetting)) return 12;
    return 18;
}

std::int32_t heldCard(std::int32_t i) { return slotOf(statics().cGame_s_heldCards, i); }

std::int32_t cursorCard()
{
    const StaticFields& f = statics();
    return slotOf(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard);
}

std::int32_t cellCard(std::int32_t k) { return slotOf(statics().cGame_s_freeCells, k); }

bool holding() { return statics().cGame_s_heldCount > 0; }

// Looks at slot 0 alone, which relies on columns being filled from slot 0 without gaps.
bool columnEmpty(std::int32_t column) { return !card::present(slotOf(tablePile(column), 0)); }

std::int32_t emptyCellCount()
{
    std::int32_t n = 0;
    for (std::int32_t k = 0; k < kCells; ++k) n += card::present(cellCard(k)) ? 0 : 1;
    return n;
}

std::int32_t emptyColumnCount()
{
    std::int32_t n = 0;
    for (std::int32_t j = 0; j < tablePileCount(); ++j) n += columnEmpty(j) ? 1 : 0;
    return n;
}

bool foundationTakes(std::int32_t c, std::int32_t slot)
{
    const ByteArray* pile = foundationPile(slot);
    if (!card::present(c) || pile == nullptr) return false;
    const std::int32_t n = CardTable::countLeading(pile);
    if (n >= pile->m_length) return false;
    if (n == 0) return card::rank(c) == card::kAce;
    const std::int32_t top = slotOf(pile, n - 1);
    if (card::rank(top) == card::kAce) return card::rank(c) == card::kTwo;
    // The Ace is refused by name, so its rank code cannot pass the difference test on top of
    // another card. Otherwise a rank of 6 on a 5 gives 1 and is taken, while a 7 gives 2 and is
    // not.
    return card::rank(c) != card::kAce && card::rank(c) - card::rank(top) == 1;
}

bool continuesRun(std::int32_t c, std::int32_t under)
{
    return card::present(c) && card::present(under) && card::rank(under) != card::kAce &&
           card::rank(under) - card::rank(c) == 1 && card::suit(c) != card::suit(under) &&
           card::otherColour(c, under);
}

void toCell(std::int32_t k)
{
    statics().cGame_s_cellSlot = k;
    CardTable::toZone(kCellZone);
}

std::int32_t firstCell(bool filled) { return firstOf(filled, 0, 1); }
std::int32_t lastCell(bool filled) { return firstOf(filled, kCells - 1, -1); }

void refuse()
{
    StaticFields& f = statics();
    CardTable::setCursorAnim(2);
    const std::int32_t from = f.cGame_s_heldFrom;
    if (from < -1) {
        // Undoes the cell encoding: -2 gives cell 0 and -5 gives cell 3. The value -1 is left for
        // the foundations, and 0 and up are columns.
        toCell(-2 - from);
    } else if (from == -1) {
        CardTable::toZone(kFoundations);
    } else {
        f.cGame_s_cursorPile = from;
        CardTable::toZone(kTableau);
    }
}

void startPass()
{
    StaticFields& f = statics();
    if (!f.cGame_s_autoFoundationOn) return;
    // endPass plays cursor animation 2 when this count is 0, so starting at 1 keeps an automatic
    // pass that sends nothing from showing it.
    f.cGame_s_autoMoveCount = 1;
    CardTable::startFoundationCommand();
}

namespace {

void newPiles()
{
    StaticFields& f = statics();
    CardTable::newColumnTable(kShape, 6);
    f.cGame_s_freeCells = newByteArray(kCells);
    f.cGame_s_cursorX = kColumnX;
    f.cGame_s_cursorY = 260;
}

void dealColumns()
{
    StaticFields& f = statics();
    if (s_nextDeal) {
        for (std::int32_t j = 0; j < lengthOf(f.cGame_s_deck); ++j) {
            putSlot(f.cGame_s_deck, j, (*s_nextDeal)[static_cast<std::size_t>(j)]);
        }
        // Dropping the prepared cards here makes them serve one deal; the next one keeps its
        // shuffle.
        s_nextDeal.reset();
    }
    for (std::int32_t j = 0; j < lengthOf(f.cGame_s_deck); ++j) {
        // Card 51, the last, goes to column 51 % 8 = 3, slot 51 / 8 = 6. The face-up bit is added
        // to the column's copy, and the deck keeps the plain code.
        putSlot(tablePile(j % kColumns), j / kColumns, slotOf(f.cGame_s_deck, j) | card::kFaceUp);
    }
}

// PLAY_RETARGET: held cards aim at their suit's foundation, a little to the left.
void retarget()
{
    StaticFields& f = statics();
    if (f.cGame_s_zone == kFoundations) {
        CardTable::cursorToFoundation(kFoundationX, kColumnWidth, kRowY);
    } else if (f.cGame_s_zone == kCellZone) {
        f.cGame_s_cursorX = kCellX + kColumnWidth * f.cGame_s_cellSlot;
        f.cGame_s_cursorY = kRowY;
    } else {
        CardTable::moveColumnCursor(1, false);
        CardTable::cursorToColumn(kColumnX, kColumnY, kColumnWidth, kStep,
                                  openLimit(f.cGame_s_cursorPile));
    }
    // Applies in all three zones. Cell 2 gives x = 96 + 80 * 2 = 256, or 252 with a card held; the
    // cell's x is worked out afresh each time, so the shift does not add up.
    if (holding()) f.cGame_s_cursorX -= kHeldShift;
    f.cGame_s_playPhase = PLAY_GLIDE;
}

void input()
{
    // A queued command uses up the whole frame, so touch and keys cannot move the cursor in the
    // middle of it.
    if (CardTable::queuedCommandTakesStep()) return;
    CardTable::onTouchFreeCell();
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
}  // namespace freecell

void CardTable::dealFreeCell()
{
    using namespace freecell;
    StaticFields& f = statics();
    f.cGame_s_variant = STATE_FREECELL;
    newGame();
    f.cGame_s_deckStyle = 1;
    f.cGame_s_fastHand = false;
    newPiles();
    f.cGame_s_deckSize = kShape.deckSize;
    buildDeck(13, 4);
    shuffleDeck();
    // Must follow the shuffle, because cards set through dealNextFrom overwrite the shuffled deck.
    dealColumns();
    f.cGame_s_stockCount = 0;
    cursorToColumn(kColumnX, kColumnY, kColumnWidth, kStep, openLimit(0));
    finishDeal();
    // Set before startPass, which returns at once while this is false.
    f.cGame_s_autoFoundationOn = !f.cGame_s_tutorialActive;
    if (f.cGame_s_nextState != STATE_DIALOG) startPass();
}

void CardTable::updateFreeCell()
{
    using namespace freecell;
    if (!beginPlayStep()) return;
    const StaticFields& f = statics();
    // The phase is read once, so a phase set by a handler takes effect in the next step.
    switch (f.cGame_s_playPhase) {
    case PLAY_INPUT: input(); break;
    case PLAY_RETARGET: retarget(); break;
    case PLAY_GLIDE: glideHand(); break;
    case PLAY_HAND_DONE:
        // The phase is kept until the hand reports that it is done, so the cards are not moved
        // before then.
        if (f.cGame_s_handDone) handDone();
        break;
    case PLAY_AUTO_QUEUE: runCommand(); break;
    default: break;
    }
    endPlayStep();
}
