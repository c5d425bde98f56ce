/*
 * Gives the game's static fields their starting values and copies the constant rule tables into
 * runtime arrays. staticInit runs a fixed list of steps, each filling one group of fields and
 * returning false when an allocation fails, which ends the whole run. The constants are indexed by
 * variant, world or cell, and small helpers copy them into array objects held by the static
 * fields. Other code reads those fields directly, so this has to run before any of it, but after
 * the TesselConfig values used by setConstants are in place.
 */
#include "game/core/cGame.h"

#include "engine/TesselConfig.h"
#include "runtime/JavaMath.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

using ByteRow = std::span<const std::int8_t>;
template <std::size_t Rows, std::size_t Columns>
using ByteGrid = std::array<std::array<std::int8_t, Columns>, Rows>;

// States 20 to 33 give 14, which sets the height of the tables kept by variant.
constexpr std::int32_t kVariantCount = STATE_VARIANT_LAST - STATE_VARIANT_FIRST + 1;
constexpr std::int32_t kWorldCount = 6;
constexpr std::int32_t kWorldSlots = 8;
// pi x 2^29, shifted down to the fixed point's fraction bits.
constexpr std::int32_t kPiShifted29 = 1686629713;
constexpr std::int32_t kTextEncodingConstant = 170;
constexpr std::int32_t kElemTextSlots = 10;
constexpr std::int32_t kExposedListSize = 60;
constexpr std::int32_t kGardenTableSize = 50;
// Taken from SoundRequest so that the sound tables grow with the number of sounds.
constexpr std::int32_t kSoundTableSize = SoundRequest::kSoundCount;

// The career target of each of the nine levels, by variant; an entry with bit 7 set is a level
// the level screens skip.
constexpr std::array<std::int8_t, 9> kStandardTargets = {4, 8, 12, 16, 20, 24, 28, 32, 36};
// Differs from the standard row only in the last level, 35 instead of 36.
constexpr std::array<std::int8_t, 9> kGolfTargets = {4, 8, 12, 16, 20, 24, 28, 32, 35};
constexpr std::array<std::int8_t, 9> kGridCaptureTargets = {2, 4, 6, 8, 10, 11, 12, 13, 14};
// The -1 has bit 7 set, so the first level is one the screens skip. The others go up by 13, from
// 13 to 8 x 13 = 104.
constexpr std::array<std::int8_t, 9> kSpiderTargets = {-1, 13, 26, 39, 52, 65, 78, 91, 104};
// A row of one entry, not nine, so a reader must check the row's length before using a level as
// index.
constexpr std::array<std::int8_t, 1> kBonusTargets = {0};
// Rows follow the state numbers from STATE_VARIANT_FIRST: state 30, Spider, is row 10, and the
// bonus round is the last, row 13. Rows may differ in length because each is a span.
constexpr std::array<ByteRow, kVariantCount> kLevelTargets = {
    kStandardTargets, kGolfTargets,     kGridCaptureTargets, kStandardTargets, kStandardTargets,
    kStandardTargets, kStandardTargets, kStandardTargets,    kStandardTargets, kStandardTargets,
    kSpiderTargets,   kStandardTargets, kStandardTargets,    kBonusTargets};

// By career world.
constexpr std::array<std::int16_t, kWorldCount> kWorldPointsNeeded = {100, 200, 300, 400, 500, 600};
constexpr std::array<std::int8_t, kWorldCount> kWorldFactor = {10, 20, 30, 40, 50, 60};
// Rows are worlds and columns are the same eight slots as in kWorldVariants, so a change to the
// slot order has to be made in both.
constexpr ByteGrid<kWorldCount, kWorldSlots> kLevelUnlock = {{{2, 2, 1, 1, 1, 1, 1, 1},
                                                              {2, 1, 2, 1, 1, 1, 1, 1},
                                                              {1, 2, 2, 1, 1, 1, 1, 1},
                                                              {2, 1, 1, 1, 1, 1, 1, 2},
                                                              {2, 1, 1, 1, 1, 1, 2, 1},
                                                              {1, 1, 2, 1, 1, 1, 2, 1}}};
constexpr std::array<std::int16_t, kWorldCount> kWorldWinBonus = {1000, 2500, 4000,
                                                                  5500, 7000, 8500};
