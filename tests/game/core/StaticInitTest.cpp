/*
 * Runs the game's static initialiser and checks what it leaves in the shared static fields:
 * constant tables, constants derived from the configuration, and start values. Small readers turn
 * the runtime's byte and short arrays into plain vectors, so a table can be compared with a
 * literal list in one step. The four expect helpers carry the table checks and are called twice,
 * after the fixture's ordinary start-up and after a second initialisation under heap stress. Tests
 * that need different input change the static fields or string constants first and then call
 * cGame::staticInit again, because the results are computed only during that call.
 */
#include "tests/game/GameFixture.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace {

// T must be the array type the object really has, because the cast is unchecked; valuesOf compares
// the class index before it picks T. The elements widen to int, so both array kinds compare with
// the same literal lists.
template <class T>
std::vector<int> elementsOf(const Object* array)
{
    // The braces below hold two pointers, which cannot become ints, so they select the vector's
    // range constructor. A length of 0 gives an empty vector.
    const auto* typed = static_cast<const T*>(array);
    return {typed->data(), typed->data() + typed->m_length};
}

// The elements of a byte or short array; empty for anything else.
std::vector<int> valuesOf(const Object* array)
{
    // A null table reads as empty, so a missing table shows up as a failed comparison with the
    // expected list and not as a crash.
    if (array == nullptr) return {};
    if (array->m_classIndex == index(ClassId::ByteArray)) return elementsOf<ByteArray>(array);
    if (array->m_classIndex == index(ClassId::ShortArray)) return elementsOf<ShortArray>(array);
    return {};
}

// A missing table or a row number outside it also gives an empty vector. No expected row in these
// tests is empty, so neither case can pass unnoticed.
std::vector<int> rowOf(ObjectArray* table, std::int32_t row)
{
    if (table == nullptr || !table->inBounds(row)) return {};
    return valuesOf(table->data()[row]);
}

// The -1 keeps a missing array apart from one that exists with length 0. An ASSERT on the length
// therefore also stops a helper before it follows a null pointer.
std::int32_t lengthOf(const Array* array) { return array == nullptr ? -1 : array->m_length; }

