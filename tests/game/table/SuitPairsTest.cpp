/*
 * Runs suit pairs one frame at a time over small hand-written tables and compares what is left
 * with a line of text. A test lays piles and stock with lay, feeds a script of key and tap words
 * through play, then reads the state back with table or dump. That state sits in shared statics,
 * so SetUp prepares it before each test, and lay clears picks, end flags, hint counter and undo
 * log whenever a new table is put down. Rules visible in the final table are rows of kMoves under
 * one parameterised test; the tests after it cover deal timing, undo, hints and the game's own
 * deal.
 */
#include "tests/game/table/MovesFixture.h"

#include "game/table/SuitPairs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The value of cGame_s_softkeyLeft while the stock can be dealt from; it becomes -1 once the stock
// is empty.
constexpr std::int32_t kDealIcon = 5;

// Suit pairs' run step over a laid-out table: the real rules, a hand that ends each action
// after one advance, keys given as the game's actions, taps as press points ("tK" the end
// card of pile K, "tS" the stock); every frame moves the clock 20 ms.
class SuitPairsTest : public MovesTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so that the suit pairs values below are the ones that stay.
        MovesTest::SetUp();
        m_runStep = &cGame::updateSuitPairs;
        m_frameMs = 20;
        m_settledAtEnd = true;
        StaticFields& f = ::statics();
        f.cGame_s_variant = f.cGame_s_state = f.cGame_s_nextState = STATE_SUIT_PAIRS;
        // With -1 in every touch field no press or release is pending, so the first frame sees
        // just what the script gives it.
        f.cGame_s_touchPressX = f.cGame_s_touchPressY = f.cGame_s_touchX = f.cGame_s_touchY = -1;
        f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = -1;
        // The cards of this game live in the piles and the deck alone; the deal test at the end
        // also expects the held cards to be null.
        f.cGame_s_foundations = nullptr;
        f.cGame_s_waste = nullptr;
        f.cGame_s_heldCards = nullptr;
        f.cGame_s_recentCards = newByteArray(35);
        f.cGame_s_recentCardsSaved = newByteArray(35);
    }

    // Four piles of 13 slots, the stock (dealt from its first card), the cards removed
    // before; nothing picked, the cursor on pile 0's end card (or on the stock).
    static void lay(const std::vector<std::string>& piles, const std::string& stock,
                    std::int32_t removed = 0, std::int32_t zone = suitpairs::kPileZone)
    {
        StaticFields& f = ::statics();
        setPiles(piles, suitpairs::kPileSlots);
        const std::vector<std::int32_t> cards = notation::cardsOf(stock);
        f.cGame_s_stockCount = static_cast<std::int32_t>(cards.size());
        for (std::size_t i = 0; i < cards.size(); ++i) {
            // The stock fills the tail of the 52-slot deck, because the next card is read at 52
            // minus the stock count. Eight cards go to slots 44 to 51; after a deal of four the
            // count is 4 and the next card is slot 48.
            putSlot(f.cGame_s_deck, 52 - f.cGame_s_stockCount + static_cast<std::int32_t>(i),
                    cards[i]);
        }
        f.cGame_s_baseCard = 0;
        f.cGame_s_firstPickPile = f.cGame_s_firstPickCard = -1;
        f.cGame_s_clearedCards = removed;
        f.cGame_s_playPhase = PLAY_INPUT;
        f.cGame_s_hintCounter = 0;
        f.cGame_s_gameWon = f.cGame_s_gameLost = false;
        // Clearing the log after the piles are set makes the laid table the oldest one an undo can
        // return to, even when a test calls lay several times.
        cGame::initUndoLog();
        // This follows the stock count, since whether the left softkey offers a deal depends on
        // cards being left in the stock.
        cGame::setSoftkeysForState(STATE_SUIT_PAIRS);
        // An empty pile 0 has last index -1, which is raised to 0 so that the cursor keeps a valid
        // card index.
        cursorOn(zone, 0, std::max(lastCardIndex(tablePile(0)), 0));
    }

    void tapWord(const std::string& word) override
    {
        // "tS" has no comma either, so it must be caught before the pile branch, where std::stoi
        // would throw on "S".
        if (word == "tS") {
            tap(suitpairs::kStockX + 20, suitpairs::kStockY + 40);
        } else if (word.find(',') == std::string::npos) {
            const std::int32_t k = std::stoi(word.substr(1));
            // The tap is moved down one step per card, so it lands on the end card and not on one
            // it overlaps. An empty pile is tapped where its first card would lie.
            const std::int32_t last = std::max(lastCardIndex(tablePile(k)), 0);
            tap(suitpairs::kPileX + suitpairs::kPileWidth * k + 30,
                suitpairs::kPileY + suitpairs::kStep * last + 10);
        } else {
            MovesTest::tapWord(word);
        }
    }

    // The piles, the stock count, the removed cards, the first pick, the last removed card,
    // the cursor (zone:pile:card), then "won" or "lost" when the deal has ended.
    static std::string table()
    {
        const StaticFields& f = ::statics();
        std::string text;
        for (std::int32_t k = 0; k < 4; ++k) text += pileText(k) + "|";
        text += " s " + std::to_string(f.cGame_s_stockCount) + " r " +
                std::to_string(f.cGame_s_clearedCards) + " pick " +
                std::to_string(f.cGame_s_firstPickPile) + " base " +
                notation::wordOf(f.cGame_s_baseCard) + " @" + std::to_string(f.cGame_s_zone) + ":" +
                std::to_string(f.cGame_s_cursorPile) + ":" + std::to_string(f.cGame_s_cursorCard);
        if (f.cGame_s_gameWon) text += " won";
        if (f.cGame_s_gameLost) text += " lost";
        return text;
    }
};

