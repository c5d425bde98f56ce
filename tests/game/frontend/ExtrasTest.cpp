/*
 * Drives the extras screens through the real frame loop and checks the outcome in the game's
 * static fields, in layout elements and in frame pixels. A test enters a screen through openExtras
 * or openGallery, sends keys or touches that run frames themselves, then reads the statics. The
 * selected extras row and the kind of page being opened share one field, cGame_s_textPageKind, so
 * the row chosen on the menu is still readable after the page opens. Tests that write pieces or
 * challenge bits directly must refresh, reselect or re-enter before looking at the result.
 */
#include "tests/game/table/TableDriver.h"

#include "game/core/Play.h"
#include "game/frontend/PuzzleGallery.h"
#include "runtime/lang/String.h"

#include <string>
#include <vector>

// The extras menu, the achievements and the puzzle gallery of the default archive, entered as
// the main menu enters them and driven by keys and taps as the host delivers them. The text
// viewer's pages are stood in for by an empty cell, so what opens is its state and page kind.
namespace {

// Key codes as keyPressed and keyReleased take them: directions and softkeys are negative, while
// select is the character of the digit 5.
constexpr std::int32_t kUp = -1;
constexpr std::int32_t kDown = -2;
constexpr std::int32_t kLeft = -3;
constexpr std::int32_t kRight = -4;
constexpr std::int32_t kLeftSoftkey = -6;
constexpr std::int32_t kRightSoftkey = -7;
constexpr std::int32_t kSelect = '5';

// Counts the hook's calls. The hook is installed as a plain function pointer and cannot reach the
// fixture, so the count lives outside it and SetUp clears it.
std::int32_t s_diaryPrepared = 0;
void prepareDiaryPage() { ++s_diaryPrepared; }

class ExtrasTest : public TableDriverTest {
protected:
    // The game boots before the altered parts go in. Starting from a copy of the built parts keeps
    // the other states working while the text viewer's entry is emptied and the diary hook is
    // replaced by the counter.
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        bootToTheQuestion();
        m_parts = builtGameParts();
        m_parts.states[STATE_TEXT_VIEWER] = StateParts{};
        m_parts.prepareDiaryPage = &prepareDiaryPage;
        installGameParts(&m_parts);
        s_diaryPrepared = 0;
    }

    // The installed pointer refers to a member of this fixture, so it is withdrawn before the base
    // teardown and before the member dies.
    void TearDown() override
    {
        installGameParts(nullptr);
        BuiltArchiveTest::TearDown();
    }

    // The selection is written before loading starts, so the menu comes up with that row chosen. A
    // failed ASSERT here returns from this helper alone; the calling test runs on with the failure
    // recorded.
    void openExtras(std::int32_t selection = 0)
    {
        ::statics().cGame_s_textPageKind = selection;
        cGame::startLoading(STATE_EXTRAS_MENU);
        ASSERT_TRUE(framesUntil(STATE_EXTRAS_MENU, 400));
        frames(1);
    }

    // A press, then frames until a select has acted (its double-tap time passed).
    void press(std::int32_t code)
    {
        m_game->keyPressed(code);
        frames(1);
        m_game->keyReleased(code);
        frames(8);
    }

    // Takes a point on the 800 x 480 landscape screen and turns it to the host's upright axes:
    // (300, 400) is delivered as (79, 300). The pointer stays down until releaseAt.
    void pressAt(std::int32_t x, std::int32_t y)
    {
        m_game->pointerPressed(479 - y, x);
        frames(1);
    }

    void releaseAt(std::int32_t x, std::int32_t y)
    {
        m_game->pointerReleased(479 - y, x);
        frames(2);
    }

    // Loading an element fills shared static fields, so the palette must be read before another
    // element is loaded.
    static std::int32_t paletteOf(std::int32_t layout, std::int32_t id)
    {
        cGame::loadLayoutElement(layout, id);
        return ::statics().cGame_s_elemPalette;
    }

    // An empty slot reads as an empty string, which makes a missing text fail a comparison instead
    // of crashing the test.
    static std::string textSlot(std::int32_t slot)
    {
        const Object* text = ::statics().cGame_s_elemTexts->get(slot);
        return text != nullptr ? asciiOf(text) : std::string();
    }

    // Must outlive its installation, as installGameParts is given its address.
    GameParts m_parts;
};

