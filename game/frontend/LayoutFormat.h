#pragma once

#include <array>
#include <cstdint>

// The byte form of a screen layout, shared by the game's reader and the project's writer.
// A layout is element records back to back, with no count and no header; every value is a
// 16-bit signed little-endian number. One record:
//   byte 0          not interpreted
//   bytes 1..8      type, id, x, y
//   bytes 9..       the type's n values (kLayoutValueCounts)
//   2 bytes         not interpreted
// so a record of type t is kLayoutRecordHead + 2 n + 2 bytes. A colour is four values
// a, r, g, b (0..255 each); a flag is true only as 1, and is written 1 or 0.
namespace layout {

inline constexpr std::int32_t kLayoutCount = 98;  // layout ids 0..97
inline constexpr std::int32_t kMaxSubLayoutDepth = 8;
inline constexpr std::int32_t kRecordHead = 9;
inline constexpr std::int32_t kRecordTail = 2;

inline constexpr std::int32_t LAYOUT_ELEM_FRAME = 0;
inline constexpr std::int32_t LAYOUT_ELEM_AREA = 1;
inline constexpr std::int32_t LAYOUT_ELEM_POINT = 2;
inline constexpr std::int32_t LAYOUT_ELEM_TEXT = 3;
inline constexpr std::int32_t LAYOUT_ELEM_TEXT_BOX = 4;
inline constexpr std::int32_t LAYOUT_ELEM_FILL = 5;
inline constexpr std::int32_t LAYOUT_ELEM_ANIM = 6;
inline constexpr std::int32_t LAYOUT_ELEM_RECT = 7;
inline constexpr std::int32_t LAYOUT_ELEM_SUBLAYOUT = 8;
inline constexpr std::int32_t kLastElementType = LAYOUT_ELEM_SUBLAYOUT;

// The number of values of each type, by type.
inline constexpr std::array<std::int32_t, 9> kLayoutValueCounts = {4, 2, 0, 9, 14, 8, 5, 13, 2};

// The bytes of a record of type (0..8).
constexpr std::int32_t recordSize(std::int32_t type)
{
    return kRecordHead + 2 * kLayoutValueCounts[static_cast<std::size_t>(type)] + kRecordTail;
}

// Interface sprites (cGame_s_uiSprites) that elements may name, and text slots
// (cGame_s_elemTexts; -1 names the element's text id).
inline constexpr std::int32_t kInterfaceCount = 28;
inline constexpr std::int32_t kTextSlotCount = 10;

// The MIDP anchor bits of text elements.
inline constexpr std::int32_t kAnchorHCenter = 1;
inline constexpr std::int32_t kAnchorVCenter = 2;
inline constexpr std::int32_t kAnchorLeft = 4;
inline constexpr std::int32_t kAnchorRight = 8;
inline constexpr std::int32_t kAnchorTop = 16;
inline constexpr std::int32_t kAnchorBottom = 32;

}  // namespace layout
