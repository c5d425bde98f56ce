#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/MonteCarlo.h"

#include "runtime/StaticClass.h"

// The pair search of Monte Carlo, for the hint, the deal and the lost test. Candidates are the
// touching places that both hold cards, numbered from 1: side by side row by row, one above
// the other column by column, then each place's two diagonals down, left one first. The hint
// is the first candidate above the hint counter whose ranks match; past the last the cycle
// starts over once.

namespace montecarlo {
namespace {

struct Search {
    std::int32_t k = 0;
    bool found = false;
};

// One candidate, from (c1, r1) to (c2, r2).
void consider(Search& s, std::int32_t c1, std::int32_t r1, std::int32_t c2, std::int32_t r2)
{
    StaticFields& f = statics();
    if (s.found || !card::present(cardAt(c1, r1)) || !card::present(cardAt(c2, r2))) return;
    s.k += 1;
    if (s.k <= f.cGame_s_hintCounter || !formsPair(c1, r1, c2, r2)) return;
    f.cGame_s_hintCounter = s.k;
    f.cGame_s_hintFromZone = f.cGame_s_hintToZone = kGrid;
    f.cGame_s_hintFromPile = c1;
    f.cGame_s_hintFromCard = r1;
    f.cGame_s_hintToPile = c2;
    f.cGame_s_hintToCard = r2;
    s.found = true;
}

bool search()
{
    Search s;
    for (std::int32_t r = 0; r < kSize; ++r) {
        for (std::int32_t c = 1; c < kSize; ++c) consider(s, c - 1, r, c, r);
    }
    for (std::int32_t c = 0; c < kSize; ++c) {
        for (std::int32_t r = 1; r < kSize; ++r) consider(s, c, r - 1, c, r);
    }
    for (std::int32_t r = 0; r + 1 < kSize; ++r) {
        for (std::int32_t c = 0; c < kSize; ++c) {
            if (c >= 1) consider(s, c, r, c - 1, r + 1);
            if (c + 1 < kSize) consider(s, c, r, c + 1, r + 1);
        }
    }
    return s.found;
}

}  // namespace
}  // namespace montecarlo

bool CardTable::findHintMonteCarlo()
{
    StaticFields& f = statics();
    if (montecarlo::search()) return true;
    if (f.cGame_s_hintCounter == 0) return false;
    f.cGame_s_hintCounter = 0;
    return montecarlo::search();
}