// Three runs of elements follow the rows: 1 to 4, 10 to 13 and 24 to 27. With row 2 selected,
// elements 3, 12 and 26 have palettes 2, 0 and 1, and the other rows have 0, 1 and 0.
TEST_F(ExtrasTest, TheSelectionSetsEachRowsPalettes)
{
    openExtras();
    for (std::int32_t selected = 0; selected < 4; ++selected) {
        SCOPED_TRACE(selected);
        if (selected > 0) press(kDown);
        ASSERT_EQ(::statics().cGame_s_textPageKind, selected);
        for (std::int32_t item = 0; item < 4; ++item) {
            const bool on = item == selected;
            EXPECT_EQ(paletteOf(cGame::LAYOUT_EXTRAS, 1 + item), on ? 2 : 0);
            EXPECT_EQ(paletteOf(cGame::LAYOUT_EXTRAS, 10 + item), on ? 0 : 1);
            EXPECT_EQ(paletteOf(cGame::LAYOUT_EXTRAS, 24 + item), on ? 1 : 0);
        }
    }
}

struct KeyCase {
    std::int32_t from;
    std::int32_t key;
    std::int32_t to;
};

TEST_F(ExtrasTest, UpAndDownWrapOverTheFourRows)
{
    const std::vector<KeyCase> cases = {
        {0, kUp, 3},
        {3, kDown, 0},
        {1, kDown, 2},
        {2, kUp, 1},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.key);
        openExtras(c.from);
        press(c.key);
        EXPECT_EQ(::statics().cGame_s_textPageKind, c.to);
    }
}

struct TouchCase {
    std::int32_t x;
    std::int32_t y;
    std::int32_t row;  // -1: the selection stays
};

// The rows are (y - 30) x 4 / 410, the bottom edge counting as the last row. Above y 55 the
// core's toolbar zone takes the touch.
TEST_F(ExtrasTest, APressChoosesItsRowAndAReleaseThereOpensIt)
{
    // The points sit on the edges. At y 132 the sum is 408 / 410, row 0; at 133 it is 412 / 410,
    // row 1. At 440 it gives 4, which is held to row 3, and 441 is outside. Across, 140 and 550
    // still count while 139 and 551 do not.
    const std::vector<TouchCase> cases = {
        {140, 55, 0},  {300, 132, 0},  {300, 133, 1},  {550, 300, 2},
        {300, 440, 3}, {300, 441, -1}, {139, 300, -1}, {551, 300, -1},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        openExtras(1);
        pressAt(c.x, c.y);
        EXPECT_EQ(::statics().cGame_s_textPageKind, c.row < 0 ? 1 : c.row);
        EXPECT_EQ(::statics().cGame_s_state, STATE_EXTRAS_MENU);
        // Lifts the pointer away from the rows, so the chosen item does not open and the next case
        // starts with no touch held.
        releaseAt(0, 0);
    }
    // Press and release on the same row open it: (400 - 30) x 4 / 410 is 3, the last item.
    openExtras(1);
    pressAt(300, 400);
    releaseAt(300, 400);
    ASSERT_TRUE(framesUntil(STATE_TEXT_VIEWER, 5));
    EXPECT_EQ(::statics().cGame_s_textPageKind, 3);
}

// The item is both the row selected and the page kind expected afterwards; prepared is the number
// of diary hook calls.
struct OpenCase {
    std::int32_t item;
    std::int32_t state;
    std::int32_t prepared;
};

// Items 0 and 3 both end in the text viewer, so the state alone cannot tell them apart; the page
// kind and the diary count do.
TEST_F(ExtrasTest, EachItemOpensItsPageAndBackLeadsToTheMainMenu)
{
    const std::vector<OpenCase> cases = {
        {0, STATE_TEXT_VIEWER, 1},
        {1, STATE_PUZZLE_GALLERY, 0},
        {2, STATE_ACHIEVEMENTS, 0},
        {3, STATE_TEXT_VIEWER, 0},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.item);
        s_diaryPrepared = 0;
        openExtras(c.item);
        ::statics().cGame_s_challengeBits = nullptr;
        press(kSelect);
        ASSERT_TRUE(framesUntil(c.state, 5));
        EXPECT_EQ(::statics().cGame_s_textPageKind, c.item);
        EXPECT_EQ(s_diaryPrepared, c.prepared);
        // The bits were set to null before the press, so a non-null pointer shows that opening
        // this item brought them in.
        EXPECT_EQ(::statics().cGame_s_challengeBits != nullptr, c.item == 2);
    }
    openExtras();
    press(kRightSoftkey);
    EXPECT_TRUE(framesUntil(STATE_MAIN_MENU, 400));
}

