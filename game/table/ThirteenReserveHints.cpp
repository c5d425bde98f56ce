#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/ThirteenReserve.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// The hint cycle of the thirteen-card reserve. Its candidates, numbered in a fixed order: the
// reserve's card to its foundation (1); the waste's top card to its foundation (2), then onto
// piles 0..3 (3..6); for each pile holding cards, the reserve's card onto it, else its last
// card to its foundation (7..10); each pair of piles whose last cards neighbour (11..16).
// Only single last cards are looked at, and empty piles are never targets; a run moved onto
// another pile lands first card first, so it needs the same neighbours as one card.

namespace thirteen {
namespace {

constexpr std::int32_t kPileCandidates = 7;
constexpr std::int32_t kPairCandidates = 11;

struct Place {
    std::int32_t zone, pile, card;
};

constexpr Place kAtReserve{kReserve, -1, -1};
constexpr Place kAtWaste{kWaste, -1, -1};
constexpr Place kAtFoundation{kFoundations, -1, -1};

Place atPileEnd(std::int32_t pile) { return {kTableau, pile, lastCardIndex(tablePile(pile))}; }

class Search {
public:
    explicit Search(bool foundationOnly) : m_foundationOnly(foundationOnly) {}

    bool run()
    {
        reserveAndWaste();
        piles();
        if (!m_foundationOnly) pairs();
        return m_found;
    }

private:
    // The candidate numbered k is taken when it is the first above the counter.
    bool offer(std::int32_t k, bool possible, Place from, Place to)
    {
        StaticFields& f = statics();
        if (m_found || !possible || k <= f.cGame_s_hintCounter) return false;
        f.cGame_s_hintCounter = k;
        f.cGame_s_hintFromZone = from.zone;
        f.cGame_s_hintFromPile = from.pile;
        f.cGame_s_hintFromCard = from.card;
        f.cGame_s_hintToZone = to.zone;
        f.cGame_s_hintToPile = to.pile;
        f.cGame_s_hintToCard = to.card;
        m_found = true;
        return true;
    }

    void reserveAndWaste()
    {
        const bool reserveHolds = reserveCount() > 0;
        offer(1, reserveHolds && fitsFoundation(reserveCard()), kAtReserve, kAtFoundation);
        if (statics().cGame_s_wasteCount == 0) return;
        const std::int32_t top = wasteTop();
        offer(2, fitsFoundation(top), kAtWaste, kAtFoundation);
        if (m_foundationOnly) return;
        for (std::int32_t j = 0; j < kPiles; ++j) {
            offer(3 + j, neighbours(top, lastOfPile(j)), kAtWaste, atPileEnd(j));
        }
    }

    void piles()
    {
        const bool reserveHolds = reserveCount() > 0;
        for (std::int32_t j = 0; j < kPiles; ++j) {
            if (pileEmpty(j)) continue;
            const std::int32_t k = kPileCandidates + j;
            const std::int32_t last = lastOfPile(j);
            if (!m_foundationOnly && reserveHolds && neighbours(reserveCard(), last)) {
                offer(k, true, atPileEnd(j), kAtReserve);
            } else {
                offer(k, fitsFoundation(last), atPileEnd(j), kAtFoundation);
            }
        }
    }

    void pairs()
    {
        std::int32_t k = kPairCandidates;
        for (std::int32_t a = 0; a < kPiles; ++a) {
            for (std::int32_t b = a + 1; b < kPiles; ++b, ++k) {
                offer(k, neighbours(lastOfPile(a), lastOfPile(b)), atPileEnd(a), atPileEnd(b));
            }
        }
    }

    bool m_foundationOnly;
    bool m_found = false;
};

void clearHintZones()
{
    StaticFields& f = statics();
    f.cGame_s_hintFromZone = f.cGame_s_hintToZone = -1;
}

}  // namespace
}  // namespace thirteen

bool CardTable::findHintThirteenReserve(bool foundationOnly)
{
    StaticFields& f = statics();
    thirteen::clearHintZones();
    if (thirteen::Search(foundationOnly).run()) return true;
    if (f.cGame_s_hintCounter == 0) return false;
    f.cGame_s_hintCounter = 0;
    return thirteen::Search(foundationOnly).run();
}

// The found foundation move as a command: the cursor goes to the card, which goes up; the
// zone the cursor was in comes back.
void CardTable::startAutoMoveThirteenReserve()
{
    using namespace thirteen;
    StaticFields& f = statics();
    queueCommand({kStepRetarget, kStepSend, kStepRestoreZone, f.cGame_s_zone});
    f.cGame_s_zone = f.cGame_s_hintFromZone;
    if (f.cGame_s_zone == kTableau) {
        f.cGame_s_cursorPile = f.cGame_s_hintFromPile;
        f.cGame_s_cursorCard = f.cGame_s_hintFromCard;
    }
}
