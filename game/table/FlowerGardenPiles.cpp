#include "engine/TesselPlayer.h"
#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/FlowerGarden.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <algorithm>

// Flower garden's navigation table, its bouquet operations and its automatic moves.
//
// The navigation table (cGame_s_gardenTable, byte[50], rebuilt after every cursor move),
// big-endian:
//   0   S  the length that follows, 48
//   2   B  the highest bed below the cursor pile that holds cards (255 none)
//   3   B  the lowest bed above it that holds cards; else 6 while the bouquet holds cards,
//          else 255
//   4   7 bytes a bed 0..5: 100, the bed, its last card's index (255 empty), 1 when that card
//       lies on a card one rank higher, its last card's index again, the last card's rank,
//       the rank of the deepest card of the run it ends
//   46  2 bytes nobody reads

namespace flower {
namespace {

constexpr std::int32_t kTableLength = 48;
constexpr std::int32_t kRecordStart = 4;
constexpr std::int32_t kRecordSize = 7;
constexpr std::int32_t kNone = 255;

void put(std::int32_t pos, std::int32_t value)
{
    putSlot(statics().cGame_s_gardenTable, pos, value & 0xFF);
}

// The index of the deepest card of the run that ends at the bed's last card.
std::int32_t runStart(const ByteArray* bed, std::int32_t last)
{
    std::int32_t i = last;
    while (i > 0 && card::rank(slotOf(bed, i - 1)) - card::rank(slotOf(bed, i)) == 1) --i;
    return i;
}

void writeBed(std::int32_t b)
{
    const ByteArray* bed = tablePile(b);
    const std::int32_t last = bedLast(b);
    const std::int32_t at = kRecordStart + kRecordSize * b;
    const std::int32_t index = last < 0 ? kNone : last;
    put(at, 100);
    put(at + 1, b);
    put(at + 2, index);
    put(at + 3, last > 0 && runStart(bed, last) < last ? 1 : 0);
    put(at + 4, index);
    put(at + 5, card::rank(slotOf(bed, last)));
    put(at + 6, card::rank(slotOf(bed, last < 0 ? 0 : runStart(bed, last))));
}

std::int32_t bedBelow(std::int32_t pile)
{
    for (std::int32_t b = std::min(pile, kBeds) - 1; b >= 0; --b) {
        if (!bedEmpty(b)) return b;
    }
    return kNone;
}

std::int32_t bedAbove(std::int32_t pile)
{
    for (std::int32_t b = std::max(pile + 1, 0); b < kBeds; ++b) {
        if (!bedEmpty(b)) return b;
    }
    return bouquetCount() > 0 ? kBouquet : kNone;
}

std::int32_t signedByte(std::int32_t pos)
{
    const std::int32_t v = slotOf(statics().cGame_s_gardenTable, pos);
    return v > 127 ? v - 256 : v;
}

}  // namespace
}  // namespace flower

void CardTable::columnRunsFlowerGarden()
{
    using namespace flower;
    if (statics().cGame_s_gardenTable == nullptr) return;
    for (std::int32_t b = 0; b < kBeds; ++b) writeBed(b);
    put(kRecordStart + kRecordSize * kBeds, 0);
    put(kRecordStart + kRecordSize * kBeds + 1, 0);
    const std::int32_t pile = statics().cGame_s_cursorPile;
    put(0, kTableLength >> 8);
    put(1, kTableLength);
    put(2, bedBelow(pile));
    put(3, bedAbove(pile));
}

void CardTable::readNodeFlowerGarden(std::int32_t bed)
{
    using namespace flower;
    StaticFields& f = statics();
    const std::int32_t at = kRecordStart + kRecordSize * std::clamp(bed, 0, kBeds - 1) + 2;
    f.cGame_s_gardenTopIndex = signedByte(at);
    f.cGame_s_gardenRunFlag = signedByte(at + 1);
    f.cGame_s_gardenRunIndex = signedByte(at + 2);
}

void CardTable::takeFromPileFlowerGarden(std::int32_t count)
{
    using namespace flower;
    StaticFields& f = statics();
    if (count != 1 || f.cGame_s_heldCount != 0) return;
    ByteArray* pile = tablePile(f.cGame_s_cursorPile);
    const std::int32_t c = slotOf(pile, f.cGame_s_cursorCard);
    if (!card::present(c)) return;
    putSlot(f.cGame_s_heldCards, 0, c);
    putSlot(pile, f.cGame_s_cursorCard, 0);
    f.cGame_s_heldCount = 1;
    f.cGame_s_gardenNodeA = f.cGame_s_cursorPile;
    f.cGame_s_gardenNodeB = f.cGame_s_cursorCard - 1;
}

void CardTable::compactBouquetFlowerGarden()
{
    using namespace flower;
    ByteArray* bouquet = tablePile(kBouquet);
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < lengthOf(bouquet); ++i) {
        const std::int32_t c = slotOf(bouquet, i);
        if (!card::present(c)) continue;
        putSlot(bouquet, i, 0);
        putSlot(bouquet, n++, c);
    }
    statics().cGame_s_bouquetCount = n;
    statics().cGame_s_stateChanged = true;
}

