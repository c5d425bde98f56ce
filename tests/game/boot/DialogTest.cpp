#include "tests/game/boot/BuiltArchiveFixture.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"

namespace {

class DialogTest : public BuiltArchiveTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        m_game = bootGame();
        ASSERT_NE(m_game, nullptr);
        ASSERT_TRUE(framesUntil(STATE_DIALOG, 400));
    }

    void press(std::int32_t code)
    {
        m_game->keyPressed(code);
        frames(1);
        m_game->keyReleased(code);
        frames(8);  // select acts once its double-tap time has passed
    }

    cGame* m_game = nullptr;
};

TEST_F(DialogTest, AResumeResetsTheChoiceToTheDefault)
{
    press(-1);
    EXPECT_EQ(statics().cGame_s_dialogChoice, 0);
    m_game->hideNotify();
    m_game->showNotify();
    frames(2);
    EXPECT_EQ(statics().cGame_s_dialogChoice, 1);
    EXPECT_EQ(statics().cGame_s_state, STATE_DIALOG);
}

// A no that goes back, given by the keys: the state the dialog opened over goes on without
// its init, under its softkeys, and the dialog's button texts are dropped.
TEST_F(DialogTest, ANoGoesBackToTheStateBefore)
{
    StaticFields& f = statics();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        f.cGame_s_state = f.cGame_s_nextState = STATE_MAIN_MENU;
        f.cGame_s_phase = PHASE_RUN;
        cGame::setSoftkeys(3, 5);
        cGame::openDialog(17);
        EXPECT_EQ(f.cGame_s_softkeyLeft, -1);
        ASSERT_TRUE(framesUntil(STATE_DIALOG, 3));
        press(-5);
        EXPECT_EQ(f.cGame_s_state, STATE_MAIN_MENU);
        EXPECT_EQ(f.cGame_s_phase, PHASE_RUN);
        EXPECT_EQ(f.cGame_s_softkeyLeft, 3);
        EXPECT_EQ(f.cGame_s_softkeyRight, 5);
        EXPECT_EQ(f.cGame_s_dialogButtonTexts, nullptr);
    }
}

// A three-line message without a title: a band of 3 x (font height + 3) + 20 rows centred on
// y 240, with its lower rule inside the 3 rows below.
TEST_F(DialogTest, AMessageBandFitsItsLines)
{
    javax_microedition_lcdui_Image* image = javax_microedition_lcdui_Image::createImage(800, 480);
    javax_microedition_lcdui_Graphics* g = image->getGraphics();
    g->setColor(0xFFFFFF);
    g->fillRect(0, 0, 800, 480);
    cGame::paintMessageBox(newStringFromAscii("One\nTwo\nThree"), g, 400, 240, false);
    auto* font = static_cast<ASpriteEx*>(statics().cGame_s_sprites->get(22));
    const std::int32_t t = 3 * (font->m_fontHeight + 3);
    const std::int32_t top = 240 - (t >> 1) - 20;
    IntArray* column = newIntArray(480);
    image->getRGB(column, 0, 1, 2, 0, 1, 480);
    auto white = [&](std::int32_t y) { return (column->data()[y] & 0xFFFFFF) == 0xFFFFFF; };
    EXPECT_TRUE(white(top - 1));
    for (std::int32_t y = top; y < top + t + 20; ++y) EXPECT_FALSE(white(y)) << y;
    EXPECT_TRUE(white(top + t + 20 + 3));
}

}  // namespace
