#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/Spider.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// Spider's hint search. Candidates are numbered from 1 in a fixed order (target column, then
// source column, then the source's cards from its end up the run of one suit) and the first
// numbered above the hint counter is shown, so asking again steps through them; past the last
// the cycle starts over. Of the empty columns only the first is a target, and a card that is
// already its column's first is never offered one. The stock is never a hint.

namespace spider {
namespace {

struct Search {
    std::int32_t k = 0;
    bool found = false;
};

std::int32_t lastOf(std::int32_t pile) { return lastCardIndex(tablePile(pile)); }
std::int32_t cardAt(std::int32_t pile, std::int32_t i) { return slotOf(tablePile(pile), i); }

void setHint(std::int32_t fromPile, std::int32_t fromCard, std::int32_t toPile, std::int32_t toCard)
{
    StaticFields& f = statics();
    f.cGame_s_hintFromZone = fromPile < 0 ? -1 : kTableau;
    f.cGame_s_hintFromPile = fromPile;
    f.cGame_s_hintFromCard = fromCard;
    f.cGame_s_hintToZone = toPile < 0 ? -1 : kTableau;
    f.cGame_s_hintToPile = toPile;
    f.cGame_s_hintToCard = toCard;
}

// Card i of column source onto column target, numbered s.k.
void tryMove(Search& s, std::int32_t source, std::int32_t i, std::int32_t target)
{
    StaticFields& f = statics();
    const std::int32_t last = lastOf(target);
    const std::int32_t under = cardAt(target, last);
    if (++s.k <= f.cGame_s_hintCounter) return;
    if (last < 0 && i > 0) {
        setHint(source, i, target, 0);
    } else if (last >= 0 && card::faceUp(under) &&
               CardTable::canPlaceSpider(cardAt(source, i), under, false)) {
        setHint(source, i, target, last);
    } else {
        return;
    }
    f.cGame_s_hintCounter = s.k;
    s.found = true;
}

void searchRuns(Search& s, std::int32_t target, std::int32_t source)
{
    const std::int32_t last = lastOf(source);
    for (std::int32_t i = last; i >= 0 && !s.found; --i) {
        const std::int32_t c = cardAt(source, i);
        if (!card::faceUp(c)) return;
        if (i < last && !CardTable::canPlaceSpider(cardAt(source, i + 1), c, true)) return;
        tryMove(s, source, i, target);
    }
}

bool searchOnce()
{
    Search s;
    bool emptySeen = false;
    for (std::int32_t t = 0; t < tablePileCount() && !s.found; ++t) {
        if (lastOf(t) < 0) {
            if (emptySeen) continue;
            emptySeen = true;
        }
        for (std::int32_t source = 0; source < tablePileCount() && !s.found; ++source) {
            if (source != t && lastOf(source) >= 0) searchRuns(s, t, source);
        }
    }
    return s.found;
}

}  // namespace
}  // namespace spider

bool CardTable::findHintSpider()
{
    StaticFields& f = statics();
    spider::setHint(-1, -1, -1, -1);
    if (spider::searchOnce()) return true;
    if (f.cGame_s_hintCounter == 0) return false;
    f.cGame_s_hintCounter = 0;
    return spider::searchOnce();
}
