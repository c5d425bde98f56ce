#include "tools/contentcheck/ArchiveContents.h"

namespace contentcheck {

namespace {

using enum CheckedKind;

constexpr bool kRequired = false;
constexpr bool kOptional = true;

// The layouts the code names (21 is the lessons' scene layout); from 57 on the layout pack
// holds the scene pairs, which the lessons' check loads.
constexpr ExpectedItems kLayouts[] = {
    {0, 0, Layout, kRequired},   {5, 10, Layout, kRequired},  {12, 22, Layout, kRequired},
    {35, 35, Layout, kRequired}, {38, 56, Layout, kRequired},
};

constexpr ExpectedItems kBoot[] = {
    {20, 20, Sprite, kRequired},  // the splash animation
    {21, 21, CharMap, kRequired}, {26, 26, Font, kRequired},
    {50, 50, Sprite, kRequired},  // the loading progress
    {57, 57, Sprite, kRequired},  // the title logo
    {60, 60, Sprite, kRequired},  // the chrome: text-end icons, toolbar, menu icon
};

constexpr ExpectedItems kTexts[] = {{0, 0, TextPack, kRequired}};

// Pack 1: the screens' sprites (backgrounds, figures, cards, chrome) and the font's copy.
constexpr ExpectedItems kPackOne[] = {
    {1, 7, Sprite, kRequired},    // the menu background, the worlds' reacting figures
    {14, 19, Sprite, kRequired},  // the world backgrounds
    {21, 21, CharMap, kRequired},
    {22, 25, Sprite, kRequired},  // card faces, blanks, backs with the hand, places
    {26, 26, Font, kRequired},
    {27, 28, Sprite, kRequired},  // the list cursor, the header band
    {30, 32, Sprite, kRequired},  // the cell tile, the variant icons, the world map
    {34, 34, Sprite, kRequired},  // the overlay effects
    {37, 39, Sprite, kRequired},  // the cell marker, the badge, the layouts' panels
    {41, 46, Sprite, kRequired},  // fireworks, notices, table panels, arrows, extras panels
    {48, 56, Sprite, kRequired},  // gallery, previews, progress, panels, finale, icons, win path
    {59, 59, Sprite, kRequired},  // the softkey plates
};

constexpr ExpectedItems kCareer[] = {
    // The lessons' fixed deals and the lessons of every game; the bonus round (13, 27) never
    // offers a lesson, and memory pairs and the bonus round (40, 41) have no challenges.
    {0, 12, LessonDeck, kRequired},       {13, 13, LessonDeck, kOptional},
    {14, 26, Lesson, kRequired},          {27, 27, Lesson, kOptional},
    {28, 39, ChallengeScript, kRequired},  // the challenge scripts of variants 0..11
    {40, 41, Script, kOptional},          {42, 42, Cosine, kRequired},
};

constexpr ExpectedItems kSounds[] = {{0, 23, Sound, kRequired}};

constexpr ExpectedPack kPacks[] = {
    {"layouts", 58, 98, kLayouts}, {"boot", 89, 61, kBoot},      {"texts", 90, 1, kTexts},
    {"1", 94, 60, kPackOne},       {"career", 102, 43, kCareer}, {"3", 115, 24, kSounds},
};

// The frames, animations and palettes the code names, per sprite item (frame and animation
// numbers are counted from 0, so the least count is the highest number drawn + 1).
constexpr SpriteNeeds kSpriteNeeds[] = {
    {"boot", 20, 0, 1, 0},   // the splash: animation 0, which ends
    {"boot", 50, 12, 0, 0},  // the loading progress: frames 1..11 (0 %..100 %)
    {"boot", 57, 1, 0, 0},   // the title logo
    {"boot", 60, 22, 0, 0},  // text-end icons 0..5, 20, 21; toolbar 6..11, 14..17; menu 12, 13
    {"1", 1, 1, 0, 0},       // the menu background
    {"1", 2, 1, 4, 0},
    {"1", 3, 1, 4, 0},
    {"1", 4, 1, 4, 0},  // the reacting figures:
    {"1", 5, 1, 4, 0},
    {"1", 6, 1, 4, 0},
    {"1", 7, 1, 4, 0},  // still frame 0, animations 0..3
    {"1", 14, 1, 0, 0},
    {"1", 15, 1, 0, 0},
    {"1", 16, 1, 0, 0},  // the world backgrounds
    {"1", 17, 1, 0, 0},
    {"1", 18, 1, 0, 0},
    {"1", 19, 1, 0, 0},
    {"1", 22, 106, 0, 2},  // card faces: two styles of 52, two jokers; normal and highlight
    {"1", 23, 4, 0, 2},    // card blanks and stack edges
    {"1", 24, 14, 19, 6},  // backs 10..13, hand animations up to 18, a palette per world
    {"1", 25, 13, 0, 0},   // empty places and highlights
    {"1", 27, 4, 0, 0},    // the rule (0) and the list cursor (3)
    {"1", 28, 4, 0, 0},    // the header band (2) and the clock panel (3)
    {"1", 30, 1, 1, 3},    // the cell tile and its reveal; normal, locked, selected
    {"1", 31, 14, 0, 3},   // the variant icons
    {"1", 32, 7, 0, 0},    // the world map; frame 6 the cursor
    {"1", 34, 0, 7, 0},    // overlay effects: animations 0, 4, 6
    {"1", 37, 1, 0, 0},    // the selected-cell marker
    {"1", 38, 1, 0, 2},    // the achievement badge, drawn in palette 1
    {"1", 41, 0, 1, 3},    // fireworks: animation 0 in palettes 0..2
    {"1", 42, 0, 0, 3},    // notice decorations: a palette per tier
    {"1", 43, 0, 0, 3},
    {"1", 45, 30, 1, 0},  // level pictures 0..8, arrows 16, 17, 20..29; the looping animation 0
    {"1", 48, 1, 0, 0},   // the gallery picture
    {"1", 49, 55, 0, 6},  // the card previews, cached in the palette of the world played
    {"1", 50, 12, 0, 0},  // the loading progress, as in the boot pack
    {"1", 52, 1, 0, 0},   // the finale picture
    {"1", 54, 7, 0, 0},   // the world emblems 0..5 and the locked one, 6
    {"1", 59, 2, 0, 0},   // the softkey plates, released and pressed
};

// The interface sprites loaded in every state that paints a layout: those of its screens'
// load lists (1, 6, the tables 20..32, 33, 100), intersected.
constexpr std::int32_t kListOne[] = {8, 9, 11, 14, 16, 17, 20, 22, 24, 25};
constexpr std::int32_t kListSix[] = {3, 8, 9, 14, 16, 17, 22, 23, 25, 26};
constexpr std::int32_t kListTables[] = {3, 14, 16, 17, 18, 19, 21, 22};
constexpr std::int32_t kListHundred[] = {0, 8, 9, 14, 16, 18, 19, 22, 23, 27};
constexpr std::int32_t kEveryTable[] = {3, 14, 16, 17, 22};  // the tables and the bonus round
constexpr std::int32_t kEveryList[] = {14, 16, 17, 22};      // dialogs, the help page, the title
constexpr std::span<const std::int32_t> kNotPainted{};

constexpr std::uint32_t typeBit(std::int32_t type) { return std::uint32_t{1} << type; }
// The types that carry a visible value.
constexpr std::uint32_t kVisibleTypes =
    typeBit(0) | typeBit(3) | typeBit(4) | typeBit(5) | typeBit(6) | typeBit(7) | typeBit(8);

// An element whose palette the code sets, to some of 0..palettes - 1: the list menus' texts
// and the dialog's labels take 0 when chosen and 1 otherwise, the extras' and the
// achievements' tiles and icons 2 when chosen and 0 otherwise.
constexpr std::int32_t kListPalettes = 2;
constexpr std::int32_t kTilePalettes = 3;
constexpr TouchedElement coloured(std::int32_t id, std::uint32_t types, std::int32_t palettes)
{
    return {id, types, false, palettes};
}

constexpr TouchedElement kDialogElements[] = {
    {2, kVisibleTypes},
    {6, kVisibleTypes},
    coloured(4, typeBit(3), kListPalettes),
    coloured(5, typeBit(3), kListPalettes),
    {7, typeBit(1), true},
};

// The results: the ten values, each a text in its text slot.
constexpr TouchedElement kResultsElements[] = {
    {1, typeBit(3)}, {2, typeBit(3)}, {3, typeBit(3)}, {4, typeBit(3)}, {5, typeBit(3)},
    {6, typeBit(3)}, {7, typeBit(3)}, {8, typeBit(3)}, {9, typeBit(3)}, {10, typeBit(3)},
};

// The notice page: the panel's top and the text are read, the bottom edge moved, the panel
// grown and the variant picture's frame set.
constexpr std::uint32_t kAnyType = typeBit(9) - 1;
constexpr TouchedElement kNoticeElements[] = {
    {1, kAnyType},
    {2, typeBit(4)},
    {3, typeBit(0) | typeBit(3) | typeBit(5) | typeBit(6)},
    {5, typeBit(5) | typeBit(7)},
    {9, typeBit(0)},
};

// The grids: the cells' corners and the side arrows' centre are read; the info panels' texts
// take a text slot or a text id; the chosen slot's icon and the lock are shown and hidden.
constexpr std::uint32_t kPoint = typeBit(2);
constexpr std::uint32_t kText = typeBit(3);
constexpr std::uint32_t kFrame = typeBit(0);
constexpr TouchedElement kCareerGridElements[] = {
    {6, kFrame},  {7, kFrame},  {11, kPoint}, {12, kPoint}, {13, kPoint},
    {14, kPoint}, {15, kPoint}, {16, kPoint}, {17, kPoint}, {18, kPoint},
};
constexpr TouchedElement kSlotPanelElements[] = {{1, kText}, {2, kText}, {3, kText}};
constexpr TouchedElement kBonusPanelElements[] = {{11, kText}, {1, kText}, {6, kText}};
constexpr TouchedElement kPiecePanelElements[] = {{1, kText}};
constexpr TouchedElement kQuickGridElements[] = {
    {1, kText},   {2, kText},   {3, kText},   {5, kText},   {11, kPoint}, {12, kPoint},
    {13, kPoint}, {14, kPoint}, {15, kPoint}, {16, kPoint}, {17, kPoint}, {18, kPoint},
    {19, kPoint}, {20, kPoint}, {21, kPoint}, {22, kPoint}, {30, kPoint},
};
// The game information: the name, the timer, the theme and the question are texts; the icon
// and the emblem take their frames; the rows' side arrows are points.
constexpr TouchedElement kVariantInfoElements[] = {
    {1, kText},  {2, kText},   {15, kText},  {20, kText},
    {3, kFrame}, {10, kFrame}, {30, kPoint}, {40, kPoint},
};

// The world map: the badges shown and hidden, the cursor's places and the arrows' centre
// read, the emblem's frame and the two texts set.
constexpr TouchedElement kWorldMapElements[] = {
    {3, typeBit(0)},  {4, typeBit(0)},  {18, typeBit(0)}, {19, typeBit(0)},
    {20, typeBit(0)}, {21, typeBit(0)}, {11, typeBit(2)}, {12, typeBit(2)},
    {13, typeBit(2)}, {14, typeBit(2)}, {15, typeBit(2)}, {16, typeBit(2)},
    {24, typeBit(3)}, {9, typeBit(3)},  {25, typeBit(0)}, {30, typeBit(2)},
};

// The level select: the three values, the level's picture and the two step marks.
constexpr TouchedElement kLevelSelectElements[] = {
    {1, typeBit(3)},  {2, typeBit(3)}, {3, typeBit(3)},
    {10, typeBit(0)}, {4, typeBit(0)}, {16, typeBit(0)},
};

// The list menus: each item's text (placed, shown or hidden, its palette chosen) and bar
// (placed, shown or hidden); the main menu also reads item 0's text and bar for the rows' y.
constexpr TouchedElement kMainMenuElements[] = {
    coloured(6, typeBit(3), kListPalettes),
    coloured(7, typeBit(3), kListPalettes),
    coloured(8, typeBit(3), kListPalettes),
    coloured(9, typeBit(3), kListPalettes),
    coloured(10, typeBit(3), kListPalettes),
    coloured(11, typeBit(3), kListPalettes),
    coloured(12, typeBit(3), kListPalettes),
    coloured(13, typeBit(3), kListPalettes),
    {15, kVisibleTypes},
    {16, kVisibleTypes},
    {17, kVisibleTypes},
    {18, kVisibleTypes},
    {19, kVisibleTypes},
    {20, kVisibleTypes},
    {21, kVisibleTypes},
    {22, kVisibleTypes},
};
constexpr TouchedElement kPauseElements[] = {
    coloured(1, typeBit(3), kListPalettes),
    coloured(2, typeBit(3), kListPalettes),
    coloured(3, typeBit(3), kListPalettes),
    coloured(4, typeBit(3), kListPalettes),
    coloured(5, typeBit(3), kListPalettes),
    coloured(6, typeBit(3), kListPalettes),
    coloured(7, typeBit(3), kListPalettes),
    {10, kVisibleTypes},
    {11, kVisibleTypes},
    {12, kVisibleTypes},
    {13, kVisibleTypes},
    {14, kVisibleTypes},
    {15, kVisibleTypes},
    {16, kVisibleTypes},
};
// The options lists: the three option texts in their slots, shown, placed and coloured; the
// bars shown and hidden. The main menu's long list also offers the reset row.
constexpr TouchedElement kOptionsElements[] = {
    coloured(1, typeBit(3), kListPalettes),
    coloured(2, typeBit(3), kListPalettes),
    coloured(3, typeBit(3), kListPalettes),
    {10, kVisibleTypes},
    {11, kVisibleTypes},
    {12, kVisibleTypes},
};
constexpr TouchedElement kResetOptionsElements[] = {
    coloured(1, typeBit(3), kListPalettes),
    coloured(2, typeBit(3), kListPalettes),
    coloured(3, typeBit(3), kListPalettes),
    coloured(4, typeBit(3), kListPalettes),
    {10, kVisibleTypes},
    {11, kVisibleTypes},
    {12, kVisibleTypes},
    {13, kVisibleTypes},
};
constexpr TouchedElement kLessonOptionsElements[] = {coloured(1, typeBit(3), kListPalettes),
                                                     {10, kVisibleTypes}};
// The help lists: each item's text and bar.
constexpr TouchedElement kMainHelpElements[] = {
    coloured(1, typeBit(3), kListPalettes),
    coloured(2, typeBit(3), kListPalettes),
    coloured(3, typeBit(3), kListPalettes),
    coloured(4, typeBit(3), kListPalettes),
    coloured(5, typeBit(3), kListPalettes),
    coloured(6, typeBit(3), kListPalettes),
    coloured(7, typeBit(3), kListPalettes),
    coloured(8, typeBit(3), kListPalettes),
    {10, kVisibleTypes},
    {11, kVisibleTypes},
    {12, kVisibleTypes},
    {13, kVisibleTypes},
    {14, kVisibleTypes},
    {15, kVisibleTypes},
    {16, kVisibleTypes},
    {17, kVisibleTypes},
};
constexpr TouchedElement kCareerHelpElements[] = {
    coloured(1, typeBit(3), kListPalettes),
    coloured(2, typeBit(3), kListPalettes),
    coloured(3, typeBit(3), kListPalettes),
    coloured(4, typeBit(3), kListPalettes),
    coloured(5, typeBit(3), kListPalettes),
    coloured(6, typeBit(3), kListPalettes),
    coloured(7, typeBit(3), kListPalettes),
    {10, kVisibleTypes},
    {11, kVisibleTypes},
    {12, kVisibleTypes},
    {13, kVisibleTypes},
    {14, kVisibleTypes},
    {15, kVisibleTypes},
    {16, kVisibleTypes},
};
constexpr TouchedElement kShortHelpElements[] = {coloured(1, typeBit(3), kListPalettes),
                                                 coloured(2, typeBit(3), kListPalettes),
                                                 {10, kVisibleTypes},
                                                 {11, kVisibleTypes}};
// The help page: the title's and the body's texts, the body's first line, count and anchor,
// the two edge marks shown and hidden. The credits read the body's box.
constexpr TouchedElement kHelpPageElements[] = {
    {1, typeBit(3)}, {2, typeBit(4)}, {3, kVisibleTypes}, {11, kVisibleTypes}};

// The lesson's panel, text box, scene layout and note: the texts set and measured, the
// plates grown and the edges, prompts and markers moved (TutorialPanels.cpp).
constexpr std::uint32_t kMovable = typeBit(0) | typeBit(3) | typeBit(5) | typeBit(6);
constexpr std::uint32_t kPlate = typeBit(5) | typeBit(7);
constexpr TouchedElement kTutorialPanelElements[] = {
    {1, typeBit(4)}, {3, kMovable}, {5, kPlate}, {6, kMovable}};
constexpr TouchedElement kTutorialTextElements[] = {
    {1, typeBit(4)}, {4, typeBit(4)}, {5, kMovable}, {28, kPlate}};
constexpr TouchedElement kTutorialSceneElements[] = {{2, typeBit(4)}};
constexpr TouchedElement kTutorialNoteElements[] = {
    {2, typeBit(4)}, {3, kMovable}, {4, kAnyType}, {5, kPlate}, {28, kMovable}};

// The extras menu: the four rows' tiles, labels and captions take palettes. The achievements:
// the twelve tiles and icons take palettes, the name and the three tier counts their texts.
// The gallery reads its grid's corner and cell size from an area.
constexpr TouchedElement kExtrasElements[] = {
    coloured(1, kFrame, kTilePalettes), coloured(2, kFrame, kTilePalettes),
    coloured(3, kFrame, kTilePalettes), coloured(4, kFrame, kTilePalettes),
    coloured(10, kText, kListPalettes), coloured(11, kText, kListPalettes),
    coloured(12, kText, kListPalettes), coloured(13, kText, kListPalettes),
    coloured(24, kText, kListPalettes), coloured(25, kText, kListPalettes),
    coloured(26, kText, kListPalettes), coloured(27, kText, kListPalettes),
};
constexpr TouchedElement kAchievementsElements[] = {
    coloured(1, kFrame, kTilePalettes),
    coloured(2, kFrame, kTilePalettes),
    coloured(3, kFrame, kTilePalettes),
    coloured(4, kFrame, kTilePalettes),
    coloured(5, kFrame, kTilePalettes),
    coloured(6, kFrame, kTilePalettes),
    coloured(7, kFrame, kTilePalettes),
    coloured(8, kFrame, kTilePalettes),
    coloured(9, kFrame, kTilePalettes),
    coloured(10, kFrame, kTilePalettes),
    coloured(11, kFrame, kTilePalettes),
    coloured(12, kFrame, kTilePalettes),
    coloured(20, kFrame, kTilePalettes),
    coloured(21, kFrame, kTilePalettes),
    coloured(22, kFrame, kTilePalettes),
    coloured(23, kFrame, kTilePalettes),
    coloured(24, kFrame, kTilePalettes),
    coloured(25, kFrame, kTilePalettes),
    coloured(26, kFrame, kTilePalettes),
    coloured(27, kFrame, kTilePalettes),
    coloured(28, kFrame, kTilePalettes),
    coloured(29, kFrame, kTilePalettes),
    coloured(30, kFrame, kTilePalettes),
    coloured(31, kFrame, kTilePalettes),
    {40, kText},
    {41, kText},
    {42, kText},
    {43, kText},
};
constexpr TouchedElement kGalleryElements[] = {{1, typeBit(1), true}};
// The text viewer: the title and the caption set, the plates over the step buttons shown and
// hidden. The calendar: the date, the weekday and its heads. The text area's box is read; the
// statistics take their six values; the challenge list its nine goals, their boxes shown and
// hidden, and the list's height (a positive one).
constexpr TouchedElement kTextViewerElements[] = {
    {2, typeBit(3)}, {3, typeBit(3)}, {20, kVisibleTypes}, {21, kVisibleTypes}};
constexpr TouchedElement kCalendarElements[] = {
    {6, typeBit(3)},  {19, typeBit(3)}, {20, typeBit(3)}, {21, typeBit(3)}, {22, typeBit(3)},
    {23, typeBit(3)}, {24, typeBit(3)}, {25, typeBit(3)}, {26, typeBit(3)},
};
constexpr TouchedElement kTextAreaElements[] = {{4, typeBit(1), true}};
constexpr TouchedElement kStatisticsElements[] = {
    {1, typeBit(3)}, {2, typeBit(3)}, {3, typeBit(3)},
    {4, typeBit(3)}, {5, typeBit(3)}, {6, typeBit(3)},
};
constexpr TouchedElement kChallengeListElements[] = {
    {1, typeBit(4)},        {2, typeBit(4)},     {3, typeBit(4)},     {4, typeBit(4)},
    {5, typeBit(4)},        {6, typeBit(4)},     {7, typeBit(4)},     {8, typeBit(4)},
    {9, typeBit(4)},        {11, kVisibleTypes}, {12, kVisibleTypes}, {13, kVisibleTypes},
    {14, kVisibleTypes},    {15, kVisibleTypes}, {16, kVisibleTypes}, {17, kVisibleTypes},
    {18, kVisibleTypes},    {19, kVisibleTypes}, {21, kVisibleTypes}, {22, kVisibleTypes},
    {23, kVisibleTypes},    {24, kVisibleTypes}, {25, kVisibleTypes}, {26, kVisibleTypes},
    {27, kVisibleTypes},    {28, kVisibleTypes}, {29, kVisibleTypes}, {31, kVisibleTypes},
    {32, kVisibleTypes},    {33, kVisibleTypes}, {34, kVisibleTypes}, {35, kVisibleTypes},
    {36, kVisibleTypes},    {37, kVisibleTypes}, {38, kVisibleTypes}, {39, kVisibleTypes},
    {20, typeBit(1), true},
};

// The lesson's list has one item fewer.
constexpr TouchedElement kLessonPauseElements[] = {
    coloured(1, typeBit(3), kListPalettes),
    coloured(2, typeBit(3), kListPalettes),
    coloured(3, typeBit(3), kListPalettes),
    coloured(4, typeBit(3), kListPalettes),
    coloured(5, typeBit(3), kListPalettes),
    coloured(6, typeBit(3), kListPalettes),
    {10, kVisibleTypes},
    {11, kVisibleTypes},
    {12, kVisibleTypes},
    {13, kVisibleTypes},
    {14, kVisibleTypes},
    {15, kVisibleTypes},
};

// The finale: the three lines, shown one by one.
constexpr TouchedElement kFinaleElements[] = {{1, typeBit(3)}, {2, typeBit(3)}, {3, typeBit(3)}};

constexpr LayoutRules kLayoutRules[] = {
    {0, kEveryTable, {}},
    {5, kListSix, kCareerGridElements},
    {6, kListSix, kSlotPanelElements},
    {7, kListSix, kBonusPanelElements},
    {8, kListSix, kPiecePanelElements},
    {9, kListTables, kNoticeElements},
    {10, kEveryList, kDialogElements},
    {12, kListOne, kQuickGridElements},
    {13, kListTables, kLevelSelectElements},
    {14, kEveryTable, kResultsElements},
    {15, kEveryTable, kPauseElements},
    {16, kListTables, kTutorialPanelElements},
    {17, kEveryList, kOptionsElements},
    {18, kEveryList, kHelpPageElements},
    {19, kListOne, kMainHelpElements},
    {20, kListTables, kTutorialTextElements},
    {21, kListTables, kTutorialSceneElements},
    {22, kListTables, kTutorialNoteElements},
    {35, kListHundred, kExtrasElements},
    {38, kListHundred, kAchievementsElements},
    {39, kListHundred, kTextViewerElements},
    {40, kListHundred, kCalendarElements},
    {41, kNotPainted, kTextAreaElements},
    {42, kListHundred, kGalleryElements},
    {43, kListOne, kWorldMapElements},
    {44, kListOne, kVariantInfoElements},
    {45, kEveryTable, kPauseElements},
    {46, kEveryTable, kLessonPauseElements},
    {47, kEveryList, kLessonOptionsElements},
    {48, kEveryList, kCareerHelpElements},
    {49, kEveryList, kShortHelpElements},
    {50, kListOne, kResetOptionsElements},
    {51, kListHundred, kStatisticsElements},
    {52, kListTables, kFinaleElements},
    {53, kListOne, kMainMenuElements},
    {54, kListHundred, kChallengeListElements},
    {55, kEveryList, {}},
    {56, kListOne, kOptionsElements},
};

constexpr IdRange kNamedTexts[] = {
    {0, 1},     {4, 5},     {7, 7},     {9, 9},     {14, 35},   {43, 43},   {54, 54},   {60, 60},
    {193, 194}, {196, 197}, {199, 201}, {203, 208}, {210, 213}, {215, 230}, {232, 235}, {238, 245},
    {247, 258}, {263, 263}, {268, 270}, {272, 272}, {276, 276}, {280, 287}, {288, 358}, {359, 385},
    {465, 496}, {502, 507}, {509, 512}, {519, 525}, {528, 528}, {531, 536}, {557, 560}, {563, 563},
    {565, 566}, {569, 570}, {572, 582}, {586, 587}, {599, 599}, {601, 605}, {608, 608}, {610, 614},
    {616, 644}, {646, 650}, {652, 660}, {669, 669}, {673, 675}, {677, 721}, {723, 743}, {745, 751},
    {753, 755}, {760, 760}, {956, 961},
};

constexpr std::int32_t kStoreNames[] = {51,  52,  92,  119, 120, 121, 127, 150,
                                        151, 152, 153, 154, 155, 165, 166};

}  // namespace

std::span<const ExpectedPack> expectedPacks() { return kPacks; }

std::span<const SpriteNeeds> spriteNeeds() { return kSpriteNeeds; }

std::span<const LayoutRules> layoutRules() { return kLayoutRules; }

const LayoutRules* rulesOfLayout(std::int32_t layout)
{
    for (const LayoutRules& rules : kLayoutRules) {
        if (rules.layout == layout) return &rules;
    }
    return nullptr;
}

std::span<const IdRange> namedTextIds() { return kNamedTexts; }

std::span<const std::int32_t> storeNameConstants() { return kStoreNames; }

}  // namespace contentcheck
