#include "game/core/Play.h"
#include "game/table/Cards.h"
#include "game/table/SuitPairs.h"
#include "tests/game/boot/BuiltArchiveFixture.h"
#include "tests/game/table/SuitPairsSolver.h"
#include "tests/game/table/TableDriver.h"
#include "tests/game/table/TableFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// A deal the solver wins, and one whose every reachable position it visits without a win.
constexpr std::int64_t kWinnableSeed = 1;
constexpr std::int64_t kUnwinnableSeed = 2;
constexpr std::int32_t kLeftSoftkey = -6;

suitpairssolver::Position positionOfGame()
{
    const StaticFields& f = ::statics();
    suitpairssolver::Position p;
    for (std::size_t k = 0; k < suitpairssolver::kPiles; ++k) {
        const ByteArray* pile = tablePile(static_cast<std::int32_t>(k));
        for (std::int32_t i = 0; i <= lastCardIndex(pile); ++i)
            p.piles[k].push_back(card::suit(slotOf(pile, i)));
    }
    for (std::int32_t i = 52 - f.cGame_s_stockCount; i < 52; ++i)
        p.stock.push_back(card::suit(slotOf(f.cGame_s_deck, i)));
    p.removed = f.cGame_s_clearedCards;
    return p;
}

bool samePosition(const suitpairssolver::Position& a, const suitpairssolver::Position& b)
{
    return a.piles == b.piles && a.removed == b.removed &&
           std::equal(a.stock.begin() + static_cast<std::ptrdiff_t>(a.next), a.stock.end(),
                      b.stock.begin() + static_cast<std::ptrdiff_t>(b.next), b.stock.end());
}

// Suit pairs played frame by frame over the default archive, by taps and keys as the host
// delivers them; the independent solver judges the deals and gives the winning line.
class SuitPairsPlayTest : public TableDriverTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        bootToTheQuestion();
        ::statics().cGame_s_soundOn = true;
    }

    void start(std::int64_t seed) { startTable(seed, STATE_SUIT_PAIRS); }

    static std::string dump()
    {
        const StaticFields& f = ::statics();
        std::string text;
        for (std::int32_t k = 0; k < 4; ++k) text += notation::textOf(tablePile(k)) + "|";
        return text + " stock " + std::to_string(f.cGame_s_stockCount) + " removed " +
               std::to_string(f.cGame_s_clearedCards);
    }

    void tapPile(std::size_t k)
    {
        const std::int32_t last =
            std::max(lastCardIndex(tablePile(static_cast<std::int32_t>(k))), 0);
        tap(suitpairs::kPileX + suitpairs::kPileWidth * static_cast<std::int32_t>(k) + 30,
            suitpairs::kPileY + suitpairs::kStep * last + 10);
    }

    void keysToPile(std::size_t k)
    {
        const StaticFields& f = ::statics();
        if (f.cGame_s_zone != suitpairs::kPileZone) key('8');
        for (std::int32_t n = 0; n < 4 && f.cGame_s_cursorPile != static_cast<std::int32_t>(k); ++n)
            key('6');
        ASSERT_EQ(f.cGame_s_cursorPile, static_cast<std::int32_t>(k));
        key('5');
    }

    // A deal by a tap on the stock, or by the keys: up to the stock and select.
    void deal(bool byTaps)
    {
        if (byTaps) {
            tap(suitpairs::kStockX + 20, suitpairs::kStockY + 40);
        } else {
            if (::statics().cGame_s_zone != suitpairs::kStockZone) key('2');
            ASSERT_EQ(::statics().cGame_s_zone, suitpairs::kStockZone);
            key('5');
        }
    }

    void play(suitpairssolver::Position& p, const suitpairssolver::Move& m, bool byTaps)
    {
        if (m.deal) {
            deal(byTaps);
        } else if (byTaps) {
            tapPile(m.a);
            tapPile(m.b);
        } else {
            keysToPile(m.a);
            keysToPile(m.b);
        }
        p.apply(m);
        if (isTableState(::statics().cGame_s_state)) {
            ASSERT_TRUE(samePosition(positionOfGame(), p)) << dump();
        }
    }

    void playLine(bool byTaps)
    {
        suitpairssolver::Solver s;
        playSolverLine(s, positionOfGame(),
                       [&](suitpairssolver::Position& p, const suitpairssolver::Move& m) {
                           play(p, m, byTaps);
                       });
    }

    // The solver's first legal move until the deal ends.
    void playUntilTheEnd(bool byTaps)
    {
        playFirstMoves(positionOfGame(), 80,
                       [&](suitpairssolver::Position& p, const suitpairssolver::Move& m) {
                           play(p, m, byTaps);
                       });
    }

    void expectWon()
    {
        expectWonScreen(3000);
        EXPECT_EQ(::statics().cGame_s_clearedCards, 48);
    }

    void expectLost()
    {
        expectLostScreen(30);
        EXPECT_EQ(::statics().cGame_s_stockCount, 0);
    }
};