void CardTable::restoreCursorFlowerGarden()
{
    using namespace flower;
    StaticFields& f = statics();
    f.cGame_s_cursorPile = f.cGame_s_gardenNodeA;
    f.cGame_s_cursorCard = f.cGame_s_gardenNodeB;
    f.cGame_s_zone = f.cGame_s_cursorPile == kBouquet ? kBouquetZone : kBedZone;
    if (f.cGame_s_cursorPile >= 0 && f.cGame_s_cursorPile < kBeds) {
        f.cGame_s_cursorCard = bedLast(f.cGame_s_cursorPile);
    }
    f.cGame_s_playPhase = PLAY_RETARGET;
}

void CardTable::dropHeldFlowerGarden()
{
    StaticFields& f = statics();
    ByteArray* pile = tablePile(f.cGame_s_cursorPile);
    std::int32_t slot = countFaceUpLeading(pile);
    for (std::int32_t i = 0; i < f.cGame_s_heldCount && slot < lengthOf(pile); ++i) {
        putSlot(pile, slot++, slotOf(f.cGame_s_heldCards, i));
        putSlot(f.cGame_s_heldCards, i, 0);
    }
    f.cGame_s_heldCount = 0;
    f.cGame_s_heldFrom = -1;
    f.cGame_s_gardenNodeA = f.cGame_s_gardenNodeB = -1;
    if (f.cGame_s_cursorCard == -1) f.cGame_s_cursorCard = 0;
    f.cGame_s_stateChanged = true;
}

bool CardTable::targetFoundationFlowerGarden()
{
    using namespace flower;
    StaticFields& f = statics();
    if (f.cGame_s_heldCount != 1) return false;
    f.cGame_s_zone = kFoundations;
    f.cGame_s_zoneSlot = card::suit(heldCard(0));
    f.cGame_s_cursorPile = f.cGame_s_cursorCard = -1;
    f.cGame_s_playPhase = PLAY_RETARGET;
    return true;
}

namespace flower {
namespace {

struct Candidate {
    std::int32_t zone = -1, pile = -1, index = -1, rank = 99;
};

// An Ace ends the search; else the fitting card of lowest rank, the later of equals.
bool consider(Candidate& best, std::int32_t zone, std::int32_t pile, std::int32_t index)
{
    const std::int32_t c = cardAt(pile, index);
    if (!fitsFoundation(c)) return false;
    const std::int32_t r = card::rank(c) == card::kAce ? -1 : card::rank(c);
    if (r <= best.rank) best = Candidate{zone, pile, index, r};
    return r < 0;
}

Candidate bestCandidate()
{
    Candidate best;
    for (std::int32_t b = 0; b < kBeds; ++b) {
        if (consider(best, kBedZone, b, bedLast(b))) return best;
    }
    for (std::int32_t j = 0; j < bouquetCount(); ++j) {
        if (consider(best, kBouquetZone, kBouquet, j)) return best;
    }
    return best;
}

}  // namespace
}  // namespace flower

bool CardTable::autoMovesFlowerGarden()
{
    using namespace flower;
    if (statics().cGame_s_heldCount > 0) return false;
    const Candidate best = bestCandidate();
    if (best.zone < 0) return false;
    queueCommand({kStepCursor, best.zone, best.pile, best.index, kStepSend});
    return true;
}

namespace flower {
namespace {

// The cursor on the bouquet's last card, the hand placed on its target.
void cursorOnBouquetEnd()
{
    StaticFields& f = statics();
    f.cGame_s_cursorPile = kBouquet;
    f.cGame_s_zone = kBouquetZone;
    f.cGame_s_cursorCard = bouquetCount() - 1;
    f.cGame_s_bouquetCursor = f.cGame_s_cursorCard;
    CardTable::cursorPosFlowerGarden(kBouquet, f.cGame_s_cursorCard);
    if (TesselPlayer* hand = f.cGame_s_handPlayer) {
        hand->m_x = f.cGame_s_cursorX;
        hand->m_y = f.cGame_s_cursorY;
    }
}

}  // namespace
}  // namespace flower

void CardTable::undoBouquetPickUpFlowerGarden()
{
    using namespace flower;
    StaticFields& f = statics();
    f.cGame_s_cursorPile = kBouquet;
    dropHeldFlowerGarden();
    compactBouquetFlowerGarden();
    setHandAction(-1);
    cursorOnBouquetEnd();
}

void CardTable::undoBouquetSendFlowerGarden(std::int32_t c)
{
    using namespace flower;
    if (!card::present(c)) return;
    ByteArray* bouquet = tablePile(kBouquet);
    putSlot(bouquet, countFaceUpLeading(bouquet), c);
    compactBouquetFlowerGarden();
    cursorOnBouquetEnd();
}
