/*
 * Decides whether one test of a challenge script holds for the running deal, and which notice text
 * and number go with it. evaluate sends tests that choose their own text or number to a function
 * each and the rest to plainTest; both build their Verdict through pass. The conditions rest on a
 * few shared readings of the table: the recent cards, the counted moves, the cards on the piles
 * and the foundation totals. No result is remembered, so a test that fails now may pass at a later
 * call, and one that passed would pass again while the statics stay the same.
 */
#include "game/progress/ChallengeTests.h"

#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <bit>

// Each test reads the statics as the move record and the table game left them; nothing here
// writes. Recent card i is entry i of s_recentCards (0 newest), valid while its bit 7 is set.

namespace challenge {

namespace {

constexpr std::int32_t kRecent = 4;
constexpr std::int32_t kFoundationsRead = 4;
constexpr std::int32_t kSuitRun = 13;

// Text and number are filled in for a failed test too, so they mean something only when passed is
// true.
Verdict pass(bool passed, std::int32_t text, std::int32_t number = kNoNumber)
{
    return {passed, text, number};
}

bool held() { return statics().cGame_s_heldCount > 0; }

std::int32_t recent(std::int32_t i) { return slotOf(statics().cGame_s_recentCards, i); }
bool valid(std::int32_t i) { return card::faceUp(recent(i)); }
bool isKing(std::int32_t i) { return valid(i) && card::rank(recent(i)) == card::kKing; }
// Both cards must be valid, so two empty entries never count as equal.
bool sameRank(std::int32_t i, std::int32_t j)
{
    return valid(i) && valid(j) && card::rank(recent(i)) == card::rank(recent(j));
}
bool sameSuit(std::int32_t i, std::int32_t j)
{
    return valid(i) && valid(j) && card::suit(recent(i)) == card::suit(recent(j));
}

// 1 + the recent cards after card 0, in a row, that pass same(0, i), at most limit.
template <typename Same>
std::int32_t runFromNewest(std::int32_t limit, Same same)
{
    // With a valid card 0 the run is at least 1. If cards 1 and 2 match card 0 and card 3 does
    // not, a limit of 4 gives 3 and a limit of 2 gives 2.
    if (!valid(0) || limit < 1) return 0;
    std::int32_t run = 1;
    while (run < limit && run < kRecent && same(0, run)) ++run;
    return run;
}

// An exact match, not a minimum: tests built on it can pass only while the count stands at m, and
// the next counted move ends the chance.
bool countedIs(std::int32_t m) { return statics().cGame_s_countedMoves == m; }

// Black hole's piles 3, 9, 10 and 11 are not fans and never count as empty.
bool countsAsEmpty(std::int32_t i)
{
    if (statics().cGame_s_variant == STATE_BLACK_HOLE && (i == 3 || (i >= 9 && i <= 11))) {
        return false;
    }
    // Only the first entry is looked at, which takes for granted that a pile with cards has one
    // there.
    return !card::present(slotOf(tablePile(i), 0));
}

std::int32_t emptyPiles()
{
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < tablePileCount(); ++i) n += countsAsEmpty(i) ? 1 : 0;
    return n;
}

std::int32_t cardsOnPiles(bool faceDownOnly)
{
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < tablePileCount(); ++i) {
        const ByteArray* pile = tablePile(i);
        for (std::int32_t j = 0; j < lengthOf(pile); ++j) {
            const std::int32_t c = slotOf(pile, j);
            // Entries without a card are passed over, not taken as the pile's end. With
            // faceDownOnly set, face-up cards are left out as well.
            if (card::present(c) && !(faceDownOnly && card::faceUp(c))) ++n;
        }
    }
    return n;
}

bool someCompleteRun()
{
    for (std::int32_t i = 0; i < tablePileCount(); ++i) {
        if (CardTable::isCompleteRun(tablePile(i))) return true;
    }
    return false;
}