// The variant state of each slot; slot 3 is always the bonus round, slot 5 memory pairs.
constexpr ByteGrid<kWorldCount, kWorldSlots> kWorldVariants = {{{20, 26, 23, 33, 24, 32, 21, 30},
                                                                {31, 22, 25, 33, 29, 32, 27, 28},
                                                                {22, 21, 28, 33, 20, 32, 31, 24},
                                                                {27, 23, 29, 33, 25, 32, 26, 30},
                                                                {23, 31, 28, 33, 26, 32, 22, 30},
                                                                {25, 27, 24, 33, 21, 32, 29, 20}}};

// Seconds by variant; memory pairs and the bonus round are played without a limit.
constexpr std::array<std::int16_t, 12> kTimeLimits = {480, 220, 280, 330, 600,  150,
                                                      270, 480, 960, 660, 1200, 360};
// Two numbers for each variant, in state order. A row left out would still compile and read as 0,
// 0 at the end of the table, so a new variant needs its row here too.
constexpr ByteGrid<kVariantCount, 2> kVariantStyle = {{{31, 33},
                                                       {30, 31},
                                                       {31, 34},
                                                       {30, 31},
                                                       {32, 33},
                                                       {30, 34},
                                                       {31, 31},
                                                       {31, 33},
                                                       {32, 33},
                                                       {32, 31},
                                                       {32, 31},
                                                       {30, 34},
                                                       {31, 34},
                                                       {35, 34}}};

// The puzzle pieces a career position has earned, and the piece map of 9 columns x 8 rows.
constexpr std::array<std::int8_t, 34> kPiecesExpected = {
    0,  3,  3,  3,  9,  9,  9,  15, 15, 15, 21, 21, 21, 29, 29, 29, 35,
    35, 35, 41, 41, 41, 47, 47, 47, 53, 53, 53, 59, 59, 59, 65, 65, 72};
// Read row by row, 9 entries to a row. Leaving the signs aside, the entries are the numbers 0 to
// 71, each once, so swapping two keeps the set whole while changing one alone breaks it.
constexpr std::array<std::int8_t, 72> kPieceMap = {
    21, 13, 44, -22, -51, -66, 23,  1,  24, 53, 2,  -20, 9,  18,  19,  -11, 26, 71,
    28, 7,  29, 17,  31,  61,  -57, 42, 68, 4,  5,  69,  3,  8,   -16, 70,  32, 6,
    50, 46, 15, 36,  -45, 60,  41,  63, 34, 40, 39, 58,  47, -30, 10,  48,  67, 55,
    49, 59, 27, 12,  52,  54,  43,  56, 38, 14, 33, 64,  25, -35, 0,   62,  37, 65};
// The grid's cell elements in layouts 5 and 12, by cell.
constexpr std::array<std::int8_t, 12> kGridCells = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
// Indexed from 0 for January. February is always 28 here; the table itself knows nothing of leap
// years.
constexpr std::array<std::int8_t, 12> kDaysInMonth = {31, 28, 31, 30, 31, 30,
                                                      31, 31, 30, 31, 30, 31};

// A new array holding values; null when the array or its storage could not be had.
ByteArray* newBytes(ByteRow values)
{
    const auto length = static_cast<std::int32_t>(values.size());
    ByteArray* array = newByteArray(length);
    if (!hasLength(array, length)) return nullptr;
    std::copy(values.begin(), values.end(), array->data());
    return array;
}

// The 16-bit twin of newBytes, with the same null result when the storage is missing.
ShortArray* newShorts(std::span<const std::int16_t> values)
{
    const auto length = static_cast<std::int32_t>(values.size());
    ShortArray* array = newShortArray(length);
    if (!hasLength(array, length)) return nullptr;
    std::copy(values.begin(), values.end(), array->data());
    return array;
}

// The table goes into slot before its rows are made, so the collector reaches every row from
// the moment it exists.
bool setRows(ObjectArray*& slot, std::span<const ByteRow> rows)
{
    const auto count = static_cast<std::int32_t>(rows.size());
    slot = newObjectArray(count);
    if (!hasLength(slot, count)) return false;
    for (std::int32_t i = 0; i < count; ++i) {
        ByteArray* row = newBytes(rows[static_cast<std::size_t>(i)]);
        // On a failure the table stays in its slot, half filled, with the remaining entries not
        // set; the false result is what stops the initialiser.
        if (row == nullptr) return false;
        slot->data()[i] = row;
    }
    return true;
}

// Turns a fixed grid into a list of spans and hands it to the overload above. The spans point into
// the grid, and the list lives until that call returns, by which time the values have been copied.
template <std::size_t Rows, std::size_t Columns>
bool setRows(ObjectArray*& slot, const ByteGrid<Rows, Columns>& grid)
{
    std::array<ByteRow, Rows> rows;
    std::copy(grid.begin(), grid.end(), rows.begin());
    return setRows(slot, rows);
}

