#include "game/core/States.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/FamilySteps.h"
#include "game/table/Klondike.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <algorithm>

// The hint search of Klondike and Yukon. Candidates are numbered from 1 in a fixed order and
// the first numbered above the hint counter is shown, so asking again steps through them;
// past the last the cycle starts over. The waste's eight candidates (its foundation, then a
// column each) are counted in every search but shown only as a cycle's first hint, so the
// numbers of the column candidates stay the same from one search to the next. Yukon has no
// waste and moves any face-up cards; Klondike moves proper runs only.

namespace klondike {
namespace {

constexpr std::int32_t kWasteCandidates = 8;

struct Search {
    std::int32_t k = 1;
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

void found(Search& s, std::int32_t counter)
{
    statics().cGame_s_hintCounter = counter;
    s.found = true;
}

void clearHint() { setHint(-1, -1, -1, -1, -1, -1); }

std::int32_t lastOf(std::int32_t pile) { return lastCardIndex(tablePile(pile)); }
std::int32_t cardAt(std::int32_t pile, std::int32_t i) { return slotOf(tablePile(pile), i); }

void searchWaste(Search& s)
{
    const StaticFields& f = statics();
    const bool shown = f.cGame_s_wasteCount > 0 && f.cGame_s_hintCounter == 0;
    const std::int32_t w = wasteTop();
    if (shown && family::fitsFoundation(w)) {
        setHint(kWaste, 0, 0, kFoundations, card::suit(w), 0);
        found(s, 1);
    }
    for (std::int32_t j = 0; j < tablePileCount() && !s.found; ++j) {
        s.k += 1;
        const std::int32_t last = lastOf(j);
        const std::int32_t top = cardAt(j, last);
        const bool fits = last < 0 ? card::rank(w) == card::kKing
                                   : card::faceUp(top) && CardTable::canStackOn(w, top);
        if (shown && fits) {
            setHint(kWaste, 0, 0, kTableau, j, last < 0 ? 0 : last);
            found(s, s.k);
        }
    }
    s.k = std::max(s.k, kWasteCandidates);
}

void searchFoundations(Search& s)
{
    for (std::int32_t j = 0; j < tablePileCount() && !s.found; ++j) {
        const std::int32_t c = cardAt(j, lastOf(j));
        if (!card::faceUp(c)) continue;
        s.k += 1;
        if (s.k > statics().cGame_s_hintCounter && family::fitsFoundation(c)) {
            setHint(kTableau, j, lastOf(j), kFoundations, card::suit(c), 0);
            found(s, s.k);
        }
    }
}

// Card i of column source onto column target, numbered k.
void tryMove(Search& s, std::int32_t source, std::int32_t i, std::int32_t target)
{
    const std::int32_t c = cardAt(source, i);
    const std::int32_t last = lastOf(target);
    const std::int32_t under = cardAt(target, last);
    s.k += 1;
    if (s.k <= statics().cGame_s_hintCounter) return;
    if (last < 0 && card::rank(c) == card::kKing && i > 0) {
        setHint(kTableau, source, i, kTableau, target, 0);
        found(s, s.k);
    } else if (last >= 0 && card::faceUp(under) && CardTable::canStackOn(c, under)) {
        setHint(kTableau, source, i, kTableau, target, last);
        found(s, s.k);
    }
}

void searchRuns(Search& s, std::int32_t target, std::int32_t source)
{
    const bool runsOnly = statics().cGame_s_variant != STATE_YUKON;
    for (std::int32_t i = lastOf(source); i >= 0 && !s.found; --i) {
        const std::int32_t c = cardAt(source, i);
        if (!card::faceUp(c)) return;
        if (runsOnly && i < lastOf(source) && !CardTable::canStackOn(cardAt(source, i + 1), c)) {
            return;
        }
        tryMove(s, source, i, target);
    }
}

bool searchOnce()
{
    Search s;
    if (statics().cGame_s_variant != STATE_YUKON) searchWaste(s);
    if (!s.found) searchFoundations(s);
    for (std::int32_t t = 0; t < tablePileCount() && !s.found; ++t) {
        for (std::int32_t source = 0; source < tablePileCount() && !s.found; ++source) {
            if (source != t && lastOf(source) >= 0) searchRuns(s, t, source);
        }
    }
    return s.found;
}

}  // namespace
}  // namespace klondike

bool CardTable::findHintKlondikeYukon()
{
    StaticFields& f = statics();
    klondike::clearHint();
    if (klondike::searchOnce()) return true;
    if (f.cGame_s_hintCounter == 0) return false;
    f.cGame_s_hintCounter = 0;
    return klondike::searchOnce();
}