// E and F of tests 265..267: the face-up cards on the first four foundations and the
// foundations among them holding 13; in Thirteen reserve the cleared cards and 0.
struct FoundationFacts {
    std::int32_t e = 0;
    std::int32_t f = 0;
};

FoundationFacts foundationFacts()
{
    const StaticFields& s = statics();
    if (s.cGame_s_variant == STATE_THIRTEEN_RESERVE) return {s.cGame_s_clearedCards, 0};
    FoundationFacts facts;
    // Foundations with 13, 13, 5 and 0 cards face up give e = 31 and f = 2. A table with fewer
    // than four foundations stops at its own count.
    for (std::int32_t i = 0; i < kFoundationsRead && i < foundationCount(); ++i) {
        const std::int32_t up = CardTable::countFaceUp(foundationPile(i));
        facts.e += up;
        facts.f += up == kSuitRun ? 1 : 0;
    }
    return facts;
}

Verdict wonWithin(std::int32_t g)
{
    const StaticFields& f = statics();
    // The limit is inclusive: g = 5 lets the clock reach 300000. The product is taken in 64 bits
    // so that a large g cannot overflow.
    const bool inTime = g == -1 || static_cast<std::int64_t>(f.cGame_s_clock) <=
                                       static_cast<std::int64_t>(g) * 60000;
    return g == -1 ? pass(f.cGame_s_gameWon, 193) : pass(f.cGame_s_gameWon && inTime, 242, g);
}

Verdict countedMoves(std::int32_t h)
{
    const StaticFields& f = statics();
    // Any operand but -3 asks for exactly that many counted moves. -3 selects a condition by
    // variant: at least two moves and fact D in the two named below, exactly one move and fact C
    // elsewhere.
    if (h != -3) return pass(countedIs(h), 196, h);
    const std::int32_t v = f.cGame_s_variant;
    if (v == STATE_FREECELL || v == STATE_FLOWER_GARDEN) {
        return pass(f.cGame_s_countedMoves >= 2 && f.cGame_s_challengeFactD, 254);
    }
    return pass(countedIs(1) && f.cGame_s_challengeFactC, 200);
}

Verdict streakOrRun(std::int32_t h)
{
    // -1 asks for a complete run on some pile, but only with no card held. While cards are held,
    // -1 is compared with the streak like any other operand.
    if (h != -1 || held()) return pass(statics().cGame_s_sequenceStreak == h, 243, h);
    return pass(someCompleteRun(), 253, h);
}

Verdict firstCellEmpty()
{
    const StaticFields& f = statics();
    const bool cells =
        variantFacts(f.cGame_s_variant).hasFreeCells && f.cGame_s_freeCells != nullptr;
    // The cells are checked first, so a variant without them fails. A cell emptied by a card still
    // in hand does not count either.
    return pass(cells && !card::present(slotOf(f.cGame_s_freeCells, 0)) && !held(), 197);
}

// Tests 265 and 266 with J = -1, when their own condition failed: the first move cleared a card.
Verdict firstMoveCleared()
{
    const StaticFields& f = statics();
    return pass(f.cGame_s_clearedCards == 1 && f.cGame_s_challengeFactC, 200);
}

// 265 and 266 with J = -1 fall back to the first move's clear when their own test fails.
Verdict orFirstMoveCleared(const Verdict& own, std::int32_t j)
{
    // The test's own verdict stands if it passed or if j is not -1; only a failed test with j = -1
    // takes the text and outcome of the fallback.
    return own.passed || j != -1 ? own : firstMoveCleared();
}

Verdict foundationCards(std::int32_t j)
{
    const FoundationFacts ef = foundationFacts();
    return orFirstMoveCleared(pass(ef.e == j, 208, ef.e), j);
}

