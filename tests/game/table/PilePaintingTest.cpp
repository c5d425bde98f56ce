/*
 * Checks what cGame's painters put on the screen for columns, foundations, free cells, the stock,
 * jokers and held cards. A test sets the table and the static fields, calls a painter on an
 * off-screen canvas and reads a pixel column back as text, one labelled run per visible frame. The
 * painters take hint, tutorial and deck style from those shared fields, so they must be set before
 * the call. The last test cuts such a text down to ranks to check Yukon's scrolled window.
 */
#include "engine/TesselPlayer.h"
#include "game/core/cGame.h"
#include "tests/engine/SpriteFixture.h"
#include "tests/game/table/TableFixture.h"
#include "tests/game/table/TableSpritesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

using spritefixture::Canvas;

class PilePaintingTest : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        m_sprites.install();
        m_canvas = Canvas::make(400, 480);
        m_canvas.clear();
        StaticFields& f = statics();
        // These fields choose frames and highlights: a test starts with the 86 px cards and
        // nothing lit, and switches on what it needs.
        f.cGame_s_hintShown = false;
        f.cGame_s_tutorialActive = false;
        f.cGame_s_deckStyle = 0;
    }

    // What the pixel column x shows from the top: "LABEL@Y:HEIGHT" a frame's visible run
    // (a frame's top edge starts a new one), "gap@Y:1" the grey line of a gap card; the
    // background is left out.
    std::string column(std::int32_t x) const
    {
        std::string text;
        std::string label;
        std::int32_t start = 0;
        auto flush = [&](std::int32_t y) {
            // The label is empty only before the first row, so the first flush writes nothing.
            // Dropped background shows only as a jump between one run's end and the next one's
            // start.
            if (!label.empty() && label != "bg") {
                if (!text.empty()) text += ' ';
                text += label + "@" + std::to_string(start) + ":" + std::to_string(y - start);
            }
        };
        for (std::int32_t y = 0; y < 480; ++y) {
            const std::uint16_t c = m_canvas.at(x, y);
            const std::string here = c == 0 ? "bg"
                                     : c == spritefixture::rgb565(0xFF878787)
                                         ? "gap"
                                         : m_sprites.labelOf(c);
            // Equal labels alone do not continue a run: without the edge test, backs at 20, 28 and
            // 36 would read as one run of 24 px.
            if (here == label && !m_sprites.isEdge(c)) continue;
            flush(y);
            label = here;
            start = y;
        }
        // A run that reaches the bottom row is still open after the loop and would be lost without
        // this.
        flush(480);
        return text;
    }

    javax_microedition_lcdui_Graphics* g() const { return m_canvas.graphics; }

    TableSprites m_sprites;
    Canvas m_canvas;
};

// The face frame of a card in the notation.
std::string face(const char* word, bool lit = false)
{
    // Ranks count from 0 for a 2 to 12 for an ace, thirteen to a suit: 5:1 is 3 + 13 * 1, "face
    // 16".
    const std::int32_t c = notation::cardOf(word);
    return "face " + std::to_string(card::rank(c) + 13 * card::suit(c)) + (lit ? " lit" : "");
}

TEST_F(PilePaintingTest, APlainColumnOverlapsBacksByAThirdAndFacesByAStep)
{
    setPiles({"2:0 3:0 4:0 5:1* 6:1* 7:1* 8:1*"}, 18);
    statics().cGame_s_paintPile = 0;
    // A back advances by 24 / 3 = 8 and a face by 24, so the first face starts at 20 + 3 * 8 = 44
    // and the last at 44 + 3 * 24 = 116.
    cGame::drawColumn(g(), 0, 10, 20, 24, 5, 1, -1);
    EXPECT_EQ(column(10), "back 11@20:8 back 11@28:8 back 11@36:8 " + face("5:1") + "@44:24 " +
                              face("6:1") + "@68:24 " + face("7:1") + "@92:24 " + face("8:1") +
                              "@116:86");
    // A covered face shows only its 25-px strip: beside the next card, below it the blank.
    m_canvas.clear();
    setPiles({"9:2* T:3*"});
    // With a step of 40 the strip ends at 45 and the next card starts at 60; rows 45 to 59 stay
    // background.
    cGame::drawColumn(g(), 0, 10, 20, 40, 5, 1, -1);
    EXPECT_EQ(column(10), face("9:2") + "@20:25 " + face("T:3") + "@60:86");
}

