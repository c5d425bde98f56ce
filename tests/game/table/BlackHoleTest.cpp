#include "tests/game/table/MovesFixture.h"

#include "game/table/BlackHole.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kRefusal = 2;

// Black hole's run step over a laid-out table: the real rules, a hand that ends each action
// after one advance, keys given as the game's actions, taps on a fan ("tC": the top of cell
// C's fan) or at a point ("tX,Y").
class BlackHoleTest : public MovesTest {
protected:
    void SetUp() override
    {
        MovesTest::SetUp();
        m_runStep = &cGame::updateBlackHole;
        m_frameMs = 20;
        StaticFields& f = ::statics();
        f.cGame_s_variant = f.cGame_s_state = f.cGame_s_nextState = STATE_BLACK_HOLE;
        f.cGame_s_touchPressX = f.cGame_s_touchPressY = f.cGame_s_touchX = f.cGame_s_touchY = -1;
        f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = -1;
        f.cGame_s_foundations = nullptr;
        f.cGame_s_waste = nullptr;
        f.cGame_s_heldCards = newByteArray(1);
        f.cGame_s_recentCards = newByteArray(35);
        f.cGame_s_recentCardsSaved = newByteArray(35);
    }

    // The fans by cell, the hole card; the cursor on the end card of cell, nothing cleared.
    static void lay(const std::map<std::int32_t, std::string>& fans, const std::string& hole,
                    std::int32_t cell = 0)
    {
        StaticFields& f = ::statics();
        std::vector<std::string> cells(blackhole::kCells);
        for (const auto& [i, text] : fans) cells[static_cast<std::size_t>(i)] = text;
        setPiles(cells, blackhole::kFanCards);
        f.cGame_s_baseCard = notation::cardOf(hole);
        f.cGame_s_playPhase = PLAY_INPUT;
        f.cGame_s_hintCounter = 0;
        f.cGame_s_hintShown = false;
        f.cGame_s_clearedCards = 0;
        f.cGame_s_gameWon = f.cGame_s_gameLost = false;
        cGame::initUndoLog();
        cursorOn(0, cell, std::max(lastCardIndex(tablePile(cell)), 0));
    }

    // Every fan cell holding three cards of a seeded shuffle, the hole A:3*.
    static void layFull(std::uint32_t seed)
    {
        std::vector<std::string> words;
        for (std::int32_t r = 0; r < 13; ++r) {
            for (std::int32_t s = 0; s < 4; ++s) {
                if (r != card::kAce || s != 3)
                    words.push_back(notation::wordOf(card::make(r, s)) + "*");
            }
        }
        std::mt19937 random(seed);
        std::shuffle(words.begin(), words.end(), random);
        std::map<std::int32_t, std::string> fans;
        std::size_t next = 0;
        for (std::int32_t cell = 0; cell < blackhole::kCells; ++cell) {
            if (blackhole::holeCell(cell)) continue;
            for (std::int32_t k = 0; k < 3; ++k) fans[cell] += words[next++] + " ";
        }
        lay(fans, "A:3*");
    }

    void tapWord(const std::string& word) override
    {
        if (word.find(',') != std::string::npos) {
            MovesTest::tapWord(word);
            return;
        }
        const std::int32_t cell = std::stoi(word.substr(1));
        tap(blackhole::kCellX + blackhole::kCellWidth * (cell % 7) + 30,
            blackhole::kCellY + blackhole::kCellHeight * (cell / 7) + 10);
    }

    // The cells holding cards as "cell[cards]", the hole card, the cursor (cell:card), then
    // "won" or "lost" when the deal has ended.
    static std::string table()
    {
        const StaticFields& f = ::statics();
        std::string text;
        for (std::int32_t i = 0; i < blackhole::kCells; ++i) {
            if (lastCardIndex(tablePile(i)) >= 0)
                text += std::to_string(i) + "[" + pileText(i) + "] ";
        }
        text += "hole " + notation::wordOf(f.cGame_s_baseCard) + " @" +
                std::to_string(f.cGame_s_cursorPile) + ":" + std::to_string(f.cGame_s_cursorCard);
        if (f.cGame_s_gameWon) text += " won";
        if (f.cGame_s_gameLost) text += " lost";
        return text;
    }