struct TierCase {
    std::int32_t bits;
    std::vector<std::string> counts;
};

// Three bits belong to a tier, gold lowest, then silver, then bronze. In 0b010'101'001 gold has
// 001, one met; silver has 101, two met; bronze has 010, one met.
TEST_F(ExtrasTest, TheAchievementsCountEachTiersMetChallenges)
{
    openExtras(2);
    press(kSelect);
    ASSERT_TRUE(framesUntil(STATE_ACHIEVEMENTS, 5));
    const std::vector<TierCase> cases = {
        {0, {"Gold: 0/3", "Silver: 0/3", "Bronze: 0/3"}},
        {0b000'000'111, {"Gold: 3/3", "Silver: 0/3", "Bronze: 0/3"}},
        {0b010'101'001, {"Gold: 1/3", "Silver: 2/3", "Bronze: 1/3"}},
        {0b111'111'111, {"Gold: 3/3", "Silver: 3/3", "Bronze: 3/3"}},
    };
    StaticFields& f = ::statics();
    f.cGame_s_selectedVariant = 4;
    for (const TierCase& c : cases) {
        SCOPED_TRACE(c.bits);
        f.cGame_s_challengeBits->data()[4] = static_cast<std::int16_t>(c.bits);
        // The bits were changed directly in the array, so the texts have to be rebuilt before the
        // slots are read.
        cGame::refreshAchievements();
        EXPECT_EQ(textSlot(0), "Game: FreeCell");
        for (std::int32_t tier = 0; tier < 3; ++tier) EXPECT_EQ(textSlot(1 + tier), c.counts[tier]);
    }
}

// Down and right together move the choice from game 0 to game 5. That game's elements are 6 and
// 25, and element 1, belonging to game 0, must have dropped back to palette 0.
TEST_F(ExtrasTest, TheAchievementsGridChoosesAGameAndOpensItsChallenges)
{
    openExtras(2);
    press(kSelect);
    ASSERT_TRUE(framesUntil(STATE_ACHIEVEMENTS, 5));
    StaticFields& f = ::statics();
    EXPECT_EQ(f.cGame_s_selectedVariant, 0);
    press(kDown);
    press(kRight);
    EXPECT_EQ(f.cGame_s_selectedVariant, 5);
    EXPECT_EQ(paletteOf(cGame::LAYOUT_ACHIEVEMENTS, 6), 2);
    EXPECT_EQ(paletteOf(cGame::LAYOUT_ACHIEVEMENTS, 25), 2);
    EXPECT_EQ(paletteOf(cGame::LAYOUT_ACHIEVEMENTS, 1), 0);
    EXPECT_EQ(textSlot(0), "Game: Suit pairs");
    press(kSelect);
    ASSERT_TRUE(framesUntil(STATE_TEXT_VIEWER, 5));
    EXPECT_EQ(f.cGame_s_textPageKind, 2);
    cGame::setState(STATE_ACHIEVEMENTS, false, true);
    ASSERT_TRUE(framesUntil(STATE_ACHIEVEMENTS, 5));
    press(kRightSoftkey);
    EXPECT_TRUE(framesUntil(STATE_EXTRAS_MENU, 5));
}

// The gallery's grid as layout 42 places it: cells of 42 x 42, 43 pixels apart, from (207, 62).
constexpr std::int32_t kGridX = 207;
constexpr std::int32_t kGridY = 62;
constexpr std::int32_t kPitch = 43;

// The middle of a cell, 21 being half its 42 pixels: column 4 gives 207 + 172 + 21 = 400.
std::int32_t cellX(std::int32_t column) { return kGridX + kPitch * column + 21; }
std::int32_t cellY(std::int32_t row) { return kGridY + kPitch * row + 21; }

class GalleryTest : public ExtrasTest {
protected:
    void openGallery()
    {
        openExtras(1);
        press(kSelect);
        ASSERT_TRUE(framesUntil(STATE_PUZZLE_GALLERY, 5));
        frames(1);
    }

