#include "game/core/Play.h"
#include "game/table/FlowerGarden.h"
#include "runtime/StringConstants.h"
#include "tests/game/table/FlowerGardenSolver.h"
#include "tests/game/table/TableDriver.h"
#include "tests/game/table/TableFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

namespace {

// A deal the search wins (the recorder below found it). Towards a dead end the search found
// none in the deals it was given, so the losses play the last move into one laid out.
constexpr std::int64_t kWinnableSeed = 2;
const std::vector<std::string> kLastMoveBeds = {"A:0* K:0*", "A:1* J:1*", "9:2*",
                                                "A:2* 6:3*", "A:3* 4:0*", "2:1*"};
constexpr const char* kLastMoveBouquet = "8:1*";

fgsolver::Card cardOfCode(std::int32_t c)
{
    const std::int32_t r = card::rank(c);
    return {r == card::kAce ? 1 : r + 2, card::suit(c)};
}

fgsolver::Position positionOfGame()
{
    fgsolver::Position p;
    for (std::int32_t b = 0; b < flower::kBeds; ++b) {
        for (std::int32_t i = 0; i <= lastCardIndex(tablePile(b)); ++i) {
            p.beds[static_cast<std::size_t>(b)].push_back(cardOfCode(slotOf(tablePile(b), i)));
        }
    }
    for (std::int32_t j = 0; j < CardTable::countLeading(tablePile(flower::kBouquet)); ++j) {
        p.bouquet.push_back(cardOfCode(slotOf(tablePile(flower::kBouquet), j)));
    }
    for (std::int32_t s = 0; s < 4; ++s) {
        const std::int32_t top = slotOf(foundationPile(s), lastCardIndex(foundationPile(s)));
        p.home[static_cast<std::size_t>(s)] = card::present(top) ? cardOfCode(top).rank : 0;
    }
    return p;
}

// The search's view of the game, beds in order.
std::string keyOf(const fgsolver::Position& p) { return p.key(); }

// Flower garden played frame by frame over the default archive, by taps and keys as the host
// delivers them; the independent search judges the deals.
class FlowerGardenPlayTest : public TableDriverTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        bootToTheQuestion();
        ::statics().cGame_s_soundOn = true;
    }

    void start(std::int64_t seed) { startTable(seed, STATE_FLOWER_GARDEN); }

    // A foundation-row press selects an input frame after its cursor move.
    void settleAll()
    {
        for (std::int32_t n = 0; n < 4; ++n) {
            settle();
            if (!::statics().cGame_s_prevArrowTapped) return;
            frames(1);
        }
    }

    static std::int32_t bouquetIndex(const fgsolver::Card& c)
    {
        for (std::int32_t j = 0; j < ::statics().cGame_s_bouquetCount; ++j) {
            if (cardOfCode(slotOf(tablePile(flower::kBouquet), j)) == c) return j;
        }
        return -1;
    }

    // Keys: '7' the first bed, '6' right, '4' left, '8' down, '2' up, '3' the bouquet's first
    // card, '5' select.
    void keysToBed(std::int32_t bed)
    {
        const StaticFields& f = ::statics();
        key('7');
        for (std::int32_t n = 0; n < 8 && f.cGame_s_cursorPile != bed; ++n) key('6');
    }

    // From the foundations right leads to the bouquet, elsewhere '3'.
    void keysPickBouquet(const fgsolver::Card& c)
    {
        key(::statics().cGame_s_zone == flower::kFoundations ? '6' : '3');
        for (std::int32_t k = bouquetIndex(c); k > 0; --k) key('8');
        key('5');
    }

    void keysPlay(const fgsolver::Move& m)
    {
        const StaticFields& f = ::statics();
        switch (m.kind) {
        case fgsolver::Move::BouquetHome: keysPickBouquet(m.card); break;
        case fgsolver::Move::BedHome:
        case fgsolver::Move::RunToBed:
            keysToBed(m.from);
            key('5');
            for (std::int32_t k = 1; k < m.count; ++k) key('8');
            break;
        case fgsolver::Move::BouquetToBed: keysPickBouquet(m.card); break;
        }
        if (m.kind == fgsolver::Move::BouquetHome || m.kind == fgsolver::Move::BedHome) {
            key('2');
        } else {
            for (std::int32_t n = 0; n < 8 && f.cGame_s_cursorPile != m.to; ++n) key('4');
        }
        key('5');
    }

    void tapBed(std::int32_t bed) { tap(flower::kBedX + flower::kBedWidth * bed + 28, 160); }

    void tapsPickBouquet(const fgsolver::Card& c)
    {
        const std::int32_t y = flower::kStripY + flower::kStep * bouquetIndex(c) + 10;
        tap(630, y);
        if (::statics().cGame_s_heldCount == 0) tap(630, y);
    }

    // A press held on the bed until the run is lifted.
    void pressRun(std::int32_t bed, std::int32_t count)
    {
        const StaticFields& f = ::statics();
        const std::int32_t x = flower::kBedX + flower::kBedWidth * bed + 28;
        m_game->pointerPressed(479 - 160, x);
        for (std::int32_t n = 0; n < 200 && f.cGame_s_heldCount < count; ++n) frames(1);
        m_game->pointerReleased(479 - 160, x);
        frames(3);
        settle();
    }

    void tapsPlay(const fgsolver::Move& m)
    {
        switch (m.kind) {
        case fgsolver::Move::BouquetHome:
        case fgsolver::Move::BouquetToBed: tapsPickBouquet(m.card); break;
        default: pressRun(m.from, m.count); break;
        }
        if (m.kind == fgsolver::Move::BouquetHome || m.kind == fgsolver::Move::BedHome) {
            tap(300, 90);
        } else {
            tapBed(m.to);
        }
        settleAll();
    }

    // The line through the game; after every move the game's table is the search's.
    void playLine(const std::vector<fgsolver::Move>& line, bool byTaps)
    {
        fgsolver::Position p = positionOfGame();
        for (const fgsolver::Move& m : line) {
            if (byTaps) {
                tapsPlay(m);
            } else {
                keysPlay(m);
            }
            p.apply(m);
            if (!isTableState(::statics().cGame_s_state)) break;
            ASSERT_EQ(keyOf(positionOfGame()), keyOf(p)) << "the game's table after the move";
            ASSERT_EQ(::statics().cGame_s_heldCount, 0);
        }
    }

    void expectEnd(std::int32_t state, const char* text)
    {
        const StaticFields& f = ::statics();
        for (std::int32_t n = 0; n < 3000 && f.cGame_s_state != state; ++n) frames(1);
        ASSERT_EQ(f.cGame_s_state, state);
        frames(2);
        EXPECT_EQ(logTextOf(f.cGame_s_messageText), text);
    }

    // The beds and the bouquet in place of the deal's, the cursor on bed 0.
    static void layDeal(const std::vector<std::string>& beds, const std::string& bouquet)
    {
        StaticFields& f = ::statics();
        std::vector<std::string> piles = beds;
        piles.push_back(bouquet);
        f.cGame_s_piles = notation::pilesOf(piles, flower::kPileSlots);
        f.cGame_s_bouquetCount = CardTable::countLeading(tablePile(flower::kBouquet));
        f.cGame_s_cursorPile = 0;
        f.cGame_s_cursorCard = lastCardIndex(tablePile(0));
        f.cGame_s_zone = flower::kBedZone;
        cGame::columnRunsFlowerGarden();
        f.cGame_s_stateChanged = true;
    }

    void loseByTheLastMove(bool byTaps);

    static std::vector<fgsolver::Move> lineOf(bool toDeadEnd)
    {
        fgsolver::Solver s(toDeadEnd);
        EXPECT_TRUE(s.solve(positionOfGame()));
        return s.line();
    }
};

