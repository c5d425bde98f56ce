/*
 * Checks the game's small helper functions: random numbers, fixed-point cosine, text replacement,
 * translucent images, softkey choice and menu order. Expected values come from a separate source
 * where possible, such as a second generator, a cosine computed in floating point, or a table
 * whose entries reveal the index that was read. The helpers keep their state in the static fields,
 * so tests put the generator, table or sprite they need there before calling. The functions at the
 * top prepare such input, including a generator state worked out backwards from the draw it has to
 * produce.
 */
#include "engine/ASprite.h"
#include "runtime/Exceptions.h"
#include "runtime/util/Random.h"
#include "tests/game/GameFixture.h"
#include "tests/game/SeededGenerator.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

// The multiplier's inverse modulo 2^48, by Newton's iteration (each step doubles the bits).
constexpr std::uint64_t inverseMultiplier()
{
    // An odd number is its own inverse modulo 8, so the start value already has three correct
    // bits. The steps raise that to 6, 12, 24, 48 and beyond, which covers the 48 bits needed.
    std::uint64_t inverse = kMultiplier;
    // The difference may go below zero; unsigned arithmetic then wraps modulo 2^64. That does no
    // harm, because 2^48 divides 2^64 and the mask keeps only the low bits.
    for (int i = 0; i < 6; ++i) inverse = (inverse * (2 - kMultiplier * inverse)) & kMask;
    return inverse;
}
// Proves the inverse at compile time. It could not hold for an even multiplier, which has no
// inverse modulo a power of two.
static_assert(((inverseMultiplier() * kMultiplier) & kMask) == 1);

// Writes the raw state in two halves, the low 32 bits and the rest, without going through
// setRandomSeed. The next draw then starts from exactly this number.
void setState(java_util_Random* random, std::uint64_t state)
{
    random->m_seedLow = static_cast<std::uint32_t>(state);
    random->m_seedHigh = static_cast<std::uint32_t>(state >> 32);
}

// Values have to fit into 16 bits, since the cast cuts off the rest. The tables used here stay
// within 4096.
ShortArray* shortsOf(const std::vector<std::int32_t>& values)
{
    ShortArray* array = newShortArray(static_cast<std::int32_t>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        array->data()[i] = static_cast<std::int16_t>(values[i]);
    }
    return array;
}

// A quarter-wave table whose every entry differs, so a wrong index shows: t[i] = 1000 + i.
std::vector<std::int32_t> rampTable()
{
    // A quarter turn is 512 units, and both its ends are stored, which makes 513 entries.
    std::vector<std::int32_t> table(513);
    for (std::int32_t i = 0; i < 513; ++i) table[static_cast<std::size_t>(i)] = 1000 + i;
    return table;
}

// The cosine times 4096, rounded to the nearest integer: entry 0 is 4096, entry 256 is 2896 and
// entry 512 is 0.
std::vector<std::int32_t> cosineTable()
{
    std::vector<std::int32_t> table(513);
    for (std::int32_t i = 0; i < 513; ++i) {
        table[static_cast<std::size_t>(i)] =
            static_cast<std::int32_t>(std::lround(4096 * std::cos(i * std::numbers::pi / 1024)));
    }
    return table;
}

// The lines of output that hold word.
int linesContaining(const std::string& output, const std::string& word)
{
    // A line that holds the word twice counts once, and a last line without a line break counts
    // too.
    int lines = 0;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        if (output.substr(start, end - start).find(word) != std::string::npos) ++lines;
        start = end + 1;
    }
    return lines;
}

}  // namespace

