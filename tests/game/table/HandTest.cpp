/*
 * Drives the hand that carries cards, and the table steps around it, by writing the game's static
 * fields directly, calling one or a few cGame functions and reading the fields back. The first
 * tests follow the hand through starting an action, ending it and gliding to the cursor. The next
 * ones cover pick-ups and drops, including the refused ones, which must leave both the table and
 * the undo count as they were. The last ones cover card turning, overlay effects, move counting,
 * the quick move and the card preview. State lives in the statics and carries over within a test,
 * so loops reset the fields they compare before each call.
 */
#include "tests/game/table/MovesFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class HandTest : public MovesTest {};

TEST_F(HandTest, EachHandActionStartsItsAnimationSoundAndBox)
{
    // Holds the inputs that pick a variant of an action, then what must come out. A channel and
    // sound of -1 mean that no sound was started, as in the row for action 5.
    struct Case {
        std::int32_t action, zone, movingCard;
        std::int32_t anim, channel, sound, request;
        const char* box;  // x y w h from the hand at (100, 200), or "" for none
    };
    // Actions 1 and 4 appear twice because a second input decides their result: for action 1 the
    // moving card selects animation 5 or 17, and for action 4 the zone selects the channel and
    // sound. Box corners are offsets from the hand, so "85 180" is 15 left of and 20 above (100,
    // 200).
    const Case cases[] = {
        {1, 2, 0x21, 5, 1, 21, 4, "85 180 80 70"}, {1, 2, 0x25, 17, 1, 21, 4, "85 180 80 70"},
        {2, 0, 0, 4, 1, 18, 4, "85 180 80 70"},    {3, 0, 0, 1, 1, 21, 0, ""},
        {4, 1, 0, 2, 0, 11, 4, "70 170 90 150"},   {4, 0, 0, 2, 1, 19, 4, "70 170 90 150"},
        {5, 0, 0, 3, -1, -1, 2, "55 180 80 70"},   {7, 3, 0, 6, 1, 22, 4, "85 180 80 70"},
        {8, 0, 0, 7, 1, 21, 4, "85 180 80 70"},
    };
    StaticFields& f = statics();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Start from no action and a finished hand, so that the checks below can pass only if this
        // call set both fields.
        f.cGame_s_handAction = -1;
        f.cGame_s_handDone = true;
        f.cGame_s_zone = c.zone;
        f.cGame_s_movingCard = c.movingCard;
        f.cGame_s_redrawRequest = 0;
        f.cGame_s_redrawBoxX = f.cGame_s_redrawBoxY = f.cGame_s_redrawBoxW = f.cGame_s_redrawBoxH =
            0;
        f.cGame_s_soundPlayId = f.cGame_s_soundPlayChannel = -1;
        // The cursor and the hand share one position, so the expected box is the same whichever of
        // the two it is measured from.
        f.cGame_s_cursorX = 100;
        f.cGame_s_cursorY = 200;
        f.cGame_s_handPlayer->m_x = 100;
        f.cGame_s_handPlayer->m_y = 200;
        cGame::setHandAction(c.action);
        EXPECT_EQ(f.cGame_s_handAction, c.action);
        EXPECT_FALSE(f.cGame_s_handDone);
        EXPECT_EQ(f.cGame_s_handPlayer->m_anim, c.anim);
        EXPECT_EQ(f.cGame_s_soundPlayChannel, c.channel);
        EXPECT_EQ(f.cGame_s_soundPlayId, c.sound);
        EXPECT_EQ(f.cGame_s_redrawRequest, c.request);
        const std::string box =
            std::to_string(f.cGame_s_redrawBoxX) + " " + std::to_string(f.cGame_s_redrawBoxY) +
            " " + std::to_string(f.cGame_s_redrawBoxW) + " " + std::to_string(f.cGame_s_redrawBoxH);
        // Action 3 has no box to compare; its request of 0 has already shown that it asks for no
        // redraw.
        if (*c.box != 0) {
            EXPECT_EQ(box, c.box);
        }
    }
    // Action -1 is the idle hand: it counts as done at once and shows animation 0. Its box starts
    // at 200 - 30 = 170, whereas the last case left 180, so the value cannot be a leftover.
    cGame::setHandAction(-1);
    EXPECT_TRUE(f.cGame_s_handDone);
    EXPECT_EQ(f.cGame_s_handPlayer->m_anim, 0);
    EXPECT_EQ(f.cGame_s_redrawBoxY, 170);
}