TEST_F(SuitPairsPlayTest, SeedZeroDealsItsTableTheSameTwiceAndItIsGolden)
{
    start(0);
    const std::string first = dump();
    EXPECT_EQ(first, "6:0*|6:2*|9:3*|9:1*| stock 48 removed 0");
    expectGolden("suit-pairs-dealt");
    start(0);
    EXPECT_EQ(dump(), first);
}

// A game kept in the middle of a deal (one card dealt, the stock at 47) resumes over a fresh
// deal; its deals then run the stock out, the last one stopping with the stock, and every
// card of the deck is still on the table exactly once.
TEST_F(SuitPairsPlayTest, AGameKeptInTheMiddleOfADealResumesAndDealsOutItsStock)
{
    StaticFields& f = ::statics();
    start(0);
    m_game->keyPressed(kLeftSoftkey);
    frames(1);
    m_game->keyReleased(kLeftSoftkey);
    for (std::int32_t n = 0; n < 40 && f.cGame_s_stockCount == 48; ++n) frames(1);
    ASSERT_EQ(f.cGame_s_stockCount, 47);
    cGame::saveGame();
    ASSERT_TRUE(cGame::peekSavedGame());
    f.cGame_s_resumeSavedGame = true;
    start(kUnwinnableSeed);
    ASSERT_EQ(f.cGame_s_stockCount, 47);
    EXPECT_EQ(dump().substr(0, 11), "6:0* T:1*|6");
    for (std::int32_t n = 0; n < 12 && f.cGame_s_stockCount > 0; ++n) key(kLeftSoftkey);
    EXPECT_EQ(f.cGame_s_stockCount, 0);
    EXPECT_EQ(cGame::checkTable(nullptr), "");
    std::int32_t count = 0;
    for (std::int32_t k = 0; k < 4; ++k) count += lastCardIndex(tablePile(k)) + 1;
    EXPECT_EQ(count + f.cGame_s_clearedCards, 52) << dump();
}

TEST_F(SuitPairsPlayTest, TheSolversLineWinsByTaps)
{
    start(kWinnableSeed);
    playLine(true);
    expectWon();
}

TEST_F(SuitPairsPlayTest, TheSolversLineWinsByKeys)
{
    start(kWinnableSeed);
    playLine(false);
    expectWon();
}

TEST_F(SuitPairsPlayTest, ADealWithoutAWinIsLostByTaps)
{
    start(kUnwinnableSeed);
    suitpairssolver::Solver s;
    EXPECT_FALSE(s.solve(positionOfGame()));
    playUntilTheEnd(true);
    expectLost();
}

TEST_F(SuitPairsPlayTest, ADealWithoutAWinIsLostByKeys)
{
    start(kUnwinnableSeed);
    playUntilTheEnd(false);
    expectLost();
}

}  // namespace