// The slot is written even on failure, and then holds null.
bool setBytes(ByteArray*& slot, ByteRow values)
{
    slot = newBytes(values);
    return slot != nullptr;
}

bool setShorts(ShortArray*& slot, std::span<const std::int16_t> values)
{
    slot = newShorts(values);
    return slot != nullptr;
}

bool setZeroBytes(ByteArray*& slot, std::int32_t length)
{
    slot = newByteArray(length);
    return hasLength(slot, length);
}

bool setEmptyObjects(ObjectArray*& slot, std::int32_t length)
{
    slot = newObjectArray(length);
    return hasLength(slot, length);
}

// 1 << count, or value >> count, where a count outside 0..31 gives 0.
std::int32_t shiftedLeft(std::int32_t value, std::int32_t count)
{
    // Java takes a shift count modulo 32, so 1 << 32 would come out as 1 there; the range test
    // makes it 0.
    return count >= 0 && count < 32 ? jmath::shl(value, count) : 0;
}

std::int32_t shiftedRight(std::int32_t value, std::int32_t count)
{
    return count >= 0 && count < 32 ? jmath::shr(value, count) : 0;
}

std::int32_t turnPart(std::int32_t angleUnits, std::int32_t degrees)
{
    // Multiplying before dividing keeps the precision: 256 units at 90 degrees give 23040 / 360 =
    // 64, while 90 / 360 first would give 0. The product for a full turn fits in 32 bits up to an
    // angle shift of 22.
    return jmath::div(jmath::mul(angleUnits, degrees), 360);
}

bool setConstants()
{
    StaticFields& f = statics();
    f.cGame_s_frameGraphics = nullptr;
    f.cGame_s_canvasWidth = 0;
    f.cGame_s_canvasHeight = 0;
    f.cGame_s_frameTime = TesselConfig::frameTime();
    // Both shifts are read from TesselConfig at this moment, so a later change to them would not
    // reach the values derived here. A fixed-point shift of 8 makes one equal to 256.
    f.cGame_s_fixedOne = shiftedLeft(1, f.TesselConfig_s_fixedPointShift);
    f.cGame_s_angleUnits = shiftedLeft(1, f.TesselConfig_s_angleShift);
    f.cGame_s_quarterTurn = turnPart(f.cGame_s_angleUnits, 90);
    f.cGame_s_halfTurn = turnPart(f.cGame_s_angleUnits, 180);
    f.cGame_s_threeQuarterTurn = turnPart(f.cGame_s_angleUnits, 270);
    f.cGame_s_fullTurn = turnPart(f.cGame_s_angleUnits, 360);
    f.cGame_s_lastKeyCode = -9999;
    // With a shift of 8 the constant moves right by 21 and gives 804, and 804 / 256 is about 3.14.
    // A shift above 29 makes the count negative, and the result is then 0.
    f.cGame_s_fixedPi = shiftedRight(kPiShifted29, 29 - f.TesselConfig_s_fixedPointShift);
    f.cGame_s_textEncoding = getStringConstant(kTextEncodingConstant);
    // Nothing here reports a failure; the return value is there to fit the step list.
    return true;
}

bool setLayoutAndMoveWords()
{
    StaticFields& f = statics();
    f.cGame_s_layoutPos = 0;
    f.cGame_s_elemSprite = 0;
    f.cGame_s_elemFrame = 0;
    f.cGame_s_elemTextId = 0;
    // The one allocation of this step. If it fails, the tutorial and move fields below are not
    // set.
    if (!setEmptyObjects(f.cGame_s_elemTexts, kElemTextSlots)) return false;
    f.cGame_s_tutorialNote = -1;
    f.cGame_s_tutorialPanel = -1;
    f.cGame_s_tutorialPanelY = 0;
    f.cGame_s_lastMoveType = -1;
    f.cGame_s_lastMoveZone = -1;
    f.cGame_s_lastMoveValue = -1;
    f.cGame_s_prevMoveType = -1;
    f.cGame_s_prevMoveZone = -1;
    f.cGame_s_prevMoveValue = -1;
    return true;
}

bool setCareerTables()
{
    StaticFields& f = statics();
    // The chain stops at the first table that cannot be made, so the ones after it are not
    // touched.
    return setRows(f.cGame_s_levelTargets, kLevelTargets) &&
           setShorts(f.cGame_s_worldPointsNeeded, kWorldPointsNeeded) &&
           setBytes(f.cGame_s_worldFactor, kWorldFactor) &&
           setRows(f.cGame_s_levelUnlockTable, kLevelUnlock) &&
           setShorts(f.cGame_s_worldWinBonus, kWorldWinBonus);
}