TEST_F(GameTest, RandomDrawsFollowTheSeededGenerator)
{
    struct Case {
        std::int64_t seed;
        std::int32_t a;
        std::int32_t b;
    };
    // Besides ordinary ranges there are reversed ones such as 10 to 3, and some whose span does
    // not fit into 32 bits, such as INT_MIN to INT_MAX. The last seed is wider than 32 bits, so
    // cutting it to an int would change the draws.
    const Case cases[] = {{42, 0, 52},     {-7, 10, 20},       {123456789, -5, 5},
                          {1, 10, 3},      {0, -100, INT_MAX}, {99, INT_MIN, INT_MAX},
                          {5, 0, INT_MIN}, {1LL << 40, 7, 8}};
    for (const Case& c : cases) {
        cGame::setRandomSeed(c.seed);
        Lcg expected(c.seed);
        // Twenty draws in a row show that both generators also advance alike. The ASSERT ends the
        // test at the first difference, because later draws would depend on it.
        for (int draw = 0; draw < 20; ++draw) {
            ASSERT_EQ(cGame::getRandom(c.a, c.b), expected.between(c.a, c.b))
                << "seed " << c.seed << " draw " << draw;
        }
    }
    EXPECT_EQ(getPendingException(), nullptr);
}

// Ties the generator to a known value of Java's Random, independently of the comparison class used
// above. The drawn magnitude is below INT_MAX, so the remainder leaves it unchanged.
TEST_F(GameTest, RandomMatchesTheClassLibrarysFirstDrawOfSeed42)
{
    cGame::setRandomSeed(42);
    EXPECT_EQ(cGame::getRandom(0, INT_MAX), 1170105035);  // |-1170105035|
}

// A range of width 0 would mean a division by 0, so it is answered before a draw is made. The
// unchanged state matters because an extra draw would shift the numbers that follow.
TEST_F(GameTest, RandomOfAnEmptyRangeIsItsEndAndLeavesTheGenerator)
{
    cGame::setRandomSeed(3);
    const std::uint64_t before = statics().cGame_s_random->state();
    EXPECT_EQ(cGame::getRandom(5, 5), 5);
    EXPECT_EQ(cGame::getRandom(INT_MIN, INT_MIN), INT_MIN);
    EXPECT_EQ(statics().cGame_s_random->state(), before);
}

// The generator made on first use gets no seed from the test, so only the bounds can be checked:
// the start is included, the end is not.
TEST_F(GameTest, RandomStaysInsideItsRange)
{
    EXPECT_EQ(statics().cGame_s_random, nullptr);
    const std::int32_t first = cGame::getRandom(0, 3);  // makes the generator on first use
    EXPECT_TRUE(first >= 0 && first < 3);
    ASSERT_NE(statics().cGame_s_random, nullptr);
    const std::pair<std::int32_t, std::int32_t> ranges[] = {
        {0, 1}, {0, 2}, {0, 52}, {-10, -3}, {0, INT_MAX}};
    for (const auto& [a, b] : ranges) {
        for (int draw = 0; draw < 2000; ++draw) {
            const std::int32_t value = cGame::getRandom(a, b);
            ASSERT_TRUE(value >= a && value < b) << a << ".." << b << ": " << value;
        }
    }
}

// A draw of -2^31 counts as 2^31, so the result does not fall below the range.
TEST_F(GameTest, RandomTakesTheSmallestDrawAsTwoToThe31)
{
    cGame::setRandomSeed(0);
    // A draw is the top 32 bits of the new 48-bit state, so this state, with the low 16 bits at 0,
    // yields the draw -2^31.
    const std::uint64_t drawsSmallest = std::uint64_t{0x80000000} << 16;
    // A step multiplies the state and adds 11. Undoing it takes the reverse order: subtract 11
    // first, then multiply by the inverse.
    const std::uint64_t before = ((drawsSmallest - 11) * inverseMultiplier()) & kMask;
    for (std::int32_t n : {10, 7, 52}) {
        // The draw moves the state on, so it has to be put back for each n.
        setState(statics().cGame_s_random, before);
        // For n = 10 the remainder of 2147483648 is 8, which gives 11. A plain 32-bit absolute
        // value would stay negative and give 3 - 8 = -5, below the range.
        EXPECT_EQ(cGame::getRandom(3, 3 + n), 3 + static_cast<std::int32_t>((1LL << 31) % n)) << n;
    }
}