    // Back from a page of the text viewer (the stand-in), which keeps the cursor.
    void reenterGallery()
    {
        // Leaving and returning makes the gallery be entered anew, so pixels read afterwards
        // belong to a screen entered with the pieces and current piece as they now stand.
        cGame::setState(STATE_TEXT_VIEWER, false, true);
        ASSERT_TRUE(framesUntil(STATE_TEXT_VIEWER, 5));
        cGame::setState(STATE_PUZZLE_GALLERY, false, true);
        ASSERT_TRUE(framesUntil(STATE_PUZZLE_GALLERY, 5));
    }

    static void setPieces(std::int32_t value)
    {
        for (std::int32_t piece = 0; piece < gallery::kPieces; ++piece) {
            ::statics().cGame_s_puzzlePieces->data()[piece] = static_cast<std::int8_t>(value);
        }
    }

    static void setPiece(std::int32_t piece, std::int32_t value)
    {
        ::statics().cGame_s_puzzlePieces->data()[piece] = static_cast<std::int8_t>(value);
    }

    void tapAt(std::int32_t x, std::int32_t y)
    {
        pressAt(x, y);
        releaseAt(x, y);
    }

    // A colour as the 16-bit frame shows it.
    static std::uint32_t shown(std::uint32_t rgb)
    {
        // Keeps the top 5, 6 and 5 bits of red, green and blue and widens them back to 8 bits,
        // rounding down. 0xAA72BE becomes 21, 28 and 23, then 172, 113 and 189, which is 0xAC71BD;
        // comparing with the unreduced colour would fail.
        const std::uint32_t r = (rgb >> 19 & 31) * 255 / 31;
        const std::uint32_t g = (rgb >> 10 & 63) * 255 / 63;
        const std::uint32_t b = (rgb >> 3 & 31) * 255 / 31;
        return r << 16 | g << 8 | b;
    }

    std::uint32_t pixelAt(std::int32_t x, std::int32_t y)
    {
        return framePicture().pixels[static_cast<std::size_t>(y * 800 + x)];
    }

    // Column first, then row; the gallery keeps them in the pile and card fields.
    static std::pair<std::int32_t, std::int32_t> cursor()
    {
        return {::statics().cGame_s_cursorPile, ::statics().cGame_s_cursorCard};
    }
};

// The steps run on from one another, so their order matters: left from column 0 lands on 8, up
// from row 0 lands on 7, and the next two undo both wraps.
TEST_F(GalleryTest, KeysWrapOverTheNineColumnsAndEightRows)
{
    openGallery();
    using Cell = std::pair<std::int32_t, std::int32_t>;
    EXPECT_EQ(cursor(), Cell(0, 0));
    const std::vector<std::pair<std::int32_t, Cell>> steps = {
        {kLeft, {8, 0}}, {kUp, {8, 7}}, {kRight, {0, 7}}, {kDown, {0, 0}}, {kRight, {1, 0}},
    };
    for (const auto& [key, cell] : steps) {
        press(key);
        EXPECT_EQ(cursor(), cell);
    }
}

TEST_F(GalleryTest, ATapOnACellChoosesItAndOneBesideTheCellsDoesNothing)
{
    openGallery();
    using Cell = std::pair<std::int32_t, std::int32_t>;
    // A cell's touch area is the full 43 pixel pitch, so the third tap, at (593, 405), lies past
    // the last cell's paint and still chooses it. The three misses expect (8, 7) because that tap
    // left the cursor there; moving it would break them.
    const std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, Cell>> taps = {
        {{cellX(4), cellY(3)}, {4, 3}},
        {{kGridX, kGridY}, {0, 0}},
        {{kGridX + 9 * kPitch - 1, kGridY + 8 * kPitch - 1}, {8, 7}},
        {{kGridX - 1, cellY(2)}, {8, 7}},
        {{cellX(2), kGridY + 8 * kPitch}, {8, 7}},
        {{kGridX + 9 * kPitch, cellY(2)}, {8, 7}},
    };
    for (const auto& [point, cell] : taps) {
        SCOPED_TRACE(testing::Message() << point.first << ", " << point.second);
        tapAt(point.first, point.second);
        EXPECT_EQ(cursor(), cell);
    }
}