TEST_F(FlowerGardenPlayTest, TheSeededDealIsGoldenAndSoIsTheBouquetsCursorGap)
{
    start(0);
    const StaticFields& f = ::statics();
    EXPECT_EQ(notation::textOf(tablePile(0)), "6:0* 6:2* 9:3* 9:1* T:1* 7:1*");
    EXPECT_EQ(notation::textOf(tablePile(6)),
              "2:2* K:3* T:3* 9:2* A:1* 2:0* 9:0* 5:0* A:0* 3:2* 5:3* K:2* 2:1* A:3* A:2* T:0*");
    EXPECT_EQ(f.cGame_s_bouquetCount, 16);
    expectGolden("flower-garden-dealt");
    key('3');
    key('8');
    key('8');
    EXPECT_EQ(f.cGame_s_zone, flower::kBouquetZone);
    EXPECT_EQ(f.cGame_s_bouquetCursor, 2);
    expectGolden("flower-garden-bouquet-gap");
}

TEST_F(FlowerGardenPlayTest, TheSearchsLineWinsByTaps)
{
    start(kWinnableSeed);
    playLine(lineOf(false), true);
    expectEnd(STATE_GAME_WON, "You won!");
}

TEST_F(FlowerGardenPlayTest, TheSearchsLineWinsByKeys)
{
    start(kWinnableSeed);
    playLine(lineOf(false), false);
    expectEnd(STATE_GAME_WON, "You won!");
}