bool setScreenStartValues()
{
    StaticFields& f = statics();
    f.cGame_s_blinkCounter = 3;
    f.cGame_s_fromVariantSelect = false;
    f.cGame_s_musicId = -1;
    f.cGame_s_musicOff = -1;
    // Worlds count from 0, so this is the third. Until it changes, worldPalette picks palette 2
    // where the sprite has one, and itemOf adds 2 to per-world items.
    f.cGame_s_world = 2;
    f.cGame_s_noticeCount = -1;
    f.cGame_s_frameImage = nullptr;
    return true;
}

bool setPlayTables()
{
    StaticFields& f = statics();
    // timeLimitOf reads this by state minus STATE_VARIANT_FIRST and multiplies by 1000, so
    // Klondike's 480 becomes 480000 ms. The table ends at state 31, the last one that timeLimitOf
    // accepts.
    if (!setShorts(f.cGame_s_timeLimits, kTimeLimits)) return false;
    f.cGame_s_columnCompressed = false;
    f.cGame_s_stateChanged = true;
    f.cGame_s_showHand = true;
    f.cGame_s_headerDirty = false;
    // The garden and exposed-list buffers get only a length, not values; the other three tables
    // here are copied from the constants.
    return setZeroBytes(f.cGame_s_exposedList, kExposedListSize) &&
           setBytes(f.cGame_s_piecesExpected, kPiecesExpected) &&
           setBytes(f.cGame_s_daysInMonth, kDaysInMonth) && setBytes(f.cGame_s_pieceMap, kPieceMap);
}

bool setCalendarAndGarden()
{
    StaticFields& f = statics();
    f.cGame_s_monthDays = 31;
    f.cGame_s_gardenNodeA = -1;
    f.cGame_s_gardenNodeB = -1;
    return setZeroBytes(f.cGame_s_gardenTable, kGardenTableSize);
}

bool setVariantTables()
{
    StaticFields& f = statics();
    // The slot numbers in this table are full state numbers, such as 20 for Klondike, while the
    // style rows after it are counted from 0.
    if (!setRows(f.cGame_s_worldVariants, kWorldVariants)) return false;
    if (!setRows(f.cGame_s_variantStyle, kVariantStyle)) return false;
    if (!setBytes(f.cGame_s_gridCells, kGridCells)) return false;
    f.cGame_s_selectedVariant = 0;
    f.cGame_s_arrowBobStep = 1;
    return true;
}

bool setUndoAndTouchWords()
{
    StaticFields& f = statics();
    f.cGame_s_undoWritePos = 0;
    f.cGame_s_undoRecordStart = 0;
    f.cGame_s_toolbarSuppressed = false;
    f.cGame_s_toolbarButton4 = false;
    f.cGame_s_toolbarButton5 = false;
    f.cGame_s_pressTick = 0;
    // No touch yet: every point reads -1, as after a consumed touch.
    f.cGame_s_touchPressX = f.cGame_s_touchPressY = -1;
    f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = -1;
    f.cGame_s_touchX = f.cGame_s_touchY = -1;
    return true;
}

bool setSoundTables()
{
    StaticFields& f = statics();
    // loadSounds later fills the player and type tables made here and makes its own only where one
    // is missing.
    if (!setEmptyObjects(f.cGame_s_channelPlayers, SoundRequest::kChannelCount) ||
        !setEmptyObjects(f.cGame_s_soundPlayers, kSoundTableSize) ||
        !setEmptyObjects(f.cGame_s_soundData, kSoundTableSize) ||
        !setEmptyObjects(f.cGame_s_soundTypes, kSoundTableSize)) {
        return false;
    }
    // Comes last, so it runs only when all four tables exist.
    SoundRequest::staticInit();
    return true;
}

// In this order; an allocation that fails ends the initialiser where it stands, as the
// out-of-memory error of a class initialiser would.
using InitStep = bool (*)();
constexpr InitStep kInitSteps[] = {
    &setConstants,         &setLayoutAndMoveWords, &setCareerTables,
    &setScreenStartValues, &setPlayTables,         &setCalendarAndGarden,
    &setVariantTables,     &setUndoAndTouchWords,  &setSoundTables};

}  // namespace

void cGame::staticInit()
{
    for (InitStep step : kInitSteps) {
        // The caller is not told of a failure. Fields of the later steps then keep what they held
        // before, which is why readers such as timeLimitOf test for null.
        if (!step()) return;
    }
}
