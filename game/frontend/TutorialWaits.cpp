#include "game/frontend/TutorialScript.h"
#include "game/frontend/TutorialSteps.h"
#include "game/table/Cards.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// What the lesson's waits look for on the table. A place outside the table holds no card.

namespace {

// The face-up card (rank, suit) lies at (pile, index) of the table piles.
bool cardAt(std::int32_t rank, std::int32_t suit, std::int32_t pile, std::int32_t index)
{
    if (pile < 0 || pile >= tablePileCount()) return false;
    const std::int32_t c = slotOf(tablePile(pile), index);
    return card::present(c) && card::faceUp(c) && card::rank(c) == rank && card::suit(c) == suit;
}

// Every present card of the piles, gaps between them included: memory pairs keeps one byte
// a card with bit 0 telling whether it is still there, and Monte Carlo's grid keeps its gaps
// until they close.
std::int32_t tableCount()
{
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < tablePileCount(); ++i) {
        const ByteArray* pile = tablePile(i);
        for (std::int32_t k = 0; k < lengthOf(pile); ++k) {
            count += card::present(slotOf(pile, k)) ? 1 : 0;
        }
    }
    return count;
}

std::int32_t foundationCards()
{
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < foundationCount(); ++i) {
        count += lastCardIndex(foundationPile(i)) + 1;
    }
    return count;
}

}  // namespace

namespace tutorial {

// A card in the hand is still on its way: the player may put it back where it came from, so
// no wait is met before the hand is empty.
bool waitHolds(std::int32_t opcode, const Operands& op)
{
    if (statics().cGame_s_heldCount > 0) return false;
    switch (opcode) {
    case TUT_WAIT_TABLE_COUNT: return tableCount() <= op[0];
    case TUT_WAIT_FOUNDATION_COUNT: return foundationCards() == op[0];
    case TUT_WAIT_MOVE: return cardAt(op[0], op[1], op[2], op[3]) == (op[4] == 1);
    case TUT_WAIT_CARDS_AT:
        return cardAt(op[0], op[1], op[2], op[3]) && cardAt(op[4], op[5], op[6], op[7]);
    default: return false;
    }
}

void setSpots(const Operands& op)
{
    StaticFields& f = statics();
    f.cGame_s_tutorialSpotPileA = op[0];
    f.cGame_s_tutorialSpotCardA = op[1];
    f.cGame_s_tutorialSpotPileB = op[2];
    f.cGame_s_tutorialSpotCardB = op[3];
    f.cGame_s_stateChanged = true;
}

}  // namespace tutorial
