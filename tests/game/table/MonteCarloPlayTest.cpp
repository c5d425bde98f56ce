#include "game/core/Play.h"
#include "runtime/StringConstants.h"
#include "tests/game/table/MonteCarloSolver.h"
#include "tests/game/table/TableDriver.h"
#include "tests/game/table/TableFixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// A deal the search wins, and one it finds no win for.
constexpr std::int64_t kWinnableSeed = 9;
constexpr std::int64_t kUnwinnableSeed = 29;
constexpr std::int32_t kLeftSoftkey = -6;

std::int32_t rankOfWord(const std::string& word)
{
    return static_cast<std::int32_t>(std::string("23456789TJQKA").find(word[0]));
}

std::int32_t rankAt(std::int32_t place)
{
    const std::int32_t c = slotOf(tablePile(place % 5), place / 5);
    return c == 0 ? -1 : rankOfWord(notation::wordOf(c));
}

// The game's table as the search sees it: the grid's ranks, the stock, the cleared cards and
// whether the consolidate button shows.
mcsolver::Position positionOfGame()
{
    const StaticFields& f = ::statics();
    mcsolver::Position p;
    for (std::int32_t i = 0; i < mcsolver::kPlaces; ++i) p.grid[i] = rankAt(i);
    for (std::int32_t i = 52 - f.cGame_s_stockCount; i < 52; ++i) {
        p.stock.push_back(rankOfWord(notation::wordOf(slotOf(f.cGame_s_deck, i))));
    }
    p.cleared = f.cGame_s_clearedCards;
    p.mayConsolidate = f.cGame_s_softkeyLeft == 5;
    return p;
}

// The search's view of the table, stock by what is left of it.
std::string keyOf(const mcsolver::Position& p)
{
    std::string k;
    for (std::int32_t r : p.grid) k += std::to_string(r) + " ";
    k += "| ";
    for (std::size_t i = p.nextStock; i < p.stock.size(); ++i)
        k += std::to_string(p.stock[i]) + " ";
    return k + "| " + std::to_string(p.cleared) + (p.mayConsolidate ? " +" : " -");
}

// Monte Carlo played frame by frame over the default archive, by taps and keys as the host
// delivers them; the independent search judges the deals.
class MonteCarloPlayTest : public TableDriverTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        bootToTheQuestion();
        ByteArray* flags = newByteArray(15);
        for (std::int8_t& flag : flags->elements()) flag = 1;
        cGame::writeRecordStore(getStringConstant(127), flags, 0, 15);
        ::statics().cGame_s_soundOn = true;
    }

    void startMonteCarlo(std::int64_t seed)
    {
        cGame::startLoading(STATE_MONTE_CARLO);
        StaticFields& f = ::statics();
        for (std::int32_t n = 0; n < 400 && f.cGame_s_nextState != STATE_MONTE_CARLO; ++n) {
            frames(1);
        }
        ASSERT_EQ(f.cGame_s_nextState, STATE_MONTE_CARLO);
        cGame::setRandomSeed(seed);
        ASSERT_TRUE(framesUntil(STATE_MONTE_CARLO, 5));
        settle();
    }

    static std::string rows()
    {
        std::string text;
        for (std::int32_t r = 0; r < 5; ++r) {
            for (std::int32_t c = 0; c < 5; ++c) {
                text += notation::wordOf(slotOf(tablePile(c), r)) + (c < 4 ? " " : "\n");
            }
        }
        return text;
    }

    void tapPlace(std::int32_t place)
    {
        tap(205 + 90 * (place % 5) + 26, 52 + 84 * (place / 5) + 40);
    }

    // The cursor onto the place by the arrows (never past an edge column), then select.
    void keysToPlace(std::int32_t place)
    {
        const StaticFields& f = ::statics();
        if (f.cGame_s_zone != 0) key('6');
        while (f.cGame_s_cursorCard < place / 5) key('8');
        while (f.cGame_s_cursorCard > place / 5) key('2');
        while (f.cGame_s_cursorPile < place % 5) key('6');
        while (f.cGame_s_cursorPile > place % 5) key('4');
        key('5');
    }

    // By taps on the stock, or on the softkey once the stock is empty; by keys through the
    // stock's place and select, or the softkey once the stock is empty.
    void consolidate(bool byTaps)
    {
        const StaticFields& f = ::statics();
        if (f.cGame_s_stockCount == 0) {
            if (byTaps) {
                tap(60, 455);
            } else {
                key(kLeftSoftkey);
            }
        } else if (byTaps) {
            tap(137, 250);
        } else {
            while (f.cGame_s_zone == 0 && f.cGame_s_cursorPile > 0) key('4');
            if (f.cGame_s_zone == 0) key('4');
            ASSERT_EQ(f.cGame_s_zone, 2);
            key('5');
        }
    }

    void play(const mcsolver::Move& m, bool byTaps)
    {
        if (m.consolidate) {
            consolidate(byTaps);
        } else if (byTaps) {
            tapPlace(m.a);
            tapPlace(m.b);
        } else {
            keysToPlace(m.a);
            keysToPlace(m.b);
        }
    }

    // The line through the game; after every move the game's table is the search's.
    void playLine(const std::vector<mcsolver::Move>& line, bool byTaps)
    {
        mcsolver::Position p = positionOfGame();
        for (const mcsolver::Move& m : line) {
            play(m, byTaps);
            p.apply(m);
            if (!isTableState(::statics().cGame_s_state)) break;
            ASSERT_EQ(keyOf(positionOfGame()), keyOf(p)) << "the game's table after the move";
        }
    }

    // Until the deal ends: the search's first pair, else a consolidation.
    static std::vector<mcsolver::Move> firstMovesOf(mcsolver::Position p)
    {
        std::vector<mcsolver::Move> line;
        while (!p.won() && !p.lost()) {
            const std::vector<mcsolver::Move> pairs = p.pairs();
            line.push_back(pairs.empty() ? mcsolver::Move{true, 0, 0} : pairs[0]);
            p.apply(line.back());
        }
        return line;
    }

    void expectWon() { expectWonScreen(2000); }

    void expectLost() { expectLostScreen(200); }
};

