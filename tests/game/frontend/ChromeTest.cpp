/*
 * Checks what the game paints around its tables and menus: softkeys, toolbar, header and arrows.
 * The fixture boots the game, then borrows its own frame image and graphics. A test writes the
 * game's static fields directly, calls one painter and reads pixels or fields back, so no game
 * frame runs between setup and check. Painting starts from a frame filled with one key colour, and
 * whatever differs from that colour counts as painted. Two paints are compared only after the
 * frame has been cleared between them, since leftovers of the first would otherwise show in the
 * second.
 */
#include "tests/game/boot/BuiltArchiveFixture.h"

#include "engine/ASprite.h"
#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"

namespace {

// An arbitrary fill that the painted art is expected not to match; a painted pixel of exactly this
// colour would go uncounted.
constexpr std::int32_t kKey = 0x123456;
constexpr std::int32_t kHeaderSlot = 34;

// The default archive's chrome, loaded as at the sound question, with the header band's
// sprite of the tables; every paint goes onto a frame of one key colour.
class ChromeTest : public BuiltArchiveTest {
protected:
    // The order matters: the game must be booted and at its dialog before a further sprite is
    // loaded into its slots, and the frame's image and graphics are taken last, from the running
    // game.
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        ASSERT_NE(bootGame(), nullptr);
        ASSERT_TRUE(framesUntil(STATE_DIALOG, 400));
        // The wait ends at a dialog, not at a table, so the header's sprite is loaded here by
        // hand; the assertion stops a test from painting without it.
        cGame::loadResource(kHeaderSlot);
        ASSERT_NE(spriteInSlot(kHeaderSlot), nullptr);
        // The game's frame image, which the collector keeps: the stress test collects.
        m_image = statics().cGame_s_frameImage;
        m_g = statics().cGame_s_frameG;
        clear();
    }

    void clear()
    {
        // The clip is opened to the full 800 by 480 first, because a painter may have left a
        // smaller one and fillRect fills only inside the clip.
        m_g->setClip(0, 0, 800, 480);
        m_g->setColor(kKey);
        m_g->fillRect(0, 0, 800, 480);
        // The key is read back from the image instead of taken from kKey: getRGB gives pixels as
        // 0xAARRGGBB, while setColor takes a plain 0xRRGGBB, so the two numbers need not be equal.
        m_key = pixels(0, 0, 1, 1)[0];
    }

