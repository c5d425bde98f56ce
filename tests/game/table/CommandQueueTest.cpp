/*
 * Drives the game's command queue without its hand animation, to check foundation passes,
 * refusals, the win test and hints. A test lays out a table, queues a script and lets runQueue
 * step it; when a step leaves the hand with a carry or a recycle to do, the fixture applies it to
 * the piles before the next step. Everything passes through the shared static fields, so flags
 * left by one step or case are cleared before the next is judged. An m_anim of 2 on the cursor
 * player is the refusal.
 */
#include "tests/game/table/MovesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CommandQueueTest : public MovesTest {
protected:
    // The run step of a Klondike-family game in the queue, with the hand's carry applied as
    // the game applies it: the cursor card onto its foundation.
    static void runQueue(std::int32_t maxSteps = 40)
    {
        StaticFields& f = ::statics();
        // maxSteps bounds a script that would otherwise stay pending for ever, so a broken queue
        // fails the expectations instead of hanging.
        for (std::int32_t n = 0; n < maxSteps && f.cGame_s_commandPending; ++n) {
            // The phase is set again for each step because the step before may have left it at
            // PLAY_HAND_DONE.
            f.cGame_s_playPhase = PLAY_AUTO_QUEUE;
            cGame::runFamilyCommand();
            m_steps.push_back(f.cGame_s_command->data()[std::max(0, f.cGame_s_commandIndex - 1)]);
            if (f.cGame_s_playPhase == PLAY_HAND_DONE && f.cGame_s_handAction == 5) carry();
            if (f.cGame_s_playPhase == PLAY_HAND_DONE && f.cGame_s_handAction == 7) {
                cGame::recycleWasteToStock();
            }
            // Clearing the action keeps a finished carry from being applied again after a later
            // step that sets none.
            cGame::setHandAction(-1);
        }
    }

    // Moves one card: the last of the waste in zone 3, otherwise the one at the cursor's column
    // and index. The source must hold a card there, since its suit picks the foundation.
    static void carry()
    {
        StaticFields& f = ::statics();
        ByteArray* from = f.cGame_s_zone == 3 ? f.cGame_s_waste : tablePile(f.cGame_s_cursorPile);
        const std::int32_t index =
            f.cGame_s_zone == 3 ? f.cGame_s_wasteCount - 1 : f.cGame_s_cursorCard;
        const std::int32_t c = slotOf(from, index);
        putSlot(from, index, 0);
        // The count has to fall with the emptied slot, or the next carry from the waste would read
        // a 0 as its card.
        if (f.cGame_s_zone == 3) f.cGame_s_wasteCount -= 1;
        ByteArray* to = foundationPile(card::suit(c));
        // countLeading gives the first free slot: a foundation holding one ace takes the next card
        // at index 1. Whether the card fits is not checked here.
        putSlot(to, cGame::countLeading(to), c);
    }

    static inline std::vector<std::int32_t> m_steps;
};

TEST_F(CommandQueueTest, AFoundationPassSendsOneCardWhileColumnsAreClosed)
{
    // The face-down 5:0 keeps the first column closed, so the pass ends after A:0 although 2:0 and
    // A:1 would then fit.
    setPiles({"5:0 A:0*", "2:0*", "A:1*"}, 8);
    cGame::startFoundationCommand();
    runQueue();
    EXPECT_EQ(foundationText(0), "A:0*");
    EXPECT_EQ(foundationText(1), "");
    EXPECT_FALSE(statics().cGame_s_fastHand);
    EXPECT_FALSE(statics().cGame_s_commandPending);
    EXPECT_EQ(pileText(0), "5:0*") << "the column's end was turned when the script ended";
}

TEST_F(CommandQueueTest, WithEveryColumnOpenThePassRepeatsAtTheFastHand)
{
    StaticFields& f = statics();
    // No card is face down. 2:1 can go only after A:0 has left its column and A:1 has reached the
    // foundation, so one sweep over the columns need not be enough.
    setPiles({"2:1* A:0*", "2:0*", "A:1*"}, 8);
    cGame::startFoundationCommand();
    runQueue();
    EXPECT_EQ(foundationText(0), "A:0* 2:0*");
    EXPECT_EQ(foundationText(1), "A:1* 2:1*");
    EXPECT_FALSE(f.cGame_s_commandPending);
    EXPECT_EQ(f.cGame_s_cursorPlayer->m_anim, 0) << "cards moved: no refusal";
}

