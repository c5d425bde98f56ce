/*
 * Runs short instruction scripts through the tutorial interpreter, one call of step per frame, and
 * checks whether the script has ended, where its program counter stands and what was logged. Most
 * rules sit in a table of cases: script loads the words, then every frame may rearrange the piles
 * before its keys go in. The table and the interpreter both live in the game's statics, so what
 * one frame sets is still there for the next. The later tests use the same two calls for the
 * effects that the case table does not check, such as spots, flags and the play phase.
 */
#include "game/frontend/TutorialScript.h"
#include "game/table/Cards.h"
#include "tests/game/frontend/TutorialFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace tutorial;

constexpr std::int32_t kLeftSoftkey = cGame::kActionLeftSoftkey;
constexpr std::int32_t kRightSoftkey = cGame::kActionRightSoftkey;
constexpr std::int32_t kAce = card::kAce;

// One call of step: the keys it is given and the answer it must return, true once the script is
// over.
struct Frame {
    std::function<void()> before;  // the table as the player left it; may be empty
    std::vector<std::int32_t> keys;
    bool ended;
};

// A script that ends on a bad word keeps its place at that word, not at its length: both error
// cases expect 1. The empty script has length 0 and so ends at 0.
struct ScriptCase {
    const char* name;
    std::vector<std::int32_t> words;
    std::vector<Frame> frames;
    std::int32_t pc;     // the script's place after the last frame (its length once ended)
    const char* logged;  // a piece of the one line logged, or nullptr for none
};

void piles(const std::vector<std::string>& texts)
{
    // A card is written rank:suit from the bottom of the pile up, and a star marks it as face up.
    // "5:1 A:0" therefore has its ace face down.
    statics().cGame_s_piles = notation::pilesOf(texts, 8);
}
void foundation(const char* text)
{
    // Fills the first foundation and empties the other three, so the text alone decides the
    // foundation count.
    statics().cGame_s_foundations = notation::pilesOf({text, "", "", ""}, 13);
}

std::vector<ScriptCase> cases()
{
    // The expected places follow from instruction length. A wait for a move is an opcode and five
    // operands (rank, suit, pile, index in the pile, and 1 to arrive or 0 to leave), so skipping
    // the first one puts the script at word 6.
    return {
        {"a final wait ends the script as soon as it holds",
         {TUT_WAIT_FOUNDATION_COUNT, 1},
         {{nullptr, {}, false}, {[] { foundation("A:0*"); }, {}, true}},
         2,
         nullptr},
        {"the left softkey skips a wait that does not hold",
         {TUT_WAIT_MOVE, kAce, 0, 1, 0, 1, TUT_WAIT_KEY},
         {{nullptr, {}, false}, {nullptr, {kLeftSoftkey}, false}},
         6,
         nullptr},
        {"a card to leave: waits while it is there",
         {TUT_WAIT_MOVE, kAce, 0, 0, 0, 0},
         {{[] {
               piles({"A:0*", "", ""});
           },
           {},
           false},
          {[] {
               // Pile 0 no longer has the ace at index 0. The wait asks about that place alone, so
               // it holds wherever the ace went.
               piles({"", "A:0*", ""});
           },
           {},
           true}},
         6,
         nullptr},
        {"a card in the hand has not left yet",
         {TUT_WAIT_MOVE, kAce, 0, 0, 0, 0},
         {{[] {
               piles({"", "", ""});
               // The ace's place is empty in both frames, so the held count is all that differs.
               // Counting a lifted card as gone would end the step before the player had put it
               // down.
               statics().cGame_s_heldCount = 1;
           },
           {},
           false},
          {[] { statics().cGame_s_heldCount = 0; }, {}, true}},
         6,
         nullptr},
        {"a card to arrive must lie face up in its place",
         {TUT_WAIT_MOVE, kAce, 0, 1, 1, 1},
         {{[] {
               // Pile 1, index 1 is the right place and the ace is in it, but without the star it
               // is face down and the wait goes on.
               piles({"", "5:1 A:0", ""});
           },
           {},
           false},
          {[] {
               piles({"", "5:1 A:0*", ""});
           },
           {},
           true}},
         6,
         nullptr},
        {"a place outside the table holds no card",
         {TUT_WAIT_MOVE, kAce, 0, 7, 0, 1, TUT_WAIT_MOVE, kAce, 0, -1, 0, 0, TUT_WAIT_MOVE, kAce, 0,
          0, 99, 0},
         {{[] {
               // The first wait wants an arrival in pile 7, which cannot happen, so the softkey
               // has to skip it. The other two want a card to leave pile -1 and index 99. No card
               // is there, so they hold at once, one a frame, and end the script at word 18.
               piles({"A:0*", "", ""});
           },
           {},
           false},
          {nullptr, {kLeftSoftkey}, false},
          {nullptr, {}, false},
          {nullptr, {}, true}},
         18,
         nullptr},
        {"two cards each in its place",
         {TUT_WAIT_CARDS_AT, 3, 1, 0, 0, 2, 2, 0, 1},
         {{[] {
               // Four operands a card: rank, suit, pile, index. The script's rank 3 is the card
               // written 5 here, and its rank 2 the one written 4. The first card alone is not
               // enough.
               piles({"5:1*", "", ""});
           },
           {},
           false},
          {[] {
               piles({"5:1* 4:2*", "", ""});
           },
           {},
           true}},
         9,
         nullptr},
        {"the table count is at most n",
         {TUT_WAIT_TABLE_COUNT, 2, TUT_WAIT_KEY},
         {{[] {
               // Three cards against a limit of two; the face-down one counts as well.
               piles({"5:1 6:1*", "7:2*", ""});
           },
           {},
           false},
          {[] {
               // Two is not above the limit, so the wait holds and the script moves to word 2. It
               // has not ended, because the key wait is still to come.
               piles({"5:1 6:1*", "", ""});
           },
           {},
           false}},
         2,
         nullptr},
        {"the right softkey opens the pause menu from any instruction",
         {TUT_WAIT_KEY},
         {{nullptr, {kRightSoftkey, kLeftSoftkey}, false}},
         0,
         nullptr},
        {"a cut instruction ends the lesson with its line",
         {TUT_WAIT_KEY, TUT_WAIT_MOVE, kAce, 0},
         {{nullptr, {kLeftSoftkey}, false}, {nullptr, {}, true}},
         1,
         "instruction 59 at word 1 is cut short"},
        {"a word that is no opcode ends the lesson with its line",
         {TUT_WAIT_KEY, 44, TUT_WAIT_KEY},
         {{nullptr, {kLeftSoftkey}, false}, {nullptr, {}, true}},
         1,
         "word 1 (44) is no instruction"},
        {"an empty script ends at once", {}, {{nullptr, {}, true}}, 0, nullptr},
    };
}

