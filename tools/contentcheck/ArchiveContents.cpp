#include "tools/contentcheck/ArchiveContents.h"

namespace contentcheck {

namespace {

using enum CheckedKind;

constexpr bool kNow = false;
constexpr bool kLater = true;

constexpr ExpectedItems kLayouts[] = {{0, 97, Layout, kLater}};

constexpr ExpectedItems kBoot[] = {
    {20, 20, Sprite, kLater},  // the splash animation
    {21, 21, CharMap, kNow},  {26, 26, Font, kNow},
    {50, 50, Sprite, kLater},  // the loading progress
    {57, 57, Sprite, kLater},  // the title logo
    {60, 60, Sprite, kLater},  // the chrome: text-end icons, toolbar, menu icon
};

constexpr ExpectedItems kTexts[] = {{0, 0, TextPack, kNow}};

// Pack 1: the screens' sprites (backgrounds, figures, cards, chrome) and the font's copy.
constexpr ExpectedItems kPackOne[] = {
    {1, 7, Sprite, kLater},   {14, 19, Sprite, kLater}, {21, 21, CharMap, kNow},
    {22, 25, Sprite, kLater}, {26, 26, Font, kNow},     {27, 28, Sprite, kLater},
    {30, 32, Sprite, kLater}, {34, 34, Sprite, kLater}, {37, 39, Sprite, kLater},
    {41, 46, Sprite, kLater}, {48, 56, Sprite, kLater}, {59, 59, Sprite, kLater},
};

constexpr ExpectedItems kCareer[] = {
    {0, 13, Deck, kLater},     // the lessons' fixed deals
    {14, 27, Script, kLater},  // the lessons
    {28, 41, Script, kLater},  // the challenge scripts
    {42, 42, Cosine, kNow},
};

constexpr ExpectedItems kSounds[] = {{0, 23, Sound, kNow}};

constexpr ExpectedPack kPacks[] = {
    {"layouts", 58, 98, kLayouts}, {"boot", 89, 61, kBoot},      {"texts", 90, 1, kTexts},
    {"1", 94, 60, kPackOne},       {"career", 102, 43, kCareer}, {"3", 115, 24, kSounds},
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

std::span<const ExpectedPack> expectedPacks()
{
    return kPacks;
}

std::span<const IdRange> namedTextIds()
{
    return kNamedTexts;
}

std::span<const std::int32_t> storeNameConstants()
{
    return kStoreNames;
}

}  // namespace contentcheck