TEST_F(GameTest, CosineFoldsEveryAngleIntoTheQuarterTable)
{
    statics().cGame_s_cosineTable = shortsOf(rampTable());
    auto t = [](std::int32_t i) { return 1000 + i; };
    // Angle 2048 * 5 + 700 reduces to 700, lies in the second quarter and reads -t(1024 - 700) =
    // -t(324). The ramp is not zero at 512, unlike a real cosine, so the sign used at 512 and 1536
    // becomes visible. INT_MIN has no positive counterpart in 32 bits, yet it is a multiple of
    // 2048 and has to give t(0).
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, t(0)},       {1, t(1)},          {512, t(512)},    {513, -t(511)},
        {1023, -t(1)},   {1024, -t(0)},      {1535, -t(511)},  {1536, -t(512)},
        {1537, t(511)},  {2047, t(1)},       {2048, t(0)},     {2048 * 5 + 700, -t(324)},
        {-1, t(1)},      {-512, t(512)},     {-1536, -t(512)}, {INT_MIN, t(0)},
        {INT_MAX, t(1)}, {INT_MIN + 1, t(1)}};
    for (const auto& [angle, expected] : cases) {
        EXPECT_EQ(cGame::cosFixed(angle), expected) << angle;
    }
    // The step of 37 shares no factor with 2048, so the samples do not keep landing on the same
    // few angles of a turn.
    for (std::int32_t angle = -5000; angle <= 5000; angle += 37) {
        ASSERT_EQ(cGame::cosFixed(angle), cGame::cosFixed(-angle)) << angle;
        ASSERT_EQ(cGame::cosFixed(angle), cGame::cosFixed(angle + 2048)) << angle;
    }
}

// The helper offers only a cosine, and a sine comes from it as cos(quarter - angle). For -512 that
// is cos(1024) = -4096.
TEST_F(GameTest, SineIsTheCosineAQuarterTurnBack)
{
    statics().cGame_s_cosineTable = shortsOf(cosineTable());
    const std::int32_t quarter = statics().cGame_s_quarterTurn;
    const std::pair<std::int32_t, std::int32_t> sines[] = {
        {0, 0}, {512, 4096}, {1024, 0}, {1536, -4096}, {-512, -4096}, {256, 2896}};
    for (const auto& [angle, sine] : sines) {
        EXPECT_EQ(cGame::cosFixed(quarter - angle), sine) << angle;
    }
}

// Without a whole table: 0, nothing pending, nothing read outside the array, and at most one
// log line in the life of the process.
TEST_F(GameTest, CosineWithoutAWholeTableIsZero)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(cGame::cosFixed(100), 0);
    // One entry short of a whole table. Angle 1800 folds to index 2048 - 1800 = 248, which exists,
    // so the 0 shows that a short table is refused as a whole.
    statics().cGame_s_cosineTable = shortsOf(std::vector<std::int32_t>(512, 7));
    EXPECT_EQ(cGame::cosFixed(1800), 0);
    const std::string first = testing::internal::GetCapturedStdout();
    // At most one and not exactly one, because an earlier test in the same process may already
    // have used up the single log line.
    EXPECT_LE(linesContaining(first, "cosine"), 1);

    // The calls above have had their chance to log, so this third failure, with no table at all,
    // has to stay silent.
    testing::internal::CaptureStdout();
    statics().cGame_s_cosineTable = nullptr;
    EXPECT_EQ(cGame::cosFixed(0), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(getPendingException(), nullptr);
}

TEST_F(GameTest, ReplaceFirstChangesOnlyTheFirstOccurrence)
{
    struct Case {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* expected;
    };
    // The cases cover a match at the end, a match that is the whole text, and a replacement that
    // itself contains the pattern: "aXbX" becomes "aXXbX", so the inserted text is not searched
    // again.
    const Case cases[] = {
        {"a-b-c", "-", "+", "a+b-c"},
        {"%N of %N", "%N", "12", "12 of %N"},
        {"abc", "abc", "", ""},
        {"end%", "%", "!!", "end!!"},
        {"aXbX", "X", "XX", "aXXbX"},
        {"score: %U points", "%U", "1234567890123456789", "score: 1234567890123456789 points"},
    };
    for (const Case& c : cases) {
        String* text = newStringFromAscii(c.text);
        String* result = cGame::replaceFirst(text, newStringFromAscii(c.pattern),
                                             newStringFromAscii(c.replacement));
        EXPECT_EQ(asciiOf(result), c.expected) << c.text;
        EXPECT_EQ(asciiOf(text), c.text) << "the text itself stays";
    }
}

