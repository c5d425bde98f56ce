#pragma once

#include <cstdint>
#include <span>

// What the game reads from its default archive, held as tables for the checker: the packs
// with their least item totals and the items the game reads from each, by kind; the texts
// the code names; the string constants the code needs in a given form.
namespace contentcheck {

enum class CheckedKind {
    Sprite,
    Font,
    CharMap,
    TextPack,
    Cosine,
    Sound,
    Script,
    ChallengeScript,  // a variant's challenges, the variant index = item - kFirstChallengeItem
    Lesson,           // a variant's lesson, the variant index = item - kFirstLessonItem
    LessonDeck,       // a lesson's fixed deal, the variant index = item
    Layout
};

// The layout pack's items from here on are the scene pairs (the objects of pair k in item
// 57 + 2k, its sequences in 58 + 2k), not layouts.
inline constexpr std::int32_t kFirstScenePair = 57;

// The career pack's item of variant index 0's lesson.
inline constexpr std::int32_t kFirstLessonItem = 14;

// The career pack's item of variant index 0's challenge script.
inline constexpr std::int32_t kFirstChallengeItem = 28;

// Items first..last of one kind. An item the game reads only when it is there (the bonus
// round's lesson and deal, the challenge scripts of the two games without challenges) is
// marked optional: it is checked only when present, and may be empty.
struct ExpectedItems {
    std::int32_t first;
    std::int32_t last;
    CheckedKind kind;
    bool optional;
};

struct ExpectedPack {
    const char* entry;          // the archive entry, without the leading '/'
    std::int32_t nameConstant;  // the string constant that names it ("/" + entry)
    std::int32_t leastTotal;
    std::span<const ExpectedItems> items;
};

// What the code draws from one sprite item: at least so many frames, animations and
// palettes. Checked whenever the item is present.
struct SpriteNeeds {
    const char* entry;
    std::int32_t item;
    std::int32_t leastFrames;
    std::int32_t leastAnimations;
    std::int32_t leastPalettes;
};

struct IdRange {
    std::int32_t first;
    std::int32_t last;
};

// An element that the code loads, changes or reads: its id, the types that serve (bit t for
// type t), whether its height must be above 0, and the palettes the code sets on it (0 none;
// n: some of 0..n - 1, so its sprite or font must hold at least n).
struct TouchedElement {
    std::int32_t id;
    std::uint32_t types;
    bool positiveHeight = false;
    std::int32_t leastPalettes = 0;
};

// What the checker holds of a layout the code names: the interface sprites loaded in every
// state that paints it (the only ones its elements may name), and the elements the code
// touches.
struct LayoutRules {
    std::int32_t layout;
    std::span<const std::int32_t> interfaces;
    std::span<const TouchedElement> touched;
};

inline constexpr std::int32_t kLeastTextCount = 962;
inline constexpr std::int32_t kLeastConstantCount = 230;
inline constexpr std::int32_t kLeastFontPalettes = 5;
// The app.jad key that the credits show (the constant that holds it).
inline constexpr std::int32_t kCreditsPropertyConstant = 157;

[[nodiscard]] std::span<const ExpectedPack> expectedPacks();
[[nodiscard]] std::span<const SpriteNeeds> spriteNeeds();
// The layouts the code names; the rules of layout id, or null for an id the code never names.
[[nodiscard]] std::span<const LayoutRules> layoutRules();
[[nodiscard]] const LayoutRules* rulesOfLayout(std::int32_t layout);
// Texts the code names and draws: each must be there and non-empty.
[[nodiscard]] std::span<const IdRange> namedTextIds();
// Record-store names (constant 52 is also a prefix of "0".."13"): distinct, [a-z0-9_] only.
[[nodiscard]] std::span<const std::int32_t> storeNameConstants();

}  // namespace contentcheck
