/*
 * Checks two overlay states, queued notices and single messages, by calling their init and run
 * handlers directly without starting the game. A test puts some state into its run phase, queues
 * or opens the text, lets the state machine enter the overlay and then plays one frame at a time
 * with or without a key. Both overlays replace the softkeys while they show and go back to where
 * they came from. They differ in how they leave: a notice switches the state back inside its own
 * handler, whereas a message makes a request that takes effect at the next state machine step.
 * Hook calls are logged as text, so their order can be compared as well.
 */
#include "tests/game/GameFixture.h"

#include "runtime/lang/String.h"

#include <string>
#include <vector>

namespace {

// What the notice hooks were asked to do: "effect KIND X Y" and "page TEXT" (the message text
// at the time of the call).
std::vector<std::string> s_hookCalls;

void recordEffect(std::int32_t kind, std::int32_t x, std::int32_t y)
{
    s_hookCalls.push_back("effect " + std::to_string(kind) + " " + std::to_string(x) + " " +
                          std::to_string(y));
}

// The text is copied at the moment of the call, so the log proves that the message is already the
// new notice when the page is refreshed.
void recordPage() { s_hookCalls.push_back("page " + asciiOf(statics().cGame_s_messageText)); }

// The notice and message handlers called directly, one frame at a time, with the key tables
// and the notice hooks of a test table.
class NoticeTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        s_hookCalls.clear();
        // The handlers read keys, but no game is started here to make the tables, so the fixture
        // makes them if they do not exist yet.
        if (statics().cGame_s_keyCounters == nullptr) KeyState::createTables();
        m_parts.playOverlayEffect = &recordEffect;
        m_parts.refreshNoticePage = &recordPage;
        installGameParts(&m_parts);
        // The count is the index of the newest notice, so -1 means an empty queue and 0 means one
        // notice.
        statics().cGame_s_noticeCount = -1;
    }

    // The state is current in its run phase, with the given softkeys.
    void runIn(std::int32_t state, std::int32_t left, std::int32_t right)
    {
        StaticFields& f = statics();
        f.cGame_s_state = state;
        f.cGame_s_nextState = state;
        f.cGame_s_phase = PHASE_RUN;
        f.cGame_s_softkeyLeft = left;
        f.cGame_s_softkeyRight = right;
    }

    // The frame end that enters the requested state, and its init frame.
    void enterRequested(void (*init)())
    {
        cGame::stepStateMachine();
        // A failed assertion leaves this helper but not the calling test, which then goes on
        // without the init having run.
        ASSERT_EQ(statics().cGame_s_phase, PHASE_INIT);
        init();
        // After the init, this step moves on to the run phase. When the init has already left the
        // overlay, the step runs for the state it went back to.
        cGame::stepStateMachine();
    }

    // One run frame with the left softkey pressed (key 0 when nothing is to be pressed).
    static void runFrame(void (*run)(), std::int32_t key = cGame::kActionLeftSoftkey)
    {
        // The order matters: old keys are cleared first so none reads as still held, and the
        // snapshot is taken after the press so the handler can see it in this same frame.
        KeyState::resetKeys();
        if (key != 0) KeyState::pressKey(key);
        KeyState::updateKeys();
        run();
    }

    static void queue(const char* text, std::int32_t kind, std::int32_t tier)
    {
        cGame::queueNotice(text != nullptr ? newStringFromAscii(text) : nullptr, kind, tier);
    }

    std::string message() { return asciiOf(statics().cGame_s_messageText); }

    GameParts m_parts;
};

