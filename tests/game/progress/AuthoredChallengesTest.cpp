/*
 * Builds table positions and game facts by writing the game's statics, then asks the challenge
 * check whether one authored challenge passes on them. Small factories return closures that write
 * those facts; the rows pair a variant and level with one closure that meets the goal and one that
 * falls just short. The test loads a variant's script, cuts one level's words out of it and runs
 * both closures against those words alone. A closure works only after the deal, which would
 * otherwise overwrite what it wrote, so each check deals again first.
 */
#include "tests/game/progress/ChallengeFixture.h"

#include "game/frontend/ChallengeGoals.h"

#include <functional>
#include <set>

namespace {

using Facts = std::function<void()>;
using T = ChallengeTest;

// Looked up at every call, so a closure built with the rows holds no reference and writes to the
// statics as they are when it runs.
StaticFields& f() { return statics(); }

// Runs a before b, so where both write the same field b's value stands. The parts are captured by
// value, since the arguments are gone by the time the result is called.
Facts both(Facts a, Facts b)
{
    return [a, b] {
        a();
        b();
    };
}
// A win at the given clock in milliseconds. The flag and the time are set together because a timed
// goal needs both.
Facts wonAt(std::int32_t ms)
{
    return [ms] {
        f().cGame_s_gameWon = true;
        f().cGame_s_clock = ms;
    };
}
// The limit itself still counts: minutes(7) wins at 420000 ms and meets a seven-minute goal, while
// late(7) wins at 420001 ms and misses it.
Facts minutes(std::int32_t m) { return wonAt(m * 60000); }
Facts late(std::int32_t m) { return wonAt(m * 60000 + 1); }
// An hour on the clock, far past the longest limit in the rows (13 minutes), so these rows pass
// for the win itself and not for its speed.
Facts won() { return wonAt(3600000); }
// Leaves the won flag as the deal set it and moves just the clock, so a short time without a win
// must not pass.
Facts notWon()
{
    return [] { f().cGame_s_clock = 1000; };
}
// Clears fact C, which firstMoves sets along with the same counter, so a row about the count alone
// does not also claim a cleared first move.
Facts counted(std::int32_t n)
{
    return [n] {
        f().cGame_s_countedMoves = n;
        f().cGame_s_challengeFactC = false;
    };
}
Facts streak(std::int32_t n)
{
    return [n] { f().cGame_s_sequenceStreak = n; };
}
Facts started(std::int32_t n)
{
    return [n] { f().cGame_s_foundationsStarted = n; };
}
Facts cleared(std::int32_t n)
{
    return [n] { f().cGame_s_clearedCards = n; };
}
Facts factB()
{
    return [] { f().cGame_s_challengeFactB = true; };
}
// Both rows that use this are won games, so the number of passes alone decides: one meets the
// goal, two miss it.
Facts passes(std::int32_t n)
{
    return both(won(), [n] { f().cGame_s_stockPasses = n; });
}
// One bit for each cell used, over a won game. The rows differ by one bit: 0b1010 (two cells)
// meets level 2 and 0b1011 (three) misses it; 0b100 meets level 5 and 0b101 misses it.
Facts cellsUsed(std::int32_t mask)
{
    return both(won(), [mask] { f().cGame_s_freeCellsUsedMask = mask; });
}
// The first move cleared a card (fact C), or the first two (fact D).
Facts firstMoves(std::int32_t n, bool first)
{
    // C and D are set together and n tells which goal is reached. With n = 1, Flower Garden's
    // level 7 neighbour at level 6 fails although D is true, because its count of two is not
    // reached; Pyramid's level 7 fails at n = 2 because its single first move is past.
    return [n, first] {
        f().cGame_s_countedMoves = n;
        f().cGame_s_challengeFactC = first;
        f().cGame_s_challengeFactD = first;
    };
}
Facts recent(const char* cards)
{
    // Keeps the bare pointer, so the text must outlive the closure; the callers pass string
    // literals, which do.
    return [cards] { T::recent(cards); };
}
// The count says how many moves the goal looks at and the cards say what was last cleared, so a
// pair of rows can hold the count fixed and change one card.
Facts countedRecent(std::int32_t n, const char* cards) { return both(counted(n), recent(cards)); }
// n piles with the given ones empty, the others holding a face-up card.
Facts emptyAt(std::int32_t n, std::set<std::int32_t> empty)
{
    // An empty text makes an empty pile, and the other piles get one face-up card so that they
    // cannot count as empty. The set is captured by copy because the caller's may be gone when the
    // closure runs.
    return [n, empty] {
        std::vector<std::string> texts;
        for (std::int32_t i = 0; i < n; ++i) texts.push_back(empty.contains(i) ? "" : "5:1*");
        T::piles(texts);
    };
}
// Empties piles 0 to k - 1: emptyFirst(7, 3) empties 0, 1 and 2. With k = 0 no pile is empty,
// which is the short case for goals that need one.
Facts emptyFirst(std::int32_t n, std::int32_t k)
{
    std::set<std::int32_t> empty;
    for (std::int32_t i = 0; i < k; ++i) empty.insert(i);
    return emptyAt(n, empty);
}
// The true flag separates this from faceDown, which passes false and then covers its cards; here
// the number of cards left is what the goals measure.
Facts present(std::int32_t n, std::int32_t pileCount)
{
    return [n, pileCount] { T::cardsOnTable(n, true, pileCount); };
}
// Eight face-up cards a pile over the face-down ones.
Facts faceDown(std::int32_t n, std::int32_t pileCount)
{
    // The face-up cards keep the table occupied: faceDown(0, 7) still has 56 cards on it, so its
    // goal passes for the lack of face-down cards and not because the columns are empty.
    return [n, pileCount] {
        T::cardsOnTable(n, false, pileCount);
        for (std::int32_t i = 0; i < pileCount; ++i) {
            auto* pile = static_cast<ByteArray*>(f().cGame_s_piles->data()[i]);
            // The count is taken again for each card, so every new one lands in the first slot
            // behind those already in the pile.
            for (std::int32_t j = 0; j < 8; ++j)
                putSlot(pile, CardTable::countPresent(pile), card::make(5, 1) | card::kFaceUp);
        }
    };
}
Facts onFoundations(std::int32_t n)
{
    return [n] { T::onFoundations(n, 8); };
}
// Six piles of one card, then the pile at index 6 with faceUp cards. The goal is an upper limit:
// eight cards meet it and nine do not.
Facts pileSix(std::int32_t faceUp)
{
    return [faceUp] {
        std::string bouquet;
        for (std::int32_t i = 0; i < faceUp; ++i) bouquet += "7:2* ";
        T::piles({"5:1*", "5:1*", "5:1*", "5:1*", "5:1*", "5:1*", bouquet});
    };
}
// A King-to-Ace run of length cards at the end of a column, over two face-down cards when
// covered: only a column without face-down cards counts its run.
Facts run(std::int32_t length, bool covered)
{
    // The ranks string has 13 characters, so length may be at most 13; 12 stops at the 2 and
    // leaves the run without its Ace. A star marks a card as face up, hence the two cards without
    // one in the covered column. Uncovered, the run lies on a face-up 4, so it need not start at
    // the first card of the column.
    return [length, covered] {
        const std::string ranks = "KQJT98765432A";
        std::string column = covered ? "5:1 6:2 " : "4:0* ";
        for (std::int32_t i = 0; i < length; ++i) {
            column += std::string{ranks[static_cast<std::size_t>(i)]} + ":3* ";
        }
        // The middle column has a face-down card in each case, so the rule about covered columns
        // is judged on the run's own column and not on the whole table.
        T::piles({"", "4:0 J:1*", column});
    };
}
// An empty text gives a reserve without cards, which meets the goal; a single card left in it is
// the short case.
Facts reserve(const char* cards)
{
    return [cards] { f().cGame_s_freeCells = notation::pileOf(cards, 13); };
}
// The move fields are the same for both rows, so the stock count alone decides: 33 passes and 32
// does not.
Facts firstStockCard(std::int32_t stock)
{
    return [stock] {
        f().cGame_s_prevMoveType = 2;
        f().cGame_s_prevMoveZone = 3;
        f().cGame_s_lastMoveZone = 1;
        f().cGame_s_stockCount = stock;
    };
}

// One goal with its two sets of facts. The closures run on separate deals, so neither sees what
// the other wrote. Rows of one variant stand together, which lets the test load that variant's
// script once.
struct Row {
    std::int32_t variant;
    std::int32_t level;
    Facts meets;
    Facts shortOf;
};

// Each authored challenge, by variant and level, on facts that meet it and facts one step
// short of it. A fact that a table game sets is set here as that game leaves it.
std::vector<Row> rows()
{
    // Three piles are empty in this set and in the next, but pile 3 is not a fan, so the next one
    // has just two empty fans and misses the goal.
    const std::set<std::int32_t> threeFans{0, 1, 2};
    const std::set<std::int32_t> twoFansAndAStock{0, 1, 3};
    // Skips piles 3, 9, 10 and 11, which do not count as fans, and so names exactly ten that do.
    const std::set<std::int32_t> tenFans{0, 1, 2, 4, 5, 6, 7, 8, 12, 13};
    // Twelve empty piles, more than in the meeting set, yet 9, 10 and 11 are not fans and nine
    // remain. A check that counted empty piles of any kind would wrongly pass here.
    const std::set<std::int32_t> nineFansAndTheRest{0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // Most pairs change a single number. Fact B works both ways: it spoils a count of three at
    // Grid Capture's level 1, while Suit Pairs' level 2 needs it beside the empty pile. Yukon's
    // level 2 has two rows, since a run can fail by lying over face-down cards or by lacking its
    // last card.
    return {
        {STATE_KLONDIKE, 0, minutes(7), late(7)},
        {STATE_KLONDIKE, 1, counted(30), counted(29)},
        {STATE_KLONDIKE, 2, passes(1), passes(2)},
        {STATE_KLONDIKE, 3, minutes(10), late(10)},
        {STATE_KLONDIKE, 4, counted(10), counted(9)},
        {STATE_KLONDIKE, 5, faceDown(0, 7), faceDown(1, 7)},
        {STATE_KLONDIKE, 6, won(), notWon()},
        {STATE_KLONDIKE, 7, counted(5), counted(4)},
        {STATE_KLONDIKE, 8, started(4), started(3)},

        {STATE_GOLF, 0, won(), notWon()},
        {STATE_GOLF, 1, streak(13), streak(12)},
        {STATE_GOLF, 2, emptyFirst(7, 1), emptyFirst(7, 0)},
        {STATE_GOLF, 3, counted(15), counted(14)},
        {STATE_GOLF, 4, streak(9), streak(8)},
        {STATE_GOLF, 5, emptyFirst(7, 3), emptyFirst(7, 2)},
        {STATE_GOLF, 6, counted(8), counted(7)},
        {STATE_GOLF, 7, streak(5), streak(4)},
        {STATE_GOLF, 8, emptyFirst(7, 5), emptyFirst(7, 4)},

        {STATE_GRID_CAPTURE, 0, minutes(2), late(2)},
        {STATE_GRID_CAPTURE, 1, counted(3), both(counted(3), factB())},
        {STATE_GRID_CAPTURE, 2, emptyFirst(15, 5), emptyFirst(15, 4)},
        {STATE_GRID_CAPTURE, 3, won(), notWon()},
        {STATE_GRID_CAPTURE, 4, present(8, 15), present(9, 15)},
        {STATE_GRID_CAPTURE, 5, present(4, 15), present(5, 15)},
        {STATE_GRID_CAPTURE, 6, [] { f().cGame_s_challengeFactF = true; }, [] {}},
        {STATE_GRID_CAPTURE, 7, counted(6), counted(5)},
        {STATE_GRID_CAPTURE, 8, both(present(2, 15), factB()), both(present(3, 15), factB())},

        {STATE_MONTE_CARLO, 0, minutes(2), late(2)},
        {STATE_MONTE_CARLO, 1, counted(16), counted(15)},
        {STATE_MONTE_CARLO, 2, recent("5:0 5:1 5:2 5:3"), recent("5:0 5:1 5:2 9:3")},
        {STATE_MONTE_CARLO, 3, minutes(3), late(3)},
        {STATE_MONTE_CARLO, 4, counted(10), counted(9)},
        {STATE_MONTE_CARLO, 5, counted(10), counted(9)},
        {STATE_MONTE_CARLO, 6, won(), notWon()},
        {STATE_MONTE_CARLO, 7, counted(6), counted(5)},
        {STATE_MONTE_CARLO, 8, present(10, 25), present(11, 25)},

        {STATE_FREECELL, 0, minutes(7), late(7)},
        {STATE_FREECELL, 1, emptyFirst(8, 2), emptyFirst(8, 1)},
        {STATE_FREECELL, 2, cellsUsed(0b1010), cellsUsed(0b1011)},
        {STATE_FREECELL, 3, won(), notWon()},
        {STATE_FREECELL, 4, counted(13), counted(12)},
        {STATE_FREECELL, 5, cellsUsed(0b100), cellsUsed(0b101)},
        {STATE_FREECELL, 6, both(firstMoves(1, true), started(1)),
         both(firstMoves(1, false), started(1))},
        {STATE_FREECELL, 7, firstMoves(2, true), firstMoves(1, true)},
        {STATE_FREECELL, 8, started(4), started(3)},

        {STATE_SUIT_PAIRS, 0, minutes(2), late(2)},
        {STATE_SUIT_PAIRS, 1, counted(10), counted(9)},
        {STATE_SUIT_PAIRS, 2, both(emptyFirst(4, 1), factB()), emptyFirst(4, 1)},
        {STATE_SUIT_PAIRS, 3, won(), notWon()},
        {STATE_SUIT_PAIRS, 4, recent("6:1 5:1"), recent("6:1 4:1")},
        {STATE_SUIT_PAIRS, 5, countedRecent(4, "3:2 9:2 4:2 A:2"),
         countedRecent(4, "3:2 9:2 4:1 A:2")},
        {STATE_SUIT_PAIRS, 6, counted(2), both(counted(2), factB())},
        {STATE_SUIT_PAIRS, 7, counted(6), counted(5)},
        {STATE_SUIT_PAIRS, 8, counted(4), counted(3)},

        {STATE_PYRAMID, 0, won(), notWon()},
        {STATE_PYRAMID, 1, countedRecent(2, "K:0 K:3"), countedRecent(2, "K:0 Q:3")},
        {STATE_PYRAMID, 2, countedRecent(3, "K:0 K:1 K:2"), countedRecent(3, "K:0 K:1 3:2")},
        {STATE_PYRAMID, 3, counted(6), both(counted(6), factB())},
        {STATE_PYRAMID, 4, counted(8), counted(7)},
        {STATE_PYRAMID, 5, present(14, 7), present(15, 7)},
        {STATE_PYRAMID, 6, present(7, 7), present(8, 7)},
        {STATE_PYRAMID, 7, firstMoves(1, true), firstMoves(2, true)},
        {STATE_PYRAMID, 8, present(0, 7), present(1, 7)},

        {STATE_YUKON, 0, minutes(7), late(7)},
        {STATE_YUKON, 1, onFoundations(13), onFoundations(12)},
        {STATE_YUKON, 2, run(13, false), run(13, true)},
        {STATE_YUKON, 2, run(13, false), run(12, false)},
        {STATE_YUKON, 3, won(), notWon()},
        {STATE_YUKON, 4, counted(5), counted(4)},
        {STATE_YUKON, 5, faceDown(10, 7), faceDown(11, 7)},
        {STATE_YUKON, 6, emptyFirst(7, 1), emptyFirst(7, 0)},
        {STATE_YUKON, 7, started(4), started(3)},
        {STATE_YUKON, 8, faceDown(0, 7), faceDown(1, 7)},

        {STATE_THIRTEEN_RESERVE, 0, won(), notWon()},
        {STATE_THIRTEEN_RESERVE, 1, counted(15), counted(14)},
        {STATE_THIRTEEN_RESERVE, 2, reserve(""), reserve("5:1*")},
        {STATE_THIRTEEN_RESERVE, 3, [] { f().cGame_s_baseRankFoundations = 4; },
         [] { f().cGame_s_baseRankFoundations = 3; }},
        {STATE_THIRTEEN_RESERVE, 4, cleared(15), cleared(14)},
        {STATE_THIRTEEN_RESERVE, 5, counted(5), counted(4)},
        {STATE_THIRTEEN_RESERVE, 6, both(firstMoves(1, true), cleared(1)),
         both(firstMoves(1, false), cleared(1))},
        {STATE_THIRTEEN_RESERVE, 7, cleared(5), cleared(4)},
        {STATE_THIRTEEN_RESERVE, 8, firstStockCard(33), firstStockCard(32)},

        {STATE_FLOWER_GARDEN, 0, won(), notWon()},
        {STATE_FLOWER_GARDEN, 1, onFoundations(26), onFoundations(25)},
        {STATE_FLOWER_GARDEN, 2, counted(30), counted(29)},
        {STATE_FLOWER_GARDEN, 3, counted(5), counted(4)},
        {STATE_FLOWER_GARDEN, 4, onFoundations(8), onFoundations(7)},
        {STATE_FLOWER_GARDEN, 5, pileSix(8), pileSix(9)},
        {STATE_FLOWER_GARDEN, 6, firstMoves(2, true), firstMoves(1, true)},
        {STATE_FLOWER_GARDEN, 7, started(4), started(3)},
        {STATE_FLOWER_GARDEN, 8, emptyFirst(7, 1), emptyFirst(7, 0)},

        {STATE_SPIDER, 0, minutes(13), late(13)},
        {STATE_SPIDER, 1, emptyFirst(10, 1), emptyFirst(10, 0)},
        {STATE_SPIDER, 2, onFoundations(52), onFoundations(51)},
        {STATE_SPIDER, 3, won(), notWon()},
        {STATE_SPIDER, 4, onFoundations(39), onFoundations(38)},
        {STATE_SPIDER, 5, emptyFirst(10, 3), emptyFirst(10, 2)},
        {STATE_SPIDER, 6, faceDown(0, 10), faceDown(1, 10)},
        {STATE_SPIDER, 7, onFoundations(26), onFoundations(25)},
        {STATE_SPIDER, 8, onFoundations(13), onFoundations(12)},

        {STATE_BLACK_HOLE, 0, minutes(5), late(5)},
        {STATE_BLACK_HOLE, 1, emptyAt(18, threeFans), emptyAt(18, twoFansAndAStock)},
        {STATE_BLACK_HOLE, 2, started(4), started(3)},
        {STATE_BLACK_HOLE, 3, won(), notWon()},
        {STATE_BLACK_HOLE, 4, present(25, 18), present(26, 18)},
        {STATE_BLACK_HOLE, 5, streak(4), streak(3)},
        {STATE_BLACK_HOLE, 6, firstMoves(1, true), firstMoves(1, false)},
        {STATE_BLACK_HOLE, 7, emptyAt(18, tenFans), emptyAt(18, nineFansAndTheRest)},
        {STATE_BLACK_HOLE, 8, counted(2), counted(1)},
    };
}

// The helpers are used in the order authored, levelOf, meets: load the whole script, cut one level
// from it, then try that level by itself.
class AuthoredChallengeTest : public ChallengeTest {
protected:
    // The variant's authored script as the deal loads it.
    static std::vector<std::int32_t> authored(std::int32_t variant)
    {
        deal(variant);
        // Dropping the script that the deal left makes sure the words returned are those
        // prepareGameStart loads.
        f().cGame_s_challengeScript = nullptr;
        cGame::prepareGameStart();
        return scriptWords();
    }

    // The words of one level's challenge: its bit, test, operands and separator.
    static std::vector<std::int32_t> levelOf(const std::vector<std::int32_t>& words,
                                             std::int32_t level)
    {
        // Walks from challenge to challenge, since their lengths differ. Bit, test and separator
        // make three words and the operands come on top, so a test with two operands takes five.
        // The bound keeps words[i + 1] inside the vector.
        for (std::size_t i = 0; i + 1 < words.size();) {
            const std::size_t length =
                3 + static_cast<std::size_t>(challenge::operandCount(words[i + 1]));
            // The first word is the level as a single bit: level 3 is found by the value 8.
            if (words[i] == 1 << level)
                return {words.begin() + static_cast<std::ptrdiff_t>(i),
                        words.begin() + static_cast<std::ptrdiff_t>(i + length)};
            i += length;
        }
        // Nothing found gives an empty result, which the caller must check before it uses the
        // words.
        return {};
    }

    // True when the challenge passed alone on the facts; its notice is then the goal listed.
    static bool meets(const Row& row, const std::vector<std::int32_t>& challenge,
                      const Facts& facts)
    {
        // The order matters: the deal resets the table, the small plain position and the single
        // challenge replace what it set up, and the facts come last so that nothing overwrites
        // them before the check.
        deal(row.variant);
        T::piles({"5:1 6:2*"});
        script(challenge);
        facts();
        cGame::checkChallenges();
        // A failed goal leaves no notice, so the text and tier below are compared for a passed one
        // alone.
        if (notices() == 0) return false;
        // The text lookup counts variants from zero, while the row holds the state number, hence
        // the subtraction.
        EXPECT_EQ(noticeText(0),
                  logTextOf(cGame::getChallengeText(row.variant - STATE_VARIANT_FIRST, row.level)));
        EXPECT_EQ(noticeTier(0), challenge::tierOf(1 << row.level));
        return true;
    }
};

// The trace text names variant and level, because a failure inside the loop would otherwise not
// tell which row it came from.
TEST_F(AuthoredChallengeTest, EachChallengeIsMetOnItsGamesFactsAndNotOneStepShort)
{
    // No variant has this value, so the first row loads its script.
    std::int32_t variant = -1;
    std::vector<std::int32_t> words;
    for (const Row& row : rows()) {
        if (row.variant != variant) words = authored(variant = row.variant);
        const std::vector<std::int32_t> challenge = levelOf(words, row.level);
        // Stops the test here: with no words to run, the check on the short facts could succeed
        // without having tested anything.
        ASSERT_FALSE(challenge.empty()) << row.variant << " level " << row.level;
        EXPECT_TRUE(meets(row, challenge, row.meets)) << row.variant << " level " << row.level;
        EXPECT_FALSE(meets(row, challenge, row.shortOf)) << row.variant << " level " << row.level;
    }
}

}  // namespace