// Cell 0 shows piece 21.
TEST_F(GalleryTest, TheLeftSoftkeyOffersOnlyAnEarnedOrTheCurrentPiece)
{
    struct Case {
        std::int32_t state;
        std::int32_t current;
        bool offered;
    };
    // State 2 is enough by itself. State 1 counts when piece 21 is also the current one, and state
    // 0 with another piece current offers nothing.
    const std::vector<Case> cases = {{2, -1, true}, {1, 21, true}, {1, -1, false}, {0, 20, false}};
    StaticFields& f = ::statics();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.current);
        openGallery();
        setPiece(21, c.state);
        f.cGame_s_currentPiece = c.current;
        // The piece and the current piece were written after the gallery opened, so the cell is
        // selected again to bring the softkey up to date before it is checked.
        cGame::selectPuzzleCell();
        EXPECT_EQ(f.cGame_s_softkeyLeft, c.offered ? 1 : -1);
        press(kLeftSoftkey);
        frames(2);
        EXPECT_EQ(f.cGame_s_state, c.offered ? STATE_TEXT_VIEWER : STATE_PUZZLE_GALLERY);
        if (c.offered) {
            EXPECT_EQ(f.cGame_s_textPageKind, 1);
        }
    }
}

// Cells 0 (piece 21), 3 (piece 22, a negative entry) and 7 (piece 1).
TEST_F(GalleryTest, ThePaintShowsEarnedPiecesThroughTheirCellsAndColoursTheRest)
{
    StaticFields& f = ::statics();
    openGallery();
    setPieces(2);
    reenterGallery();
    // With every piece earned, these pixels hold the picture itself and serve as the reference for
    // the second paint.
    const std::uint32_t picture0 = pixelAt(cellX(0), cellY(0));
    const std::uint32_t picture7 = pixelAt(cellX(7), cellY(0));
    const std::uint32_t gap = pixelAt(kGridX + 7 * kPitch + 42, cellY(0));

    setPieces(0);
    setPiece(1, 2);
    // Piece 22 is matched to cell 3 although the cell's entry is negative, so the sign must not
    // enter the comparison.
    f.cGame_s_currentPiece = 22;
    reenterGallery();
    EXPECT_EQ(pixelAt(cellX(0), cellY(0)), shown(0xAA72BE));
    EXPECT_EQ(pixelAt(cellX(3), cellY(0)), shown(0x9F2020));
    EXPECT_EQ(pixelAt(cellX(7), cellY(0)), picture7);
    // The column at x 550, between cells 7 and 8, changes although cell 7 is still earned, so the
    // gap does not follow that cell alone.
    EXPECT_NE(pixelAt(kGridX + 7 * kPitch + 42, cellY(0)), gap);

    // With no piece current, cell 3 loses its highlight and takes a plain colour, which differs
    // from the one cell 0 had.
    f.cGame_s_currentPiece = -1;
    reenterGallery();
    EXPECT_EQ(pixelAt(cellX(3), cellY(0)), shown(0xB2A18A));
    EXPECT_NE(pixelAt(cellX(0), cellY(0)), picture0);
    // The pixel diagonally outside the grid's first corner, (206, 61), stays white.
    EXPECT_EQ(pixelAt(kGridX - 1, kGridY - 1), 0xFFFFFFU);
}

// Fixed data comes before each picture: the achievements show gold 3, silver 2 and bronze 1 for
// game 0, and the pieces are set before the gallery is entered. The last key moves the cursor off
// cell 0, so the golden frame has it on the second column.
TEST_F(GalleryTest, TheScreensLookAsTheirGoldenFrames)
{
    openExtras(1);
    expectGolden("extras-menu");
    press(kDown);
    press(kSelect);
    ASSERT_TRUE(framesUntil(STATE_ACHIEVEMENTS, 5));
    ::statics().cGame_s_challengeBits->data()[0] = 0b001'011'111;
    cGame::refreshAchievements();
    frames(1);
    expectGolden("achievements");
    setPieces(0);
    for (std::int32_t piece : {0, 1, 2, 3, 12, 13, 21, 40, 41, 70}) setPiece(piece, 2);
    ::statics().cGame_s_currentPiece = 5;
    openGallery();
    press(kRight);
    expectGolden("puzzle-gallery");
}

}  // namespace
