/*
 * Checks the yes/no dialogs: the text and default of each, the state that an answer requests, and
 * the end-of-game functions it calls. The fixture puts recording functions into a copy of the
 * game's function table, so an answer leaves a list of strings in call order instead of touching
 * saved data. A test sets the game's fields, opens a dialog over a state, and feeds touch releases
 * straight to the dialog's update. No frame runs after that, so the requested next state can still
 * be read. The list is shared by the whole file and is emptied whenever a dialog is opened.
 */
#include "tests/game/boot/BuiltArchiveFixture.h"

#include "game/core/Play.h"

#include <string>
#include <vector>

namespace {

// Kept at file scope because the table takes plain function pointers, which cannot carry a pointer
// to the fixture.
std::vector<std::string> s_entries;
// What the recording reset reports back; SetUp sets it to false, so a test that wants success must
// say so.
bool s_resetSucceeds = false;

void recordClear(bool currentOnly) { s_entries.push_back(currentOnly ? "clear" : "clear all"); }
// Notes the variant at the moment of the call, so a Klondike deal gives "end 20" and a call after
// the variant was forgotten would give "end -1".
void recordEnd() { s_entries.push_back("end " + std::to_string(statics().cGame_s_variant)); }
void recordTally() { s_entries.push_back("tally"); }
void recordSave() { s_entries.push_back("save"); }
void recordFirst() { s_entries.push_back("first"); }
void recordLoadSaved() { s_entries.push_back("load"); }
void recordFireworks(std::int32_t ms) { s_entries.push_back("fireworks " + std::to_string(ms)); }
// endGame forgets the variant, as the real one does.
void endForgetting()
{
    // Recorded first, because the next line wipes the variant that the entry contains.
    recordEnd();
    statics().cGame_s_variant = -1;
}
bool recordReset()
{
    s_entries.push_back("reset");
    return s_resetSucceeds;
}

// Dialogs over the default archive (booted to the sound question) with recording entries for
// the ends of a game.
class DialogAnswersTest : public BuiltArchiveTest {
protected:
    // The list and the reset result are file-wide and survive from one test to the next, so they
    // are set back here before the game boots.
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        s_entries.clear();
        s_resetSucceeds = false;
        ASSERT_NE(bootGame(), nullptr);
        ASSERT_TRUE(framesUntil(STATE_DIALOG, 400));
        // Starts from the full built table and replaces just the functions below, so the rest of
        // the game goes on working.
        m_parts = builtGameParts();
        m_parts.clearSavedGame = &recordClear;
        m_parts.endGame = &endForgetting;
        m_parts.tallyScore = &recordTally;
        m_parts.saveGame = &recordSave;
        m_parts.recordFirstPlay = &recordFirst;
        m_parts.loadSavedGame = &recordLoadSaved;
        m_parts.startFireworks = &recordFireworks;
        m_parts.resetAllData = &recordReset;
        // The game receives a pointer to the table, which is why m_parts is a member and not a
        // local of this method.
        installGameParts(&m_parts);
    }

    // Opens the dialog over a running Klondike deal (or over state `over`).
    void openOver(std::int32_t id, std::int32_t over = STATE_KLONDIKE)
    {
        StaticFields& f = statics();
        // Both fields are set so that the dialog opens over a settled state, which is the one a
        // "back" answer returns to.
        f.cGame_s_state = f.cGame_s_nextState = over;
        f.cGame_s_phase = PHASE_RUN;
        // Set before the dialog opens, because the dialog hides the softkeys and a "back" answer
        // must bring 5 and 7 back.
        cGame::setSoftkeys(5, 7);
        cGame::openDialog(id);
        // Stands in for the frame loop: takes up the state that openDialog requested and goes
        // straight to its run phase, so that updateDialog can be called at once.
        f.cGame_s_state = f.cGame_s_nextState;
        f.cGame_s_phase = PHASE_RUN;
        // Drops whatever was recorded while opening, so the list holds just what the answer
        // causes.
        s_entries.clear();
    }