TEST_F(NoticeTest, NoticesShowNewestFirstThenThePreviousStateRunsOn)
{
    StaticFields& f = statics();
    runIn(STATE_KLONDIKE, 7, 3);
    queue("older", 1, 0);
    // Two notices give a count of 1. The kinds differ so that the hook log shows which notice each
    // effect belongs to.
    queue("newer", 2, 1);
    cGame::setState(STATE_NOTICE, false, true);
    enterRequested(&cGame::initNoticeState);
    // The softkeys of the interrupted state are put aside at init, because the overlay sets its
    // own pair, 4 and -1, and must give back 7 and 3 at the end.
    EXPECT_EQ(f.cGame_s_noticeSavedSoftkeyLeft, 7);
    EXPECT_EQ(f.cGame_s_noticeSavedSoftkeyRight, 3);
    EXPECT_EQ(f.cGame_s_softkeyLeft, 4);
    EXPECT_EQ(f.cGame_s_softkeyRight, -1);
    EXPECT_TRUE(f.cGame_s_backgroundDirty);
    EXPECT_EQ(message(), "newer");

    f.cGame_s_backgroundDirty = false;
    f.cGame_s_effectBusy = true;
    runFrame(&cGame::updateNoticeState, 0);
    EXPECT_TRUE(f.cGame_s_backgroundDirty) << "a running effect repaints the background";
    EXPECT_EQ(f.cGame_s_noticeCount, 1);

    runFrame(&cGame::updateNoticeState);
    EXPECT_EQ(message(), "older");
    EXPECT_EQ(f.cGame_s_state, STATE_NOTICE);

    f.cGame_s_backgroundDirty = false;
    runFrame(&cGame::updateNoticeState);
    // The old state is current again before any state machine step, so the step below finds
    // nothing to switch and the state stays in its run phase without a new init.
    EXPECT_EQ(f.cGame_s_state, STATE_KLONDIKE);
    EXPECT_EQ(f.cGame_s_nextState, STATE_KLONDIKE);
    EXPECT_EQ(f.cGame_s_noticeCount, -1);
    EXPECT_EQ(f.cGame_s_softkeyLeft, 7);
    EXPECT_EQ(f.cGame_s_softkeyRight, 3);
    EXPECT_TRUE(f.cGame_s_backgroundDirty);
    cGame::stepStateMachine();
    EXPECT_EQ(f.cGame_s_phase, PHASE_RUN);

    // For each notice the effect comes before the page, and the frame that just waited for a key
    // has added no call.
    const std::vector<std::string> expected = {"effect 2 400 240", "page newer", "effect 1 400 240",
                                               "page older"};
    EXPECT_EQ(s_hookCalls, expected);
}

TEST_F(NoticeTest, ASixthNoticeDropsTheOldest)
{
    // The queue holds five. The sixth entry pushes out "n0" and the count stays at 4, the index of
    // the newest.
    for (std::int32_t i = 0; i < 6; ++i) queue(("n" + std::to_string(i)).c_str(), i, i);
    ASSERT_EQ(statics().cGame_s_noticeCount, 4);
    EXPECT_EQ(statics().cGame_s_noticeTexts->m_length, 5);

    runIn(STATE_KLONDIKE, 7, 3);
    cGame::setState(STATE_NOTICE, false, true);
    enterRequested(&cGame::initNoticeState);
    std::vector<std::string> shown = {message()};
    // Init shows "n5", four presses show "n4" to "n1", and the fifth leaves, so the text is not
    // recorded after that one. The limit of 10 ends the loop if the state is never left.
    while (statics().cGame_s_state == STATE_NOTICE && shown.size() < 10) {
        runFrame(&cGame::updateNoticeState);
        if (statics().cGame_s_state == STATE_NOTICE) shown.push_back(message());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"n5", "n4", "n3", "n2", "n1"}));
    EXPECT_EQ(s_hookCalls.front(), "effect 5 400 240");
    EXPECT_EQ(statics().cGame_s_state, STATE_KLONDIKE);
}