    // The pixels of the rectangle that are not the key colour.
    std::int32_t painted(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
    {
        IntArray* argb = newIntArray(w * h);
        m_image->getRGB(argb, 0, w, x, y, w, h);
        std::int32_t count = 0;
        // The comparison yields 0 or 1, so the sum is the number of changed pixels.
        for (std::int32_t i = 0; i < w * h; ++i) count += argb->data()[i] != m_key;
        return count;
    }

    // Copies the rectangle row by row into a vector, so the result no longer depends on the game's
    // heap and two areas of the same size can be compared with ==.
    std::vector<std::int32_t> pixels(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
    {
        IntArray* argb = newIntArray(w * h);
        m_image->getRGB(argb, 0, w, x, y, w, h);
        return std::vector<std::int32_t>(argb->data(), argb->data() + w * h);
    }

    // A state's frame: the state and phase, its play phase and tutorial flag, its softkeys.
    void enter(std::int32_t state, std::int32_t phase, std::int32_t playPhase, bool tutorial,
               std::int32_t left, std::int32_t right)
    {
        StaticFields& f = statics();
        // State and next state are set alike so that no change of state is left pending.
        f.cGame_s_state = f.cGame_s_nextState = state;
        f.cGame_s_phase = phase;
        f.cGame_s_playPhase = playPhase;
        f.cGame_s_tutorialActive = tutorial;
        f.cGame_s_softkeyLeft = left;
        f.cGame_s_softkeyRight = right;
        // Every call starts a blank frame but paints nothing; the caller paints next. The pressed
        // flags are not touched here.
        clear();
    }

    javax_microedition_lcdui_Image* m_image = nullptr;
    javax_microedition_lcdui_Graphics* m_g = nullptr;
    std::int32_t m_key = 0;
};

// Takes two pictures of the right corner as references, a menu's plate and a table's menu icon,
// then tells for each case which of them, if either, was drawn.
TEST_F(ChromeTest, SoftkeysMenuIconAndToolbarShowWhereTheyBelong)
{
    enum Right { kNothing, kPlate, kMenuIcon };
    auto rightCorner = [this] { return pixels(660, 430, 140, 50); };
    enter(STATE_MAIN_MENU, PHASE_RUN, 0, false, -1, 7);
    cGame::paintSoftkeysAndToolbar(m_g);
    const auto plate = rightCorner();
    enter(STATE_KLONDIKE, PHASE_RUN, PLAY_INPUT, false, -1, 7);
    cGame::paintSoftkeysAndToolbar(m_g);
    const auto menuIcon = rightCorner();
    // If both references looked alike, the checks below could not tell a plate from an icon.
    ASSERT_NE(plate, menuIcon);
    const struct {
        const char* name;
        std::int32_t state;
        std::int32_t phase;
        std::int32_t playPhase;
        bool tutorial;
        std::int32_t left;
        std::int32_t right;
        bool leftShown;
        Right rightShown;
        bool toolbar;
    } cases[] = {
        {"a menu's two labels", STATE_MAIN_MENU, PHASE_RUN, 0, false, 4, 7, true, kPlate, false},
        {"no softkeys", STATE_MAIN_MENU, PHASE_RUN, 0, false, -1, -1, false, kNothing, false},
        {"state 6 hides the left", STATE_WORLD_VARIANTS, PHASE_RUN, 0, false, 4, 7, false, kPlate,
         false},
        {"a table: the menu icon without a right softkey", STATE_KLONDIKE, PHASE_RUN, PLAY_INPUT,
         false, 5, -1, true, kMenuIcon, true},
        {"the queue's draw hides the left", STATE_KLONDIKE, PHASE_RUN, PLAY_AUTO_QUEUE, false, 5, 7,
         false, kMenuIcon, true},
        {"a learn deal has no toolbar", STATE_KLONDIKE, PHASE_RUN, PLAY_INPUT, true, 5, 7, true,
         kMenuIcon, false},
        {"a table's init phase shows plates", STATE_KLONDIKE, PHASE_INIT, PLAY_INPUT, false, 5, 7,
         true, kPlate, false},
        {"Golf plays in the left corner", STATE_GOLF, PHASE_RUN, PLAY_GLIDE, false, 5, 7, false,
         kMenuIcon, true},
        {"Spider's learn deal keeps the left", STATE_SPIDER, PHASE_RUN, PLAY_INPUT, true, 5, 7,
         true, kMenuIcon, false},
        {"Pyramid outside the play phases", STATE_PYRAMID, PHASE_RUN, PLAY_TUTORIAL, false, 5, 7,
         true, kMenuIcon, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enter(c.state, c.phase, c.playPhase, c.tutorial, c.left, c.right);
        cGame::paintSoftkeysAndToolbar(m_g);
        // A softkey of -1 draws nothing, so the case without softkeys must leave this 128 by 40
        // corner in the key colour.
        EXPECT_EQ(painted(0, 440, 128, 40) > 0, c.leftShown);
        if (c.leftShown) {
            // The point (10, 460) lies inside the corner just checked, which spans x 0 to 127 and
            // y 440 to 479.
            EXPECT_TRUE(cGame::isLeftSoftkeyTouch(10, 460)) << "drawn, so touchable";
        }
        const auto corner = rightCorner();
        // Each comparison is checked in both directions: a plate must match the plate picture, and
        // anything else must not. A half-drawn corner would match neither and fail.
        EXPECT_EQ(corner == plate, c.rightShown == kPlate);
        EXPECT_EQ(corner == menuIcon, c.rightShown == kMenuIcon);
        EXPECT_EQ(painted(660, 430, 140, 50) == 0, c.rightShown == kNothing);
        // The toolbar is looked for in the top 55 rows; the header is not painted in this test, so
        // it cannot be mistaken for it.
        EXPECT_EQ(painted(0, 0, 800, 55) > 0, c.toolbar);
    }
}

// A pressed plate or toolbar button is drawn in its pressed frame.
TEST_F(ChromeTest, PressedChromeLooksPressed)
{
    StaticFields& f = statics();
    const struct {
        std::int32_t state;
        // A pointer to member lets each row name the flag it presses, and f.*c.pressed below sets
        // it.
        bool StaticFields::*pressed;
        std::int32_t x, y, w, h;
    } cases[] = {
        {STATE_MAIN_MENU, &StaticFields::cGame_s_softkeyLeftPressed, 0, 440, 128, 40},
        {STATE_MAIN_MENU, &StaticFields::cGame_s_softkeyRightPressed, 672, 440, 128, 40},
        {STATE_KLONDIKE, &StaticFields::cGame_s_softkeyRightPressed, 672, 430, 128, 50},
        {STATE_KLONDIKE, &StaticFields::cGame_s_toolbarButton1, 370, 0, 90, 55},
        {STATE_KLONDIKE, &StaticFields::cGame_s_toolbarButton2, 280, 0, 90, 55},
        {STATE_KLONDIKE, &StaticFields::cGame_s_toolbarButton3, 460, 0, 90, 55},
        {STATE_KLONDIKE, &StaticFields::cGame_s_toolbarButton4, 190, 0, 90, 55},
        {STATE_KLONDIKE, &StaticFields::cGame_s_toolbarButton5, 550, 0, 90, 55},
    };
    for (const auto& c : cases) {
        enter(c.state, PHASE_RUN, PLAY_INPUT, false, 4, 7);
        cGame::paintSoftkeysAndToolbar(m_g);
        const auto released = pixels(c.x, c.y, c.w, c.h);
        // Entering the state again clears the frame, so the pressed paint starts from the same
        // background as the released one and the flag is the one input that differs.
        enter(c.state, PHASE_RUN, PLAY_INPUT, false, 4, 7);
        f.*c.pressed = true;
        cGame::paintSoftkeysAndToolbar(m_g);
        // The flag is dropped before the next case because enter() leaves it alone; otherwise the
        // next released picture would contain a pressed button.
        f.*c.pressed = false;
        EXPECT_NE(pixels(c.x, c.y, c.w, c.h), released) << c.state << " at " << c.x;
    }
}

// In career the counter's colour says where the cleared cards stand against the target.
TEST_F(ChromeTest, TheCounterPaletteFollowsTheCareerTarget)
{
    StaticFields& f = statics();
    ASpriteEx* font = spriteInSlot(22);
    // The cases expect palettes 0 to 2, so the font needs at least three.
    ASSERT_GE(font->m_paletteCount, 3);
    const struct {
        std::int32_t playMode;
        std::int32_t variant;
        std::int32_t cleared;
        std::int32_t palette;
    } cases[] = {
        {PLAY_MODE_CAREER, STATE_KLONDIKE, 12, 1},     {PLAY_MODE_CAREER, STATE_KLONDIKE, 20, 0},
        {PLAY_MODE_CAREER, STATE_KLONDIKE, 23, 2},     {PLAY_MODE_QUICK, STATE_KLONDIKE, 12, 0},
        {PLAY_MODE_CAREER, STATE_MEMORY_PAIRS, 12, 0},
    };
    // With a target of 20, 12 cleared cards are behind and give palette 1, exactly 20 gives 0, and
    // 23 are ahead and give 2. Quick play and Memory Pairs give 0 even at 12.
    for (const auto& c : cases) {
        f.cGame_s_playMode = c.playMode;
        f.cGame_s_variant = c.variant;
        f.cGame_s_clearedCards = c.cleared;
        f.cGame_s_careerTarget = 20;
        // No case expects 3, so a paint that forgot to choose a palette would leave it there and
        // fail.
        font->m_currentPalette = 3;
        cGame::paintGameHud(m_g, false, true);
        EXPECT_EQ(font->m_currentPalette, c.palette) << c.playMode << " " << c.cleared;
    }
}

// The header over a plain frame: a career deal behind its target at 1:02:05, and the same
// header in learn mode, where no clock shows.
TEST_F(ChromeTest, TheHeaderShowsTheCounterAndTheClock)
{
    StaticFields& f = statics();
    f.cGame_s_state = STATE_KLONDIKE;
    f.cGame_s_variant = STATE_KLONDIKE;
    f.cGame_s_playMode = PLAY_MODE_CAREER;
    f.cGame_s_clearedCards = 12;
    f.cGame_s_careerTarget = 20;
    // 3725 seconds are 3600 + 120 + 5, hence 1:02:05; the extra 999 ms must be cut off and not
    // rounded up to 1:02:06.
    f.cGame_s_clock = 3725 * 1000 + 999;
    f.cGame_s_g = m_g;
    cGame::paintGameHud(m_g, true, true);
    const auto withClock = pixels(0, 0, 800, 60);
    // The golden comparison comes before clear(), which would wipe the header it looks at.
    expectGolden("header-career-behind");
    clear();
    f.cGame_s_playMode = PLAY_MODE_LEARN;
    cGame::paintGameHud(m_g, true, true);
    EXPECT_NE(pixels(0, 0, 800, 60), withClock);
    clear();
    // The second argument asks for the clock. In learn mode, passing false and passing true must
    // give the same strip.
    cGame::paintGameHud(m_g, false, true);
    const auto counterOnly = pixels(0, 0, 800, 60);
    clear();
    cGame::paintGameHud(m_g, true, true);
    EXPECT_EQ(pixels(0, 0, 800, 60), counterOnly) << "learn mode shows no clock";
}

// Each arrow pair draws at its two points, a pressed arrow in its own frame.
TEST_F(ChromeTest, ListAndPageArrowsShowPressed)
{
    // These painters take no graphics parameter, so the target is handed over through the static
    // field.
    statics().cGame_s_g = m_g;
    using Painter = void (*)(std::int32_t, std::int32_t, bool, std::int32_t, std::int32_t, bool);
    for (Painter paint : {Painter{&cGame::paintUpDownArrows}, &cGame::paintLeftRightArrows}) {
        clear();
        paint(200, 100, false, 600, 300, false);
        // The areas are 60 by 60 boxes centred on the points given: 200 - 30 = 170 and 100 - 30 =
        // 70, and likewise 570 and 270 for the second.
        const auto first = pixels(170, 70, 60, 60);
        const auto second = pixels(570, 270, 60, 60);
        EXPECT_GT(painted(170, 70, 60, 60), 0);
        EXPECT_GT(painted(570, 270, 60, 60), 0);
        // The box around the midpoint (400, 200) must stay blank, so the arrows are two separate
        // drawings.
        EXPECT_EQ(painted(370, 170, 60, 60), 0);
        clear();
        paint(200, 100, true, 600, 300, true);
        EXPECT_NE(pixels(170, 70, 60, 60), first);
        EXPECT_NE(pixels(570, 270, 60, 60), second);
    }
}

TEST_F(ChromeTest, SideArrowsSwingAndBlinkOnlyWhileTouched)
{
    StaticFields& f = statics();
    f.cGame_s_arrowBob = 0;
    f.cGame_s_arrowBobStep = 1;
    std::int32_t low = 0;
    std::int32_t high = 0;
    // Sixty steps from 0 reach both ends of the swing; the lowest and highest values show that it
    // neither stops short of 6 nor passes it on either side.
    for (std::int32_t i = 0; i < 60; ++i) {
        cGame::stepArrowBob();
        low = std::min(low, f.cGame_s_arrowBob);
        high = std::max(high, f.cGame_s_arrowBob);
    }
    EXPECT_EQ(low, -6);
    EXPECT_EQ(high, 6);
    for (const bool touched : {false, true}) {
        f.cGame_s_leftArrowTouched = touched;
        f.cGame_s_rightArrowTouched = false;
        for (std::int64_t tick = 0; tick < 10; ++tick) {
            f.cGame_s_frameTickLo = tick;
            cGame::paintSideArrows(m_g);
            // Ten ticks cover both halves of the blink: a touched left arrow shows frame 20 at
            // ticks 0 to 4 and frame 16 at 5 to 9. The right arrow is never touched here and keeps
            // 17.
            const bool blink = touched && tick < 5;
            EXPECT_EQ(f.cGame_s_sideArrowLeftFrame, blink ? 20 : 16) << tick;
            EXPECT_EQ(f.cGame_s_sideArrowRightFrame, 17);
        }
    }
}

// The header and the table's chrome paint the same under each stress switch.
class StressedChromeTest : public ChromeTest, public testing::WithParamInterface<Stress> {};

// Paints the table's chrome once with both switches off as the reference, then again with the
// switch chosen by the parameter on, and expects equal pixels over the whole frame.
TEST_P(StressedChromeTest, TheTableChromePaintsTheSameUnderStress)
{
    StaticFields& f = statics();
    f.cGame_s_variant = STATE_KLONDIKE;
    f.cGame_s_clearedCards = 17;
    // 754 seconds, that is 12 minutes 34 seconds.
    f.cGame_s_clock = 754000;
    enter(STATE_KLONDIKE, PHASE_RUN, PLAY_INPUT, false, 5, 7);
    cGame::paintGameHud(m_g, true, true);
    cGame::paintSoftkeysAndToolbar(m_g);
    const auto calm = pixels(0, 0, 800, 480);
    // The switches go on after the calm picture is taken, and the second round repeats the same
    // calls in the same order, so allocation behaviour is the one thing that differs.
    application().m_bufferHeap->setMoveEveryAllocation(GetParam() == Stress::MoveEveryBuffer);
    application().m_objectHeap->setCollectEveryAllocation(GetParam() == Stress::CollectEveryObject);
    enter(STATE_KLONDIKE, PHASE_RUN, PLAY_INPUT, false, 5, 7);
    cGame::paintGameHud(m_g, true, true);
    cGame::paintSoftkeysAndToolbar(m_g);
    // Both are switched off again before pixels() allocates its array, which keeps the stress to
    // the painting.
    application().m_bufferHeap->setMoveEveryAllocation(false);
    application().m_objectHeap->setCollectEveryAllocation(false);
    EXPECT_EQ(pixels(0, 0, 800, 480), calm);
}

INSTANTIATE_TEST_SUITE_P(Stress, StressedChromeTest, testing::ValuesIn(kEveryStress), stressName);

}  // namespace