    // The top of the button area, as the touch rows count it.
    std::int32_t rowsTop()
    {
        const StaticFields& f = statics();
        // Valid only once the dialog is open, since both heights come from its layout. With a text
        // height of 100 and a button area of 60 it gives ((100 - 60 + 480) >> 1) + 10 = 270.
        return ((f.cGame_s_dialogTextHeight - f.cGame_s_dialogBoxY + 480) >> 1) + 10;
    }

    // Plants one touch release and runs one dialog update, with no press and no frame around it.
    void release(std::int32_t x, std::int32_t y)
    {
        StaticFields& f = statics();
        f.cGame_s_touchReleaseX = x;
        f.cGame_s_touchReleaseY = y;
        cGame::updateDialog();
    }

    // A tap on the row of the answer, twice: the first chooses it when it is not chosen.
    void answer(bool yes)
    {
        // Yes is tapped one pixel below the top and no on the bottom edge: with a top of 270 and a
        // height of 60, y is 271 or 330.
        const std::int32_t y = yes ? rowsTop() + 1 : rowsTop() + statics().cGame_s_dialogBoxY;
        // Choice 0 is yes and 1 is no. The extra tap is made only when the other answer is chosen;
        // a tap on the chosen answer already confirms, so a second one would land after the dialog
        // had closed.
        if (statics().cGame_s_dialogChoice != (yes ? 0 : 1)) release(400, y);
        release(400, y);
    }

    GameParts m_parts;
};

TEST_F(DialogAnswersTest, EveryDialogAsksItsQuestionWithItsDefault)
{
    const struct {
        std::int32_t text;
        std::int32_t defaultChoice;
    } rows[] = {
        {565, 1}, {54, 0},  {284, 0}, {282, 0}, {359, 0}, {360, 0}, {569, 1},
        {570, 1}, {572, 1}, {574, 1}, {573, 1}, {575, 1}, {576, 1}, {566, 0},
        {577, 1}, {578, 0}, {581, 0}, {572, 1}, {956, 1},
    };
    StaticFields& f = statics();
    // The row number is the dialog's id, so the table above must keep its order and have one row
    // for each of the 19 ids.
    for (std::int32_t id = 0; id < 19; ++id) {
        SCOPED_TRACE(id);
        openOver(id);
        EXPECT_EQ(f.cGame_s_dialogText, rows[id].text);
        EXPECT_EQ(f.cGame_s_dialogChoice, rows[id].defaultChoice);
        ASSERT_NE(f.cGame_s_dialogButtonTexts, nullptr);
        // Dialog 16, the one about a saved game, has labels of its own; the others share 15 and 14
        // for yes and no.
        EXPECT_EQ(f.cGame_s_dialogButtonTexts->get(0), id == 16 ? 579 : 15);
        EXPECT_EQ(f.cGame_s_dialogButtonTexts->get(1), id == 16 ? 580 : 14);
        EXPECT_EQ(f.cGame_s_softkeyLeft, -1);
        EXPECT_EQ(f.cGame_s_softkeyRight, -1);
        // Without a button area there would be no rows to touch.
        EXPECT_GT(f.cGame_s_dialogBoxY, 0);
        // a resume brings the default back
        f.cGame_s_dialogChoice = 1 - rows[id].defaultChoice;
        // The choice was just flipped (1 - 0 = 1, 1 - 1 = 0), so the default can only be seen
        // again if the update restored it.
        f.cGame_s_pauseToggled = true;
        cGame::updateDialog();
        // Cleared so that the next dialog's checks do not begin with a resume pending.
        f.cGame_s_pauseToggled = false;
        EXPECT_EQ(f.cGame_s_dialogChoice, rows[id].defaultChoice);
    }
}

// One answer to one dialog: the play mode, variant and tutorial flag it is given under, then the
// request and the calls expected from it.
struct AnswerCase {
    const char* name;
    std::int32_t id;
    bool yes;
    std::int32_t playMode;
    std::int32_t variant;
    bool tutorial;
    std::int32_t next;    // the state requested
    bool init;            // with its init phase
    std::int32_t target;  // STATE_LOADING's target, a message's return state, or -1
    // Compared as a whole, so the order counts as well as the calls: tally stands before end,
    // which forgets the variant, and "play again" ends the game before it clears the save.
    std::vector<std::string> entries;
};

