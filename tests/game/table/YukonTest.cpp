#include "tests/game/table/MovesFixture.h"
#include "tests/game/table/YukonPosition.h"

#include "game/table/Yukon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Yukon's run step over a laid-out table: the real rules, a hand that ends each action after
// one advance, keys given as the game's actions, taps as press points.
class YukonTest : public MovesTest {
protected:
    void SetUp() override
    {
        MovesTest::SetUp();
        m_runStep = &cGame::updateYukon;
        StaticFields& f = ::statics();
        f.cGame_s_variant = f.cGame_s_state = f.cGame_s_nextState = STATE_YUKON;
        f.cGame_s_heldCards = newByteArray(yukon::kShape.handSlots);
        f.cGame_s_playPhase = PLAY_INPUT;
        f.cGame_s_touchPressX = f.cGame_s_touchPressY = f.cGame_s_touchX = f.cGame_s_touchY = -1;
        f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = -1;
        f.cGame_s_hintCounter = 0;
        f.cGame_s_yukonScroll = 0;
        f.cGame_s_gameWon = f.cGame_s_gameLost = false;
    }

    static void lay(const std::vector<std::string>& columns)
    {
        std::vector<std::string> all = columns;
        all.resize(7);
        setPiles(all, yukon::kColumnSlots);
        cursorOn(0, 0, std::max(0, lastCardIndex(tablePile(0))));
    }

    // The search's move by the keys: a lift card by card and a put-down; a column's end goes
    // up to its foundation, or by the automatic move while a column is still closed (so that
    // it carries one card).
    void playMove(const yukonsearch::Move& m)
    {
        const std::int32_t last = lastCardIndex(tablePile(m.from));
        cursorOn(0, m.from, last);
        if (m.index < 0) {
            play(cGame::allColumnsOpen() || last % 2 == 0 ? "s u s" : "a6");
            return;
        }
        play("s");
        for (std::int32_t k = last; k > m.index; --k) play("d");
        cursorOn(0, m.to, std::max(0, lastCardIndex(tablePile(m.to))));
        play("s");
    }

    // Columns, foundation counts, held cards, the cursor (zone, pile or foundation slot,
    // card), then "lost" or "won" when the deal has ended.
    static std::string table()
    {
        const StaticFields& f = ::statics();
        std::string text;
        for (std::int32_t i = 0; i < 7; ++i) text += pileText(i) + "|";
        text += " f";
        for (std::int32_t i = 0; i < 4; ++i) {
            text += " " + std::to_string(cGame::countLeading(foundationPile(i)));
        }
        text += " h " + notation::textOf(f.cGame_s_heldCards) + " @" +
                std::to_string(f.cGame_s_zone) + ":" +
                std::to_string(f.cGame_s_zone == 1 ? f.cGame_s_zoneSlot : f.cGame_s_cursorPile) +
                ":" + std::to_string(f.cGame_s_cursorCard);
        if (f.cGame_s_gameLost) text += " lost";
        if (f.cGame_s_gameWon) text += " won";
        return text;
    }
};

struct MoveCase {
    const char* name;
    std::vector<std::string> columns;
    std::vector<std::string> foundations;
    const char* script;
    const char* expected;
};

const MoveCase kMoves[] = {
    {"FourCardsInNoOrderOntoAQueenWithTheJackAtTheirBase",
     {"9:3 J:1* 4:2* 8:0* 2:1*", "Q:2*", "K:3*"},
     {},
     "s d d d r s",
     "9:3*|Q:2* J:1* 4:2* 8:0* 2:1*|K:3*||||| f 0 0 0 0 h  @0:1:4"},
    {"ARedAceOntoABlackTwo",
     {"A:0*", "2:2*", "K:3*"},
     {},
     "s r s",
     "|2:2* A:0*|K:3*||||| f 0 0 0 0 h  @0:1:1"},
    {"ABlackAceOntoARedTwo",
     {"A:2*", "2:1*", "K:3*"},
     {},
     "s r s",
     "|2:1* A:2*|K:3*||||| f 0 0 0 0 h  @0:1:1"},
    {"AnAceOntoATwoOfItsColourIsRefused",
     {"A:0*", "2:1*", "K:3*"},
     {},
     "s r s",
     "|2:1*|K:3*||||| f 0 0 0 0 h A:0* @0:0:0"},
    {"AKingIntoAnEmptyColumn",
     {"Q:1 K:0*"},
     {},
     "s r s",
     "Q:1*|K:0*|||||| f 0 0 0 0 h  @0:1:0 lost"},
    {"OnlyAKingIntoAnEmptyColumn", {"K:1 Q:0*"}, {}, "s r s", "K:1||||||| f 0 0 0 0 h Q:0* @0:0:0"},
    {"AnAceUpToItsFoundation",
     {"A:2*", "K:3*"},
     {},
     "s u s",
     "|K:3*|||||| f 0 0 1 0 h  @1:2:0 lost"},
    {"AFoundationTopComesBack",
     {"3:0*", "K:3*"},
     {"", "", "A:2* 2:2*", ""},
     "a9 s a13 s",
     "3:0* 2:2*|K:3*|||||| f 0 0 1 0 h  @0:0:1"},
    // The foundation card is not the hand's column's own: the column's rule refuses it.
    {"AFoundationCardNeedsTheStackingRuleOnTheLastColumnLeft",
     {"K:0*", "8:1 6:0*", "7:2*"},
     {"", "", "", "A:3*"},
     "r s r s a9 s a13 r s",
     "K:0*|8:1*|7:2* 6:0*||||| f 0 0 0 0 h A:3* @0:1:0"},
    {"ADropThatLeavesNoMoveLosesWithCardsFaceDown",
     {"9:3 3:1 8:2*", "9:1*"},
     {},
     "s r s",
     "9:3 3:1*|9:1* 8:2*|||||| f 0 0 0 0 h  @0:1:1 lost"},
    {"TheAutomaticMoveCarriesAColumnEndAndTurnsUpTheNext",
     {"4:1 A:2*", "K:3*", "Q:1*"},
     {},
     "a6",
     "4:1*|K:3*|Q:1*||||| f 0 0 1 0 h  @0:0:0"},
    {"ACarryComesBackWithItsTurnUp",
     {"4:1 A:2*", "K:3*", "Q:1*"},
     {},
     "a6 a17",
     "4:1 A:2*|K:3*|Q:1*||||| f 0 0 0 0 h  @0:0:1"},
    {"UpGoesToTheFoundationAboveOrTheFirstHoldingACard",
     {"", "", "", "K:0*", "K:1*"},
     {"", "A:1*", "", ""},
     "a13 u d r u",
     "|||K:0*|K:1*||| f 0 1 0 0 h  @1:1:0"},
};

