/*
 * Paints small layouts onto an 800 x 480 canvas and judges them by the pixels and log lines they
 * leave. A description is encoded to record bytes, put in the shared layout table under an id and
 * then painted by that id; the tests look for the bounding box of a colour. The font sprite and
 * the game state are shared statics, so a change that one paint leaves on the font is met by the
 * next paint in the same test. The parameterized suite repeats one mixed picture while the heaps
 * are stressed.
 */
#include "tests/game/frontend/LayoutFixture.h"

#include <string>

namespace {

constexpr std::uint32_t kGreen = 0xFF00FC00;  // the font's palette 1 for its red
// These colours use only bits that a 565 pixel keeps (0xF8 for five bits, 0xFC for six), so no
// shade is lost on the canvas.
constexpr std::uint32_t kBlue = 0xFF0000F8;

TEST_F(LayoutTest, TextWithoutAStringDrawsNothing)
{
    // Four ways to have nothing to draw: no text id, two slots left empty, and a filled slot on an
    // element that is not visible.
    install(3,
            "text 1 10 10 font=14 text=-1\n"
            "text 2 10 30 font=14 slot=4\n"
            "textbox 3 10 50 width=100 height=20 font=14 slot=5\n"
            "text 4 10 70 font=14 slot=0 visible=0");
    setSlotText(0, "aaa");
    paint(3);
    EXPECT_TRUE(m_canvas.blank());
}

TEST_F(LayoutTest, PaletteMinusOneKeepsTheSpritesPalette)
{
    install(3, "frame 1 40 40 sprite=14 frame=2 palette=-1");
    // Palette 1 turns the font's red to green, so the colour found tells which palette was used.
    // The glyph is 4 high and ends above its point: from y 40 it covers rows 36 to 39.
    fontSprite()->m_currentPalette = 1;
    paint(3);
    EXPECT_EQ(boundsOf(kGreen), "40,36 2x4") << "frame 2 is the glyph 'a', standing on its point";
    EXPECT_EQ(fontSprite()->m_currentPalette, 1);

    install(4, "frame 1 40 40 sprite=14 frame=2 palette=0");
    m_canvas.clear();
    paint(4);
    EXPECT_EQ(boundsOf(kRed), "40,36 2x4");
}

TEST_F(LayoutTest, ATextBoxSpacingSticksOnTheFont)
{
    install(3, "textbox 1 0 0 width=100 height=20 spacing=12 font=14 slot=0");
    setSlotText(0, "a");
    paint(3);
    EXPECT_EQ(fontSprite()->m_lineSpacing, 12);
    install(4, "textbox 1 0 0 width=100 height=20 font=14 slot=0");
    paint(4);
    EXPECT_EQ(fontSprite()->m_lineSpacing, 12) << "spacing -1 keeps it";
}

TEST_F(LayoutTest, AFillInTheVariantGridDarkensTheWholeFrame)
{
    install(3, "fill 1 100 100 width=10 height=10 colour=#FF0000F8");
    m_canvas.graphics->setColor(0xFFFFFF);
    m_canvas.graphics->fillRect(0, 0, 800, 480);
    paint(3);
    EXPECT_EQ(boundsOf(kBlue), "100,100 10x10");

    // The same layout now ignores its rectangle: (105,105) lies inside it and must match the
    // corners. The shade must be neither the white painted before nor black, which shows a blend
    // and not a solid fill.
    statics().cGame_s_state = STATE_WORLD_VARIANTS;
    m_canvas.graphics->setColor(0xFFFFFF);
    m_canvas.graphics->fillRect(0, 0, 800, 480);
    paint(3);
    EXPECT_EQ(boundsOf(kBlue), "none");
    const std::uint16_t darkened = m_canvas.at(0, 0);
    EXPECT_NE(darkened, spritefixture::rgb565(kWhite));
    EXPECT_NE(darkened, 0);
    for (auto [x, y] : {std::pair{799, 479}, {400, 240}, {47, 48}, {105, 105}}) {
        EXPECT_EQ(m_canvas.at(x, y), darkened) << x << "," << y;
    }
}

TEST_F(LayoutTest, ASubLayoutStandsAtItsOwnPointAndTheParentGoesOn)
{
    install(5, "rect 1 0 0 width=10 height=10 colour=#FF0000F8");
    install(3,
            "sublayout 1 100 50 layout=5\n"
            "rect 2 300 300 width=4 height=4 colour=#FFF80000");
    // The shift of -140 moves the parent's rect from y 300 to 160, but the sub-layout stays at y
    // 50 and does not go to -90.
    paint(3, 0, -140);
    EXPECT_EQ(boundsOf(kBlue), "100,50 10x10");
    EXPECT_EQ(boundsOf(kRed), "300,160 4x4");
}

TEST_F(LayoutTest, ACycleAndACutRecordEndWithTheirLogLines)
{
    install(3,
            "rect 1 0 0 width=4 height=4 colour=#FF0000F8\n"
            "sublayout 2 0 0 layout=3");
    // Builds a chain 60 to 70 in which each layout only nests the next. From 60, layout 68 is
    // already eight deep, so its step to 69 is refused; from 62 the eighth step reaches 70 and its
    // red rect.
    for (std::int32_t id = 60; id <= 69; ++id) {
        install(id, "sublayout 1 0 0 layout=" + std::to_string(id + 1));
    }
    install(70, "rect 1 20 20 width=4 height=4 colour=#FFF80000");
    testing::internal::CaptureStdout();
    // Painted twice on purpose: the expected log holds the cycle's line only once.
    paint(3);
    paint(3);
    paint(60);
    paint(62);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "layout 3: element 2 at offset 37 leads back to layout 3; skipped\n"
              "layout 68: element 1 at offset 0 nests layouts deeper than 8; skipped\n");
    EXPECT_EQ(boundsOf(kBlue), "0,0 4x4");
    EXPECT_EQ(boundsOf(kRed), "20,20 4x4") << "eight below 62 is 70";
    m_canvas.clear();