Verdict completeFoundations(std::int32_t j)
{
    const FoundationFacts ef = foundationFacts();
    const std::int32_t text = statics().cGame_s_variant == STATE_FLOWER_GARDEN ? 211 : 210;
    // f is never -1, so j = -1 leads to the fallback. The check on e matters for j = 0, where it
    // keeps untouched foundations from passing.
    return orFirstMoveCleared(pass(ef.e != j && ef.f == j, text), j);
}

Verdict completeRuns(std::int32_t j)
{
    const std::int32_t e = foundationFacts().e;
    // Compares the total with j suits of 13, so it also works in Thirteen reserve, where f is 0.
    // For j = 2 it needs e = 26 and the notice shows 2; for j = 1 the text has no number.
    const bool passed = e == static_cast<std::int64_t>(j) * kSuitRun;
    return e / kSuitRun == 1 ? pass(passed, 212) : pass(passed, 213, e / kSuitRun);
}

// The negative operand selects a condition and is not a quantity. Any value outside -5..-1 fails.
bool subTest(std::int32_t n)
{
    const StaticFields& f = statics();
    switch (n) {
    // Card 0 is compared with cards 2 and 3 only; card 1, the one just before it, is not asked.
    case -5: return countedIs(4) && (sameRank(0, 2) || sameRank(0, 3));
    case -4: return f.cGame_s_countedMoves > 0 && f.cGame_s_challengeFactC;
    case -3: return countedIs(3) && isKing(0);
    case -2: return countedIs(2) && isKing(0) && isKing(1);
    case -1: return countedIs(3) && isKing(0) && isKing(1) && isKing(2);
    default: return false;
    }
}

bool emptyEnough(std::int32_t k)
{
    const StaticFields& f = statics();
    if (held()) return false;
    // In Suit pairs k is ignored: one empty pile is enough, given fact B and a phase other than
    // the deal step.
    if (f.cGame_s_variant != STATE_SUIT_PAIRS) return emptyPiles() >= k;
    return emptyPiles() > 0 && f.cGame_s_challengeFactB && f.cGame_s_playPhase != PLAY_DEAL_STEP;
}

bool cellsUsed(std::int32_t g)
{
    const StaticFields& f = statics();
    // Only the low 16 bits count, and as unsigned, so a negative mask adds no sign bits. A mask of
    // binary 1011 passes for g = 3, and g = 0 asks for a win with no bit set.
    const auto mask = static_cast<std::uint32_t>(f.cGame_s_freeCellsUsedMask) & 0xFFFFu;
    return f.cGame_s_gameWon && std::popcount(mask) == g;
}

bool eightFaceUpOnSix()
{
    // Needs exactly eight face-up cards, so a ninth makes the test fail again.
    const ByteArray* pile = tablePile(6);
    return pile != nullptr && CardTable::countFaceUp(pile) == 8 && !held();
}

bool firstStockCardAtOnce()
{
    // Looks at two moves: the earlier one must have type 2 and zone 3, the latest one any other
    // zone. The stock must still stand at 33.
    const StaticFields& f = statics();
    return f.cGame_s_prevMoveType == 2 && f.cGame_s_prevMoveZone == 3 && !held() &&
           f.cGame_s_stockCount == 33 && f.cGame_s_lastMoveZone != 3;
}

bool cardsLeft(std::int32_t n)
{
    const StaticFields& f = statics();
    // A count that happens to match during Monte Carlo's deal step is not accepted.
    if (f.cGame_s_variant == STATE_MONTE_CARLO && f.cGame_s_playPhase == PLAY_DEAL_STEP)
        return false;
    return cardsOnPiles(false) == n;
}

bool pileSixClearedByOwnMove()
{
    const StaticFields& f = statics();
    return !f.cGame_s_challengeFactB && f.cGame_s_lastMoveType == 3 &&
           CardTable::countPresent(tablePile(6)) == 0;
}