TEST_F(HandTest, AnActionEndsWithItsAnimationOrAtOnceWithoutAHand)
{
    StaticFields& f = statics();
    // The done flag and the action number are separate: one advance sets the flag, while the
    // number stays 3 until the run step clears it.
    cGame::setHandAction(3);
    cGame::advanceHand();
    EXPECT_TRUE(f.cGame_s_handDone);
    EXPECT_EQ(f.cGame_s_handAction, 3) << "the run step ends it";

    // Action 5 of the pair games ends at once unless a command waits.
    f.cGame_s_variant = STATE_MONTE_CARLO;
    cGame::setHandAction(5);
    cGame::advanceHand();
    EXPECT_EQ(f.cGame_s_handAction, -1);
    // With a command waiting, the same two calls must leave action 5 running instead of dropping
    // back to -1.
    f.cGame_s_commandPending = true;
    cGame::setHandAction(5);
    cGame::advanceHand();
    EXPECT_EQ(f.cGame_s_handAction, 5);

    // Without a player no animation can ever end, so the action must be done from the start or
    // play would wait forever. The advance and the glide must also cope with the null player and
    // leave the phase at input.
    f.cGame_s_handPlayer = nullptr;
    f.cGame_s_handAction = -1;
    cGame::setHandAction(4);
    EXPECT_TRUE(f.cGame_s_handDone);
    cGame::advanceHand();
    cGame::glideHand();
    EXPECT_EQ(f.cGame_s_playPhase, PLAY_INPUT);
}

// A plain glide covers half the way in its first frame, x going from 0 to 50 of 100, and the rest
// in its second. The odd target of 51 shows that halving loses no pixel at the end.
TEST_F(HandTest, AGlideTakesTwoFramesOrOneWithAutoRepeat)
{
    StaticFields& f = statics();
    for (bool repeat : {false, true}) {
        f.cGame_s_autoRepeat = repeat;
        f.cGame_s_handPlayer->m_x = 0;
        f.cGame_s_handPlayer->m_y = 0;
        f.cGame_s_cursorX = 100;
        f.cGame_s_cursorY = 51;
        f.cGame_s_playPhase = PLAY_GLIDE;
        std::int32_t frames = 0;
        // The limit of five frames turns a glide that never ends into a failed count rather than a
        // hang.
        while (f.cGame_s_playPhase == PLAY_GLIDE && frames < 5) {
            cGame::glideHand();
            ++frames;
            if (frames == 1 && !repeat) {
                EXPECT_EQ(f.cGame_s_handPlayer->m_x, 50);
            }
        }
        EXPECT_EQ(frames, repeat ? 1 : 2);
        EXPECT_EQ(f.cGame_s_handPlayer->m_y, 51);
        EXPECT_FALSE(f.cGame_s_glideStarted);
    }
}