// Each answer: the state it asks for, and which ends of the game it calls, in order.
TEST_F(DialogAnswersTest, EachAnswerRequestsItsStateAndCallsItsEntries)
{
    constexpr std::int32_t Q = PLAY_MODE_QUICK;
    constexpr std::int32_t C = PLAY_MODE_CAREER;
    constexpr std::int32_t K = STATE_KLONDIKE;
    // In the entries below, these variants appear as numbers: "end 20" is Klondike and "end 33"
    // the bonus round.
    constexpr std::int32_t B = STATE_BONUS_ROUND;
    const AnswerCase cases[] = {
        {"restart", 0, true, Q, K, false, K, true, -1, {"clear"}},
        {"restart: back", 0, false, Q, K, false, K, false, -1, {}},
        {"lesson first", 1, true, Q, K, false, K, true, -1, {}},
        {"no lesson", 1, false, Q, K, false, K, true, -1, {"first"}},
        {"bonus round", 2, true, C, K, false, STATE_MESSAGE, true, B, {}},
        {"no bonus round",
         2,
         false,
         C,
         K,
         false,
         STATE_LOADING,
         true,
         STATE_WORLD_VARIANTS,
         {"clear", "end 20"}},
        {"bonus continues", 3, true, C, B, false, STATE_BONUS_RESULT, false, -1, {}},
        {"bonus stops in quick play",
         3,
         false,
         Q,
         B,
         false,
         STATE_LOADING,
         true,
         STATE_VARIANT_SELECT,
         {"clear", "end 33"}},
        {"one joker", 4, true, C, B, false, B, true, -1, {}},
        {"two jokers: no",
         5,
         false,
         C,
         B,
         false,
         STATE_LOADING,
         true,
         STATE_WORLD_VARIANTS,
         {"clear", "end 33"}},
        {"sound on", 6, true, Q, -1, false, STATE_TITLE, true, -1, {}},
        {"sound off", 6, false, Q, -1, false, STATE_TITLE, true, -1, {}},
        {"career deal ended",
         7,
         true,
         C,
         K,
         false,
         STATE_CONFIRM_START,
         true,
         -1,
         {"clear", "tally", "end 20"}},
        {"career bonus ended",
         7,
         true,
         C,
         B,
         false,
         STATE_LOADING,
         true,
         STATE_WORLD_VARIANTS,
         {"clear", "end 33"}},
        {"career deal kept", 7, false, C, K, false, K, false, -1, {}},
        {"exit with a save", 8, true, Q, K, false, STATE_EXIT, true, -1, {"save"}},
        {"exit from a lesson", 8, true, Q, K, true, STATE_EXIT, true, -1, {}},
        {"exit from the bonus round", 8, true, C, B, false, STATE_EXIT, true, -1, {}},
        {"exit: back", 8, false, Q, K, false, K, false, -1, {}},
        {"main menu asks to save", 9, true, Q, K, false, STATE_DIALOG, true, -1, {}},
        {"main menu from the rules",
         9,
         true,
         PLAY_MODE_RULES,
         K,
         false,
         STATE_LOADING,
         true,
         STATE_MAIN_MENU,
         {"end 20"}},
        {"main menu from a lesson",
         9,
         true,
         Q,
         K,
         true,
         STATE_LOADING,
         true,
         STATE_MAIN_MENU,
         {"end 20"}},
        {"to the world",
         10,
         true,
         C,
         B,
         false,
         STATE_LOADING,
         true,
         STATE_WORLD_VARIANTS,
         {"end 33"}},
        {"lesson left in learn mode",
         11,
         true,
         PLAY_MODE_LEARN,
         K,
         true,
         STATE_LOADING,
         true,
         STATE_VARIANT_SELECT,
         {"end 20"}},
        {"lesson left for a deal", 11, true, Q, K, true, K, true, -1, {"first"}},
        {"lesson kept", 11, false, Q, K, true, K, false, -1, {}},
        {"to the variants",
         12,
         true,
         Q,
         K,
         false,
         STATE_LOADING,
         true,
         STATE_VARIANT_SELECT,
         {"clear", "end 20"}},
        {"play again", 13, true, Q, K, false, K, true, -1, {"end 20", "clear"}},
        {"no more",
         13,
         false,
         Q,
         K,
         false,
         STATE_LOADING,
         true,
         STATE_VARIANT_SELECT,
         {"clear", "end 20"}},
        {"no more in career",
         13,
         false,
         C,
         K,
         false,
         STATE_LOADING,
         true,
         STATE_WORLD_VARIANTS,
         {"clear", "end 20"}},
        {"reset refused", 14, true, Q, -1, false, STATE_OPTIONS, true, -1, {"reset"}},
        {"save and leave",
         15,
         true,
         Q,
         K,
         false,
         STATE_LOADING,
         true,
         STATE_MAIN_MENU,
         {"save", "end 20"}},
        {"leave unsaved",
         15,
         false,
         Q,
         K,
         false,
         STATE_LOADING,
         true,
         STATE_MAIN_MENU,
         {"clear", "end 20"}},
        {"leave unsaved in career",
         15,
         false,
         C,
         K,
         false,
         STATE_RESULTS,
         true,
         -1,
         {"clear", "tally", "end 20"}},
        {"exit", 17, true, Q, -1, false, STATE_EXIT, true, -1, {}},
        {"end the game", 18, true, C, K, false, STATE_RESULTS, true, -1, {"tally", "end 20"}},
        {"keep playing", 18, false, C, K, false, K, false, -1, {}},
    };
    StaticFields& f = statics();
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        f.cGame_s_playMode = c.playMode;
        f.cGame_s_variant = c.variant;
        f.cGame_s_tutorialActive = c.tutorial;
        // Holds the career endings on the branch without fireworks; the reached target has a test
        // of its own.
        f.cGame_s_targetReached = false;
        openOver(c.id);
        // A value other than 0 makes the reset by a yes visible, and shows that a no leaves both
        // scrolls alone.
        f.cGame_s_mainMenuScroll = f.cGame_s_pauseScroll = 2;
        answer(c.yes);
        EXPECT_EQ(f.cGame_s_mainMenuScroll, c.yes ? 0 : 2) << "a yes resets the menus' scroll";
        EXPECT_EQ(f.cGame_s_pauseScroll, c.yes ? 0 : 2);
        // The request is read from the next state, as no frame has run to carry it out. The init
        // flag tells a fresh start from a plain return: restarting Klondike and going back to it
        // both ask for the same state.
        EXPECT_EQ(f.cGame_s_nextState, c.next);
        EXPECT_EQ(f.cGame_s_initRequested, c.init);
        // The target has a meaning only on the way through the loading state; in other cases it
        // may still hold the value of an earlier row.
        if (c.next == STATE_LOADING) {
            EXPECT_EQ(f.cGame_s_loadingTarget, c.target);
        }
        if (c.next == STATE_MESSAGE) {
            EXPECT_EQ(f.cGame_s_messageReturnState, c.target);
        }
        EXPECT_EQ(s_entries, c.entries);
        // Leaving a deal for the main menu opens dialog 15, which asks about saving. Closing the
        // first dialog must therefore not take away the buttons that the second has just set.
        if (c.next == STATE_DIALOG) {
            EXPECT_EQ(f.cGame_s_dialogId, 15);
            EXPECT_NE(f.cGame_s_dialogButtonTexts, nullptr) << "the next dialog keeps its buttons";
        } else {
            EXPECT_EQ(f.cGame_s_dialogButtonTexts, nullptr);
        }
        // A return to the running deal without init; the softkeys are the pair that openOver set
        // before the dialog hid them.
        if (!c.init && c.next == K) {
            EXPECT_EQ(f.cGame_s_softkeyLeft, 5) << "back restores the softkeys";
            EXPECT_EQ(f.cGame_s_softkeyRight, 7);
        }
    }
}