TEST_F(CommandQueueTest, NothingFittingTheStockIsDrawnOrTheWasteRecycled)
{
    StaticFields& f = statics();
    setPiles({"K:0*"}, 8);
    putSlot(f.cGame_s_waste, 0, notation::cardOf("9:2*"));
    f.cGame_s_wasteCount = 1;
    cGame::queueCommand({2, 7});
    f.cGame_s_playPhase = PLAY_AUTO_QUEUE;
    cGame::runFamilyCommand();
    // The second byte was queued as 7. It reads 11 when the stock is empty and the waste can be
    // recycled, and 10 below, where two stock cards are left to draw.
    EXPECT_EQ(f.cGame_s_command->data()[1], 11);
    EXPECT_EQ(f.cGame_s_zone, 2);

    f.cGame_s_stockCount = 2;
    cGame::queueCommand({2, 7});
    cGame::runFamilyCommand();
    EXPECT_EQ(f.cGame_s_command->data()[1], 10);

    // Yukon draws nothing: the cursor stays, the queue stops, the figure refuses.
    f.cGame_s_variant = STATE_YUKON;
    f.cGame_s_autoMoveCount = 0;
    // The runs above left the cursor on the stock, zone 2; it is put back on a column so that the
    // zone check below can show it did not move.
    cursorOn(0, 0, 0);
    cGame::queueCommand({2, 7});
    cGame::runFamilyCommand();
    EXPECT_FALSE(f.cGame_s_commandPending);
    EXPECT_EQ(f.cGame_s_playPhase, PLAY_INPUT);
    EXPECT_EQ(f.cGame_s_zone, 0);
    EXPECT_EQ(f.cGame_s_cursorPlayer->m_anim, 2);
}

TEST_F(CommandQueueTest, OneHeldCardIsSentOnlyWhereItFits)
{
    StaticFields& f = statics();
    struct Case {
        const char* held;
        const char* foundation1;
        bool queued;
    };
    // The last case guards the wrap of ranks: aces rank 12 and kings 11, so the rank after a king
    // is an ace's, yet a full foundation must refuse one.
    const Case cases[] = {
        {"3:1*", "A:1* 2:1*", true},
        {"3:1*", "A:1*", false},
        {"A:1*", "", true},
        {"2:1*", "A:1*", true},
        {"A:1*", "A:1* 2:1* 3:1* 4:1* 5:1* 6:1* 7:1* 8:1* 9:1* T:1* J:1* Q:1* K:1*", false},
    };
    for (const Case& c : cases) {
        setFoundations({"", c.foundation1, "", ""});
        f.cGame_s_heldCards = notation::pileOf(c.held, 14);
        f.cGame_s_heldCount = 1;
        // An earlier case may have left a command pending, which would hide a refusal in this one.
        f.cGame_s_commandPending = false;
        cGame::startFoundationCommand();
        EXPECT_EQ(f.cGame_s_commandPending, c.queued) << c.held << " on " << c.foundation1;
        if (c.queued) {
            EXPECT_EQ(f.cGame_s_command->data()[0], 3);
        }
    }
    f.cGame_s_heldCount = 2;
    f.cGame_s_commandPending = false;
    cGame::startFoundationCommand();
    EXPECT_FALSE(f.cGame_s_commandPending);
}

TEST_F(CommandQueueTest, TheWinNeedsFourFullFoundations)
{
    StaticFields& f = statics();
    // S stands for the suit digit and is no rank letter, so replacing each S touches nothing else.
    const std::string suit = "A:S* 2:S* 3:S* 4:S* 5:S* 6:S* 7:S* 8:S* 9:S* T:S* J:S* Q:S* K:S*";
    std::vector<std::string> full;
    for (char s : {'0', '1', '2', '3'}) {
        std::string text = suit;
        for (char& ch : text)
            if (ch == 'S') ch = s;
        full.push_back(text);
    }
    setFoundations(full);
    cGame::checkWinKings();
    EXPECT_TRUE(f.cGame_s_gameWon);
    f.cGame_s_gameWon = false;
    // The five characters cut are " K:2*", the king and the space before it, which leaves twelve
    // cards.
    full[2] = full[2].substr(0, full[2].size() - 5);
    setFoundations(full);
    cGame::checkWinKings();
    EXPECT_FALSE(f.cGame_s_gameWon);
}

TEST_F(CommandQueueTest, HintsCycleAndHide)
{
    StaticFields& f = statics();
    std::vector<std::int32_t> shown;
    for (int k = 0; k < 4; ++k) shown.push_back(cGame::nextHintNumber(3));
    EXPECT_EQ(shown, (std::vector<std::int32_t>{1, 2, 3, 1}));
    // A count of 0 also restarts the cycle: the last number shown was 1, yet the next call with 2
    // gives 1 again.
    EXPECT_EQ(cGame::nextHintNumber(0), 0);
    EXPECT_EQ(cGame::nextHintNumber(2), 1);

    EXPECT_FALSE(cGame::showHint(false));
    EXPECT_EQ(f.cGame_s_cursorPlayer->m_anim, 2);
    f.cGame_s_heldCount = 1;
    EXPECT_FALSE(cGame::showHint(true));
    f.cGame_s_heldCount = 0;
    ASSERT_TRUE(cGame::showHint(true));
    EXPECT_EQ(f.cGame_s_soundPlayId, 17);
    cGame::hideHintIfDue();
    EXPECT_TRUE(f.cGame_s_hintShown);
    // The hint outlasts a check made at the moment it appears and is gone 1001 later on the
    // fixture's clock.
    m_now += 1001;
    cGame::hideHintIfDue();
    EXPECT_FALSE(f.cGame_s_hintShown);

    cGame::createTables();
    ASSERT_TRUE(cGame::showHint(true));
    // The clock has not moved since this second hint was shown, so only the key can hide it.
    cGame::pressKey(3);
    cGame::updateKeys();
    cGame::hideHintIfDue();
    EXPECT_FALSE(f.cGame_s_hintShown) << "a held key hides it";
}

}  // namespace
