/*
 * Runs the challenge scan over hand-set deals and checks the notices it queues, the tiers and bits
 * it records and the rewritten script. A table of cases drives the broad test: each row is dealt
 * afresh, given a one-challenge script, changed by its facts and scanned once. The later tests use
 * longer scripts to follow the rewrite, the queue, the skipping of operands and the states that
 * hold the scan. They all work on the one shared set of statics, so a deal has to come before the
 * script and the facts, and the scan after them.
 */
#include "tests/game/progress/ChallengeFixture.h"

#include "runtime/Exceptions.h"

#include <functional>

namespace {

// A null pointer marks a miss, so it must be compared as a pointer before the notice is used as
// text.
constexpr const char* kMiss = nullptr;
// Thirteen face-up cards of suit 0 in falling rank; the star marks a card as face up.
constexpr const char* kRun = "K:0* Q:0* J:0* T:0* 9:0* 8:0* 7:0* 6:0* 5:0* 4:0* 3:0* 2:0* A:0*";

// Rows are filled by position, so a new field or a changed order here affects every row of the
// table.
struct TestCase {
    const char* name;
    // Used as both the variant and the table state, because deal() writes the one number to both.
    std::int32_t variant;
    // Holds just the words between the bit value and the separator, which the test loop adds
    // around them.
    std::vector<std::int32_t> test;  // the test and its operands
    // Run later than the table is built: a fact written while building would be lost at the next
    // deal. Nothing needs capturing, as the facts go to the statics.
    std::function<void()> facts;
    const char* notice;  // kMiss: the test does not pass
};

// Gives the case lambdas, which stand outside the fixture class, the same short name. Inside a
// TEST_F body the fixture's own member f() is found first.
StaticFields& f() { return statics(); }

// Every test and sub-test, each just passing and just missing, over the facts as a game
// leaves them.
std::vector<TestCase> testCases()
{
    using T = ChallengeTest;
    // A row sets only what differs from a fresh deal, where the game is not won, the clock is 0,
    // no card is held, the piles are null and the phase is PLAY_INPUT. Passing and missing rows
    // mostly come in pairs that differ by one step, so keep both when a limit changes.
    return {
        {"won", STATE_KLONDIKE, {260, -1}, [] { f().cGame_s_gameWon = true; }, "Win the game"},
        {"not won", STATE_KLONDIKE, {260, -1}, [] {}, kMiss},
        {"won in time",
         STATE_KLONDIKE,
         {260, 7},
         [] {
             // The limit is in minutes and the clock in milliseconds: 7 * 60 * 1000 = 420000. A
             // win exactly on the limit still counts.
             f().cGame_s_gameWon = true;
             f().cGame_s_clock = 420000;
         },
         "Win within 7 minutes"},
        {"won a ms late",
         STATE_KLONDIKE,
         {260, 7},
         [] {
             // One millisecond over 420000 is already too late, so the time must not be rounded
             // down to whole minutes before it is compared.
             f().cGame_s_gameWon = true;
             f().cGame_s_clock = 420001;
         },
         kMiss},
        {"counted",
         STATE_KLONDIKE,
         {261, 5},
         [] { f().cGame_s_countedMoves = 5; },
         "Clear 5 cards in a row"},
        {"counted one short",
         STATE_KLONDIKE,
         {261, 5},
         [] { f().cGame_s_countedMoves = 4; },
         kMiss},
        {"first move",
         STATE_KLONDIKE,
         {261, -3},
         [] { f().cGame_s_countedMoves = 1; },
         "Clear a card with your very first move"},
        {"not the first move",
         STATE_KLONDIKE,
         {261, -3},
         [] {
             // The move count is the one that passes in the row before; clearing fact C alone
             // makes it miss. The passing row relies on the value the deal leaves there.
             f().cGame_s_countedMoves = 1;
             f().cGame_s_challengeFactC = false;
         },
         kMiss},
        {"two first moves",
         STATE_FREECELL,
         {261, -3},
         [] {
             // The same words {261, -3} ask for two moves here and for one in Klondike, and the
             // notice text changes with them. Fact D is set along with the count.
             f().cGame_s_countedMoves = 2;
             f().cGame_s_challengeFactD = true;
         },
         "Play two cards to the foundations with your first moves"},
        {"one first move",
         STATE_FLOWER_GARDEN,
         {261, -3},
         [] {
             // Fact D is set as in the FreeCell row, so the single counted move is what falls
             // short of two.
             f().cGame_s_countedMoves = 1;
             f().cGame_s_challengeFactD = true;
         },
         kMiss},
        {"aces",
         STATE_KLONDIKE,
         {262},
         [] { f().cGame_s_foundationsStarted = 4; },
         "Play every Ace"},
        {"three aces", STATE_KLONDIKE, {262}, [] { f().cGame_s_foundationsStarted = 3; }, kMiss},
        {"streak",
         STATE_GOLF,
         {263, 9},
         [] { f().cGame_s_sequenceStreak = 9; },
         "Clear 9 cards in a row, each one rank higher"},
        {"streak short", STATE_GOLF, {263, 9}, [] { f().cGame_s_sequenceStreak = 8; }, kMiss},
        {"a run",
         STATE_YUKON,
         {263, -1},
         [] {
             // The run lies on top of another face-up card in the second pile, so it need not
             // begin at the bottom of its column, nor be in the first one.
             T::piles({"", std::string("5:1* ") + kRun});
         },
         "Build a run from King to Ace in a column without face-down cards"},
        {"a run while held",
         STATE_YUKON,
         {263, -1},
         [] {
             // A complete run is on the table, but one held card is enough to keep the test from
             // passing.
             T::piles({kRun});
             f().cGame_s_heldCount = 1;
         },
         kMiss},
        {"reserve used",
         STATE_THIRTEEN_RESERVE,
         {264},
         [] { f().cGame_s_freeCells = newByteArray(13); },
         "Use up the whole reserve"},
        {"reserve left",
         STATE_THIRTEEN_RESERVE,
         {264},
         [] { f().cGame_s_freeCells = notation::pileOf("5:1*", 13); },
         kMiss},
        {"no reserve",
         STATE_KLONDIKE,
         {264},
         [] { f().cGame_s_freeCells = newByteArray(4); },
         kMiss},
        {"on foundations",
         STATE_KLONDIKE,
         {265, 15},
         [] { T::onFoundations(15); },
         "Put 15 cards on the foundations"},
        {"on foundations short", STATE_KLONDIKE, {265, 15}, [] { T::onFoundations(14); }, kMiss},
        {"reserve cleared",
         STATE_THIRTEEN_RESERVE,
         {265, 5},
         [] {
             // The two sources disagree on purpose: 5 cleared cards against 4 on the foundations.
             // The row passes, so in this variant the target of 5 is measured by the cleared
             // count.
             f().cGame_s_clearedCards = 5;
             T::onFoundations(4);
         },
         "Put 5 cards on the foundations"},
        {"reserve on foundations",
         STATE_THIRTEEN_RESERVE,
         {265, 5},
         [] {
             // The reverse of the row before: the foundations hold 5 but the cleared count is 4,
             // and the test misses. Reading the foundation piles here would let it pass.
             f().cGame_s_clearedCards = 4;
             T::onFoundations(5);
         },
         kMiss},
        {"first clear",
         STATE_KLONDIKE,
         {265, -1},
         [] { f().cGame_s_clearedCards = 1; },
         "Clear a card with your very first move"},
        {"later clear",
         STATE_KLONDIKE,
         {266, -1},
         [] {
             f().cGame_s_clearedCards = 1;
             f().cGame_s_challengeFactC = false;
         },
         kMiss},
        {"a foundation",
         STATE_YUKON,
         {266, 1},
         [] { T::onFoundations(13); },
         "Complete a foundation up to the King"},
        {"a foundation short", STATE_YUKON, {266, 1}, [] { T::onFoundations(12); }, kMiss},
        {"two foundations",
         STATE_FLOWER_GARDEN,
         {266, 2},
         [] { T::onFoundations(26); },
         "Complete two foundations"},
        {"runs",
         STATE_SPIDER,
         {267, 4},
         [] { T::onFoundations(52); },
         "Complete 4 runs of one suit"},
        {"runs short", STATE_SPIDER, {267, 4}, [] { T::onFoundations(51); }, kMiss},
        {"a run off",
         STATE_SPIDER,
         {267, 1},
         [] { T::onFoundations(13); },
         "Complete a run of one suit"},
        {"none face down",
         STATE_SPIDER,
         {268, 0, 215},
         [] { T::cardsOnTable(20, true); },
         "Turn up every face-down card"},
        {"one face down", STATE_SPIDER, {268, 0, 215}, [] { T::piles({"5:1 5:2*"}); }, kMiss},
        {"ten face down",
         STATE_YUKON,
         {268, 10, 217},
         [] { T::cardsOnTable(10, false); },
         "Leave only ten cards face down"},
        {"eleven face down",
         STATE_YUKON,
         {268, 10, 217},
         [] { T::cardsOnTable(11, false); },
         kMiss},
        {"rank again",
         STATE_PYRAMID,
         {269, -5, 240},
         [] {
             // Ranks 5, 6, 7, 5: the newest card matches the one three places back, which needs
             // four recent cards. The notice follows the last operand, not the sub-test: 240 gives
             // the same text for -5, -4, -3 and -1.
             f().cGame_s_countedMoves = 4;
             T::recent("5:0 6:1 7:2 5:3");
         },
         "Remove three Kings in a row"},
        {"rank again early",
         STATE_PYRAMID,
         {269, -5, 240},
         [] {
             // Only three cards are given, so the fourth slot is 0. The newest card matches the
             // one two places back, which must not be taken for a match three places back.
             f().cGame_s_countedMoves = 3;
             T::recent("5:0 6:1 5:2");
         },
         kMiss},
        {"first counted",
         STATE_PYRAMID,
         {269, -4, 240},
         [] { f().cGame_s_countedMoves = 1; },
         "Remove three Kings in a row"},
        {"nothing counted", STATE_PYRAMID, {269, -4, 240}, [] {}, kMiss},
        {"third a king",
         STATE_PYRAMID,
         {269, -3, 240},
         [] {
             // Only the newest card is set, so this sub-test passes on the third counted move
             // without asking for Kings before it.
             f().cGame_s_countedMoves = 3;
             T::recent("K:0");
         },
         "Remove three Kings in a row"},
        {"third a queen",
         STATE_PYRAMID,
         {269, -3, 240},
         [] {
             f().cGame_s_countedMoves = 3;
             T::recent("Q:0");
         },
         kMiss},
        {"two kings",
         STATE_PYRAMID,
         {269, -2, 199},
         [] {
             f().cGame_s_countedMoves = 2;
             T::recent("K:0 K:1");
         },
         "Remove two Kings in a row"},
        {"one king",
         STATE_PYRAMID,
         {269, -2, 199},
         [] {
             // The count of 2 is met, but the second recent slot is 0, and an empty slot must not
             // pass for a King.
             f().cGame_s_countedMoves = 2;
             T::recent("K:0");
         },
         kMiss},
        {"three kings",
         STATE_PYRAMID,
         {269, -1, 240},
         [] {
             f().cGame_s_countedMoves = 3;
             T::recent("K:0 K:1 K:2");
         },
         "Remove three Kings in a row"},
        {"two kings of three",
         STATE_PYRAMID,
         {269, -1, 240},
         [] {
             // The third slot holds a Queen, so all three recent cards have to be looked at, not
             // just the newest two.
             f().cGame_s_countedMoves = 3;
             T::recent("K:0 K:1 Q:2");
         },
         kMiss},
        {"no such sub-test",
         STATE_PYRAMID,
         {269, 0, 240},
         [] {
             // These facts pass sub-test -1, so the miss comes from the operand 0 alone.
             f().cGame_s_countedMoves = 3;
             T::recent("K:0 K:1 K:2");
         },
         kMiss},
        {"first to a foundation",
         STATE_FREECELL,
         {270},
         [] { f().cGame_s_foundationsStarted = 1; },
         "Start a foundation with your first move"},
        {"later to a foundation",
         STATE_FREECELL,
         {270},
         [] {
             f().cGame_s_foundationsStarted = 1;
             f().cGame_s_challengeFactC = false;
         },
         kMiss},
        {"empty columns",
         STATE_GOLF,
         {271, 3, 233},
         [] { T::emptyPiles(7, 3); },
         "Empty three columns"},
        {"empty columns short", STATE_GOLF, {271, 3, 233}, [] { T::emptyPiles(7, 2); }, kMiss},
        {"empty columns held",
         STATE_GOLF,
         {271, 3, 233},
         [] {
             // The three empty columns would meet the target; the held card blocks it, since a
             // column may look empty only while its last card is in the hand.
             T::emptyPiles(7, 3);
             f().cGame_s_heldCount = 1;
         },
         kMiss},
        {"fans", STATE_BLACK_HOLE, {271, 3, 219}, [] { T::emptyPiles(18, 3); }, "Empty three fans"},
        {"not fans",
         STATE_BLACK_HOLE,
         {271, 2, 219},
         [] {
             // Four of the twelve piles are empty, index 3 and the last three, yet a target of 2
             // misses. Counting empty piles until the target is reached would therefore be wrong
             // for this variant.
             T::piles(
                 {"5:1*", "5:1*", "5:1*", "", "5:1*", "5:1*", "5:1*", "5:1*", "5:1*", "", "", ""});
         },
         kMiss},
        {"a pile after a deal",
         STATE_SUIT_PAIRS,
         {271, 1, 235},
         [] {
             // One empty pile meets the target only with fact B set; the next row leaves the flag
             // as dealt and misses.
             T::emptyPiles(4, 1);
             f().cGame_s_challengeFactB = true;
         },
         "Empty a pile"},
        {"a pile before a deal",
         STATE_SUIT_PAIRS,
         {271, 1, 235},
         [] { T::emptyPiles(4, 1); },
         kMiss},
        {"a pile while dealing",
         STATE_SUIT_PAIRS,
         {271, 1, 235},
         [] {
             // Piles and fact B are those of the passing row, so the phase alone decides: the test
             // waits until the table takes input again.
             T::emptyPiles(4, 1);
             f().cGame_s_challengeFactB = true;
             f().cGame_s_playPhase = PLAY_DEAL_STEP;
         },
         kMiss},
        {"two cells",
         STATE_FREECELL,
         {272, 2, 238},
         [] {
             f().cGame_s_gameWon = true;
             // Bits 0, 2 and 16 are set, and the row still passes for two cells, so bit 16 must
             // not be counted as a third.
             f().cGame_s_freeCellsUsedMask = 0x10005;
         },
         "Win using only two of the free cells"},
        {"three cells",
         STATE_FREECELL,
         {272, 2, 238},
         [] {
             f().cGame_s_gameWon = true;
             // Three low bits are set, one more than the operand 2 allows, so the win does not
             // count.
             f().cGame_s_freeCellsUsedMask = 7;
         },
         kMiss},
        {"bouquet of eight",
         STATE_FLOWER_GARDEN,
         {273},
         [] {
             // The bouquet is the pile at index 6, the seventh, and holds exactly eight cards
             // here. The six empty piles before it only put it in its place.
             T::piles({"", "", "", "", "", "", "2:0* 3:0* 4:0* 5:0* 6:0* 7:0* 8:0* 9:0*"});
         },
         "Get the bouquet down to eight cards"},
        {"bouquet of nine",
         STATE_FLOWER_GARDEN,
         {273},
         [] {
             // One card more, the Ten, makes nine, just over the limit.
             T::piles({"", "", "", "", "", "", "2:0* 3:0* 4:0* 5:0* 6:0* 7:0* 8:0* 9:0* T:0*"});
         },
         kMiss},
        {"no bouquet",
         STATE_FLOWER_GARDEN,
         {273},
         [] {
             // With six piles there is no index 6. The scan has to miss here without leaving an
             // exception pending, which the loop asserts for every row.
             T::piles({"", "", "", "", "", ""});
         },
         kMiss},
        {"one pass",
         STATE_KLONDIKE,
         {274},
         [] {
             f().cGame_s_gameWon = true;
             // Both facts are needed: the win and a pass count of 1. The next row keeps the win
             // and raises the count to 2.
             f().cGame_s_stockPasses = 1;
         },
         "Win after turning the waste over just once"},
        {"two passes",
         STATE_KLONDIKE,
         {274},
         [] {
             f().cGame_s_gameWon = true;
             f().cGame_s_stockPasses = 2;
         },
         kMiss},
        {"stock card at once",
         STATE_THIRTEEN_RESERVE,
         {275},
         [] {
             f().cGame_s_prevMoveType = 2;
             f().cGame_s_prevMoveZone = 3;
             f().cGame_s_stockCount = 33;
             // The four facts are tested together. The row after this repeats the first three and
             // changes only this zone from 1 to 3, which turns the pass into a miss.
             f().cGame_s_lastMoveZone = 1;
         },
         "Play your first stock card at once"},
        {"stock card kept",
         STATE_THIRTEEN_RESERVE,
         {275},
         [] {
             f().cGame_s_prevMoveType = 2;
             f().cGame_s_prevMoveZone = 3;
             f().cGame_s_stockCount = 33;
             f().cGame_s_lastMoveZone = 3;
         },
         kMiss},
        {"before the stock",
         STATE_PYRAMID,
         {276, 6, 204},
         [] { f().cGame_s_countedMoves = 6; },
         "Remove six cards before turning a stock card"},
        {"after the stock",
         STATE_PYRAMID,
         {276, 6, 204},
         [] {
             f().cGame_s_countedMoves = 6;
             // Six counted moves pass in the row before; with fact B set the same count comes too
             // late.
             f().cGame_s_challengeFactB = true;
         },
         kMiss},
        {"cards left",
         STATE_PYRAMID,
         {277, 7, 203},
         [] { T::cardsOnTable(7, true); },
         "Leave only seven cards in the pyramid"},
        {"cards left over", STATE_PYRAMID, {277, 7, 203}, [] { T::cardsOnTable(8, true); }, kMiss},
        {"grid settled",
         STATE_MONTE_CARLO,
         {277, 10, 228},
         [] { T::cardsOnTable(10, true, 25); },
         "Leave only ten cards on the table"},
        {"grid consolidating",
         STATE_MONTE_CARLO,
         {277, 10, 228},
         [] {
             T::cardsOnTable(10, true, 25);
             // Ten cards on 25 piles meet the target, but the count must not be taken in the
             // middle of a deal step.
             f().cGame_s_playPhase = PLAY_DEAL_STEP;
         },
         kMiss},
        {"left after the stock",
         STATE_GRID_CAPTURE,
         {278, 2, 256},
         [] {
             T::cardsOnTable(2, true, 15);
             // Fact B has the opposite effect to the one it has on test 276: here the two
             // remaining cards count only once it is set.
             f().cGame_s_challengeFactB = true;
         },
         "Leave only two cards after using the stock"},
        {"left before the stock",
         STATE_GRID_CAPTURE,
         {278, 2, 256},
         [] { T::cardsOnTable(2, true, 15); },
         kMiss},
        {"pile six cleared",
         STATE_PYRAMID,
         {279, 201},
         [] {
             T::emptyPiles(7, 7);
             // All seven piles are empty in this row and the next, so the type of the last move
             // decides: 3 passes and 1 misses.
             f().cGame_s_lastMoveType = 3;
         },
         "Empty a column"},
        {"pile six dropped on",
         STATE_PYRAMID,
         {279, 201},
         [] {
             T::emptyPiles(7, 7);
             f().cGame_s_lastMoveType = 1;
         },
         kMiss},
        {"never", STATE_KLONDIKE, {280}, [] { f().cGame_s_gameWon = true; }, kMiss},
        {"one suit",
         STATE_SUIT_PAIRS,
         {281, 4},
         [] {
             f().cGame_s_countedMoves = 4;
             // Only the suit has to agree; the ranks are deliberately out of order.
             T::recent("5:0 9:0 7:0 8:0");
         },
         "Remove 4 cards of one suit in a row"},
        {"a suit broken",
         STATE_SUIT_PAIRS,
         {281, 4},
         [] {
             f().cGame_s_countedMoves = 4;
             // The third newest card is of suit 1, so the newest two agreeing is not enough.
             T::recent("5:0 9:0 7:1 8:0");
         },
         kMiss},
        {"three of a suit",
         STATE_SUIT_PAIRS,
         {281, 3},
         [] {
             f().cGame_s_countedMoves = 3;
             // With an operand of 3 the fourth slot is not looked at; it is 0 here.
             T::recent("5:0 9:0 7:0");
         },
         "Play 3 cards of one suit in a row"},
        {"ranks one apart",
         STATE_SUIT_PAIRS,
         {282},
         [] { T::recent("6:1 5:1"); },
         "Remove a pair whose ranks are one apart"},
        {"ranks two apart", STATE_SUIT_PAIRS, {282}, [] { T::recent("6:1 4:1"); }, kMiss},
        {"ranks of two suits", STATE_SUIT_PAIRS, {282}, [] { T::recent("6:1 5:2"); }, kMiss},
        {"four of a rank",
         STATE_MONTE_CARLO,
         {283, 4},
         [] { T::recent("5:0 5:1 5:2 5:3"); },
         "Remove all four cards of one rank"},
        {"three of a rank",
         STATE_MONTE_CARLO,
         {283, 4},
         [] { T::recent("5:0 5:1 5:2 6:3"); },
         kMiss},
        {"two of a rank",
         STATE_MONTE_CARLO,
         {283, 2},
         [] { T::recent("5:0 5:1 6:2"); },
         "Play two cards of the same rank in a row"},
        {"a rank clamped",
         STATE_MONTE_CARLO,
         {283, 9},
         [] { T::recent("5:0 5:1 5:2 5:3"); },
         "Remove all four cards of one rank"},
        {"fact E",
         STATE_GRID_CAPTURE,
         {284},
         [] { f().cGame_s_challengeFactE = true; },
         "Win without using a hint"},
        {"no fact E", STATE_GRID_CAPTURE, {284}, [] {}, kMiss},
        {"fact F",
         STATE_GRID_CAPTURE,
         {285},
         [] { f().cGame_s_challengeFactF = true; },
         "Empty a whole row of the grid"},
        {"no fact F", STATE_GRID_CAPTURE, {285}, [] {}, kMiss},
        {"removed",
         STATE_MONTE_CARLO,
         {286, 6},
         [] { f().cGame_s_countedMoves = 6; },
         "Remove 6 cards in a row"},
        {"removed past", STATE_MONTE_CARLO, {286, 6}, [] { f().cGame_s_countedMoves = 7; }, kMiss},
        {"fact G", STATE_GOLF, {287}, [] { f().cGame_s_challengeFactG = true; }, "Empty a column"},
        {"no fact G", STATE_GOLF, {287}, [] {}, kMiss},
        {"rising suit",
         STATE_GOLF,
         {288},
         [] {
             f().cGame_s_sequenceStreak = 4;
             // Slots run from newest to oldest, so 8 7 6 5 was played as 5 6 7 8, which is the
             // rising order asked for.
             T::recent("8:0 7:0 6:0 5:0");
         },
         "Play four cards of one suit in rising order"},
        {"rising suits",
         STATE_GOLF,
         {288},
         [] {
             f().cGame_s_sequenceStreak = 4;
             // The ranks and the streak of 4 still fit; the one card of suit 1 spoils the row.
             T::recent("8:0 7:0 6:1 5:0");
         },
         kMiss},
        {"base ranks",
         STATE_THIRTEEN_RESERVE,
         {289},
         [] { f().cGame_s_baseRankFoundations = 4; },
         "Start all four foundations"},
        {"three base ranks",
         STATE_THIRTEEN_RESERVE,
         {289},
         [] { f().cGame_s_baseRankFoundations = 3; },
         kMiss},
    };
}

TEST_F(ChallengeTest, EveryTestPassesOnItsFactsAndMissesOneStepShort)
{
    for (const TestCase& c : testCases()) {
        // Undoes what the previous row left behind, including its script and piles, so rows do not
        // depend on their order.
        deal(c.variant);
        // The words form one whole challenge, for example {16, 260, 7, 258} for a win within 7
        // minutes. The bit value 16 belongs to tier 0, which is the tier checked below.
        std::vector<std::int32_t> words = {16};
        words.insert(words.end(), c.test.begin(), c.test.end());
        words.push_back(challenge::kSeparator);
        script(words);
        // Has to follow the deal, which resets the flags and piles that the facts set.
        c.facts();
        cGame::checkChallenges();
        // A runtime exception is left pending rather than thrown here, so it is looked for before
        // any result is read.
        ASSERT_EQ(getPendingException(), nullptr) << c.name;
        if (c.notice == kMiss) {
            EXPECT_EQ(notices(), 0) << c.name;
            // A missed challenge must leave its script word for word as it was, or a later scan
            // could not test it again.
            EXPECT_EQ(scriptWords(), words) << c.name;
            continue;
        }
        // Stops the test if the queue is not exactly one long, because the lines below read entry
        // 0. The stored count is one less than the number of notices, so an empty queue gives 0.
        ASSERT_EQ(notices(), 1) << c.name;
        EXPECT_EQ(noticeText(0), c.notice) << c.name;
        EXPECT_EQ(noticeTier(0), 0) << c.name;
        // The bit value at the front is replaced once the challenge is met, so it cannot be
        // reported twice.
        EXPECT_EQ(scriptWords().front(), challenge::kDone) << c.name;
    }
}

}  // namespace