class YukonMoves : public YukonTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(YukonMoves, ScriptLeavesTheTable)
{
    const MoveCase& c = GetParam();
    lay(c.columns);
    if (!c.foundations.empty()) setFoundations(c.foundations);
    play(c.script);
    EXPECT_EQ(table(), c.expected) << c.script;
    EXPECT_EQ(cGame::checkTable(nullptr), "");
}

INSTANTIATE_TEST_SUITE_P(Yukon, YukonMoves, testing::ValuesIn(kMoves),
                         [](const testing::TestParamInfo<MoveCase>& info) {
                             return std::string(info.param.name);
                         });

std::string longColumn(std::int32_t faceUp)
{
    const std::string run[] = {"K:0*", "Q:2*", "J:0*", "T:2*", "9:0*", "8:2*",
                               "7:0*", "6:2*", "5:0*", "4:2*", "3:0*", "2:2*"};
    std::string text = "2:1 3:1";
    for (std::int32_t i = 0; i < faceUp; ++i) text += " " + run[i];
    return text;
}

// The up key scrolls a long cursor column (from 2 x limit - 2 face-up cards) up to count -
// limit cards, the down key back, a step aside ends the scroll; the hand aims at the last
// card as painted.
TEST_F(YukonTest, ALongCursorColumnScrolls)
{
    struct Case {
        std::int32_t faceUp;
        std::int32_t column;
        bool shortColumns;
        std::int32_t from;  // a scroll left by another column, or by cards since moved
        const char* script;
        std::int32_t scroll;
    };
    const Case cases[] = {
        {12, 2, false, 0, "u u u u u u u u", 6},
        {12, 2, false, 0, "u u u d", 2},
        {12, 2, false, 0, "u u r l", 0},
        {10, 2, false, 0, "u u u u u u", 4},
        {9, 2, false, 0, "u", 0},
        {6, 0, true, 0, "u u u", 2},
        {6, 0, false, 0, "u", 0},
        {12, 2, false, 0, "u s", 0},
        {12, 2, false, 0, "u u a13", 0},
        {12, 2, false, 9, "d", 5},
        {9, 2, false, 3, "a16", 0},
    };
    StaticFields& f = ::statics();
    f.cGame_s_settings = newByteArray(8);
    for (const Case& c : cases) {
        f.cGame_s_settings->data()[6] = c.shortColumns ? 1 : 0;
        std::vector<std::string> columns{"K:3*", "K:1*", "K:2*"};
        columns[static_cast<std::size_t>(c.column)] = longColumn(c.faceUp);
        lay(columns);
        setFoundations({"A:0*", "", "", ""});
        f.cGame_s_yukonScroll = c.from;
        f.cGame_s_heldCount = 0;
        putSlot(f.cGame_s_heldCards, 0, 0);
        cursorOn(0, c.column, lastCardIndex(tablePile(c.column)));
        play(c.script);
        const std::string where = std::to_string(c.faceUp) + " " + c.script;
        EXPECT_EQ(f.cGame_s_yukonScroll, c.scroll) << where;
        if (f.cGame_s_zone != 0 || f.cGame_s_heldCount > 0 || f.cGame_s_cursorPile != c.column)
            continue;
        f.cGame_s_playPhase = PLAY_RETARGET;
        settle();
        const std::int32_t limit = yukon::openLimit(c.column);
        const bool twoGaps = c.scroll > 0 && limit + c.scroll < c.faceUp;
        const std::int32_t shown = c.faceUp > limit ? limit : c.faceUp;
        const std::int32_t y = yukon::kColumnY + 2 * 8 + shown * yukon::kStep -
                               (c.faceUp > limit && !twoGaps ? yukon::kStep / 2 : 0) -
                               (c.faceUp > limit ? 0 : yukon::kStep);
        EXPECT_EQ(f.cGame_s_cursorY, y) << where;
    }
}