TEST_F(TutorialTest, TheInterpreterRunsOneInstructionAFrame)
{
    for (const ScriptCase& c : cases()) {
        SCOPED_TRACE(c.name);
        // Made anew for every case, so a line logged by one cannot be counted in the next.
        LogRecorder log;
        StaticFields& f = statics();
        // The cases share the statics, and the one with the right softkey asks for another state,
        // so each case starts again from the same state, hand and table.
        f.cGame_s_nextState = STATE_KLONDIKE;
        f.cGame_s_heldCount = 0;
        piles({"", "", ""});
        foundation("");
        script(c.words);
        for (const Frame& frame : c.frames) {
            // Calling an empty std::function throws, so frames that leave the table alone are
            // passed over here.
            if (frame.before) frame.before();
            EXPECT_EQ(step(frame.keys), frame.ended);
        }
        EXPECT_EQ(f.cGame_s_tutorialPc, c.pc);
        if (c.logged == nullptr) {
            EXPECT_TRUE(log.lines.empty()) << testing::PrintToString(log.lines);
        } else {
            // Fatal, because the next line reads lines[0]. It also ends the whole test, so the
            // cases after it do not run.
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find(c.logged), std::string::npos) << log.lines[0];
        }
    }
}

TEST_F(TutorialTest, TheRightSoftkeyAsksForThePauseMenu)
{
    script({TUT_WAIT_KEY});
    EXPECT_FALSE(step({kRightSoftkey}));
    EXPECT_EQ(statics().cGame_s_nextState, STATE_PAUSE_MENU);
    // The wait is still the current instruction after the menu is asked for. The case table adds a
    // left softkey in the same frame, and even then the wait is not skipped.
    EXPECT_EQ(statics().cGame_s_tutorialPc, 0);
}

TEST_F(TutorialTest, SpotsAreSetAndCleared)
{
    StaticFields& f = statics();
    // Each set is an opcode and four operands, so the two take words 0 to 9 and the key wait
    // stands at 10. Negative values are stored as they come; -1 is the cleared spot.
    script({TUT_SET_SPOTS, 2, 3, -5, -5, TUT_SET_SPOTS, -1, -1, -1, -1, TUT_WAIT_KEY});
    EXPECT_FALSE(step());
    EXPECT_EQ(f.cGame_s_tutorialSpotPileA, 2);
    EXPECT_EQ(f.cGame_s_tutorialSpotCardA, 3);
    EXPECT_EQ(f.cGame_s_tutorialSpotPileB, -5);
    EXPECT_EQ(f.cGame_s_tutorialSpotCardB, -5);
    EXPECT_FALSE(step());
    EXPECT_EQ(f.cGame_s_tutorialSpotPileA, -1);
    EXPECT_EQ(f.cGame_s_tutorialSpotCardB, -1);
    EXPECT_EQ(f.cGame_s_tutorialPc, 10);
}

// A wait hands the frame to the table when the filter lets a key through or a tap landed;
// otherwise the table keeps still.
TEST_F(TutorialTest, AnAllowedKeyOrATapHandsTheFrameToTheTable)
{
    StaticFields& f = statics();
    script({TUT_WAIT_FOUNDATION_COUNT, 1});
    f.cGame_s_zone = 1;
    step({4});
    EXPECT_EQ(f.cGame_s_playPhase, PLAY_TUTORIAL) << "right outside Klondike's columns";
    // The same key as before; the zone alone decides whether the filter lets it through.
    f.cGame_s_zone = 0;
    step({4});
    EXPECT_EQ(f.cGame_s_playPhase, PLAY_INPUT);
    f.cGame_s_tutorialTap = true;
    step();
    EXPECT_EQ(f.cGame_s_playPhase, PLAY_INPUT);
}

TEST_F(TutorialTest, TheHandFlagAndTheSceneLayoutAreSet)
{
    StaticFields& f = statics();
    script({TUT_SET_FLAG, 0, TUT_OP47, 21, TUT_SET_FLAG, 1});
    EXPECT_FALSE(step());
    EXPECT_FALSE(f.cGame_s_showHand);
    EXPECT_FALSE(step());
    EXPECT_EQ(f.cGame_s_tutorialSceneLayout, 21);
    // The last instruction takes effect in the frame that also reports the end, so the hand is
    // back when step returns true.
    EXPECT_TRUE(step());
    EXPECT_TRUE(f.cGame_s_showHand);
}

}  // namespace