namespace {

// Each form of the rewrite: no operand, one and two; a later scan meets none of them again.
TEST_F(ChallengeTest, MetChallengesAreRewrittenInPlaceAndSkippedLater)
{
    deal(STATE_KLONDIKE);
    // Four challenges with the bits 1, 2, 4 and 8. The facts below meet the first three; 274 stays
    // unmet because no stock pass is set.
    script({1, 262, 258, 2, 260, -1, 258, 4, 268, 0, 215, 258, 8, 274, 258});
    f().cGame_s_foundationsStarted = 4;
    f().cGame_s_gameWon = true;
    piles({"5:1*"});
    cGame::checkChallenges();
    // The length stays at 15 words. A met bit becomes 357. A test without operands becomes 258;
    // one with operands becomes 259 and a count, so {260, -1} turns into {259, 1} and {268, 0,
    // 215} into {259, 2, 215}. The count includes its own word, so skipping that many words after
    // 259 lands on the closing 258.
    EXPECT_EQ(scriptWords(), (std::vector<std::int32_t>{357, 258, 258, 357, 259, 1, 258, 357, 259,
                                                        2, 215, 258, 8, 274, 258}));
    EXPECT_EQ(notices(), 3);
    EXPECT_EQ(f().cGame_s_nextState, STATE_NOTICE);
    EXPECT_EQ(f().cGame_s_challengeTier2Count, 3);
    // The bits of the three met challenges are joined: 1 + 2 + 4 = 7.
    EXPECT_EQ(f().cGame_s_challengeBits->data()[0], 7);
    // The facts still hold, so a met challenge that was tested again would raise both counts.
    cGame::checkChallenges();
    EXPECT_EQ(notices(), 3);
    EXPECT_EQ(f().cGame_s_challengeTier2Count, 3);
}

// Newest first in the queue; each tier counted apart, the notice showing its tier.
TEST_F(ChallengeTest, TwoChallengesMetInOneFrameQueueTwoNotices)
{
    deal(STATE_KLONDIKE);
    // Bit 16 counts in tier 0 and bit 128 in tier 1, so one scan has to keep two tiers apart.
    script({16, 262, 258, 128, 261, 5, 258});
    f().cGame_s_foundationsStarted = 4;
    f().cGame_s_countedMoves = 5;
    cGame::checkChallenges();
    ASSERT_EQ(notices(), 2);
    // Entry 0 belongs to the challenge that stands first in the script, entry 1 to the second.
    EXPECT_EQ(noticeText(0), "Play every Ace");
    EXPECT_EQ(noticeTier(0), 0);
    EXPECT_EQ(noticeText(1), "Clear 5 cards in a row");
    EXPECT_EQ(noticeTier(1), 1);
    EXPECT_EQ(f().cGame_s_challengeTier0Count, 1);
    EXPECT_EQ(f().cGame_s_challengeTier1Count, 1);
    // 16 + 128 = 144: both bits go into the same word although their tiers differ.
    EXPECT_EQ(f().cGame_s_challengeBits->data()[0], 144);
}

// Bit 0 reports nothing: no bit value is rewritten, no tier counts, the flags stay.
TEST_F(ChallengeTest, ATestBeforeAnyBitIsRewrittenAloneAndAnnouncedInTierZero)
{
    deal(STATE_KLONDIKE);
    // No bit value comes before either test, so there is nothing to mark as done or to add to a
    // tier.
    script({261, 5, 258, 262, 258});
    f().cGame_s_countedMoves = 5;
    f().cGame_s_foundationsStarted = 4;
    cGame::checkChallenges();
    // {261, 5} becomes {259, 1} and 262 becomes 258, the same forms as with a bit, so these tests
    // are not met again either.
    EXPECT_EQ(scriptWords(), (std::vector<std::int32_t>{259, 1, 258, 258, 258}));
    ASSERT_EQ(notices(), 2);
    EXPECT_EQ(noticeTier(0), 0);
    EXPECT_EQ(f().cGame_s_challengeTier0Count + f().cGame_s_challengeTier1Count +
                  f().cGame_s_challengeTier2Count,
              0);
    EXPECT_EQ(f().cGame_s_challengeBits->data()[0], 0);
}

// A test whose operand does not match is passed over with its operands; what follows runs.
TEST_F(ChallengeTest, AMismatchedTestIsSkippedWithItsOperands)
{
    deal(STATE_KLONDIKE);
    // The operand 262 is also the number of a test that would pass on these facts. One face-down
    // card does not match it, and the scan must step over it and 215 rather than run it as a test.
    script({1, 268, 262, 215, 258, 2, 280, 258, 4, 262, 258});
    f().cGame_s_foundationsStarted = 4;
    piles({"5:1"});
    cGame::checkChallenges();
    ASSERT_EQ(notices(), 1);
    EXPECT_EQ(noticeText(0), "Play every Ace");
    // Only bit 4 is set. Had the operand 262 been run as a test, bit 1 would have been reported as
    // well.
    EXPECT_EQ(f().cGame_s_challengeBits->data()[0], 4);
}

// A script of any words is walked within its bounds: a skip out of range or a test cut by
// the end stops the scan, and what comes after it is never tested.
TEST_F(ChallengeTest, CutAndHostileScriptsStopTheScanCleanly)
{
    // The first two scripts end inside a test's operands. Those with 259 have no count, a negative
    // one, one far past the end, or one of 3 that lands exactly on the end. The last mixes words
    // that are no tests with 276, which is cut after one of its two operands.
    const std::vector<std::int32_t> scripts[] = {
        {1, 261},
        {1, 268, 0},
        {259},
        {259, -1, 1, 262, 258},
        {259, 32767, 1, 262, 258},
        {259, 3, 1, 262},
        {357, 259, -32768, 262},
        {-1, 290, 356, 358, 32767, -32768, 1, 276, 5},
    };
    for (const auto& words : scripts) {
        deal(STATE_KLONDIKE);
        script(words);
        // Meets test 262, so a scan that carried on past a bad skip would show itself by a notice.
        f().cGame_s_foundationsStarted = 4;
        // Matches the 5 given to the cut 276, so that test would be close to passing if its
        // missing second operand were ignored.
        f().cGame_s_countedMoves = 5;
        cGame::checkChallenges();
        EXPECT_EQ(getPendingException(), nullptr);
        EXPECT_EQ(notices(), 0) << ::testing::PrintToString(words);
        // A scan that stops early must not have rewritten anything on the way.
        EXPECT_EQ(scriptWords(), words);
    }
}

// Only a career deal's table scans; a notice, a message or the start question holds it.
TEST_F(ChallengeTest, OnlyACareerDealScans)
{
    // The first three rows change only the mode and the last three only the state, so each one is
    // blocked by a single condition.
    const struct {
        std::int32_t mode;
        std::int32_t state;
    } cases[] = {{PLAY_MODE_QUICK, STATE_KLONDIKE}, {PLAY_MODE_LEARN, STATE_KLONDIKE},
                 {PLAY_MODE_RULES, STATE_KLONDIKE}, {PLAY_MODE_CAREER, STATE_CONFIRM_START},
                 {PLAY_MODE_CAREER, STATE_MESSAGE}, {PLAY_MODE_CAREER, STATE_NOTICE}};
    for (const auto& c : cases) {
        deal(STATE_KLONDIKE);
        script({1, 262, 258});
        f().cGame_s_foundationsStarted = 4;
        // Set after the deal, which would otherwise put back career mode and the table state.
        f().cGame_s_playMode = c.mode;
        f().cGame_s_state = c.state;
        cGame::checkChallenges();
        EXPECT_EQ(notices(), 0) << c.mode << " " << c.state;
    }
    deal(STATE_KLONDIKE);
    // Mode and state allow the scan here, so this checks that a script of length 0 is read without
    // a notice.
    f().cGame_s_challengeScript = newShortArray(0);
    cGame::checkChallenges();
    EXPECT_EQ(notices(), 0);
}

}  // namespace