TEST_F(PilePaintingTest, ALongRunShowsItsEndOnTheCursorColumnAndItsStartElsewhere)
{
    setPiles({"2:0 3:0 4:0 2:2* 3:2* 4:2* 5:2* 6:2* 7:2* 8:2* 9:2* T:2* J:2* Q:2* K:2*"}, 18);
    // Five of the twelve faces are open: the first, then the last four behind a gap card. The gap
    // card takes half a step, so the last face lies at 44 + 24 + 12 + 3 * 24 = 152.
    cGame::drawColumn(g(), 0, 10, 20, 24, 5, 0, -1);
    const std::string backs = "back 11@20:8 back 11@28:8 back 11@36:8 ";
    EXPECT_EQ(column(10), backs + face("2:2") + "@44:24 blank 0@68:12 " + face("T:2") + "@80:24 " +
                              face("J:2") + "@104:24 " + face("Q:2") + "@128:24 " + face("K:2") +
                              "@152:86");
    EXPECT_EQ(column(10).find("gap@71:1"), std::string::npos) << "the line starts at x + 1";
    EXPECT_NE(column(11).find("gap@71:1"), std::string::npos) << column(11);

    m_canvas.clear();
    // Now four faces come before the gap and one after it: 44 + 4 * 24 + 12 is 152 again, so the
    // column is equally long either way.
    cGame::drawColumn(g(), 0, 10, 20, 24, 5, 1, -1);
    EXPECT_EQ(column(10), backs + face("2:2") + "@44:24 " + face("3:2") + "@68:24 " + face("4:2") +
                              "@92:24 " + face("5:2") + "@116:24 blank 0@140:12 " + face("K:2") +
                              "@152:86");
}

TEST_F(PilePaintingTest, AHintedCardChoosesTheHalfOfTheRunThatShowsIt)
{
    // Eight backs and twelve faces: the fourth face is in the run's upper half, so the
    // cursor column shows the run's start, and the hinted card lit.
    setPiles({"2:0 3:0 4:0 5:0 6:0 7:0 8:0 9:0 2:2* 3:2* 4:2* 5:2* 6:2* 7:2* 8:2* 9:2* T:2* "
              "J:2* Q:2* K:2*"},
             24);
    // The last argument counts from the pile's first card, backs included: 11 less 8 backs is the
    // fourth face, 5:2. The run's end, shown here without a hint, would leave it out.
    cGame::drawColumn(g(), 0, 10, 20, 24, 5, 0, 11);
    const std::string shown = column(10);
    // The @ closes the label, so the search for an unlit face cannot match its lit frame.
    EXPECT_NE(shown.find(face("5:2", true) + "@"), std::string::npos) << shown;
    EXPECT_NE(shown.find(face("4:2") + "@"), std::string::npos) << shown;
    // The eighth face is in the lower half: another column shows the run's end.
    m_canvas.clear();
    // Only the start view holds 4:2 and only the end view J:2, so the two searches tell the halves
    // apart.
    cGame::drawColumn(g(), 0, 10, 20, 24, 5, 1, 15);
    const std::string end = column(10);
    EXPECT_NE(end.find(face("J:2") + "@"), std::string::npos) << end;
    EXPECT_EQ(end.find(face("4:2") + "@"), std::string::npos) << end;
}