    static bool refusing()
    {
        const TesselPlayer* figure = ::statics().cGame_s_cursorPlayer;
        return figure->m_anim == kRefusal && !figure->isDone();
    }
};

struct MoveCase {
    const char* name;
    std::map<std::int32_t, std::string> fans;
    const char* hole;
    std::int32_t cell;
    const char* script;
    const char* expected;
};

const MoveCase kMoves[] = {
    {"AKingGoesOntoAnAce", {{0, "9:0* K:0*"}}, "A:1*", 0, "s", "0[9:0*] hole K:0* @0:0 lost"},
    {"AnAceGoesOntoAKing",
     {{0, "A:0*"}, {1, "5:0*"}},
     "K:1*",
     0,
     "s",
     "1[5:0*] hole A:0* @1:0 lost"},
    {"ATwoGoesOntoAnAce", {{0, "2:0*"}, {1, "3:1*"}}, "A:1*", 0, "s", "1[3:1*] hole 2:0* @1:0"},
    {"AnAceGoesOntoATwo", {{0, "9:1* A:0*"}}, "2:1*", 0, "s", "0[9:1*] hole A:0* @0:0 lost"},
    {"AKingOnATwoIsNoMove",
     {{0, "K:0*"}, {1, "3:0*"}},
     "2:1*",
     0,
     "s",
     "0[K:0*] 1[3:0*] hole 2:1* @0:0"},
    {"ZeroPlaysTheHintedFan",
     {{0, "7:0*"}, {5, "3:0*"}},
     "2:1*",
     0,
     "a6",
     "0[7:0*] hole 3:0* @0:0 lost"},
    {"AnEmptiedFanSendsTheCursorRight",
     {{0, "9:0*"}, {1, "3:0*"}, {2, "9:1*"}, {4, "4:0*"}},
     "2:1*",
     0,
     "r s",
     "0[9:0*] 2[9:1*] 4[4:0*] hole 3:0* @2:0"},
    {"ATapOnAFanPlaysItsEndCard",
     {{0, "K:0*"}, {12, "4:0* 3:2*"}},
     "2:1*",
     0,
     "t12",
     "0[K:0*] 12[4:0*] hole 3:2* @12:0"},
    {"ATapOnTheCursorFanPlaysIt", {{0, "4:0* 3:2*"}}, "2:1*", 0, "t0", "0[4:0*] hole 3:2* @0:0"},
    {"ATapOnTheHoleDoesNothing",
     {{0, "4:0* 3:2*"}},
     "2:1*",
     0,
     "t400,240",
     "0[4:0* 3:2*] hole 2:1* @0:1"},
    {"ATapOnAnEmptyFanDoesNothing",
     {{0, "4:0* 3:2*"}},
     "2:1*",
     0,
     "t5",
     "0[4:0* 3:2*] hole 2:1* @0:1"},
    {"KeyOneFindsTheFirstFan",
     {{1, "4:0*"}, {20, "5:0*"}},
     "9:1*",
     20,
     "a7",
     "1[4:0*] 20[5:0*] hole 9:1* @1:0"},
    {"KeyThreeFindsTheLastFanOfRowZero",
     {{1, "4:0*"}, {5, "6:0*"}, {8, "7:0*"}},
     "9:1*",
     8,
     "a9",
     "1[4:0*] 5[6:0*] 8[7:0*] hole 9:1* @5:0"},
    {"KeySevenFindsTheFirstFanOfRowTwo",
     {{1, "4:0*"}, {13, "6:0*"}, {15, "7:0*"}},
     "9:1*",
     1,
     "a13",
     "1[4:0*] 13[6:0*] 15[7:0*] hole 9:1* @15:0"},
    {"KeyNineFindsTheLastFan",
     {{1, "4:0*"}, {19, "6:0*"}},
     "9:1*",
     1,
     "a15",
     "1[4:0*] 19[6:0*] hole 9:1* @19:0"},
};