    std::vector<std::uint8_t> cut = layoutBytes(
        "rect 1 0 0 width=4 height=4 colour=#FFF80000\n"
        "rect 2 10 0 width=4 height=4 colour=#FFF80000");
    // A rect record takes 37 bytes, so the second starts at offset 37 and keeps 34 of its bytes.
    cut.resize(cut.size() - 3);
    installBytes(4, cut);
    std::vector<std::uint8_t> unknown = cut;
    // Byte 38 is the low byte of the second record's type, after one leading byte. The type is
    // reported before the missing length matters.
    unknown[38] = 9;
    installBytes(6, unknown);
    testing::internal::CaptureStdout();
    paint(4);
    paint(6);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "layout 4: a record of type 7 cut after 34 bytes at offset 37; the rest is ignored\n"
              "layout 6: element type 9 at offset 37; the rest is ignored\n");
    EXPECT_EQ(boundsOf(kRed), "0,0 4x4");
}

TEST_F(LayoutTest, ABadInterfaceOrSlotSkipsOnlyItsElement)
{
    // Only the frame's bad sprite is logged; the empty font and the slot without a text are passed
    // over silently. The rect after them proves that the walk goes on.
    install(3,
            "frame 1 10 10 sprite=28 frame=2\n"
            "text 2 10 10 font=3 slot=0\n"
            "text 3 10 10 font=14 slot=10\n"
            "rect 4 0 0 width=4 height=4 colour=#FF0000F8");
    setSlotText(0, "aaa");
    testing::internal::CaptureStdout();
    paint(3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "layout 3: element 1 at offset 0 names sprite 28, no loaded interface; skipped\n");
    EXPECT_EQ(boundsOf(kBlue), "0,0 4x4");
    EXPECT_EQ(boundsOf(kRed), "none");
}

TEST_F(LayoutTest, AMarkerOnTheSecondWrappedLineLandsALineLower)
{
    // "aaa " fills the 12-pixel box's first line; the marker ends the second.
    install(3, "textbox 1 100 100 width=12 height=40 font=14 slot=0 h=left v=top");
    // "aaa " advances 3 * 3 + 2 = 11, so a fourth letter would pass 12. Lines are 5 + 2 = 7 apart,
    // which puts the second at y 107.
    setSlotText(0, "aaa aaa\x04");
    paint(3);
    EXPECT_EQ(boundsOf(kWhite), "110,107 2x2");

    install(4, "textbox 1 100 100 width=12 height=40 font=14 slot=0 h=left v=top first=1");
    m_canvas.clear();
    paint(4);
    EXPECT_EQ(boundsOf(kWhite), "110,100 2x2") << "the box's first drawn line is its scroll";

    install(6, "textbox 1 100 100 width=12 height=40 font=14 slot=0 h=left v=top count=1");
    m_canvas.clear();
    paint(6);
    EXPECT_EQ(boundsOf(kWhite), "none") << "a marker on a line not drawn draws nothing";
}

TEST_F(LayoutTest, TheLayoutEntryOfTheStateTableIsTheInterpreter)
{
    EXPECT_EQ(builtGameParts().paintLayout, &cGame::paintLayout);
}

}  // namespace

namespace {

// The painter allocates (a first text wrap, the fill tile, sprite caches) between reads of
// the shared layout bytes: under each stress mode the same layout paints the same picture.
class StressedLayoutTest : public LayoutTest, public testing::WithParamInterface<Stress> {};

TEST_P(StressedLayoutTest, EveryTypePaintsTheSameUnderStress)
{
    install(5, "rect 1 0 0 width=10 height=10 colour=#FF0000F8");
    install(3,
            "frame 1 40 40 sprite=14 frame=2\n"
            "text 2 400 32 font=14 slot=1 h=centre v=centre\n"
            "textbox 3 100 100 width=12 height=40 font=14 slot=0 h=left v=top\n"
            "fill 4 0 200 width=20 height=20 colour=#FF00FC00\n"
            "anim 5 0 0 sprite=14\n"
            "sublayout 6 300 300 layout=5");
    setSlotText(0, "aaa aaa\x04");
    setSlotText(1, "aa a");
    paint(3);
    const std::vector<std::uint16_t> plain = m_canvas.pixels();
    m_canvas.clear();
    // The plain picture is taken first; from here on, allocations may move buffers or collect
    // objects, depending on the parameter.
    application().m_bufferHeap->setMoveEveryAllocation(GetParam() == Stress::MoveEveryBuffer);
    application().m_objectHeap->setCollectEveryAllocation(GetParam() == Stress::CollectEveryObject);
    // Dropping the line table filled by the first paint makes the wrap allocate again, now under
    // stress.
    statics().ASprite_s_lineTable = nullptr;
    paint(3);
    cGame::loadLayoutElement(3, 3);
    cGame::storeLayoutElement(3, 3);
    application().m_bufferHeap->setMoveEveryAllocation(false);
    application().m_objectHeap->setCollectEveryAllocation(false);
    EXPECT_EQ(m_canvas.pixels(), plain);
    EXPECT_EQ(boundsOf(kWhite), "110,107 2x2");
}

INSTANTIATE_TEST_SUITE_P(Stress, StressedLayoutTest, testing::ValuesIn(kEveryStress), stressName);

}  // namespace
