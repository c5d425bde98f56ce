#pragma once

#include <array>
#include <cstdint>

// The game's resources by id, the sprite slot each fills: the pack item its sprite is read
// from, and the interface index (cGame_s_uiSprites, the sprite slots of the layouts) it also
// fills. The load lists read them from pack 1; the boot reads the splash, the loading font
// and the progress (resources 0, 3 and 51) from its own pack, under the same item numbers.
// The game's loader (Resources.cpp) and the archive's checker, which finds the sprite behind
// a layout's interface, read this one table.
namespace resources {

// What a resource makes besides its sprite.
enum class Extra : std::int8_t {
    kNone,
    kCardFaces,
    kCardBacks,
    kFigure,
    kMainFont,
    kLayouts,
    kUnlock,
    kEffect,
    kFireworks,
    kArrows,
    kPreviewFaces,
};

// One row of the resource table: the pack item (the world background and the figure add
// s_world to it), whether the load asks for caches, the interface index (-1
// none), a font's character map item (-1: a plain sprite).
struct Resource {
    std::int8_t id;
    std::int8_t item;
    bool caches;
    std::int8_t iface;
    std::int8_t charMap;
    Extra extra;
};

inline constexpr std::array<Resource, 36> kResources = {{
    {0, 20, true, -1, -1, Extra::kNone},       {1, 1, false, 20, -1, Extra::kNone},
    {3, 26, false, 0, 21, Extra::kNone},       {10, 22, false, -1, -1, Extra::kCardFaces},
    {11, 23, true, -1, -1, Extra::kNone},      {12, 24, false, -1, -1, Extra::kCardBacks},
    {14, 14, true, 3, -1, Extra::kNone},       {18, 25, true, -1, -1, Extra::kNone},
    {19, 2, true, -1, -1, Extra::kFigure},     {22, 26, false, 14, 21, Extra::kMainFont},
    {24, -1, false, -1, -1, Extra::kLayouts},  {28, 30, true, 8, -1, Extra::kUnlock},
    {29, 31, true, 9, -1, Extra::kNone},       {31, 32, true, 11, -1, Extra::kNone},
    {33, 27, true, 16, -1, Extra::kNone},      {34, 28, true, -1, -1, Extra::kNone},
    {35, 34, true, -1, -1, Extra::kEffect},    {38, 37, true, -1, -1, Extra::kNone},
    {39, 38, true, -1, -1, Extra::kNone},      {40, 39, true, 17, -1, Extra::kNone},
    {41, 41, true, -1, -1, Extra::kFireworks}, {42, 42, true, 19, -1, Extra::kNone},
    {43, 43, true, 18, -1, Extra::kNone},      {44, 44, false, 21, -1, Extra::kNone},
    {45, 45, true, 22, -1, Extra::kArrows},    {47, 46, true, 23, -1, Extra::kNone},
    {48, 48, false, -1, -1, Extra::kNone},     {49, 49, false, -1, -1, Extra::kPreviewFaces},
    {51, 50, false, -1, -1, Extra::kNone},     {52, 56, false, 24, -1, Extra::kNone},
    {53, 54, true, 25, -1, Extra::kNone},      {54, 51, true, 26, -1, Extra::kNone},
    {55, 52, false, -1, -1, Extra::kNone},     {56, 53, true, 27, -1, Extra::kNone},
    {58, 55, false, -1, -1, Extra::kNone},     {62, 59, true, -1, -1, Extra::kNone},
}};

// The world background and the figure are read per world: their item plus the world.
constexpr bool readPerWorld(const Resource& row) { return row.id == 14 || row.id == 19; }

// The row of resource id; null for an id the table lacks.
constexpr const Resource* resourceOf(std::int32_t id)
{
    for (const Resource& row : kResources) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

// The row whose sprite fills interface iface; null for an interface no resource fills.
constexpr const Resource* resourceOfInterface(std::int32_t iface)
{
    if (iface < 0) return nullptr;
    for (const Resource& row : kResources) {
        if (row.iface == iface) return &row;
    }
    return nullptr;
}

}  // namespace resources