TEST_F(MonteCarloPlayTest, TheSeededDealIsTheSameTwiceAndItsTableIsGolden)
{
    startMonteCarlo(0);
    const std::string first = rows();
    EXPECT_EQ(first,
              "6:0* 6:2* 9:3* 9:1* T:1*\n7:1* Q:1* Q:0* 4:0* 4:1*\n"
              "7:2* 3:3* 5:2* 3:1* 3:0*\nJ:3* 6:3* 2:3* 6:1* Q:3*\n"
              "8:0* J:1* 7:3* 8:2* K:1*\n");
    EXPECT_EQ(::statics().cGame_s_stockCount, 27);
    EXPECT_EQ(::statics().cGame_s_softkeyLeft, -1);
    expectGolden("monte-carlo-dealt");
    startMonteCarlo(0);
    EXPECT_EQ(rows(), first);
}

// Seed 175's first shuffle has no pair: the deal is the generator's second shuffle.
TEST_F(MonteCarloPlayTest, AGridWithoutAPairIsShuffledAgain)
{
    startMonteCarlo(175);
    const std::string dealt = rows();
    StaticFields& f = ::statics();
    cGame::setRandomSeed(175);
    cGame::buildDeck(13, 4);
    cGame::setDeckFaceUp(true);
    cGame::shuffleDeck();
    mcsolver::Position first;
    for (std::int32_t i = 0; i < mcsolver::kPlaces; ++i) {
        first.grid[i] = rankOfWord(notation::wordOf(slotOf(f.cGame_s_deck, i)));
    }
    EXPECT_TRUE(first.pairs().empty());
    cGame::shuffleDeck();
    std::string second;
    for (std::int32_t i = 0; i < mcsolver::kPlaces; ++i) {
        second += notation::wordOf(slotOf(f.cGame_s_deck, i)) + (i % 5 < 4 ? " " : "\n");
    }
    EXPECT_EQ(second, dealt);
}

// A lesson deck whose grid holds no pair would be laid over every shuffle: it is refused, and
// the deal is shuffled until it has a pair.
// The grid in reading order, as the deal lays it.
void layGrid()
{
    for (std::int32_t i = 0; i < mcsolver::kPlaces; ++i)
        putSlot(tablePile(i % 5), i / 5, slotOf(::statics().cGame_s_deck, i));
}