TEST_F(HandTest, MovesPastTheArraysAreRefusedAndChangeNothing)
{
    StaticFields& f = statics();
    struct Case {
        const char* what;
        // A plain function pointer takes lambdas without captures only, which is why the moves
        // call ::statics() instead of using the local f.
        void (*move)();
    };
    const Case cases[] = {
        {"a pick-up into a full hand",
         [] {
             ::statics().cGame_s_heldCards = notation::pileOf("2:0*");
             ::statics().cGame_s_heldCount = 1;
             cursorOn(0, 0, 0);
             cGame::pickUpCard();
         }},
        {"a pick-up with no hand",
         [] {
             ::statics().cGame_s_heldCards = nullptr;
             cursorOn(0, 0, 0);
             cGame::pickUpCard();
         }},
        {"a drop on a full column",
         [] {
             ::statics().cGame_s_heldCards = notation::pileOf("2:0* 3:0*", 4);
             ::statics().cGame_s_heldCount = 2;
             // Column 1 already holds Q and J, its full capacity of two, so neither held card has
             // room. The hand's own array is longer, which leaves the column as the limit.
             cursorOn(0, 1, 0);
             cGame::dropAllHeld(false);
         }},
        {"a drop on a full foundation",
         [] {
             ::statics().cGame_s_heldCards = notation::pileOf("2:0*", 4);
             ::statics().cGame_s_heldCount = 1;
             ::statics().cGame_s_foundations = notation::pilesOf({"A:0* 2:0*"});
             cursorOn(1, 0);
             ::statics().cGame_s_zoneSlot = 0;
             cGame::dropAllHeld(false);
         }},
        {"a drop on a taken cell",
         [] {
             ::statics().cGame_s_heldCards = notation::pileOf("2:0*", 4);
             ::statics().cGame_s_heldCount = 1;
             ::statics().cGame_s_freeCells = notation::pileOf("5:0* -");
             // Cell 1 is empty, yet the drop aimed at cell 0 must be refused rather than diverted.
             cursorOn(4, 0);
             ::statics().cGame_s_cellSlot = 0;
             cGame::dropAllHeld(false);
         }},
        {"a recycle with cards in the stock",
         [] {
             ::statics().cGame_s_stockCount = 1;
             ::statics().cGame_s_wasteCount = 1;
             putSlot(::statics().cGame_s_waste, 0, 0x99);
             cGame::recycleWasteToStock();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setPiles({"K:0*", "Q:1* J:2*"}, 2);
        f.cGame_s_cursorPlayer->setAnimLooping(0);
        // The move runs twice because it also lays out its own hand, cells or counts. The first
        // run puts that layout in place, and the dump taken after it can then be compared with the
        // one after the second.
        c.move();
        const std::string before = dump();
        // Put the cursor back to animation 0, so that the 2 checked below comes from the second
        // refusal and not from the first.
        f.cGame_s_cursorPlayer->setAnimLooping(0);
        c.move();
        EXPECT_EQ(dump(), before);
        EXPECT_EQ(f.cGame_s_cursorPlayer->m_anim, 2);
        EXPECT_EQ(f.cGame_s_undoCount, -1);
    }
}

TEST_F(HandTest, AnEmptyPlaceGivesNothingAndRecordsNothing)
{
    StaticFields& f = statics();
    // The cursor stands on the empty column 0; the 5 in column 1 must not be taken in its place.
    setPiles({"", "5:0*"});
    for (std::int32_t zone : {0, 1, 3, 4, 2}) {
        cursorOn(zone, 0);
        f.cGame_s_zoneSlot = 2;
        f.cGame_s_freeCells = notation::pileOf("- -");
        cGame::pickUpCard();
        EXPECT_EQ(f.cGame_s_heldCount, 0) << zone;
        EXPECT_EQ(f.cGame_s_undoCount, -1) << zone;
    }
}

TEST_F(HandTest, TheWasteTakesOneCardAndTheRestStayInTheHand)
{
    StaticFields& f = statics();
    f.cGame_s_heldCards = notation::pileOf("5:0* 6:1* 7:2*", 14);
    f.cGame_s_heldCount = 3;
    f.cGame_s_heldFrom = -2;
    // The last held card, 7:2, goes to the waste and the other two stay. The source mark of -2
    // must survive with them; it becomes -1 once the hand is empty, as the foundation drop below
    // shows.
    cursorOn(3, 0);
    cGame::dropAllHeld(false);
    EXPECT_EQ(notation::textOf(f.cGame_s_waste), "7:2*");
    EXPECT_EQ(f.cGame_s_wasteCount, 1);
    EXPECT_EQ(notation::textOf(f.cGame_s_heldCards), "5:0* 6:1*");
    EXPECT_EQ(f.cGame_s_heldCount, 2);
    EXPECT_EQ(f.cGame_s_heldFrom, -2) << "cards are still held";
    EXPECT_EQ(cGame::checkTable(nullptr), "");

    // Onto a foundation every held card goes, the last first.
    f.cGame_s_heldCards = notation::pileOf("3:1* 2:1* A:1*", 14);
    f.cGame_s_heldCount = 3;
    cursorOn(1, 0);
    f.cGame_s_zoneSlot = 1;
    f.cGame_s_clearedCards = 0;
    cGame::dropAllHeld(false);
    EXPECT_EQ(foundationText(1), "A:1* 2:1* 3:1*");
    EXPECT_EQ(f.cGame_s_clearedCards, 3);
    EXPECT_EQ(f.cGame_s_heldFrom, -1);
    EXPECT_EQ(f.cGame_s_cursorPlayer->m_anim, 1);
}

TEST_F(HandTest, TheLowerColumnTurnsFirstWithItsSparkle)
{
    StaticFields& f = statics();
    spritefixture::SpriteBuilder b;
    b.frame({{b.solid(2, 2, 0xFFFFFFFF), 0, 0}});
    b.animation({{0}, {0}});
    f.cGame_s_effectPlayer = newObject<TesselPlayer>(b.build(), 0, 0);
    f.cGame_s_effectBusy = false;
    setPiles({"K:0*", "2:0 3:0", "4:0 5:0*", "6:0"}, 8);
    // One call turns one card. Columns 1 and 3 both end face down, so the first call turns column
    // 1 and leaves 3 alone, the second turns 3, and the third finds nothing and returns false.
    EXPECT_TRUE(cGame::turnUpColumnTops());
    EXPECT_EQ(pileText(1), "2:0 3:0*");
    EXPECT_EQ(pileText(3), "6:0");
    EXPECT_EQ(f.cGame_s_turnedPile, 1);
    EXPECT_EQ(f.cGame_s_turnedCard, 1);
    EXPECT_EQ(f.cGame_s_effectPlayer->m_x, 90 + 137);
    EXPECT_EQ(f.cGame_s_effectPlayer->m_y, (1 - 1) * 12 + 24 + 193);
    EXPECT_TRUE(cGame::turnUpColumnTops());
    EXPECT_FALSE(cGame::turnUpColumnTops());
}

TEST_F(HandTest, ThreeEffectRequestsKeepTheNewestAndDropTheMiddle)
{
    StaticFields& f = statics();
    spritefixture::SpriteBuilder b;
    b.frame({{b.solid(2, 2, 0xFFFFFFFF), 0, 0}});
    b.animation({{0}, {0}});
    f.cGame_s_effectPlayer = newObject<TesselPlayer>(b.build(), 0, 0);
    cGame::playOverlayEffect(0, 0, 0);
    EXPECT_FALSE(f.cGame_s_effectBusy) << "(0, 0) is no place";
    cGame::playOverlayEffect(0, 10, 11);
    cGame::playOverlayEffect(0, 20, 21);
    cGame::playOverlayEffect(0, 30, 31);
    const IntArray* q = f.cGame_s_effectQueue;
    // After the third request 30 is in the queue's first element and also the player's x, while
    // element 2 is 0, so nothing of the request at 20 is left.
    EXPECT_EQ(q->data()[0], 30);
    EXPECT_EQ(q->data()[2], 0);
    EXPECT_EQ(f.cGame_s_effectPlayer->m_x, 30);
    // The animation ends; the queue empties; the effect is free.
    for (int frame = 0; frame < 6 && f.cGame_s_effectBusy; ++frame) cGame::advanceOverlayEffect();
    EXPECT_FALSE(f.cGame_s_effectBusy);

    f.cGame_s_effectPlayer = nullptr;
    cGame::playOverlayEffect(0, 10, 11);
    EXPECT_FALSE(f.cGame_s_effectBusy);
}

TEST_F(HandTest, TheMoveRecordCountsOnlyInCareerPlay)
{
    StaticFields& f = statics();
    f.cGame_s_lastMoveType = f.cGame_s_prevMoveType = -1;
    // Outside career play the call must leave even the last move type at its initial -1.
    f.cGame_s_zone = 1;
    cGame::recordMove(5, notation::cardOf("A:0*"), 0);
    EXPECT_EQ(f.cGame_s_countedMoves, 0);
    EXPECT_EQ(f.cGame_s_lastMoveType, -1);

    f.cGame_s_playMode = PLAY_MODE_CAREER;
    f.cGame_s_challengeScript = newShortArray(1);
    setFoundations({"A:0*", "", "", ""});
    f.cGame_s_baseCard = notation::cardOf("7:0");
    cGame::recordMove(5, notation::cardOf("A:0*"), 0);
    cGame::recordMove(5, notation::cardOf("2:0*"), 0);
    EXPECT_EQ(f.cGame_s_countedMoves, 2);
    // Two cards make one step, A to 2, hence a streak of 1 after two counted moves. Both went to
    // the same foundation, so one counts as started.
    EXPECT_EQ(f.cGame_s_sequenceStreak, 1);
    EXPECT_EQ(f.cGame_s_foundationsStarted, 1);
    EXPECT_EQ(f.cGame_s_lastMoveType, 5);
    EXPECT_EQ(f.cGame_s_prevMoveType, 5);
    // The newest card comes first.
    EXPECT_EQ(notation::textOf(f.cGame_s_recentCards), "2:0* A:0*");
    f.cGame_s_undoSuspended = true;
    cGame::recordMove(5, notation::cardOf("3:0*"), 0);
    EXPECT_EQ(f.cGame_s_countedMoves, 2);
}

TEST_F(HandTest, TheQuickMoveSendsOnlyAFaceUpCardThatFits)
{
    StaticFields& f = statics();
    struct Case {
        const char* column;
        bool sent;
    };
    // The refusals are a face-down ace, a face-up 2 that does not fit, and an empty column.
    const Case cases[] = {{"5:0 A:1*", true}, {"5:0 A:1", false}, {"5:0 2:1*", false}, {"", false}};
    for (const Case& c : cases) {
        setPiles({c.column}, 4);
        cursorOn(0, 0, 1);
        f.cGame_s_quickMoveRequest = true;
        f.cGame_s_handAction = -1;
        f.cGame_s_playPhase = PLAY_INPUT;
        f.cGame_s_cursorPlayer->setAnimLooping(0);
        // The result is true even for a refusal: it says that a request was waiting, not that a
        // card went. A refused request also stays set, so the last case leaves it on and it is
        // cleared by hand before the final check.
        EXPECT_TRUE(cGame::quickMoveToFoundation()) << c.column;
        EXPECT_EQ(f.cGame_s_handAction == 5, c.sent) << c.column;
        EXPECT_EQ(f.cGame_s_playPhase == PLAY_HAND_DONE, c.sent) << c.column;
        EXPECT_EQ(f.cGame_s_quickMoveRequest, !c.sent) << c.column;
        EXPECT_EQ(f.cGame_s_cursorPlayer->m_anim == 2, !c.sent) << c.column;
    }
    f.cGame_s_quickMoveRequest = false;
    EXPECT_FALSE(cGame::quickMoveToFoundation());
}

TEST_F(HandTest, ThePreviewSlidesInAfterTwoQuietSecondsAndOutAtTheNextInput)
{
    StaticFields& f = statics();
    f.cGame_s_settings = newByteArray(10);
    f.cGame_s_settings->data()[7] = 1;
    f.cGame_s_playPhase = PLAY_INPUT;
    setPiles({"9:2*"});
    cursorOn(0, 0, 0);
    f.cGame_s_idleFramesLo = 59;
    cGame::updateCardPreview();
    EXPECT_FALSE(f.cGame_s_cardPreviewOn);
    f.cGame_s_idleFramesLo = 60;
    cGame::updateCardPreview();
    ASSERT_TRUE(f.cGame_s_cardPreviewOn);
    // Thirteen frames a suit, counted from the 2: suit 2 starts at 26 and the 9 is seventh after
    // the 2, giving 33.
    EXPECT_EQ(f.cGame_s_previewFrame, 13 * 2 + 7);
    EXPECT_EQ(f.cGame_s_previewX, 820);
    std::vector<std::int32_t> xs;
    for (int n = 0; n < 8; ++n) {
        cGame::updateCardPreview();
        xs.push_back(f.cGame_s_previewX);
    }
    // It moves 10 a call from 820 and then rests at 760, however many more calls follow.
    EXPECT_EQ(xs, (std::vector<std::int32_t>{810, 800, 790, 780, 770, 760, 760, 760}));
    f.cGame_s_idleFramesLo = 0;
    xs.clear();
    for (int n = 0; n < 7 && f.cGame_s_cardPreviewOn; ++n) {
        cGame::updateCardPreview();
        xs.push_back(f.cGame_s_previewX);
    }
    // Sliding out goes one step beyond the 820 it started from, and the preview switches off on
    // reaching 830, in the seventh call.
    EXPECT_EQ(xs, (std::vector<std::int32_t>{770, 780, 790, 800, 810, 820, 830}));
    EXPECT_FALSE(f.cGame_s_cardPreviewOn);
}

}  // namespace
