#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/Pyramid.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// Pyramid's hint search. The candidates are numbered in a fixed order, a number for each
// place a move could start from, and the search takes the first that is a move numbered
// above the last one shown: the stock's card (a King, with the waste's top, with each exposed
// card), the waste's top (a King, with each exposed card), each exposed King, each pair of
// exposed cards.

namespace pyramid {
namespace {

struct Place {
    std::int32_t zone, position, row;
};

class Search {
public:
    // Candidate number k + 1 is a move from a to b (b's zone -1: a alone) when it fits.
    bool offer(bool fits, Place a, Place b)
    {
        m_number += 1;
        if (!fits || m_number <= statics().cGame_s_hintCounter) return false;
        StaticFields& f = statics();
        f.cGame_s_hintCounter = m_number;
        f.cGame_s_hintFromZone = a.zone;
        f.cGame_s_hintFromPile = a.position;
        f.cGame_s_hintFromCard = a.row;
        f.cGame_s_hintToZone = b.zone;
        f.cGame_s_hintToPile = b.position;
        f.cGame_s_hintToCard = b.row;
        return true;
    }

private:
    std::int32_t m_number = 0;
};

constexpr Place kAlone{-1, -1, -1};
constexpr Place kStockPlace{kStock, -1, -1};
constexpr Place kWastePlace{kWaste, -1, -1};

std::int32_t exposedCount() { return statics().cGame_s_exposedCount / 2; }

Place exposed(std::int32_t i)
{
    const ByteArray* list = statics().cGame_s_exposedList;
    return {kTriangle, slotOf(list, 2 * i), slotOf(list, 2 * i + 1)};
}

std::int32_t cardOf(Place e) { return cardAt(e.position, e.row); }

// With one card of the stock or the waste: it alone, then with each exposed card.
bool withEach(Search& s, Place from, std::int32_t c, bool alone)
{
    if (s.offer(alone, from, from.zone == kStock && !isKing(c) ? kWastePlace : kAlone)) return true;
    for (std::int32_t i = 0; i < exposedCount(); ++i) {
        if (s.offer(makesThirteen(c, cardOf(exposed(i))), from, exposed(i))) return true;
    }
    return false;
}

bool searchOnce()
{
    const StaticFields& f = statics();
    Search s;
    const std::int32_t stock = stockTop();
    const bool stockAlone = isKing(stock) || makesThirteen(stock, wasteTop());
    if (f.cGame_s_stockCount > 0 && withEach(s, kStockPlace, stock, stockAlone)) return true;
    if (f.cGame_s_wasteCount > 0 && withEach(s, kWastePlace, wasteTop(), isKing(wasteTop()))) {
        return true;
    }
    for (std::int32_t i = 0; i < exposedCount(); ++i) {
        if (s.offer(isKing(cardOf(exposed(i))), exposed(i), kAlone)) return true;
    }
    for (std::int32_t i = 0; i < exposedCount(); ++i) {
        for (std::int32_t j = i + 1; j < exposedCount(); ++j) {
            if (s.offer(makesThirteen(cardOf(exposed(i)), cardOf(exposed(j))), exposed(i),
                        exposed(j))) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace
}  // namespace pyramid

bool CardTable::findHintPyramid()
{
    StaticFields& f = statics();
    f.cGame_s_hintFromZone = f.cGame_s_hintFromPile = f.cGame_s_hintFromCard = -1;
    f.cGame_s_hintToZone = f.cGame_s_hintToPile = f.cGame_s_hintToCard = -1;
    collectExposedPyramid(true);
    if (f.cGame_s_exposedCount == 0 && f.cGame_s_stockCount == 0 && f.cGame_s_wasteCount == 0) {
        return false;
    }
    if (pyramid::searchOnce()) return true;
    if (f.cGame_s_hintCounter == 0) return false;
    f.cGame_s_hintCounter = 0;
    return pyramid::searchOnce();
}
