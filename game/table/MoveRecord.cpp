/*
 * Feeds each reported move into counters and flags kept in the shared statics. recordMove is the
 * entry: it stores the card, tests it against the card before, lets applyType update the counters
 * by move type, and only then shifts the move history. The handlers therefore still see the
 * preceding move as "last" and the one before that as "prev". Foundation progress is not
 * accumulated but recounted from the piles by countStartedFoundations.
 */
#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// The moves of a career game, for the challenge script: the counters, the four recent cards
// and the facts. Move types: 1 a drop, 2 a pick-up, 3 a counted move of a game's own, 4 and 7
// a stock draw (4 also fact B), 5 a card to a foundation, 6 a stock pass.

namespace {

bool counts(std::int32_t type) { return type == 1 || type == 3 || type == 5; }

void rememberCard(std::int32_t c)
{
    // Copies from the old end so no slot is overwritten before it has moved on; the face-up bit
    // marks a slot as filled, which inSequence relies on.
    ByteArray* recent = statics().cGame_s_recentCards;
    for (std::int32_t i = 3; i > 0; --i) putSlot(recent, i, slotOf(recent, i - 1));
    putSlot(recent, 0, c | card::kFaceUp);
}

// The newest recent card follows the one before it (or the base card) by one rank, either
// way round the Ace.
bool inSequence()
{
    const StaticFields& f = statics();
    const std::int32_t newest = slotOf(f.cGame_s_recentCards, 0);
    if (!card::faceUp(newest)) return false;
    const std::int32_t before = slotOf(f.cGame_s_recentCards, 1);
    const std::int32_t p = card::faceUp(before) ? before : f.cGame_s_baseCard;
    // Ace ranks just above King, so King then Ace gives 1, Ace then Two gives -12 and Two then Ace
    // gives 12. A step down (-1) or an equal rank (0) does not count.
    const std::int32_t d = card::rank(newest) - card::rank(p);
    return d == 1 || d == 12 || d == -12;
}

void countMove(bool sequence)
{
    StaticFields& f = statics();
    f.cGame_s_countedMoves += 1;
    // The card that breaks a sequence leaves 0, not 1: a break followed by two cards in sequence
    // gives 0, 1, 2.
    f.cGame_s_sequenceStreak = sequence ? f.cGame_s_sequenceStreak + 1 : 0;
}

void resetRun()
{
    statics().cGame_s_countedMoves = 0;
    statics().cGame_s_sequenceStreak = 0;
}

void recordDrop(std::int32_t value, bool sequence)
{
    StaticFields& f = statics();
    const bool counted = !f.cGame_s_uncountedDrop;
    const std::int32_t zone = f.cGame_s_zone;
    const std::int32_t last = f.cGame_s_lastMoveZone;
    CardTable::countStartedFoundations();
    // The range check keeps the shift inside a 32-bit int; value 2 sets bit 4.
    if (zone == 4 && value >= 0 && value < 31) f.cGame_s_freeCellsUsedMask |= 1 << value;
    if ((f.cGame_s_variant == STATE_THIRTEEN_RESERVE && zone == 0 && last == 4) ||
        (zone == 0 && ((last == 0 && counted) || last == 3))) {
        resetRun();
    } else if (zone == 1 && counted) {
        countMove(sequence);
        // Fact D takes fact C as the preceding moves left it, so this must run before C is
        // reassigned below.
        f.cGame_s_challengeFactD = f.cGame_s_challengeFactC;
    }
    f.cGame_s_challengeFactC = f.cGame_s_prevMoveType == -1;
}

void recordPass()
{
    StaticFields& f = statics();
    if (f.cGame_s_variant != STATE_PYRAMID) f.cGame_s_stockPasses += 1;
    if (f.cGame_s_variant == STATE_GRID_CAPTURE) {
        f.cGame_s_challengeFactB = true;
        f.cGame_s_suitMask |= 1 << card::suit(f.cGame_s_movingCard);
    }
    resetRun();
}

void applyType(std::int32_t type, std::int32_t value, bool sequence)
{
    StaticFields& f = statics();
    switch (type) {
    case 1: recordDrop(value, sequence); break;
    case 3: countMove(sequence); break;
    case 4:
    case 7:
        if (type == 4) f.cGame_s_challengeFactB = true;
        resetRun();
        f.cGame_s_challengeFactC = false;
        break;
    case 5:
        countMove(sequence);
        if (f.cGame_s_zone == 2) f.cGame_s_challengeFactB = true;
        f.cGame_s_challengeFactD = f.cGame_s_challengeFactC;
        CardTable::countStartedFoundations();
        f.cGame_s_challengeFactC = f.cGame_s_prevMoveType == -1;
        break;
    case 6: recordPass(); break;
    default: break;
    }
}

}  // namespace