class BlackHoleMoves : public BlackHoleTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(BlackHoleMoves, ScriptLeavesTheTable)
{
    const MoveCase& c = GetParam();
    m_settledAtEnd = true;
    lay(c.fans, c.hole, c.cell);
    play(c.script);
    EXPECT_EQ(table(), c.expected) << c.script;
    EXPECT_EQ(cGame::checkTable(nullptr), "");
}

INSTANTIATE_TEST_SUITE_P(BlackHole, BlackHoleMoves, testing::ValuesIn(kMoves),
                         [](const testing::TestParamInfo<MoveCase>& info) {
                             return std::string(info.param.name);
                         });

// The arrows over a full grid: each fan's up, down, left and right neighbour; the hole's
// cells 9, 10 and 11 are stepped over and cell 3 is reached only from cell 17.
TEST_F(BlackHoleTest, TheArrowsWalkTheGridRoundTheHole)
{
    const std::map<std::int32_t, std::vector<std::int32_t>> kSteps = {
        {0, {14, 7, 6, 1}},    {1, {15, 8, 0, 2}},   {2, {16, 8, 1, 4}},    {4, {18, 12, 2, 5}},
        {5, {19, 12, 4, 6}},   {6, {20, 13, 5, 0}},  {7, {0, 14, 13, 8}},   {8, {1, 15, 7, 12}},
        {12, {5, 19, 8, 13}},  {13, {6, 20, 12, 7}}, {14, {7, 0, 20, 15}},  {15, {8, 1, 14, 16}},
        {16, {8, 2, 15, 17}},  {17, {8, 3, 16, 18}}, {18, {12, 4, 17, 19}}, {19, {12, 5, 18, 20}},
        {20, {13, 6, 19, 14}}, {3, {17, 17, 2, 4}},
    };
    const StaticFields& f = ::statics();
    layFull(1);
    for (const auto& [cell, targets] : kSteps) {
        for (std::size_t dir = 0; dir < 4; ++dir) {
            cursorOn(0, cell, 0);
            key(static_cast<std::int32_t>(dir) + 1);  // actions 1 up, 2 down, 3 left, 4 right
            EXPECT_EQ(f.cGame_s_cursorPile, targets[dir])
                << "from " << cell << " action " << dir + 1;
            EXPECT_EQ(f.cGame_s_cursorCard, blackhole::holeCell(targets[dir]) ? 0 : 2);
        }
    }
}

// The 51st card into the hole wins, whatever fans are left to look at.
TEST_F(BlackHoleTest, TheFiftyFirstCardWins)
{
    lay({{17, "3:0*"}}, "2:1*", 17);
    ::statics().cGame_s_clearedCards = 50;
    m_settledAtEnd = true;
    play("s");
    EXPECT_EQ(table(), "hole 3:0* @17:0 won");
    EXPECT_EQ(::statics().cGame_s_clearedCards, 51);
}

// Nothing fits: the select leaves the table and the figure alone; '0' refuses.
TEST_F(BlackHoleTest, AMisfitSelectDoesNothingAndZeroWithoutAHintRefuses)
{
    lay({{0, "K:0*"}, {1, "3:0*"}}, "2:1*");
    cGame::setHandAction(-1);
    play("s");
    EXPECT_FALSE(refusing());
    lay({{0, "K:0*"}, {1, "7:0*"}}, "2:1*");
    play("a6");
    EXPECT_TRUE(refusing());
    EXPECT_EQ(table(), "0[K:0*] 1[7:0*] hole 2:1* @0:0");
}

