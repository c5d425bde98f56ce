/*
 * Checks the positions and heights that the tutorial script works out for its panels, text boxes
 * and notes. SetUp installs small layouts and texts of one, two and three lines; a test then loads
 * a script, runs it frame by frame with step, and reads the changed elements through field and the
 * panel's place from the statics. A text of n lines is 5n high plus the spacing between lines, and
 * panels are centred on a height of 480.
 */
#include "engine/TesselPlayer.h"
#include "game/frontend/TutorialScript.h"
#include "tests/game/frontend/TutorialFixture.h"

#include <gtest/gtest.h>

// The panels' arithmetic on fixture layouts in the tiny font (lines 5 high; "aaaa" fills a
// 13-pixel box, so every further word is a line of its own).
namespace {

using namespace tutorial;

constexpr std::int32_t kScene = 21;

struct Field {
    std::int32_t y;
    std::int32_t h;
    std::int32_t textId;
};

// A player's sprite of two frames and three animations.
ASpriteEx* handSprite()
{
    spritefixture::SpriteBuilder b;
    const std::int32_t dot = b.solid(2, 2, 0xFFFFFFFF);
    b.frame({{dot, 0, 0}});
    b.frame({{dot, 1, 0}});
    // Three animations let the hand stand on number 2 while a test switches it to 0.
    for (std::int32_t a = 0; a < 3; ++a) b.animation({{0}, {1}});
    return b.build();
}

// Loading an element overwrites the shared element statics, so the three values are copied out
// before the next load.
Field field(std::int32_t layout, std::int32_t id)
{
    const StaticFields& f = statics();
    cGame::loadLayoutElement(layout, id);
    return {f.cGame_s_elemY, f.cGame_s_elemH, f.cGame_s_elemTextId};
}

class TutorialPanelsTest : public TutorialTest {
protected:
    void SetUp() override
    {
        TutorialTest::SetUp();
        // The heights of 9 and most positions in these layouts differ from the expected results,
        // so an element the script failed to adjust is noticed.
        install(kScene, "textbox 2 80 30 width=13 height=99 spacing=1 font=14\n");
        install(LAYOUT_TUTORIAL_PANEL,
                "rect 5 60 0 width=680 height=9 colour=#FF000000\n"
                "textbox 1 392 18 width=300 height=9 font=14\n"
                "text 6 400 1 font=14 text=-1\n"
                "anim 3 400 1 sprite=22 anim=1\n");
        install(LAYOUT_TUTORIAL_TEXT,
                "rect 28 0 0 width=800 height=9 colour=#FF000000\n"
                "textbox 4 130 10 width=13 height=9 spacing=3 font=14\n"
                "textbox 1 130 14 width=13 height=9 font=14\n"
                "fill 5 0 1 width=800 height=3 colour=#FFFFFFFF\n");
        install(LAYOUT_TUTORIAL_NOTE,
                "point 4 140 -20\n"
                "rect 5 140 0 width=520 height=9 colour=#FF000000\n"
                "textbox 2 170 24 width=13 height=9 font=14\n"
                "text 28 400 1 font=14 text=-1\n"
                "fill 3 140 1 width=520 height=3 colour=#FFFFFFFF\n");
        text(1, "aaaa");
        text(2, "aaaa aaaa");
        text(3, "aaaa aaaa aaaa");
        statics().cGame_s_tutorialSceneLayout = kScene;
    }
};

TEST_F(TutorialPanelsTest, APanelGrowsAroundItsSceneTextAndIsCentred)
{
    const StaticFields& f = statics();
    // As the checks show, 2 is the scene's text, 1 the panel's text, 110 the scene's x and 100 the
    // height added below the scene's start.
    script({TUT_SHOW_PANEL, 2, 1, 57, 0, 110, 100, TUT_WAIT_KEY});
    EXPECT_FALSE(step());
    // Two lines 1 apart (the element's spacing): 11 high; the scene starts at 11 + 30 + 4.
    const std::int32_t c = 45 + 100;
    // The panel's rectangle ends at c = 145, the animation stands on that edge and the text 10
    // above it.
    EXPECT_EQ(field(LAYOUT_TUTORIAL_PANEL, 1).textId, 1);
    EXPECT_EQ(field(LAYOUT_TUTORIAL_PANEL, 3).y, c);
    EXPECT_EQ(field(LAYOUT_TUTORIAL_PANEL, 5).h, c);
    EXPECT_EQ(field(LAYOUT_TUTORIAL_PANEL, 6).y, c - 10);
    EXPECT_EQ(field(kScene, 2).textId, 2);
    // (480 - 145) >> 1 = 167, and the scene starts 45 below that, at 212.
    EXPECT_EQ(f.cGame_s_tutorialPanelY, (480 - c) >> 1);
    EXPECT_EQ(f.cGame_s_tutorialSceneY, 45 + ((480 - c) >> 1));
    EXPECT_EQ(f.cGame_s_tutorialSceneX, 110);
    EXPECT_TRUE(f.cGame_s_tutorialSceneOn);
}

TEST_F(TutorialPanelsTest, TheTextBoxStandsOnItsNoteOrElseOnItsPanelText)
{
    const StaticFields& f = statics();
    // Each show command takes a note and a panel text, with -1 for none, and ends its frame, so
    // every step brings up one box.
    script({TUT_SHOW_TEXT, 3, -1, TUT_SHOW_TEXT, -1, 1, TUT_WAIT_KEY});
    EXPECT_FALSE(step());
    // Three lines 3 apart (the note's spacing, always taken): 21 high, from y 10.
    EXPECT_EQ(f.cGame_s_tutorialNote, 3);
    EXPECT_EQ(field(LAYOUT_TUTORIAL_TEXT, 4).h, 21);
    // The note ends at 10 + 21 = 31; the background reaches 10 further, to 41, and the panel's top
    // is 445 - 31 = 414.
    EXPECT_EQ(field(LAYOUT_TUTORIAL_TEXT, 28).h, 31 + 10);
    EXPECT_EQ(field(LAYOUT_TUTORIAL_TEXT, 5).y, 31 + 10);
    EXPECT_EQ(f.cGame_s_tutorialPanelY, 445 - 31);
    EXPECT_FALSE(step());
    // One line of the panel text from y 14.
    EXPECT_EQ(f.cGame_s_tutorialNote, -1);
    EXPECT_EQ(field(LAYOUT_TUTORIAL_TEXT, 1).textId, 1);
    EXPECT_EQ(field(LAYOUT_TUTORIAL_TEXT, 28).h, 19 + 10);
    EXPECT_EQ(f.cGame_s_tutorialPanelY, 445 - 19);
}

TEST_F(TutorialPanelsTest, ANoteIsCentredOnItsText)
{
    const StaticFields& f = statics();
    // Setting the panel takes a frame of its own, so its state can be checked before the note
    // replaces it.
    script({TUT_SET_PANEL, 16, TUT_SHOW_NOTE, 1, 0, TUT_WAIT_KEY});
    EXPECT_FALSE(step());
    EXPECT_EQ(f.cGame_s_tutorialPanel, LAYOUT_TUTORIAL_PANEL);
    EXPECT_EQ(f.cGame_s_tutorialPanelY, 0);
    EXPECT_FALSE(step());
    // Q = 5 + 24, R = 24, b = -20.
    EXPECT_EQ(f.cGame_s_tutorialPanel, LAYOUT_TUTORIAL_NOTE);
    // Q is the text's height 5 plus its y of 24, R that same y, and b the y of point 4. The panel
    // goes to (480 - 29) >> 1 = 225 and the rectangle's height is R + Q - b + 1 = 74.
    EXPECT_EQ(f.cGame_s_tutorialPanelY, (480 - 29) >> 1);
    EXPECT_EQ(field(LAYOUT_TUTORIAL_NOTE, 5).h, 24 + 29 + 20 + 1);
    EXPECT_EQ(field(LAYOUT_TUTORIAL_NOTE, 3).y, 24 + 29 + 20 + 1);
    EXPECT_EQ(field(LAYOUT_TUTORIAL_NOTE, 28).y, 29);
    // Two words for the panel and three for the note leave the script at the wait command, index
    // 5.
    EXPECT_EQ(f.cGame_s_tutorialPc, 5);
}

TEST_F(TutorialPanelsTest, TheHandComesBackWhereThePanelFoundIt)
{
    StaticFields& f = statics();
    f.cGame_s_handPlayer = newObject<TesselPlayer>(handSprite(), 10, 20);
    // Showing the panel must record this animation and the place 10,20, as the restore command
    // brings both back.
    f.cGame_s_handPlayer->setAnimLooping(2);
    script({TUT_SHOW_PANEL, 2, 1, 57, 0, 110, 100, TUT_RESTORE_HAND});
    EXPECT_FALSE(step());
    // Moves the hand away by hand, so the restore has something to undo.
    f.cGame_s_handPlayer->setAnim(0, 1);
    f.cGame_s_handPlayer->m_x = 300;
    f.cGame_s_handPlayer->m_y = 310;
    // The restore is the script's last command, so this step reports the end; it also switches the
    // scene off.
    EXPECT_TRUE(step());
    EXPECT_EQ(f.cGame_s_handPlayer->m_anim, 2);
    EXPECT_EQ(f.cGame_s_handPlayer->m_x, 10);
    EXPECT_EQ(f.cGame_s_handPlayer->m_y, 20);
    EXPECT_FALSE(f.cGame_s_tutorialSceneOn);
}

}  // namespace