// Only career play with a challenge script records, and never while undo runs.
void CardTable::recordMove(std::int32_t type, std::int32_t c, std::int32_t value)
{
    StaticFields& f = statics();
    if (f.cGame_s_playMode != PLAY_MODE_CAREER || f.cGame_s_challengeScript == nullptr ||
        f.cGame_s_undoSuspended || f.cGame_s_undoReplaying) {
        return;
    }
    // Must precede inSequence, which reads this card from slot 0. A code with its low seven bits
    // all set is not stored, so the test then uses the cards already there.
    if (counts(type) && (c & 127) != 127 && !f.cGame_s_uncountedDrop) rememberCard(c);
    applyType(type, value, inSequence());
    f.cGame_s_prevMoveType = f.cGame_s_lastMoveType;
    f.cGame_s_prevMoveZone = f.cGame_s_lastMoveZone;
    f.cGame_s_prevMoveValue = f.cGame_s_lastMoveValue;
    f.cGame_s_lastMoveZone = f.cGame_s_zone;
    f.cGame_s_lastMoveType = type;
    // A move in zone 4 leaves -1 here; its value reaches only applyType.
    f.cGame_s_lastMoveValue = f.cGame_s_zone == 4 ? -1 : value;
}

namespace {

bool holdsFaceUpRank(const ByteArray* pile, std::int32_t rank)
{
    for (std::int32_t j = 0; j < lengthOf(pile); ++j) {
        const std::int32_t c = slotOf(pile, j);
        if (card::faceUp(c) && card::rank(c) == rank) return true;
    }
    return false;
}

bool holdsAce(const ByteArray* pile)
{
    for (std::int32_t j = 0; j < lengthOf(pile); ++j) {
        const std::int32_t c = slotOf(pile, j);
        // Face-down Aces count too, unlike in holdsFaceUpRank.
        if (card::present(c) && card::rank(c) == card::kAce) return true;
    }
    return false;
}

}  // namespace

void CardTable::countStartedFoundations()
{
    StaticFields& f = statics();
    if (f.cGame_s_variant == STATE_BLACK_HOLE) {
        // Without foundation piles to inspect, progress is read from the table: 3 while any pile
        // still holds an Ace, otherwise 4.
        f.cGame_s_foundationsStarted = 4;
        for (std::int32_t i = 0; i < tablePileCount(); ++i) {
            if (holdsAce(tablePile(i))) {
                f.cGame_s_foundationsStarted = 3;
                break;
            }
        }
        return;
    }
    if (foundationCount() == 0) return;
    std::int32_t started = 0;
    std::int32_t baseRank = 0;
    // The reserve game keeps its base rank's code in s_baseCard, not a card.
    for (std::int32_t i = 0; i < foundationCount(); ++i) {
        if (holdsFaceUpRank(foundationPile(i), card::kAce)) ++started;
        if (holdsFaceUpRank(foundationPile(i), f.cGame_s_baseCard)) ++baseRank;
    }
    f.cGame_s_foundationsStarted = started;
    if (f.cGame_s_variant == STATE_THIRTEEN_RESERVE) f.cGame_s_baseRankFoundations = baseRank;
}