// With every column open the automatic move finishes the deal at the fast hand, which ends
// with the queue.
TEST_F(YukonTest, AutomaticMovesOnAnOpenTableWinAndEndTheFastHand)
{
    StaticFields& f = ::statics();
    std::vector<std::string> columns(7);
    for (std::int32_t suit = 0; suit < 4; ++suit) {
        for (char r : std::string("KQJT98765432A")) {
            columns[static_cast<std::size_t>(suit)] +=
                std::string{r, ':', static_cast<char>('0' + suit), '*', ' '};
        }
    }
    lay(columns);
    f.cGame_s_injectedKey = 6;
    f.cGame_s_injectedKeyPending = true;
    settle(20000);
    EXPECT_TRUE(f.cGame_s_gameWon);
    EXPECT_FALSE(f.cGame_s_gameLost);
    EXPECT_EQ(f.cGame_s_clearedCards, 52);
    EXPECT_FALSE(f.cGame_s_fastHand);
}

// Two lifted, one put back with up, the other put down elsewhere: the undo takes back that
// move alone, not the move before it too.
TEST_F(YukonTest, ACardPutBackKeepsTheRecordsOfThoseStillHeld)
{
    const auto cards = [] {
        const std::string t = table();
        return t.substr(0, t.find(" @"));
    };
    lay({"K:1* Q:2* J:1*", "Q:3*", "8:0*", "9:2*"});
    setFoundations({"", "", "", ""});
    cursorOn(0, 2, 0);
    play("s r s");
    const std::string afterFirst = cards();
    cursorOn(0, 0, 2);
    play("s d u");
    EXPECT_EQ(pileText(0), "K:1* Q:2*");
    EXPECT_EQ(::statics().cGame_s_heldCount, 1);
    play("r s");
    EXPECT_EQ(pileText(1), "Q:3* J:1*");
    play("a17");
    EXPECT_EQ(cards(), afterFirst);
    EXPECT_EQ(cGame::checkTable(nullptr), "");
}

// Seeded random play: the table is copied before and after every move; the undo gives back
// the copy before, and the move played again the copy after.
TEST_F(YukonTest, EveryUndoRestoresTheTableBeforeItsMove)
{
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        std::vector<std::int32_t> deck;
        for (std::int32_t c = 0; c < 52; ++c) deck.push_back(card::make(c % 13, c / 13));
        std::shuffle(deck.begin(), deck.end(), random);
        std::vector<std::string> columns{notation::wordOf(deck[0] | card::kFaceUp)};
        std::size_t next = 1;
        for (std::int32_t c = 1; c < 7; ++c) {
            std::string text;
            for (std::int32_t slot = 0; slot < c + 5; ++slot) {
                text += notation::wordOf(deck[next++] | (slot < c ? 0 : card::kFaceUp)) + " ";
            }
            columns.push_back(text);
        }
        lay(columns);
        setFoundations({"", "", "", ""});
        cGame::initUndoLog();
        for (std::int32_t n = 0; n < 60; ++n) {
            const std::vector<yukonsearch::Move> moves = yukonsearch::positionOfGame().legalMoves();
            if (moves.empty()) break;
            const yukonsearch::Move m = moves[random() % moves.size()];
            const std::string before = dump();
            playMove(m);
            const std::string after = dump();
            ASSERT_NE(after, before) << yukonsearch::textOf(m);
            play("a17");
            ASSERT_EQ(dump(), before)
                << "seed " << seed << " move " << n << " " << yukonsearch::textOf(m);
            playMove(m);
            ASSERT_EQ(dump(), after) << "seed " << seed << " move " << n;
            ASSERT_EQ(cGame::checkTable(nullptr), "");
        }
    }
}

// Two lifted, one put back with up, the other with select on their column: none of the
// lift's records stays, so the undo takes back the move before.
TEST_F(YukonTest, ALiftPutBackWholeLeavesTheMoveBeforeToUndo)
{
    const auto cards = [] {
        const std::string t = table();
        return t.substr(0, t.find(" @"));
    };
    lay({"K:1* Q:2* J:1*", "Q:3*", "8:0*", "9:2*"});
    setFoundations({"", "", "", ""});
    const std::string before = cards();
    cursorOn(0, 2, 0);
    play("s r s");
    EXPECT_EQ(pileText(3), "9:2* 8:0*");
    cursorOn(0, 0, 2);
    play("s d u s");
    EXPECT_EQ(pileText(0), "K:1* Q:2* J:1*");
    EXPECT_EQ(::statics().cGame_s_heldCount, 0);
    play("a17");
    EXPECT_EQ(cards(), before);
}

}  // namespace