TEST_F(PilePaintingTest, AnEmptyColumnPaintsNothing)
{
    // Pile 0 has no card and pile 1 begins with an empty slot, which ends the column although a
    // card follows.
    setPiles({"", "- 5:0*"});
    cGame::drawColumn(g(), 0, 10, 20, 24, 5, 0, -1);
    cGame::drawColumn(g(), 1, 10, 20, 24, 5, 0, -1);
    cGame::drawColumn(g(), 7, 10, 20, 24, 5, 0, -1);
    EXPECT_TRUE(m_canvas.blank());
}

TEST_F(PilePaintingTest, FoundationsShowTheirTopCardOrTheirSuitsPlace)
{
    StaticFields& f = statics();
    setFoundations({"", "A:1* 2:1*", "", ""});
    f.cGame_s_hintShown = true;
    // The foundations are zone 1, so the hint marks the empty third one with frame 5, while the
    // other empty ones keep the frame of their index.
    f.cGame_s_hintFromZone = 0;
    f.cGame_s_hintToZone = 1;
    f.cGame_s_hintToPile = 2;
    cGame::drawFoundations(g(), 0, 0, 100, false);
    EXPECT_EQ(column(0), "place 0@0:86");
    EXPECT_EQ(column(100), face("2:1") + "@0:86");
    EXPECT_EQ(column(200), "place 5@0:86") << "an empty target shows the highlight place";
    EXPECT_EQ(column(300), "place 3@0:86");
    EXPECT_EQ(f.cGame_s_paintPile, -5);
    EXPECT_EQ(f.cGame_s_paintCard, -5);

    m_canvas.clear();
    f.cGame_s_hintToPile = 1;
    // With the last argument true, the empty pile 0 is highlighted too, although the hint names
    // pile 1.
    cGame::drawFoundations(g(), 0, 0, 100, true);
    EXPECT_EQ(column(0), "place 5@0:86");
    EXPECT_EQ(column(100), face("2:1", true) + "@0:86");
}

TEST_F(PilePaintingTest, CellsAndTheStock)
{
    StaticFields& f = statics();
    f.cGame_s_freeCells = notation::pileOf("- Q:3* - -");
    // Style 1 has its own frames, 62 px high instead of 86, with the faces 52 further on: Q:3 is
    // 10 + 13 * 3 + 52 = 101.
    f.cGame_s_deckStyle = 1;
    f.cGame_s_hintShown = true;
    f.cGame_s_hintFromZone = 4;
    f.cGame_s_hintFromPile = 1;
    f.cGame_s_hintToZone = 0;
    cGame::drawFreeCells(g(), 0, 0, 60);
    EXPECT_EQ(column(0), "place 12@0:62");
    EXPECT_EQ(column(60), "face " + std::to_string(10 + 13 * 3 + 52) + " lit@0:62");

    m_canvas.clear();
    f.cGame_s_stockCount = 7;
    cGame::drawStock(g(), 100, 100, -1);
    EXPECT_EQ(column(100), "back 12@100:62");
    f.cGame_s_deckStyle = 0;
    cGame::drawStock(g(), 200, 100, -1);
    EXPECT_EQ(column(200), "back 10@100:86");
}