// The cycle numbers every cell, empty or not, and starts over after the last fitting fan.
TEST_F(BlackHoleTest, TheHintCyclesThroughTheFittingFans)
{
    StaticFields& f = ::statics();
    lay({{0, "3:0*"}, {6, "K:1*"}, {7, "A:2*"}, {20, "3:3*"}}, "2:1*");
    std::string seen;
    for (std::int32_t n = 0; n < 5; ++n) {
        ASSERT_TRUE(cGame::findHintBlackHole());
        seen += std::to_string(f.cGame_s_hintFromPile) + ":" +
                std::to_string(f.cGame_s_hintCounter) + " ";
    }
    EXPECT_EQ(seen, "0:1 7:8 20:21 0:1 7:8 ");
    EXPECT_EQ(f.cGame_s_hintFromZone, 0);
}

// '0' carries the hinted card into the hole as a command that writes one record: one undo
// takes it back, a second is refused.
TEST_F(BlackHoleTest, ZeroWritesOneUndoRecord)
{
    StaticFields& f = ::statics();
    lay({{0, "4:0*"}, {5, "9:2* 3:0*"}}, "2:1*");
    const std::string before = dump();
    play("a6");
    EXPECT_EQ(table(), "0[4:0*] 5[9:2*] hole 3:0* @5:0");
    EXPECT_EQ(f.cGame_s_undoCount, 0);
    play("a17");
    EXPECT_EQ(dump(), before);
    play("a17");
    EXPECT_TRUE(refusing());
    EXPECT_EQ(dump(), before);
}

// Seeded random play over full grids: each move's undo gives the table before it back, and
// the move played again gives the same table as before.
TEST_F(BlackHoleTest, EveryMoveUndoesToTheTableBeforeIt)
{
    StaticFields& f = ::statics();
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        layFull(seed);
        std::mt19937 random(seed);
        while (!f.cGame_s_gameWon && !f.cGame_s_gameLost) {
            std::vector<std::int32_t> fitting;
            f.cGame_s_hintCounter = 0;
            while (cGame::findHintBlackHole() &&
                   (fitting.empty() || f.cGame_s_hintFromPile > fitting.back())) {
                fitting.push_back(f.cGame_s_hintFromPile);
            }
            if (fitting.empty()) break;
            const std::int32_t cell = fitting[random() % fitting.size()];
            auto move = [&] {
                cursorOn(0, cell, lastCardIndex(tablePile(cell)));
                key(5);
            };
            const std::string before = dump();
            move();
            const std::string after = dump();
            ASSERT_NE(after, before);
            if (f.cGame_s_gameWon || f.cGame_s_gameLost) break;
            key(17);
            ASSERT_EQ(dump(), before) << "seed " << seed;
            move();
            ASSERT_EQ(dump(), after) << "seed " << seed;
            ASSERT_EQ(cGame::checkTable(nullptr), "");
        }
    }
}

// The fans a shuffled deck lays, in the test's own reading: three a fan cell from the deck's
// start, past the Ace of suit 3.
std::vector<std::string> fansOfDeck()
{
    const StaticFields& f = ::statics();
    std::vector<std::string> fans;
    std::int32_t next = 0;
    for (std::int32_t cell = 0; cell < 21; ++cell) {
        std::string fan;
        for (std::int32_t k = 0; k < 3 && cell != 3 && (cell < 9 || cell > 11); ++k) {
            if (notation::wordOf(slotOf(f.cGame_s_deck, next)).substr(0, 3) == "A:3") ++next;
            fan += notation::wordOf(slotOf(f.cGame_s_deck, next++)) + " ";
        }
        fans.push_back(fan);
    }
    return fans;
}

bool firstMoveIn(const std::vector<std::string>& fans)
{
    for (const std::string& fan : fans) {
        if (fan.size() >= 4 && (fan[fan.size() - 5] == 'K' || fan[fan.size() - 5] == '2'))
            return true;
    }
    return false;
}