struct MoveCase {
    const char* name;
    std::vector<std::string> piles;
    const char* stock;
    // Cards counted as gone before the script starts. A win needs 48, so 46 here makes the next
    // pair the winning one.
    std::int32_t removed;
    // Where the cursor starts: 0 for the piles, 2 for the stock.
    std::int32_t zone;
    const char* script;
    const char* expected;
};

// The end cards have suits 1, 1, 2 and 3, so piles 0 and 1 form the one possible pair, and
// removing it empties pile 1.
const std::vector<std::string> kFour = {"9:0* 2:1*", "K:1*", "5:2*", "7:3*"};
// Suits run 0 to 3 twice, so a deal gives pile k a card of suit k and leaves four cards in the
// stock, which keeps the deal from being lost.
const char* const kStock8 = "4:0* 4:1* 4:2* 4:3* 6:0* 6:1* 6:2* 6:3*";

// In the first row "s r s" picks 2:1 on pile 0, moves right and picks K:1. Both leave, the second
// pick becomes the base card, and the cursor moves on to pile 2 because pile 1 is now empty. The
// rows ending in "won" and "lost" after "s r s" share one table and differ in the removed count,
// 48 against 2, so the win is judged by that count.
const MoveCase kMoves[] = {
    {"OneSuitPairsWhateverTheRanks", kFour, kStock8, 0, 0, "s r s",
     "9:0*||5:2*|7:3*| s 8 r 2 pick -1 base K:1* @0:2:0"},
    {"DifferentSuitsMoveTheFirstPick", kFour, kStock8, 0, 0, "s r r s",
     "9:0* 2:1*|K:1*|5:2*|7:3*| s 8 r 0 pick 2 base - @0:2:0"},
    {"TheFirstPickSelectedAgainIsCleared", kFour, kStock8, 0, 0, "s s",
     "9:0* 2:1*|K:1*|5:2*|7:3*| s 8 r 0 pick -1 base - @0:0:1"},
    {"UpAndSelectDealFour", kFour, kStock8, 0, 0, "u s",
     "9:0* 2:1* 4:0*|K:1* 4:1*|5:2* 4:2*|7:3* 4:3*| s 4 r 0 pick -1 base - @2:0:2"},
    {"KeysOneAndThreeLeadToTheStock", kFour, kStock8, 0, 0, "a9 d a7 s",
     "9:0* 2:1* 4:0*|K:1* 4:1*|5:2* 4:2*|7:3* 4:3*| s 4 r 0 pick -1 base - @2:0:2"},
    {"TheLeftSoftkeyDealsFour", kFour, kStock8, 0, 0, "a18",
     "9:0* 2:1* 4:0*|K:1* 4:1*|5:2* 4:2*|7:3* 4:3*| s 4 r 0 pick -1 base - @0:0:2"},
    {"TheLastDealEndsTheDealWithoutAPair", kFour, "4:0* 5:1* 6:2* 7:3*", 0, 0, "a18",
     "9:0* 2:1* 4:0*|K:1* 5:1*|5:2* 6:2*|7:3* 7:3*| s 0 r 0 pick -1 base - @0:0:2 lost"},
    {"ADealStopsAtAnEmptyStock", kFour, "4:0* 4:1* 4:2*", 0, 0, "a18",
     "9:0* 2:1* 4:0*|K:1* 4:1*|5:2* 4:2*|7:3*| s 0 r 0 pick -1 base - @0:0:2 lost"},
    {"UpStaysOnThePilesWithAnEmptyStock", kFour, "", 0, 0, "u",
     "9:0* 2:1*|K:1*|5:2*|7:3*| s 0 r 0 pick -1 base - @0:0:1"},
    {"DownFromTheStockFindsTheFirstPileHoldingCards",
     {"", "K:1*", "5:2*", "7:3*"},
     kStock8,
     0,
     2,
     "d",
     "|K:1*|5:2*|7:3*| s 8 r 0 pick -1 base - @0:1:0"},
    {"KeyNineFindsTheLastPileHoldingCards",
     {"9:0*", "K:1*", "5:2*", ""},
     kStock8,
     0,
     0,
     "a15",
     "9:0*|K:1*|5:2*|| s 8 r 0 pick -1 base - @0:2:0"},
    {"KeySevenFindsTheFirstPileHoldingCards",
     {"", "K:1*", "5:2*", ""},
     kStock8,
     0,
     2,
     "a13",
     "|K:1*|5:2*|| s 8 r 0 pick -1 base - @0:1:0"},
    {"TapsOnTwoEndsOfOneSuitPairThem", kFour, kStock8, 0, 0, "t0 t1",
     "9:0*||5:2*|7:3*| s 8 r 2 pick -1 base K:1* @0:2:0"},
    {"ATapOnTheStockDeals", kFour, kStock8, 0, 0, "tS",
     "9:0* 2:1* 4:0*|K:1* 4:1*|5:2* 4:2*|7:3* 4:3*| s 4 r 0 pick -1 base - @2:0:2"},
    {"ATapRightOfThePilesIsNoBoardTouch", kFour, kStock8, 0, 2, "t795,100",
     "9:0* 2:1*|K:1*|5:2*|7:3*| s 8 r 0 pick -1 base - @2:0:1"},
    {"FourSuitsLeftWithAnEmptyStockWin",
     {"2:0* 3:0*", "4:1* 7:0*", "5:2*", "6:3*"},
     "",
     46,
     0,
     "s r s",
     "2:0*|4:1*|5:2*|6:3*| s 0 r 48 pick -1 base 7:0* @0:1:0 won"},
    {"NoPairLeftWithAnEmptyStockLoses",
     {"2:0* 3:0*", "4:1* 7:0*", "5:2*", "6:3*"},
     "",
     0,
     0,
     "s r s",
     "2:0*|4:1*|5:2*|6:3*| s 0 r 2 pick -1 base 7:0* @0:1:0 lost"},
    {"AnEmptiedRightPileSendsTheCursorLeft",
     {"9:2*", "K:1*", "5:2*", "7:1*"},
     kStock8,
     0,
     0,
     "r s r r s",
     "9:2*||5:2*|| s 8 r 2 pick -1 base 7:1* @0:2:0"},
};