TEST_F(PilePaintingTest, TheStockCountStandsLeftOfTheCardOrAtItsPoint)
{
    spritefixture::FontLayout layout;
    for (char16_t c = u'0'; c <= u'9'; ++c) layout.glyphs.push_back({c, 5, 4, 0xFFFFFFFF});
    // The count is drawn with the font in this sprite slot, so the test font must be there before
    // drawStock runs.
    statics().cGame_s_sprites->data()[22] = spritefixture::buildFont(layout);
    statics().cGame_s_stockCount = 24;
    cGame::drawStock(g(), 100, 100, 1);
    // Two digits of 5 px ending 2 px left of the card, centred on its middle (y 143).
    std::int32_t left = 400, right = -1, top = 480, bottom = -1;
    // The box starts inside out, so the first painted pixel sets all four sides; x stops at 99 to
    // keep the card out.
    for (std::int32_t y = 0; y < 480; ++y) {
        for (std::int32_t x = 0; x < 100; ++x) {
            if (m_canvas.at(x, y) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // The digits take 88 to 97, but the last of those columns has no ink, so the rightmost painted
    // one is 96.
    EXPECT_EQ(right, 96);
    EXPECT_EQ(left, 88);
    EXPECT_EQ((top + bottom + 1) / 2, 143);

    m_canvas.clear();
    cGame::drawStock(g(), 100, 100, 0);
    // The height is left out of the search, since a count over the card may split its run.
    EXPECT_NE(column(100).find("back 10@100"), std::string::npos);
    EXPECT_EQ(m_canvas.at(150, 99), 0);
}

TEST_F(PilePaintingTest, CardsOnTheTutorialsSpotsAreLit)
{
    StaticFields& f = statics();
    f.cGame_s_tutorialActive = true;
    f.cGame_s_tutorialSpotPileA = 0;
    f.cGame_s_tutorialSpotCardA = 1;
    f.cGame_s_tutorialSpotPileB = 0;
    f.cGame_s_tutorialSpotCardB = 3;
    setPiles({"2:0 3:0 4:1* 5:2*"});
    f.cGame_s_paintPile = 0;
    // The spots are cards 1 and 3 of pile 0. Card 1 is face down and shows the highlight place
    // instead of its back; card 3 shows its lit face.
    cGame::drawColumn(g(), 0, 10, 20, 24, 5, 1, -1);
    EXPECT_EQ(column(10), "back 11@20:8 place 5@28:8 " + face("4:1") + "@36:24 " +
                              face("5:2", true) + "@60:86");
    // A shown hint takes the spots' place.
    m_canvas.clear();
    f.cGame_s_hintShown = true;
    cGame::drawColumn(g(), 0, 10, 20, 24, 5, 1, -1);
    EXPECT_EQ(column(10).find("lit"), std::string::npos);
}

// The cells come first in a repaint, after the last frame's columns: the place the columns
// left behind is not theirs.
TEST_F(PilePaintingTest, ACellCardIsNotLitByTheLastPaintedColumnsPlace)
{
    StaticFields& f = statics();
    f.cGame_s_tutorialActive = true;
    f.cGame_s_tutorialSpotPileA = 7;
    f.cGame_s_tutorialSpotCardA = 4;
    f.cGame_s_freeCells = notation::pileOf("2:3* - - -");
    // Pile 7, card 4 is exactly the tutorial's spot, so the cell's card would be lit if
    // drawFreeCells kept these values.
    f.cGame_s_paintPile = 7;
    f.cGame_s_paintCard = 4;
    cGame::drawFreeCells(g(), 0, 0, 60);
    EXPECT_EQ(column(0), face("2:3") + "@0:86");
}

TEST_F(PilePaintingTest, JokersUseTheirOwnFacesInBothStyles)
{
    // Frames 104 and 105 come after the 2 * 52 faces of both styles, so style 1 adds no 52 here.
    for (std::int32_t style : {0, 1}) {
        m_canvas.clear();
        statics().cGame_s_deckStyle = style;
        cGame::drawCard(g(), notation::cardOf("X:2*"), 0, 0, false, true);
        cGame::drawCard(g(), notation::cardOf("X:1*"), 100, 0, false, true);
        EXPECT_EQ(m_sprites.labelOf(m_canvas.at(0, 0)), "face 105") << style;
        EXPECT_EQ(m_sprites.labelOf(m_canvas.at(100, 0)), "face 104") << style;
    }
}

TEST_F(PilePaintingTest, TheHandCarriesItsBaseCard)
{
    StaticFields& f = statics();
    spritefixture::SpriteBuilder b;
    // The hand is a single white pixel at x 100, so column 98 shows the card alone.
    b.frame({{b.solid(1, 1, 0xFFFFFFFF), 0, 0}});
    b.animation({{0}});
    f.cGame_s_handPlayer = newObject<TesselPlayer>(b.build(), 100, 100);
    f.cGame_s_handPlayer->setAnimLooping(0);
    f.cGame_s_frameGraphics = g();
    f.cGame_s_heldCards = notation::pileOf("5:0* 6:1*", 4);
    f.cGame_s_heldCount = 2;
    cGame::paintHand(g());
    EXPECT_EQ(column(98), face("6:1") + "@112:86") << "the base card, at the hand less 3, 12";
    EXPECT_EQ(m_canvas.at(100, 100), 0xFFFF) << "the hand over it";
}

}  // namespace

namespace {

// The ranks of the faces a column shows, top down; '_' a gap card.
std::string ranksShown(const std::string& column)
{
    const std::string ranks = "23456789TJQKA";
    std::string shown;
    std::istringstream words(column);
    for (std::string w; words >> w;) {
        // The number behind "blank" is a word of its own and passes both tests without adding
        // anything.
        if (w == "blank") shown += '_';
        if (w != "face") continue;
        words >> w;
        // stoi stops at the @: "29@44:24" gives 29, and 29 % 13 = 3 picks '5'.
        shown += ranks[static_cast<std::size_t>(std::stoi(w) % 13)];
    }
    return shown;
}

// Yukon's scrolled cursor column: the first face, a gap while cards lie above the view,
// maxOpen - 2 faces ending scroll cards before the last, a gap for those, the last face.
TEST_F(PilePaintingTest, AScrolledColumnShowsItsWindowBetweenTwoGaps)
{
    struct Case {
        const char* faces;
        std::int32_t scroll;
        const char* shown;
    };
    // Six open cards leave a window of 6 - 2 = 4. With twelve faces, scroll 1 hides only Q below
    // the window 8 to J; scroll 5 shows 4 to 7 and hides only 3 above. At scroll 6 the window
    // meets the first face and the upper gap goes; ten faces get there at scroll 4.
    const Case cases[] = {
        {"2:2* 3:2* 4:2* 5:2* 6:2* 7:2* 8:2* 9:2* T:2* J:2* Q:2* K:2*", 1, "2_89TJ_K"},
        {"2:2* 3:2* 4:2* 5:2* 6:2* 7:2* 8:2* 9:2* T:2* J:2* Q:2* K:2*", 5, "2_4567_K"},
        {"2:2* 3:2* 4:2* 5:2* 6:2* 7:2* 8:2* 9:2* T:2* J:2* Q:2* K:2*", 6, "23456_K"},
        {"2:2* 3:2* 4:2* 5:2* 6:2* 7:2* 8:2* 9:2* T:2* J:2*", 1, "2_6789_J"},
        {"2:2* 3:2* 4:2* 5:2* 6:2* 7:2* 8:2* 9:2* T:2* J:2*", 4, "23456_J"},
    };
    StaticFields& f = statics();
    f.cGame_s_state = STATE_YUKON;
    f.cGame_s_heldCount = 0;
    f.cGame_s_cursorPile = 0;
    for (const Case& c : cases) {
        m_canvas.clear();
        setPiles({std::string("2:0 3:0 4:0 ") + c.faces}, 52);
        f.cGame_s_yukonScroll = c.scroll;
        cGame::drawColumn(g(), 0, 10, 20, 24, 6, 2, -1);
        const std::string shown = column(10);
        EXPECT_EQ(ranksShown(shown), c.shown) << c.faces << " scroll " << c.scroll;
        // The text's last run is the last card, so its @ gives the card's top; the arrow belongs
        // 86 px below that, at the card's lower end.
        const std::size_t last = shown.rfind('@');
        EXPECT_EQ(shown.substr(shown.find(':', last) + 1), "86") << "only the last whole";
        EXPECT_EQ(f.cGame_s_arrowY, std::stoi(shown.substr(last + 1)) + 86);
    }
}

}  // namespace