// The deal's shuffle over a lesson deck whose grid holds no pair: the deal's own lesson deck
// is the archive's, so the refused one is given to the shuffle the deal runs.
TEST_F(MonteCarloPlayTest, ALessonDeckWithoutAPairIsRefusedAndTheDealKeepsItsShuffle)
{
    startMonteCarlo(3);
    StaticFields& f = ::statics();
    ByteArray* lesson = newByteArray(2 * mcsolver::kPlaces);
    for (std::int32_t i = 0; i < mcsolver::kPlaces; ++i) {
        lesson->data()[2 * i] = static_cast<std::int8_t>((5 * (i / 5) + i % 5) % 12);
        lesson->data()[2 * i + 1] = static_cast<std::int8_t>(i % 4);
    }
    f.cGame_s_tutorialDeck = lesson;
    f.cGame_s_tutorialActive = true;
    testing::internal::CaptureStdout();
    const bool paired =
        cGame::shuffleUntilPlayable(&layGrid, &cGame::findHintMonteCarlo, "Lesson deck: refused");
    const std::string log = testing::internal::GetCapturedStdout();
    f.cGame_s_tutorialActive = false;
    EXPECT_NE(log.find("Lesson deck: refused"), std::string::npos) << log;
    EXPECT_TRUE(paired);
    EXPECT_FALSE(positionOfGame().pairs().empty());
    EXPECT_EQ(f.cGame_s_tutorialDeck, lesson) << "the lesson deck is kept for the next deal";
}

TEST_F(MonteCarloPlayTest, TheSearchsLineWinsByTaps)
{
    startMonteCarlo(kWinnableSeed);
    mcsolver::Solver s;
    ASSERT_TRUE(s.solve(positionOfGame()));
    playLine(s.line(), true);
    expectWon();
}

TEST_F(MonteCarloPlayTest, TheSearchsLineWinsByKeys)
{
    startMonteCarlo(kWinnableSeed);
    mcsolver::Solver s;
    ASSERT_TRUE(s.solve(positionOfGame()));
    playLine(s.line(), false);
    expectWon();
}

TEST_F(MonteCarloPlayTest, ADealWithoutAWinIsLostByTaps)
{
    startMonteCarlo(kUnwinnableSeed);
    mcsolver::Solver s;
    ASSERT_FALSE(s.solve(positionOfGame()));
    playLine(firstMovesOf(positionOfGame()), true);
    expectLost();
}

TEST_F(MonteCarloPlayTest, ADealWithoutAWinIsLostByKeys)
{
    startMonteCarlo(kUnwinnableSeed);
    mcsolver::Solver s;
    ASSERT_FALSE(s.solve(positionOfGame()));
    playLine(firstMovesOf(positionOfGame()), false);
    expectLost();
}

// A kept game with gaps comes back over a fresh deal with its consolidate button, which
// consolidates.
TEST_F(MonteCarloPlayTest, AKeptGameWithGapsComesBackReadyToConsolidate)
{
    StaticFields& f = ::statics();
    startMonteCarlo(kWinnableSeed);
    const mcsolver::Move pair = positionOfGame().pairs()[0];
    play(pair, true);
    const std::string kept = rows();
    cGame::saveGame();
    ASSERT_TRUE(cGame::peekSavedGame());
    ASSERT_EQ(f.cGame_s_savedVariant, STATE_MONTE_CARLO);
    f.cGame_s_resumeSavedGame = true;
    startMonteCarlo(3);
    EXPECT_EQ(rows(), kept);
    EXPECT_EQ(f.cGame_s_softkeyLeft, 5);
    key(kLeftSoftkey);
    EXPECT_EQ(f.cGame_s_stockCount, 25);
    EXPECT_EQ(f.cGame_s_softkeyLeft, -1);
}

// Seeded random play: every move, a pair or a consolidation, is undone at once and gives the
// table it was played on back, and is then played again.
TEST_F(MonteCarloPlayTest, EveryMoveUndoesToTheTableItWasPlayedOn)
{
    const StaticFields& f = ::statics();
    std::mt19937 random(7);
    startMonteCarlo(11);
    for (std::int32_t n = 0; n < 60 && f.cGame_s_state == STATE_MONTE_CARLO; ++n) {
        const mcsolver::Position p = positionOfGame();
        std::vector<mcsolver::Move> moves = p.pairs();
        if (p.mayConsolidate) moves.push_back(mcsolver::Move{true, 0, 0});
        ASSERT_FALSE(moves.empty());
        const mcsolver::Move m = moves[random() % moves.size()];
        const bool byTaps = random() % 2 == 0;
        play(m, byTaps);
        if (f.cGame_s_state != STATE_MONTE_CARLO) break;
        key('#');
        ASSERT_EQ(keyOf(positionOfGame()), keyOf(p)) << "move " << n;
        play(m, byTaps);
    }
}

}  // namespace