// Compares pointers and not contents: when nothing is replaced, the same string object comes back
// and no copy is made. A null pattern or replacement counts as nothing to replace, and a null text
// gives null.
TEST_F(GameTest, ReplaceFirstGivesTheTextItselfWhenNothingIsReplaced)
{
    String* text = newStringFromAscii("abc");
    String* x = newStringFromAscii("x");
    EXPECT_EQ(cGame::replaceFirst(text, x, x), text);
    EXPECT_EQ(cGame::replaceFirst(text, nullptr, x), text);
    EXPECT_EQ(cGame::replaceFirst(text, x, nullptr), text);
    EXPECT_EQ(cGame::replaceFirst(nullptr, x, x), nullptr);
}

TEST_F(GameTest, TranslucentImageCarriesTheColourUnderTheGivenAlpha)
{
    struct Case {
        std::int32_t colour;
        std::int32_t alpha;
        std::uint32_t pixel;
    };
    // Colours that 16-bit pixels hold exactly; alpha 0x88 is exact in 4 bits.
    const Case cases[] = {{0xFF0000, 0xFF, 0xFFFF0000u},
                          {0x00FF00, 0x88, 0x8800FF00u},
                          {0xFFFFFF, 0x88, 0x88FFFFFFu}};
    for (const Case& c : cases) {
        javax_microedition_lcdui_Image* image = cGame::makeTranslucent(3, 2, c.colour, c.alpha);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getWidth(), 3);
        EXPECT_EQ(image->getHeight(), 2);
        // Six ints for 3 by 2 pixels, read back with a row length of 3, so the rows lie next to
        // each other and the loop sees the whole image.
        IntArray* argb = newIntArray(6);
        image->getRGB(argb, 0, 3, 0, 0, 3, 2);
        for (std::int32_t pixel : argb->elements()) {
            EXPECT_EQ(static_cast<std::uint32_t>(pixel), c.pixel) << std::hex << c.colour;
        }
    }
}

// A width or height of 0 or less gives null and no image; INT_MIN covers the far end of the
// negative sizes.
TEST_F(GameTest, TranslucentImageOfNoSizeIsNull)
{
    const std::pair<std::int32_t, std::int32_t> sizes[] = {{0, 5}, {5, 0}, {-1, 3}, {3, INT_MIN}};
    for (const auto& [w, h] : sizes) {
        EXPECT_EQ(cGame::makeTranslucent(w, h, 0xFFFFFF, 0x80), nullptr) << w << "x" << h;
    }
}

TEST_F(GameTest, SoftkeysOfTheListedStates)
{
    struct Case {
        std::int32_t state;
        bool tutorial;
        std::int32_t left;
        std::int32_t right;
    };
    // -1 stands for a softkey without an icon. In four of the table games listed, an active
    // tutorial brings left icon 5, but the bonus round stays at -1 even then.
    const Case cases[] = {
        {STATE_MAIN_MENU, false, -1, -1}, {STATE_WORLD_VARIANTS, false, -1, 0},
        {STATE_PAUSE_MENU, false, -1, 0}, {STATE_RESULTS, false, 4, -1},
        {STATE_KLONDIKE, false, -1, 7},   {STATE_KLONDIKE, true, 5, 7},
        {STATE_MEMORY_PAIRS, true, 5, 7}, {STATE_BLACK_HOLE, true, 5, 7},
        {STATE_MONTE_CARLO, true, 5, 7},  {STATE_GOLF, false, -1, 7},
        {STATE_BONUS_ROUND, true, -1, 7},
    };
    StaticFields& f = statics();
    for (const Case& c : cases) {
        // 99 and 98 are not among the expected icons, so a softkey that the call does not write
        // would be noticed, -1 included.
        f.cGame_s_softkeyLeft = 99;
        f.cGame_s_softkeyRight = 98;
        f.cGame_s_redrawRequest = 0;
        f.cGame_s_tutorialActive = c.tutorial;
        cGame::setSoftkeysForState(c.state);
        EXPECT_EQ(f.cGame_s_softkeyLeft, c.left) << c.state << " tutorial " << c.tutorial;
        EXPECT_EQ(f.cGame_s_softkeyRight, c.right) << c.state << " tutorial " << c.tutorial;
        EXPECT_EQ(f.cGame_s_redrawRequest, 1) << c.state;
    }
}