// A career deal ended with its target reached closes with a success text, fireworks and its
// sound; otherwise with a text of the other range and the other sound. The confirming click
// does not take the closing sound's place.
TEST_F(DialogAnswersTest, AnEndedCareerDealClosesWithItsText)
{
    StaticFields& f = statics();
    for (const bool reached : {true, false}) {
        SCOPED_TRACE(reached);
        f.cGame_s_playMode = PLAY_MODE_CAREER;
        f.cGame_s_variant = STATE_KLONDIKE;
        f.cGame_s_targetReached = reached;
        // The check flag, the sound switch and the sound id get values that the ending must change
        // or depend on, so the checks below cannot pass by leftovers of the first round.
        f.cGame_s_challengeCheck = true;
        f.cGame_s_soundOn = true;
        f.cGame_s_soundPlayId = -1;
        openOver(7);
        answer(true);
        // Each range holds six texts: 710 to 715 for a reached target and 716 to 721 for a missed
        // one. Just the range is checked, not which text was picked.
        const std::int32_t first = reached ? 710 : 716;
        EXPECT_GE(f.cGame_s_confirmText, first);
        EXPECT_LE(f.cGame_s_confirmText, first + 5);
        // The results are not requested directly; they are stored as the value that the confirm
        // screen carries.
        EXPECT_EQ(f.cGame_s_confirmValue, STATE_RESULTS);
        EXPECT_FALSE(f.cGame_s_challengeCheck);
        // The fireworks come after the tally and before the end of the game, and only with the
        // target reached.
        const std::vector<std::string> expected =
            reached ? std::vector<std::string>{"clear", "tally", "fireworks 5000", "end 20"}
                    : std::vector<std::string>{"clear", "tally", "end 20"};
        EXPECT_EQ(s_entries, expected);
        EXPECT_EQ(f.cGame_s_soundPlayId, reached ? 3 : 2);
        EXPECT_EQ(f.cGame_s_soundPlayChannel, 0);
    }
}

