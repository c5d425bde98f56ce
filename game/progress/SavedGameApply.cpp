#include "game/core/GameParts.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/progress/SavedGameRecord.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <algorithm>

// A checked record into the game. Every array is made before the first static changes, so a
// failed allocation leaves the fresh deal as it was.

namespace savedgame {
namespace {

// The cards in a new array of at least slots slots; null for no cards and no slots.
ByteArray* arrayOf(const Cards& cards, std::size_t slots, bool& ok)
{
    const std::size_t length = std::max(cards.size(), slots);
    if (length == 0) return nullptr;
    ByteArray* bytes = newByteArray(static_cast<std::int32_t>(length));
    if (bytes == nullptr) {
        ok = false;
        return nullptr;
    }
    for (std::size_t i = 0; i < cards.size(); ++i) {
        bytes->data()[i] = static_cast<std::int8_t>(cards[i]);
    }
    return bytes;
}

ObjectArray* pilesOf(const std::vector<Cards>& piles, bool& ok)
{
    ObjectArray* array = newObjectArray(static_cast<std::int32_t>(piles.size()));
    if (array == nullptr) {
        ok = false;
        return nullptr;
    }
    for (std::size_t i = 0; i < piles.size() && ok; ++i) {
        array->set(static_cast<std::int32_t>(i), arrayOf(piles[i], 0, ok));
    }
    return array;
}

// The arrays of a record, made before anything is applied.
struct Arrays {
    ByteArray* deck = nullptr;
    ObjectArray* piles = nullptr;
    ByteArray* held = nullptr;
    ByteArray* waste = nullptr;
    ByteArray* cells = nullptr;
    ObjectArray* foundations = nullptr;
};

void applyCounters(const Record& r)
{
    StaticFields& f = statics();
    f.cGame_s_variant = r.variant;
    f.cGame_s_world = r.world;
    f.cGame_s_clock = r.clock;
    f.cGame_s_cursorX = r.cursorX;
    f.cGame_s_cursorY = r.cursorY;
    f.cGame_s_cursorPile = r.cursorPile;
    f.cGame_s_cursorCard = r.cursorCard;
    f.cGame_s_deckSize = r.deckSize;
    f.cGame_s_stockCount = r.stockCount;
    f.cGame_s_baseCard = r.baseCard;
    f.cGame_s_wasteCount = r.wasteCount;
    f.cGame_s_clearedCards = r.clearedCards;
    f.cGame_s_stockPasses = r.stockPasses;
    f.cGame_s_heldCount = static_cast<std::int32_t>(r.held.size());
    f.cGame_s_heldFrom = r.heldFrom;
    f.cGame_s_zoneSlot = r.zoneSlot;
    f.cGame_s_timedMode = r.timed;
    f.cGame_s_selectedVariant = r.selection;
}

void applyArrays(const Arrays& a)
{
    StaticFields& f = statics();
    f.cGame_s_deck = a.deck;
    f.cGame_s_piles = a.piles;
    if (a.held != nullptr) f.cGame_s_heldCards = a.held;
    f.cGame_s_waste = a.waste;
    f.cGame_s_freeCells = a.cells;
    if (a.foundations != nullptr) f.cGame_s_foundations = a.foundations;
}

void applyCareer(const CareerTail& c)
{
    StaticFields& f = statics();
    f.cGame_s_targetReached = c.targetReached;
    f.cGame_s_newVariantUnlocked = c.worldUnlocked;
    f.cGame_s_challengeTier2Count = c.tier2;
    f.cGame_s_challengeTier0Count = c.tier0;
    f.cGame_s_challengeTier1Count = c.tier1;
    f.cGame_s_levelReward = c.levelReward;
    f.cGame_s_selectedLevel = c.level;
    f.cGame_s_careerTarget = c.careerTarget;
    f.cGame_s_points = c.points;
    f.cGame_s_pieceBonus = c.pieceBonus;
    f.cGame_s_winBonus = c.winBonus;
    f.cGame_s_careerFinished = c.careerFinished;
    f.cGame_s_pointsShown = c.pointsShown;
}

void applyPairs(const PairsTail& p)
{
    StaticFields& f = statics();
    f.cGame_s_playPhase = p.playPhase;
    f.cGame_s_firstPickPile = p.firstPickPile;
    f.cGame_s_firstPickCard = p.firstPickCard;
}

// Cards saved in the hand go back into it: the undo log skips the put-down's record, whose
// pick-up the log never saw, and the hand lifts them again.
void liftHeldCards()
{
    StaticFields& f = statics();
    if (f.cGame_s_heldCount == 0) return;
    f.cGame_s_undoSkipOne = true;
    if (f.cGame_s_handPlayer != nullptr) cGame::setHandAction(3);
}

}  // namespace

bool applyRecord(const Record& r, const TableShape& shape)
{
    bool ok = true;
    Arrays a;
    a.deck = arrayOf(r.deck, 0, ok);
    a.piles = pilesOf(r.piles, ok);
    if (!r.held.empty()) a.held = arrayOf(r.held, static_cast<std::size_t>(shape.handSlots), ok);
    a.waste = arrayOf(r.waste, 0, ok);
    a.cells = arrayOf(r.cells, 0, ok);
    if (!r.foundations.empty()) a.foundations = pilesOf(r.foundations, ok);
    if (!ok) return false;
    applyCounters(r);
    applyArrays(a);
    if (r.hasCareer) applyCareer(r.career);
    if (r.hasPairs) applyPairs(r.pairs);
    liftHeldCards();
    return true;
}

}  // namespace savedgame