// In golf, spider and pyramid the left softkey shows icon 5 while the stock has cards. Monte Carlo
// goes by the grid instead: a gap brings the icon, and four stock cards without a gap do not.
// Klondike reacts to neither.
TEST_F(GameTest, TheTablesLeftSoftkeyFollowsTheStockAndTheGrid)
{
    struct Case {
        std::int32_t state;
        std::int32_t stockCount;
        bool gridGap;
        std::int32_t left;
    };
    const Case cases[] = {
        {STATE_GOLF, 3, false, 5},       {STATE_SPIDER, 0, false, -1},
        {STATE_PYRAMID, 1, false, 5},    {STATE_SUIT_PAIRS, 0, true, -1},
        {STATE_MONTE_CARLO, 0, true, 5}, {STATE_MONTE_CARLO, 4, false, -1},
        {STATE_KLONDIKE, 9, true, -1},
    };
    StaticFields& f = statics();
    for (const Case& c : cases) {
        f.cGame_s_stockCount = c.stockCount;
        f.cGame_s_piles = newObjectArray(1);
        ByteArray* pile = newByteArray(3);
        f.cGame_s_piles->data()[0] = pile;
        for (std::int8_t& slot : pile->elements()) slot = 1;
        // A slot of 0 among slots of 1 is the gap in the grid.
        if (c.gridGap) pile->data()[1] = 0;
        cGame::setSoftkeysForState(c.state);
        EXPECT_EQ(f.cGame_s_softkeyLeft, c.left) << c.state << " stock " << c.stockCount;
        EXPECT_EQ(f.cGame_s_softkeyRight, 7) << c.state;
    }
}

// The numbers just outside the table states, -1 and kStateLimit show that unknown states are
// ignored too. Not even a redraw is requested for them.
TEST_F(GameTest, SoftkeysOfOtherStatesStayAsTheyAre)
{
    StaticFields& f = statics();
    for (std::int32_t state :
         {STATE_SPLASH, STATE_TITLE, STATE_WORLD_MAP, STATE_LEVEL_SELECT, STATE_OPTIONS,
          STATE_NOTICE, STATE_VARIANT_FIRST - 1, STATE_VARIANT_LAST + 1, -1, kStateLimit}) {
        f.cGame_s_softkeyLeft = 99;
        f.cGame_s_softkeyRight = 98;
        f.cGame_s_redrawRequest = 0;
        cGame::setSoftkeysForState(state);
        EXPECT_EQ(f.cGame_s_softkeyLeft, 99) << state;
        EXPECT_EQ(f.cGame_s_softkeyRight, 98) << state;
        EXPECT_EQ(f.cGame_s_redrawRequest, 0) << state;
    }
}

// Positions 0 to 5 map to the ids 0 to 5 in a different order, without repeats. A position outside
// gives 0, the same id as position 3, so the result alone does not reveal a bad position.
TEST_F(GameTest, MenuItemIdOfEachPosition)
{
    const std::pair<std::int32_t, std::int32_t> items[] = {{0, 3}, {1, 1}, {2, 5}, {3, 0},
                                                           {4, 2}, {5, 4}, {6, 0}, {-1, 0}};
    for (const auto& [position, id] : items) EXPECT_EQ(cGame::menuItemId(position), id) << position;
}

// A real sprite is stored first, so that the null at the end has to come from the call.
TEST_F(GameTest, ReleaseTitleLogoDropsTheSprite)
{
    statics().cGame_s_logoSprite = newObject<ASpriteEx>();
    cGame::releaseTitleLogo();
    EXPECT_EQ(statics().cGame_s_logoSprite, nullptr);
}