class SuitPairsMoves : public SuitPairsTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(SuitPairsMoves, ScriptLeavesTheTable)
{
    const MoveCase& c = GetParam();
    lay(c.piles, c.stock, c.removed, c.zone);
    play(c.script);
    EXPECT_EQ(table(), c.expected) << c.script;
    // An empty text means the game's own check has no complaint about the table.
    EXPECT_EQ(cGame::checkTable(nullptr), "");
}

INSTANTIATE_TEST_SUITE_P(SuitPairs, SuitPairsMoves, testing::ValuesIn(kMoves),
                         [](const testing::TestParamInfo<MoveCase>& info) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique and hold only letters, digits or underscores.
                             return std::string(info.param.name);
                         });

// A deal's cards come 100 ms apart; the deal that empties the stock takes the dealing
// softkey away.
TEST_F(SuitPairsTest, ADealPutsACardOnEachPileAHundredMillisecondsApart)
{
    StaticFields& f = ::statics();
    lay(kFour, "4:0* 4:1* 4:2* 4:3*");
    ASSERT_EQ(f.cGame_s_softkeyLeft, kDealIcon);
    f.cGame_s_injectedKey = cGame::kActionLeftSoftkey;
    f.cGame_s_injectedKeyPending = true;
    frame();
    // The key is withdrawn after one frame, so it starts a single deal.
    f.cGame_s_injectedKeyPending = false;
    std::vector<std::uint32_t> dealtAt;
    for (std::int32_t n = 0; n < 60 && dealtAt.size() < 4; ++n) {
        // A drop in the stock count marks the frame in which a card was dealt. Two cards in one
        // frame would be recorded once, and the size check below would then fail.
        const std::int32_t stock = f.cGame_s_stockCount;
        frame();
        if (f.cGame_s_stockCount != stock) dealtAt.push_back(m_now);
    }
    ASSERT_EQ(dealtAt.size(), 4u);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_GE(dealtAt[i] - dealtAt[i - 1], 100u);
        // The clock moves in 20 ms frames, so a card due after 100 ms may be noticed up to one
        // frame late.
        EXPECT_LE(dealtAt[i] - dealtAt[i - 1], 120u);
    }
    settle();
    EXPECT_EQ(f.cGame_s_softkeyLeft, -1);
    EXPECT_TRUE(f.cGame_s_challengeFactB);
}