TEST_F(NoticeTest, ANoticeStateWithNothingToShowLeavesAtOnce)
{
    struct Case {
        const char* name;
        bool queueNullText;
    };
    const Case cases[] = {{"empty queue", false}, {"null text", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        statics().cGame_s_noticeCount = -1;
        // A null text takes up a queue entry but cannot be shown. It must be discarded without an
        // effect or page call, just like an empty queue.
        if (c.queueNullText) queue(nullptr, 1, 0);
        runIn(STATE_MAIN_MENU, 2, 9);
        cGame::setState(STATE_NOTICE, false, true);
        enterRequested(&cGame::initNoticeState);
        EXPECT_EQ(statics().cGame_s_state, STATE_MAIN_MENU);
        EXPECT_EQ(statics().cGame_s_phase, PHASE_RUN);
        EXPECT_EQ(statics().cGame_s_noticeCount, -1);
        EXPECT_EQ(statics().cGame_s_softkeyLeft, 2);
        EXPECT_EQ(statics().cGame_s_softkeyRight, 9);
        EXPECT_TRUE(s_hookCalls.empty());
    }
}

TEST_F(NoticeTest, NoticesShowWithoutTheirHooks)
{
    // An empty table replaces the fixture's, so both hooks are unset and showing a notice has to
    // work without calling them.
    GameParts none;
    installGameParts(&none);
    runIn(STATE_KLONDIKE, 7, 3);
    queue("alone", 0, 0);
    cGame::setState(STATE_NOTICE, false, true);
    enterRequested(&cGame::initNoticeState);
    EXPECT_EQ(message(), "alone");
    runFrame(&cGame::updateNoticeState);
    EXPECT_EQ(statics().cGame_s_state, STATE_KLONDIKE);
}

struct MessageReturnCase {
    const char* name;
    bool flag;
    std::int32_t phase;
};

TEST_F(NoticeTest, AMessageReturnsToTheStateThatOpenedIt)
{
    const MessageReturnCase cases[] = {{"run phase", false, PHASE_RUN},
                                       {"init when the flag asks", true, PHASE_INIT}};
    for (const MessageReturnCase& c : cases) {
        SCOPED_TRACE(c.name);
        StaticFields& f = statics();
        runIn(STATE_LEVEL_SELECT, 7, 3);
        // The return state -1 stands for the state that is current at the call, here the level
        // select. It is fixed now, before the message state is entered.
        cGame::showMessage(newStringFromAscii("hello"), -1, false, c.flag);
        EXPECT_EQ(f.cGame_s_messageReturnState, STATE_LEVEL_SELECT);
        EXPECT_EQ(message(), "hello");
        // Cleared so that the check after the init shows that the init itself asks for the
        // background.
        f.cGame_s_backgroundDirty = false;
        enterRequested(&cGame::initMessageState);
        EXPECT_EQ(f.cGame_s_state, STATE_MESSAGE);
        EXPECT_EQ(f.cGame_s_softkeyLeft, 4);
        EXPECT_EQ(f.cGame_s_softkeyRight, -1);
        EXPECT_TRUE(f.cGame_s_backgroundDirty);

        runFrame(&cGame::updateMessageState, 0);
        EXPECT_EQ(f.cGame_s_nextState, STATE_MESSAGE) << "no key, no answer";
        f.cGame_s_forceRepaint = false;
        runFrame(&cGame::updateMessageState);
        EXPECT_TRUE(f.cGame_s_forceRepaint);
        // Without this, the state returned to could take the same softkey press as its own.
        EXPECT_FALSE(KeyState::isKeyPressed(cGame::kActionLeftSoftkey)) << "keys are cleared";
        cGame::stepStateMachine();
        EXPECT_EQ(f.cGame_s_state, STATE_LEVEL_SELECT);
        EXPECT_EQ(f.cGame_s_phase, c.phase);
    }
}

TEST_F(NoticeTest, AMessageViaLoadingLoadsItsReturnState)
{
    StaticFields& f = statics();
    runIn(STATE_RESULTS, 7, 3);
    // Here the return state is given, so the world map is used and not the results state that
    // opened the message. The third argument sends the way back through loading, which keeps the
    // world map as its target and stops the sounds.
    cGame::showMessage(newStringFromAscii("bye"), STATE_WORLD_MAP, true, false);
    enterRequested(&cGame::initMessageState);
    runFrame(&cGame::updateMessageState);
    EXPECT_EQ(f.cGame_s_nextState, STATE_LOADING);
    EXPECT_EQ(f.cGame_s_loadingTarget, STATE_WORLD_MAP);
    EXPECT_TRUE(f.cGame_s_stopAllSounds);
    cGame::stepStateMachine();
    EXPECT_EQ(f.cGame_s_phase, PHASE_LEAVE) << "the message's leave phase runs first";
}

TEST_F(NoticeTest, SelectConfirmsAMessageOnceItsDelayHasPassed)
{
    StaticFields& f = statics();
    // Without a variant, select waits for a second tap here instead of acting at once.
    f.cGame_s_variant = -1;
    runIn(STATE_LEVEL_SELECT, 7, 3);
    cGame::showMessage(newStringFromAscii("hello"), -1, false, false);
    enterRequested(&cGame::initMessageState);
    f.cGame_s_nowTick = m_now;
    runFrame(&cGame::updateMessageState, cGame::kActionSelect);
    EXPECT_EQ(f.cGame_s_nextState, STATE_MESSAGE) << "a select waits to tell a double tap";
    // runFrame does not move the tick, so the test does. This frame presses nothing and clears the
    // keys, yet the earlier tap is confirmed after 200 ms, so a waiting select outlives a key
    // reset.
    f.cGame_s_nowTick = m_now + 200;
    runFrame(&cGame::updateMessageState, 0);
    EXPECT_EQ(f.cGame_s_nextState, STATE_LEVEL_SELECT);
}

}  // namespace