std::vector<std::string> fansOfGame()
{
    std::vector<std::string> fans;
    for (std::int32_t cell = 0; cell < 21; ++cell) {
        std::string fan;
        for (std::int32_t i = 0; i <= lastCardIndex(tablePile(cell)); ++i) {
            fan += notation::wordOf(slotOf(tablePile(cell), i)) + " ";
        }
        fans.push_back(fan);
    }
    return fans;
}

// Over 500 seeds the deal is the first shuffle whose fans offer a move (the hole's Ace takes
// a King or a Two), read by the test from the generator's shuffles; seed 47's first shuffle
// offers none, so it is dealt once more.
TEST_F(BlackHoleTest, TheDealIsShuffledUntilAFirstMoveExists)
{
    StaticFields& f = ::statics();
    f.cGame_s_playMode = PLAY_MODE_QUICK;
    for (std::int64_t seed = 0; seed < 500; ++seed) {
        cGame::setRandomSeed(seed);
        f.cGame_s_deckSize = 52;
        cGame::buildDeck(13, 4);
        cGame::setDeckFaceUp(true);
        std::int32_t shuffles = 0;
        std::vector<std::string> expected;
        do {
            cGame::shuffleDeck();
            expected = fansOfDeck();
            ++shuffles;
        } while (!firstMoveIn(expected));
        if (seed == 47) {
            EXPECT_EQ(shuffles, 2);
        }
        cGame::setRandomSeed(seed);
        cGame::dealBlackHole();
        ASSERT_EQ(fansOfGame(), expected) << "seed " << seed;
        EXPECT_EQ(notation::wordOf(f.cGame_s_baseCard), "A:3*");
        EXPECT_EQ(f.cGame_s_deckSize, 51);
        EXPECT_EQ(cGame::checkTable(nullptr), "") << "seed " << seed;
    }
}

std::int32_t s_shuffles = 0;
std::string s_firstCards;  // the first two cards of the last shuffle
bool s_lessonLaidFirst = false;

void noteShuffle()
{
    ++s_shuffles;
    const ByteArray* deck = ::statics().cGame_s_deck;
    s_firstCards = notation::wordOf(slotOf(deck, 0)) + " " + notation::wordOf(slotOf(deck, 1));
    if (s_shuffles == 1) s_lessonLaidFirst = s_firstCards == "2:0 3:0";
}

bool neverPlayable() { return false; }

// A lesson deck is laid over every shuffle: one whose layout is not playable is refused
// after the first (logged), the later shuffles are the generator's, and the shuffles end
// after the bound however the layouts turn out; the lesson stays for the next deal.
TEST_F(BlackHoleTest, TheShufflesRefuseAnUnplayableLessonAndEndAtTheirBound)
{
    StaticFields& f = ::statics();
    cGame::setRandomSeed(5);
    f.cGame_s_deckSize = 52;
    cGame::buildDeck(13, 4);
    ByteArray* lesson = newByteArray(4);  // 2:0 and 3:0 first
    lesson->data()[2] = 1;
    f.cGame_s_tutorialDeck = lesson;
    f.cGame_s_tutorialActive = true;
    testing::internal::CaptureStdout();
    const bool playable =
        cGame::shuffleUntilPlayable(&noteShuffle, &neverPlayable, "Lesson deck: refused");
    const std::string log = testing::internal::GetCapturedStdout();
    f.cGame_s_tutorialActive = false;
    EXPECT_FALSE(playable);
    EXPECT_EQ(s_shuffles, cGame::kReshuffles + 1);
    EXPECT_TRUE(s_lessonLaidFirst);
    EXPECT_NE(s_firstCards, "2:0 3:0") << "the lesson was laid after its refusal";
    EXPECT_NE(log.find("Lesson deck: refused"), std::string::npos) << log;
    EXPECT_EQ(f.cGame_s_tutorialDeck, lesson);
}

}  // namespace