// Each move's undo gives the table before it back, the dealing softkey with it: a pair (kind
// 9), a deal by the stock (kind 12) and one by the left softkey (kind 15). The cursor and the
// first pick return to where the move began.
TEST_F(SuitPairsTest, EachKindOfMoveUndoesToTheTableBeforeIt)
{
    struct Case {
        const char* script;
        std::int32_t kind;
    };
    const StaticFields& f = ::statics();
    for (const Case& c : {Case{"s r s", 9}, Case{"u s", 12}, Case{"a18", 15}}) {
        // The deal leaves end suits 0, 0, 2 and 3, so the emptied stock does not end the game. It
        // does take the softkey away, which the undo then has to bring back.
        lay(kFour, "4:0* 5:0* 6:2* 7:3*");  // a pair left after the deal
        const std::string before = dump();
        play(c.script);
        // Guards against a script that did nothing, for which the undo comparison would pass
        // without testing anything.
        ASSERT_NE(dump(), before) << c.script;
        // As lay has just cleared the log, its first byte is the kind of the move made by this
        // script.
        EXPECT_EQ(f.cGame_s_undoLog->data()[0], c.kind) << c.script;
        play("a17");
        EXPECT_EQ(dump(), before) << c.script;
        EXPECT_EQ(f.cGame_s_softkeyLeft, kDealIcon) << c.script;
        EXPECT_EQ(cGame::checkTable(nullptr), "") << c.script;
    }
}

// The cycle numbers the pile pairs (0,1), (0,2), ..., (2,3) and starts over after the last
// pair of one suit.
TEST_F(SuitPairsTest, TheHintCyclesThroughThePairsOfOneSuit)
{
    const StaticFields& f = ::statics();
    lay({"2:0*", "3:0*", "4:1*", "5:1*"}, kStock8);
    std::string seen;
    for (std::int32_t n = 0; n < 3; ++n) {
        // Each call searches on from the counter left by the last one. End suits 0, 0, 1, 1 match
        // at pair 1 (piles 0 and 1) and pair 6 (piles 2 and 3), so the third call wraps round to
        // pair 1.
        ASSERT_TRUE(cGame::findHintSuitPairs());
        seen += std::to_string(f.cGame_s_hintFromPile) + "-" +
                std::to_string(f.cGame_s_hintToPile) + ":" + std::to_string(f.cGame_s_hintCounter) +
                " ";
    }
    EXPECT_EQ(seen, "0-1:1 2-3:6 0-1:1 ");
    lay({"2:0*", "3:1*", "4:2*", "5:3*"}, kStock8);
    // Four different suits give no hint, although the stock could still be dealt.
    EXPECT_FALSE(cGame::findHintSuitPairs());
}

TEST_F(SuitPairsTest, TheDealsTableMatchesItsShape)
{
    StaticFields& f = ::statics();
    f.cGame_s_playMode = PLAY_MODE_QUICK;
    cGame::dealSuitPairs();
    ASSERT_EQ(tablePileCount(), suitpairs::kShape.piles);
    for (std::int32_t k = 0; k < 4; ++k) {
        // The pile arrays have their full slot count from the start, with one face-up card in
        // each, which leaves 52 - 4 = 48 for the stock.
        EXPECT_EQ(lengthOf(tablePile(k)), suitpairs::kShape.pileSlots);
        EXPECT_EQ(cGame::countFaceUp(tablePile(k)), 1);
    }
    EXPECT_EQ(f.cGame_s_stockCount, 48);
    EXPECT_EQ(f.cGame_s_heldCards, nullptr);
    EXPECT_EQ(cGame::checkTable(nullptr), "");
}

}  // namespace