TEST_F(DialogAnswersTest, AResetShowsItsMessageOnlyWhenItWorked)
{
    StaticFields& f = statics();
    // Needed because the recording reset fails by default; the refused case, which goes back to
    // the options without a message, is in the table of answers above.
    s_resetSucceeds = true;
    openOver(14, STATE_OPTIONS);
    answer(true);
    EXPECT_EQ(f.cGame_s_nextState, STATE_MESSAGE);
    // The message returns to the options, the state that the dialog was opened over.
    EXPECT_EQ(f.cGame_s_messageReturnState, STATE_OPTIONS);
    EXPECT_TRUE(f.cGame_s_messageFlag);
}

// The saved game's dialog: a resume loads the saved variant in its world; a bad record counts
// as none; in career a no tallies the saved game into the results.
TEST_F(DialogAnswersTest, ASavedGameIsResumedOrTallied)
{
    StaticFields& f = statics();
    const struct {
        const char* name;
        bool yes;
        std::int32_t playMode;
        std::int32_t savedVariant;
        std::int32_t savedWorld;
        std::int32_t next;
        std::vector<std::string> entries;
    } cases[] = {
        {"resume", true, PLAY_MODE_QUICK, STATE_MEMORY_PAIRS, 3, STATE_LOADING, {}},
        {"a bad variant", true, PLAY_MODE_QUICK, 34, 3, STATE_VARIANT_SELECT, {"clear"}},
        {"a bad world", true, PLAY_MODE_QUICK, STATE_KLONDIKE, 6, STATE_VARIANT_SELECT, {"clear"}},
        {"quick play: a new game",
         false,
         PLAY_MODE_QUICK,
         STATE_KLONDIKE,
         1,
         STATE_VARIANT_SELECT,
         {"clear"}},
        {"career: the results",
         false,
         PLAY_MODE_CAREER,
         STATE_KLONDIKE,
         1,
         STATE_RESULTS,
         {"load", "tally", "end -1"}},
        {"career bonus: a new game",
         false,
         PLAY_MODE_CAREER,
         STATE_BONUS_ROUND,
         1,
         STATE_VARIANT_SELECT,
         {"clear"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.cGame_s_playMode = c.playMode;
        // No game is running when this question is asked. The recording load does not set a
        // variant either, which is why the career row expects "end -1".
        f.cGame_s_variant = -1;
        f.cGame_s_savedVariant = c.savedVariant;
        f.cGame_s_savedWorld = c.savedWorld;
        // A resume sets these flags, so they are cleared for each case; otherwise the checks could
        // pass on what an earlier row left behind.
        f.cGame_s_resumeSavedGame = false;
        f.cGame_s_memoryPairsResumed = false;
        f.cGame_s_resultsFromSavedGame = false;
        openOver(16, STATE_VARIANT_SELECT);
        // A yes with a saved variant of 34 or a saved world of 6 is turned down: the save is
        // cleared and the variant list comes back, just as after a no in quick play.
        answer(c.yes);
        EXPECT_EQ(f.cGame_s_nextState, c.next);
        EXPECT_EQ(s_entries, c.entries);
        if (c.next == STATE_LOADING) {
            // The saved variant becomes the loading target and the saved world the current one, so
            // the deal is loaded where it was left.
            EXPECT_EQ(f.cGame_s_loadingTarget, c.savedVariant);
            EXPECT_EQ(f.cGame_s_world, c.savedWorld);
            EXPECT_TRUE(f.cGame_s_resumeSavedGame);
            EXPECT_TRUE(f.cGame_s_memoryPairsResumed);
        }
        // Checked in every case, so the flag must also stay off on the routes that do not lead to
        // the results.
        EXPECT_EQ(f.cGame_s_resultsFromSavedGame, c.next == STATE_RESULTS);
    }
}

// Rows of the button area: the upper half yes, the lower half (its bottom edge included) no;
// a touch on the other answer only chooses it; outside nothing, and every touch is consumed.
TEST_F(DialogAnswersTest, TouchRowsChooseThenConfirm)
{
    StaticFields& f = statics();
    f.cGame_s_variant = STATE_KLONDIKE;
    f.cGame_s_playMode = PLAY_MODE_QUICK;
    openOver(0);
    const std::int32_t top = rowsTop();
    const std::int32_t height = f.cGame_s_dialogBoxY;
    // The default of dialog 0 is no, so this first tap on the yes row moves the choice to 0 and
    // must not confirm yet.
    release(400, top + 1);
    EXPECT_EQ(f.cGame_s_dialogChoice, 0);
    EXPECT_EQ(f.cGame_s_nextState, STATE_DIALOG);
    EXPECT_EQ(f.cGame_s_touchReleaseX, -1);
    // The four points lie just outside the area, which spans x 200 to 600 and y from top to top +
    // height. Yes is chosen by now, so a tap wrongly taken for its row would confirm and change
    // the next state checked further down.
    for (const auto& [x, y] : {std::pair{199, top + 1}, std::pair{601, top + 1},
                               std::pair{400, top - 1}, std::pair{400, top + height + 1}}) {
        release(x, y);
        EXPECT_EQ(f.cGame_s_dialogChoice, 0) << x << "," << y;
        // The release is set to -1 even when it hits nothing, so it cannot be handled again by a
        // later update.
        EXPECT_EQ(f.cGame_s_touchReleaseX, -1);
    }
    // The bottom edge still belongs to no. As yes was chosen, this tap just moves the choice and
    // the dialog stays open.
    release(400, top + height);
    EXPECT_EQ(f.cGame_s_dialogChoice, 1);
    EXPECT_EQ(f.cGame_s_nextState, STATE_DIALOG);
    // A point just inside the lower half: with a height of 60 it is top + 31. No is already
    // chosen, so this tap confirms it.
    release(400, top + height / 2 + 1);
    EXPECT_EQ(f.cGame_s_nextState, STATE_KLONDIKE) << "the chosen no confirms: back";
    openOver(0);
    f.cGame_s_dialogBoxY = 0;
    // The top is worked out again because the height is part of it: with a text height of 100,
    // going from 60 to 0 moves it from 270 to 300. The tap falls on the very top, and the default
    // no must stay.
    release(400, rowsTop());
    EXPECT_EQ(f.cGame_s_dialogChoice, 1) << "no button area, no rows";
}

}  // namespace
