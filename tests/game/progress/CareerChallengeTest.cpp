/*
 * Plays a whole career deal through the user interface and checks that a timed win is announced,
 * paid and recorded, and that the same win is not announced again. The solver finds a line for the
 * dealt position; each move becomes taps and keys, after which the pages that came up are
 * confirmed and their texts and tiers kept. The solver's own position is advanced beside the
 * game's, because the length of a run is read from it. The second deal relies on the records left
 * by the first.
 */
#include "game/table/Klondike.h"
#include "tests/game/frontend/CareerFixture.h"
#include "tests/game/table/KlondikePosition.h"
#include "tests/game/table/KlondikeSolver.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A career Klondike deal of the seed the solver wins, played by taps along the solver's line,
// every notice and message on the way confirmed and the notices' texts kept.
class CareerChallengeTest : public CareerTest {
protected:
    // Aims 40 units inside the column's left edge, so the tap falls within it and not on the
    // border.
    void tapColumn(std::int32_t j)
    {
        tap(klondike::kColumnX + klondike::kColumnWidth * j + 40, 160);
    }

    // A move is a tap on its source followed by a tap on its target; drawing and recycling share
    // one tap on the stock.
    void playMove(const solver::Move& m, std::int32_t runLength)
    {
        using solver::Kind;
        switch (m.kind) {
        case Kind::Draw:
        case Kind::Recycle: tap(117, 100); break;
        case Kind::WasteToColumn:
            tap(177, 100);
            tapColumn(m.to);
            break;
        case Kind::WasteToFoundation:
            tap(177, 100);
            tap(300, 100);
            break;
        case Kind::ColumnToFoundation:
            tapColumn(m.from);
            tap(300, 100);
            break;
        default:
            tapColumn(m.from);
            // The first tap selects one card and each key press takes in one more, so a run of
            // three needs two presses.
            for (std::int32_t n = 1; n < runLength; ++n) key('8');
            tapColumn(m.to);
            break;
        }
    }

    // Returns at the first state that is neither a notice nor a message. The limit of 20 keeps a
    // page that will not close from hanging the test.
    void confirmPages()
    {
        const StaticFields& f = ::statics();
        for (std::int32_t n = 0; n < 20; ++n) {
            if (f.cGame_s_state == STATE_NOTICE) {
                // Text and tier are read before the key press, which moves on from this notice.
                m_notices.push_back(logTextOf(f.cGame_s_messageText));
                m_tiers.push_back(f.cGame_s_noticeTiers->get(f.cGame_s_noticeCount));
            } else if (f.cGame_s_state != STATE_MESSAGE) {
                return;
            }
            press(kSoftLeft);
            frames(2);
        }
    }

    // From the level select to the won deal's end.
    void playTheDeal()
    {
        m_notices.clear();
        m_tiers.clear();
        startCareerDeal(0, 2000);
        press(kFire);
        press(kSoftLeft);
        ASSERT_EQ(::statics().cGame_s_state, STATE_KLONDIKE);
        settle();
        // Taken after the table has settled, so the solver starts from the finished deal.
        solver::Position p = solver::positionOfGame();
        solver::Solver s(300000);
        ASSERT_TRUE(s.solve(p));
        for (const solver::Move& m : s.line()) {
            // Moves that do not start at a column may carry a negative source; clamping keeps it
            // from turning into a huge index.
            const auto from = static_cast<std::size_t>(std::max(m.from, 0));
            // The cards from m.index to the column's end: a column of 7 with index 4 moves a run
            // of 3. It must be worked out before the move is applied to p.
            const std::int32_t run =
                m.kind == solver::Kind::ColumnToColumn
                    ? static_cast<std::int32_t>(p.columns[from].size()) - m.index
                    : 1;
            playMove(m, run);
            confirmPages();
            settle();
            p.apply(m);
        }
        const StaticFields& f = ::statics();
        // Further notices can appear after the last move, so they are confirmed while waiting, for
        // at most 3000 frames.
        for (std::int32_t n = 0;
             n < 3000 && (f.cGame_s_state != STATE_GAME_WON || f.cGame_s_phase != PHASE_RUN); ++n) {
            frames(1);
            confirmPages();
        }
        ASSERT_EQ(f.cGame_s_state, STATE_GAME_WON);
    }

    std::int32_t seen(const std::string& text) const
    {
        return static_cast<std::int32_t>(std::count(m_notices.begin(), m_notices.end(), text));
    }

    // Filled in step with m_tiers: the same index gives a notice's text and its tier.
    std::vector<std::string> m_notices;
    std::vector<std::int32_t> m_tiers;
};

TEST_F(CareerChallengeTest, AWinWithinSevenMinutesIsAnnouncedOnceAndPaid)
{
    const StaticFields& f = ::statics();
    playTheDeal();
    EXPECT_LT(f.cGame_s_clock, 7 * 60000);
    ASSERT_EQ(seen("Win within 7 minutes"), 1) << ::testing::PrintToString(m_notices);
    const auto at = std::find(m_notices.begin(), m_notices.end(), "Win within 7 minutes");
    EXPECT_EQ(m_tiers[static_cast<std::size_t>(at - m_notices.begin())], 2);
    EXPECT_EQ(seen("Win the game"), 1);
    const std::int32_t gold = f.cGame_s_challengeTier2Count;
    EXPECT_GE(gold, 1);
    // The sum follows the counts: one challenge of tier 2 and one of tier 0 pay 9000 + 6000 =
    // 15000.
    EXPECT_EQ(f.cGame_s_challengeBonus, 9000 * gold + 6000 * f.cGame_s_challengeTier0Count +
                                            3000 * f.cGame_s_challengeTier1Count);
    const ByteArray* flags = cGame::readRecordStore(getStringConstant(51));
    ASSERT_NE(flags, nullptr);
    ASSERT_EQ(flags->m_length, 28);
    EXPECT_EQ(flags->data()[1] & 1, 1);

    // The results, skipped here, end the won deal's fireworks, which would draw on the
    // seeded generator while the next deal loads.
    ::statics().cGame_s_celebrationOn = false;
    // The same seed and the same moves again, so the result can differ only through what the first
    // win left behind.
    playTheDeal();
    EXPECT_EQ(seen("Win within 7 minutes"), 0) << ::testing::PrintToString(m_notices);
    EXPECT_EQ(seen("Win the game"), 0);
    EXPECT_EQ(f.cGame_s_challengeTier2Count, 0);
}

}  // namespace