// The table's one move left, the bouquet's last card onto the Nine, ends in a dead end.
void FlowerGardenPlayTest::loseByTheLastMove(bool byTaps)
{
    start(3);
    layDeal(kLastMoveBeds, kLastMoveBouquet);
    const fgsolver::Position p = positionOfGame();
    ASSERT_EQ(p.moves().size(), 1U);
    playLine(p.moves(), byTaps);
    expectEnd(STATE_GAME_LOST, "No moves left. Game over.");
}

TEST_F(FlowerGardenPlayTest, TheLastMoveIntoADeadEndIsLostByTaps) { loseByTheLastMove(true); }

TEST_F(FlowerGardenPlayTest, TheLastMoveIntoADeadEndIsLostByKeys) { loseByTheLastMove(false); }

// A kept game comes back over a fresh deal with its bouquet's count and its cursor's zone.
TEST_F(FlowerGardenPlayTest, AKeptGameComesBackWithItsBouquet)
{
    StaticFields& f = ::statics();
    start(0);
    keysPlay({fgsolver::Move::BouquetToBed, {10, 3}, 0, 1, 4});
    ASSERT_EQ(notation::textOf(tablePile(4)), "K:1* Q:2* 8:3* J:0* T:2* J:2* T:3*");
    key('3');
    key('8');
    const std::string bouquet = notation::textOf(tablePile(6));
    cGame::saveGame();
    ASSERT_TRUE(cGame::peekSavedGame());
    f.cGame_s_resumeSavedGame = true;
    start(5);
    EXPECT_EQ(notation::textOf(tablePile(6)), bouquet);
    EXPECT_EQ(f.cGame_s_bouquetCount, 15);
    EXPECT_EQ(f.cGame_s_zone, flower::kBouquetZone);
    key('8');
    EXPECT_EQ(f.cGame_s_bouquetCursor, 2);
}

}  // namespace

namespace {

// Run by hand: the first seeds whose deals the search wins and leads to a dead end.
TEST_F(FlowerGardenPlayTest, DISABLED_RecordSeeds)
{
    for (std::int64_t seed = 0; seed < 12; ++seed) {
        start(seed);
        fgsolver::Solver win(false);
        fgsolver::Solver dead(true);
        const bool wins = win.solve(positionOfGame());
        const bool ends = dead.solve(positionOfGame());
        std::printf(
            "seed %lld: win %d (%zu moves, %zu searched), dead end %d (%zu moves, %zu "
            "searched) %s\n",
            static_cast<long long>(seed), wins, win.line().size(), win.searched(), ends,
            dead.line().size(), dead.searched(), positionOfGame().key().c_str());
        std::fflush(stdout);
    }
}

}  // namespace