// Recent cards of card 0's suit in a row: another suit stops the count.
Verdict suitRun(std::int32_t k)
{
    const std::int32_t run = runFromNewest(kRecent, sameSuit);
    // For k = 3 this needs the third counted move and cards 0..2 of one suit. Runs end at four, so
    // a larger k cannot pass; valid(0) keeps k = 0 from passing without a card.
    return pass(countedIs(k) && valid(0) && run >= k, k == 4 ? 251 : 250, k);
}

bool neighbourOfOneSuit()
{
    if (!valid(1) || !sameSuit(0, 1)) return false;
    // Either order will do, 7 after 8 or 8 after 7, but ranks do not wrap round.
    const std::int32_t d = card::rank(recent(0)) - card::rank(recent(1));
    return d == 1 || d == -1;
}

// L is clamped to the four recent cards.
Verdict rankRun(std::int32_t l)
{
    // An operand of 9 becomes 4 and then asks for all four recent cards to share a rank. valid(0)
    // keeps a limit of 0 or less from passing on an empty entry.
    const std::int32_t limit = l < kRecent ? l : kRecent;
    return pass(valid(0) && runFromNewest(limit, sameRank) >= limit, l == 2 ? 957 : 244);
}

bool risingOneSuit()
{
    // Only the suits are compared here; anything about the order of ranks rests on the streak
    // being exactly 4.
    return statics().cGame_s_sequenceStreak == 4 && sameSuit(0, 1) && sameSuit(0, 2) &&
           sameSuit(0, 3);
}

// The tests without a number of their own: 262..289 but 263, 265..267, 281, 283 and 286.
Verdict plainTest(std::int32_t test, std::int32_t a, std::int32_t b)
{
    const StaticFields& f = statics();
    // In the tests with two operands, a is the quantity or selector and b the text of the notice.
    // Test 279 has one operand, and that is its text; the others carry a fixed text.
    switch (test) {
    case 262: return pass(f.cGame_s_foundationsStarted == 4, 194);
    case 264: return firstCellEmpty();
    case 268: return pass(cardsOnPiles(true) == a, b);
    case 269: return pass(subTest(a), b);
    case 270: return pass(f.cGame_s_challengeFactC && f.cGame_s_foundationsStarted == 1, 223);
    case 271: return pass(emptyEnough(a), b);
    case 272: return pass(cellsUsed(a), b);
    case 273: return pass(eightFaceUpOnSix(), 207);
    case 274: return pass(f.cGame_s_gameWon && f.cGame_s_stockPasses == 1, 224);
    case 275: return pass(firstStockCardAtOnce(), 225);
    case 276: return pass(!f.cGame_s_challengeFactB && countedIs(a), b);
    case 277: return pass(cardsLeft(a), b);
    case 278: return pass(f.cGame_s_challengeFactB && cardsOnPiles(false) == a, b);
    case 279: return pass(pileSixClearedByOwnMove(), a);
    case 282: return pass(neighbourOfOneSuit(), 247);
    case 284: return pass(f.cGame_s_challengeFactE, 958);
    case 285: return pass(f.cGame_s_challengeFactF, 241);
    case 287: return pass(f.cGame_s_challengeFactG, 245);
    case 288: return pass(risingOneSuit(), 959);
    case 289: return pass(f.cGame_s_baseRankFoundations == 4, 960);
    default: return {};
    }
}

}  // namespace

// b is passed on only to plainTest, because the tests handled here take a single operand and
// settle their text themselves.
Verdict evaluate(std::int32_t test, std::int32_t a, std::int32_t b)
{
    switch (test) {
    case 260: return wonWithin(a);
    case 261: return countedMoves(a);
    case 263: return streakOrRun(a);
    case 265: return foundationCards(a);
    case 266: return completeFoundations(a);
    case 267: return completeRuns(a);
    case 281: return suitRun(a);
    case 283: return rankRun(a);
    case 286: return pass(countedIs(a), 252, a);
    default: return plainTest(test, a, b);
    }
}

}  // namespace challenge
