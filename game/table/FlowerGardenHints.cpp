#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/FlowerGarden.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// Flower garden's hint search, which the lost test also asks. Every candidate below takes the
// next number, fitting or not; the first fitting one numbered above the hint counter is the
// hint, and the counter takes its number. In order: each bouquet card to its foundation; each
// bouquet card onto each bed's last card; each bed's last card to its foundation; each run at
// the end of a bed onto another bed's last card, or into an empty bed when a card of its own
// bed stays below it.

namespace flower {
namespace {

struct Place {
    std::int32_t zone, pile, card;
};

class Search {
public:
    // True when this candidate is the hint.
    bool take(bool fits, Place from, Place to)
    {
        m_number += 1;
        if (!fits || m_number <= statics().cGame_s_hintCounter) return false;
        StaticFields& f = statics();
        f.cGame_s_hintFromZone = from.zone;
        f.cGame_s_hintFromPile = from.pile;
        f.cGame_s_hintFromCard = from.card;
        f.cGame_s_hintToZone = to.zone;
        f.cGame_s_hintToPile = to.pile;
        f.cGame_s_hintToCard = to.card;
        f.cGame_s_hintCounter = m_number;
        return true;
    }

private:
    std::int32_t m_number = 0;
};

Place foundationOf(std::int32_t c) { return {kFoundations, card::suit(c), -1}; }

bool bouquetToFoundations(Search& s)
{
    for (std::int32_t j = 0; j < bouquetCount(); ++j) {
        const std::int32_t c = cardAt(kBouquet, j);
        if (s.take(fitsFoundation(c), {kBedZone, kBouquet, j}, foundationOf(c))) return true;
    }
    return false;
}

bool bouquetToBeds(Search& s)
{
    for (std::int32_t j = 0; j < bouquetCount(); ++j) {
        for (std::int32_t b = 0; b < kBeds; ++b) {
            const bool fits =
                !bedEmpty(b) && CardTable::canBuildDown(cardAt(kBouquet, j), cardAt(b, bedLast(b)));
            if (s.take(fits, {kBedZone, b, bedLast(b)}, {kBedZone, kBouquet, j})) return true;
        }
    }
    return false;
}

bool bedsToFoundations(Search& s)
{
    for (std::int32_t b = 0; b < kBeds; ++b) {
        if (bedEmpty(b)) continue;
        const std::int32_t c = cardAt(b, bedLast(b));
        if (s.take(fitsFoundation(c), {kBedZone, b, bedLast(b)}, foundationOf(c))) return true;
    }
    return false;
}

// The runs that end at bed l's last card, longest last, each onto bed k.
bool runsOnto(Search& s, std::int32_t k, std::int32_t l)
{
    const std::int32_t last = bedLast(l);
    for (std::int32_t deep = last; deep >= 0; --deep) {
        if (deep < last && !CardTable::canBuildDown(cardAt(l, deep + 1), cardAt(l, deep))) break;
        const std::int32_t c = cardAt(l, deep);
        const bool fits =
            bedEmpty(k) ? deep > 0 : CardTable::canBuildDown(c, cardAt(k, bedLast(k)));
        const Place from = bedEmpty(k) ? Place{kBedZone, l, deep} : Place{kBedZone, k, bedLast(k)};
        const Place to = bedEmpty(k) ? Place{kBedZone, k, 0} : Place{kBedZone, l, deep};
        if (s.take(fits, from, to)) return true;
    }
    return false;
}

bool bedsToBeds(Search& s)
{
    for (std::int32_t k = 0; k < kBeds; ++k) {
        for (std::int32_t l = 0; l < kBeds; ++l) {
            if (l != k && !bedEmpty(l) && runsOnto(s, k, l)) return true;
        }
    }
    return false;
}

bool searchOnce()
{
    Search s;
    return bouquetToFoundations(s) || bouquetToBeds(s) || bedsToFoundations(s) || bedsToBeds(s);
}

}  // namespace
}  // namespace flower

bool CardTable::findHintFlowerGarden()
{
    StaticFields& f = statics();
    if (flower::searchOnce()) return true;
    if (f.cGame_s_hintCounter == 0) return false;
    f.cGame_s_hintCounter = 0;
    return flower::searchOnce();
}
