#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/FreeCell.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// FreeCell's hint search, which is also its lost test. Candidates are numbered from 1 in a
// fixed order (the cells' moves, the columns' cards to the foundations, then the runs from
// column to column) and the first numbered above the hint counter is shown, so asking again
// steps through them; a cell's card that fits its foundation is shown whatever the counter.
// Moves into a cell are never hinted.

namespace freecell {
namespace {

struct Search {
    std::int32_t k = 0;
    bool found = false;
};

void setHint(std::int32_t fromZone, std::int32_t fromPile, std::int32_t fromCard,
             std::int32_t toZone, std::int32_t toPile, std::int32_t toCard)
{
    StaticFields& f = statics();
    f.cGame_s_hintFromZone = fromZone;
    f.cGame_s_hintFromPile = fromPile;
    f.cGame_s_hintFromCard = fromCard;
    f.cGame_s_hintToZone = toZone;
    f.cGame_s_hintToPile = toPile;
    f.cGame_s_hintToCard = toCard;
}

void take(Search& s)
{
    statics().cGame_s_hintCounter = s.k;
    s.found = true;
}

bool next(Search& s)
{
    s.k += 1;
    return s.k > statics().cGame_s_hintCounter;
}

std::int32_t lastOf(std::int32_t pile) { return lastCardIndex(tablePile(pile)); }
std::int32_t cardAt(std::int32_t pile, std::int32_t i) { return slotOf(tablePile(pile), i); }

bool fitsOwnFoundation(std::int32_t c) { return foundationTakes(c, card::suit(c)); }

void searchCell(Search& s, std::int32_t cell)
{
    const std::int32_t c = cellCard(cell);
    if (fitsOwnFoundation(c)) {
        setHint(kCellZone, cell, 0, kFoundations, card::suit(c), 0);
        take(s);
        return;
    }
    for (std::int32_t j = 0; j < tablePileCount() && !s.found; ++j) {
        const std::int32_t last = lastOf(j);
        if (next(s) && CardTable::canStackOn(c, cardAt(j, last))) {
            setHint(kCellZone, cell, 0, kTableau, j, last < 0 ? 0 : last);
            take(s);
        }
    }
}

void searchFoundations(Search& s)
{
    for (std::int32_t j = 0; j < tablePileCount() && !s.found; ++j) {
        const std::int32_t c = cardAt(j, lastOf(j));
        if (!card::faceUp(c)) continue;
        if (next(s) && fitsOwnFoundation(c)) {
            setHint(kTableau, j, lastOf(j), kFoundations, card::suit(c), 0);
            take(s);
        }
    }
}

// The runs at the end of column source, one card longer each time, onto column target.
void searchRuns(Search& s, std::int32_t target, std::int32_t source)
{
    const std::int32_t last = lastOf(source);
    const std::int32_t limit = CardTable::maxMovableCardsFreeCell();
    const std::int32_t under = lastOf(target);
    for (std::int32_t i = last; i >= 0 && last - i < limit && !s.found; --i) {
        if (i < last && !CardTable::canStackOn(cardAt(source, i + 1), cardAt(source, i))) return;
        if (!next(s)) continue;
        const bool fits = under < 0
                              ? i > 0
                              : card::faceUp(cardAt(target, under)) &&
                                    CardTable::canStackOn(cardAt(source, i), cardAt(target, under));
        if (fits) {
            setHint(kTableau, source, i, kTableau, target, under < 0 ? 0 : under);
            take(s);
        }
    }
}

bool searchOnce()
{
    Search s;
    for (std::int32_t cell = 0; cell < kCells && !s.found; ++cell) {
        if (card::present(cellCard(cell))) searchCell(s, cell);
    }
    if (!s.found) searchFoundations(s);
    for (std::int32_t t = 0; t < tablePileCount() && !s.found; ++t) {
        for (std::int32_t source = 0; source < tablePileCount() && !s.found; ++source) {
            if (source != t && lastOf(source) >= 0) searchRuns(s, t, source);
        }
    }
    return s.found;
}

}  // namespace
}  // namespace freecell

bool CardTable::findHintFreeCell()
{
    StaticFields& f = statics();
    freecell::setHint(-1, -1, -1, -1, -1, -1);
    if (freecell::searchOnce()) return true;
    if (f.cGame_s_hintCounter == 0) return false;
    f.cGame_s_hintCounter = 0;
    return freecell::searchOnce();
}

// A full table with no move left is lost; an empty cell or an empty column is always a move.
void CardTable::checkNoMovesFreeCell()
{
    using namespace freecell;
    StaticFields& f = statics();
    if (findHintFreeCell()) return;
    if (emptyCellCount() > 0 || emptyColumnCount() > 0) return;
    f.cGame_s_gameLost = true;
}