// The tables of the initialiser, by spot checks of the first and last entries and of the
// rows that differ from their neighbours.
void expectTables(StaticFields& f)
{
    // Nine targets that rise by 4, from 4 to 36. Three of the rows below share it; golf differs
    // from it only in its last entry, 35 in place of 36.
    const std::vector<int> standard = {4, 8, 12, 16, 20, 24, 28, 32, 36};
    // A failed ASSERT returns from this helper alone. The calling test goes on with its other
    // helpers, so one broken table does not hide the state of the rest.
    ASSERT_EQ(lengthOf(f.cGame_s_levelTargets), 14);
    struct TargetRow {
        std::int32_t variant;
        std::vector<int> targets;
    };
    // Rows are indexed by the distance of a state from STATE_VARIANT_FIRST and not by the state
    // number itself. Rows may differ in length: the bonus round has a single entry.
    const TargetRow targetRows[] = {
        {STATE_KLONDIKE - STATE_VARIANT_FIRST, standard},
        {STATE_GOLF - STATE_VARIANT_FIRST, {4, 8, 12, 16, 20, 24, 28, 32, 35}},
        {STATE_GRID_CAPTURE - STATE_VARIANT_FIRST, {2, 4, 6, 8, 10, 11, 12, 13, 14}},
        {STATE_MONTE_CARLO - STATE_VARIANT_FIRST, standard},
        {STATE_SPIDER - STATE_VARIANT_FIRST, {-1, 13, 26, 39, 52, 65, 78, 91, 104}},
        {STATE_MEMORY_PAIRS - STATE_VARIANT_FIRST, standard},
        {STATE_BONUS_ROUND - STATE_VARIANT_FIRST, {0}},
    };
    for (const TargetRow& row : targetRows) {
        EXPECT_EQ(rowOf(f.cGame_s_levelTargets, row.variant), row.targets) << row.variant;
    }

    EXPECT_EQ(valuesOf(f.cGame_s_worldPointsNeeded),
              (std::vector<int>{100, 200, 300, 400, 500, 600}));
    EXPECT_EQ(valuesOf(f.cGame_s_worldFactor), (std::vector<int>{10, 20, 30, 40, 50, 60}));
    EXPECT_EQ(valuesOf(f.cGame_s_worldWinBonus),
              (std::vector<int>{1000, 2500, 4000, 5500, 7000, 8500}));
    EXPECT_EQ(valuesOf(f.cGame_s_timeLimits),
              (std::vector<int>{480, 220, 280, 330, 600, 150, 270, 480, 960, 660, 1200, 360}));
    EXPECT_EQ(valuesOf(f.cGame_s_daysInMonth),
              (std::vector<int>{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}));

    ASSERT_EQ(lengthOf(f.cGame_s_levelUnlockTable), 6);
    EXPECT_EQ(rowOf(f.cGame_s_levelUnlockTable, 0), (std::vector<int>{2, 2, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(rowOf(f.cGame_s_levelUnlockTable, 3), (std::vector<int>{2, 1, 1, 1, 1, 1, 1, 2}));
    EXPECT_EQ(rowOf(f.cGame_s_levelUnlockTable, 5), (std::vector<int>{1, 1, 2, 1, 1, 1, 2, 1}));

    // The size is asserted before the spot checks, since front, back and the indexing below would
    // read outside a vector that came back empty.
    const std::vector<int> pieces = valuesOf(f.cGame_s_piecesExpected);
    ASSERT_EQ(pieces.size(), 34u);
    EXPECT_EQ(pieces.front(), 0);
    EXPECT_EQ(pieces[13], 29);
    EXPECT_EQ(pieces[31], 65);
    EXPECT_EQ(pieces.back(), 72);

    ASSERT_EQ(lengthOf(f.cGame_s_variantStyle), 14);
    EXPECT_EQ(rowOf(f.cGame_s_variantStyle, 0), (std::vector<int>{31, 33}));
    EXPECT_EQ(rowOf(f.cGame_s_variantStyle, 6), (std::vector<int>{31, 31}));
    EXPECT_EQ(rowOf(f.cGame_s_variantStyle, 13), (std::vector<int>{35, 34}));

    // Zero-filled tables still need their exact length: the comparison fails for 49 zeros as well
    // as for a value other than 0.
    EXPECT_EQ(valuesOf(f.cGame_s_gardenTable), std::vector<int>(50, 0));
    EXPECT_EQ(valuesOf(f.cGame_s_exposedList), std::vector<int>(60, 0));
}

// The piece map holds every piece 0..71 once, some of them negated.
void expectPieceMap(StaticFields& f)
{
    std::vector<int> map = valuesOf(f.cGame_s_pieceMap);
    ASSERT_EQ(map.size(), 72u);
    EXPECT_EQ(map.front(), 21);
    EXPECT_EQ(map[3], -22);
    EXPECT_EQ(map.back(), 65);
    // The sign is dropped before sorting, so -22 counts as piece 22. The spot checks above have to
    // run first, because they look at the signs and at the original order.
    for (int& piece : map) piece = std::abs(piece);
    std::sort(map.begin(), map.end());
    std::vector<int> every(72);
    std::iota(every.begin(), every.end(), 0);
    // Equality with 0, 1, ..., 71 rules out gaps and repeats together: if one piece appeared
    // twice, another would be missing and the sorted lists would part at that point.
    EXPECT_EQ(map, every);
}

// Every world has the bonus round in slot 3, memory pairs in slot 5, and eight different games.
void expectWorldVariants(StaticFields& f)
{
    ASSERT_EQ(lengthOf(f.cGame_s_worldVariants), 6);
    EXPECT_EQ(rowOf(f.cGame_s_worldVariants, 0),
              (std::vector<int>{20, 26, 23, 33, 24, 32, 21, 30}));
    EXPECT_EQ(rowOf(f.cGame_s_worldVariants, 5),
              (std::vector<int>{25, 27, 24, 33, 21, 32, 29, 20}));
    for (std::int32_t world = 0; world < 6; ++world) {
        std::vector<int> slots = rowOf(f.cGame_s_worldVariants, world);
        ASSERT_EQ(slots.size(), 8u) << world;
        // Slots 3 and 5 are read while the row is still in its own order; the sort below destroys
        // the positions.
        EXPECT_EQ(slots[3], STATE_BONUS_ROUND) << world;
        EXPECT_EQ(slots[5], STATE_MEMORY_PAIRS) << world;
        std::sort(slots.begin(), slots.end());
        // Equal values are neighbours once the row is sorted, so finding no adjacent pair proves
        // that the eight slots differ.
        EXPECT_EQ(std::adjacent_find(slots.begin(), slots.end()), slots.end()) << world;
        // The row is sorted here, so front and back are its smallest and largest states and the
        // other six lie between them.
        EXPECT_TRUE(isTableState(slots.front()) && isTableState(slots.back())) << world;
    }
}

void expectEmptySlots(StaticFields& f)
{
    struct Slots {
        const char* name;
        ObjectArray* array;
        std::int32_t length;
    };
    const Slots tables[] = {{"elemTexts", f.cGame_s_elemTexts, 10},
                            {"channelPlayers", f.cGame_s_channelPlayers, 2},
                            {"soundPlayers", f.cGame_s_soundPlayers, 24},
                            {"soundData", f.cGame_s_soundData, 24},
                            {"soundTypes", f.cGame_s_soundTypes, 24}};
    for (const Slots& slots : tables) {
        // The array itself must exist at full length while its entries are null. This has to be an
        // ASSERT, because the loop below goes through the pointer.
        ASSERT_EQ(lengthOf(slots.array), slots.length) << slots.name;
        for (Object* entry : slots.array->elements()) EXPECT_EQ(entry, nullptr) << slots.name;
    }
}

}  // namespace

// Looks at the tables as the fixture's start-up left them, with no further call of the
// initialiser.
TEST_F(GameTest, InitialiserBuildsTheConstantTables)
{
    expectTables(statics());
    expectPieceMap(statics());
    expectWorldVariants(statics());
    expectEmptySlots(statics());
}

TEST_F(GameTest, InitialiserDerivesTheConstantsFromTheConfiguration)
{
    const StaticFields& f = statics();
    struct Constant {
        const char* name;
        std::int32_t value;
        std::int32_t expected;
    };
    // The expected numbers belong together: 4096 is 1 << 12, and pi times 4096 is 12867.96, cut
    // down to 12867. A full turn has 2048 units, so the quarter, half and three-quarter turns are
    // 512, 1024 and 1536.
    const Constant constants[] = {
        {"frameTime", f.cGame_s_frameTime, 33},
        {"fixedOne", f.cGame_s_fixedOne, 4096},
        {"angleUnits", f.cGame_s_angleUnits, 2048},
        {"quarterTurn", f.cGame_s_quarterTurn, 512},
        {"halfTurn", f.cGame_s_halfTurn, 1024},
        {"threeQuarterTurn", f.cGame_s_threeQuarterTurn, 1536},
        {"fullTurn", f.cGame_s_fullTurn, 2048},
        {"fixedPi", f.cGame_s_fixedPi, 12867},
    };
    for (const Constant& constant : constants) {
        EXPECT_EQ(constant.value, constant.expected) << constant.name;
    }
}

// A shift of 32 or more gives 0, not the value Java's masked shift count would give.
TEST_F(GameTest, InitialiserGivesZeroForShiftsOfThirtyTwoOrMore)
{
    StaticFields& f = statics();
    // Java would mask these counts to 0 and 1, giving 1 << 0 = 1 and 1 << 1 = 2. In C++ a 32-bit
    // shift by 32 or more is undefined, so the zero has to come from an explicit rule and not from
    // the shift operator.
    f.TesselConfig_s_fixedPointShift = 32;
    f.TesselConfig_s_angleShift = 33;
    cGame::staticInit();
    EXPECT_EQ(f.cGame_s_fixedOne, 0);
    EXPECT_EQ(f.cGame_s_angleUnits, 0);
    EXPECT_EQ(f.cGame_s_fullTurn, 0);

    f.TesselConfig_s_fixedPointShift = -3;  // pi's shift count becomes 32
    cGame::staticInit();
    EXPECT_EQ(f.cGame_s_fixedPi, 0);
}

// Every start value is written, not left to the zeroed block: the fields are scrambled first.
TEST_F(GameTest, InitialiserSetsTheStartValues)
{
    StaticFields& f = statics();
    // Pointers to members let one table name the fields, so the same list can scramble them before
    // the call and check them after it.
    struct IntStart {
        const char* name;
        std::int32_t StaticFields::*field;
        std::int32_t expected;
    };
    const IntStart ints[] = {
        {"canvasWidth", &StaticFields::cGame_s_canvasWidth, 0},
        {"canvasHeight", &StaticFields::cGame_s_canvasHeight, 0},
        {"lastKeyCode", &StaticFields::cGame_s_lastKeyCode, -9999},
        {"touchPressX", &StaticFields::cGame_s_touchPressX, -1},
        {"touchReleaseY", &StaticFields::cGame_s_touchReleaseY, -1},
        {"touchX", &StaticFields::cGame_s_touchX, -1},
        {"layoutPos", &StaticFields::cGame_s_layoutPos, 0},
        {"elemSprite", &StaticFields::cGame_s_elemSprite, 0},
        {"elemFrame", &StaticFields::cGame_s_elemFrame, 0},
        {"elemTextId", &StaticFields::cGame_s_elemTextId, 0},
        {"tutorialNote", &StaticFields::cGame_s_tutorialNote, -1},
        {"tutorialPanel", &StaticFields::cGame_s_tutorialPanel, -1},
        {"tutorialPanelY", &StaticFields::cGame_s_tutorialPanelY, 0},
        {"lastMoveType", &StaticFields::cGame_s_lastMoveType, -1},
        {"lastMoveZone", &StaticFields::cGame_s_lastMoveZone, -1},
        {"lastMoveValue", &StaticFields::cGame_s_lastMoveValue, -1},
        {"prevMoveType", &StaticFields::cGame_s_prevMoveType, -1},
        {"prevMoveZone", &StaticFields::cGame_s_prevMoveZone, -1},
        {"prevMoveValue", &StaticFields::cGame_s_prevMoveValue, -1},
        {"blinkCounter", &StaticFields::cGame_s_blinkCounter, 3},
        {"musicId", &StaticFields::cGame_s_musicId, -1},
        {"musicOff", &StaticFields::cGame_s_musicOff, -1},
        {"world", &StaticFields::cGame_s_world, 2},
        {"noticeCount", &StaticFields::cGame_s_noticeCount, -1},
        {"gardenNodeA", &StaticFields::cGame_s_gardenNodeA, -1},
        {"gardenNodeB", &StaticFields::cGame_s_gardenNodeB, -1},
        {"selectedVariant", &StaticFields::cGame_s_selectedVariant, 0},
        {"arrowBobStep", &StaticFields::cGame_s_arrowBobStep, 1},
        {"undoWritePos", &StaticFields::cGame_s_undoWritePos, 0},
        {"undoRecordStart", &StaticFields::cGame_s_undoRecordStart, 0},
        {"monthDays", &StaticFields::cGame_s_monthDays, 31},
        {"soundPlayId", &StaticFields::cGame_s_soundPlayId, -1},
        {"soundPlayChannel", &StaticFields::cGame_s_soundPlayChannel, -1},
        {"soundStopChannel", &StaticFields::cGame_s_soundStopChannel, -1},
    };
    struct BoolStart {
        const char* name;
        bool StaticFields::*field;
        bool expected;
    };
    const BoolStart bools[] = {
        {"fromVariantSelect", &StaticFields::cGame_s_fromVariantSelect, false},
        {"columnCompressed", &StaticFields::cGame_s_columnCompressed, false},
        {"stateChanged", &StaticFields::cGame_s_stateChanged, true},
        {"showHand", &StaticFields::cGame_s_showHand, true},
        {"headerDirty", &StaticFields::cGame_s_headerDirty, false},
        {"toolbarSuppressed", &StaticFields::cGame_s_toolbarSuppressed, false},
        {"toolbarButton4", &StaticFields::cGame_s_toolbarButton4, false},
        {"toolbarButton5", &StaticFields::cGame_s_toolbarButton5, false},
        {"stopAllSounds", &StaticFields::cGame_s_stopAllSounds, false},
    };
    // 12345 is not among the expected values, and each flag starts as the opposite of what is
    // expected. A field the initialiser skips therefore fails its check.
    for (const IntStart& start : ints) f.*start.field = 12345;
    for (const BoolStart& start : bools) f.*start.field = !start.expected;
    // These three fields have types that fit neither list. The image and its graphics are real
    // objects here, so that the null expected later must have been written by the initialiser.
    f.cGame_s_pressTick = 77;
    f.cGame_s_frameImage = javax_microedition_lcdui_Image::createImage(2, 2);
    f.cGame_s_frameGraphics = f.cGame_s_frameImage->getGraphics();

    cGame::staticInit();

    for (const IntStart& start : ints) EXPECT_EQ(f.*start.field, start.expected) << start.name;
    for (const BoolStart& start : bools) EXPECT_EQ(f.*start.field, start.expected) << start.name;
    EXPECT_EQ(f.cGame_s_pressTick, 0);
    EXPECT_EQ(f.cGame_s_frameImage, nullptr);
    EXPECT_EQ(f.cGame_s_frameGraphics, nullptr);
}

TEST_F(GameTest, InitialiserTakesTheTextEncodingFromTheStringConstants)
{
    EXPECT_EQ(statics().cGame_s_textEncoding, nullptr);  // no constants at start-up
    // The text sits at index 170, the last one in a table of 171. The second initialisation is
    // needed because the encoding is read from the constants only while the initialiser runs.
    installConstants(171, {{170, "UTF-8"}});
    cGame::staticInit();
    EXPECT_EQ(asciiOf(statics().cGame_s_textEncoding), "UTF-8");
}

// The initialiser once more while every allocation moves the buffers or collects the objects:
// no table may lose a row or keep stale element pointers.
class StressedGameTest : public GameTest, public testing::WithParamInterface<Stress> {
protected:
    // The base set-up comes first because it provides the application whose heaps are switched
    // here. The stress thus begins after the ordinary initialisation, and since each switch
    // compares the same parameter with a different value, at most one of them is on.
    void SetUp() override
    {
        GameTest::SetUp();
        application().m_bufferHeap->setMoveEveryAllocation(GetParam() == Stress::MoveEveryBuffer);
        application().m_objectHeap->setCollectEveryAllocation(GetParam() ==
                                                              Stress::CollectEveryObject);
    }
};

TEST_P(StressedGameTest, InitialiserKeepsEveryTable)
{
    cGame::staticInit();
    // Scrubbing the stack before the collection keeps leftover pointers from holding a table alive
    // that the static fields have lost. The checks come last, so they see what survived the
    // collection.
    scrubStack();
    collector().gc(kCollectNormal);
    expectTables(statics());
    expectPieceMap(statics());
    expectWorldVariants(statics());
    expectEmptySlots(statics());
}

INSTANTIATE_TEST_SUITE_P(Stress, StressedGameTest, testing::ValuesIn(kEveryStress), stressName);
