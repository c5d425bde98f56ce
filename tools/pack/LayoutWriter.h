#pragma once

#include "tools/pack/SequenceWriter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The writer of screen layouts (game/frontend/LayoutFormat.h holds the format the game
// reads), from a text description or from elements.
//
// A layout description (content/layouts/*.txt) has one element a line, in record order:
//   TYPE ID X Y [NAME=VALUE]...
// TYPE is frame, area, point, text, textbox, fill, anim, rect or sublayout; the names each
// type takes, in record order:
//   frame      sprite frame visible palette
//   area       width height
//   point      (none)
//   text       font text visible usealt h v palette altpalette slot
//   textbox    width height spacing font text visible usealt h v palette altpalette slot
//              first count
//   fill       visible width height colour flag
//   anim       sprite frame visible anim extra
//   rect       visible width height colour colour2 value dropped
//   sublayout  visible layout
// Values are decimal numbers of 16 bits (-32768..32767); h takes the words centre, left and
// right, v the words centre, top and bottom; colours are #AARRGGBB. Unnamed values default:
// visible 1; palette, altpalette, slot, spacing, count and anim -1; the rest 0. "#" starts a
// comment line; blank lines are skipped.
namespace pack {

struct LayoutElement {
    std::int32_t type = 0;
    std::int32_t id = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::vector<std::int32_t> values;  // the type's values in record order, colours split
};

struct LayoutDescription {
    std::vector<LayoutElement> elements;
    std::string error;  // "NAME:LINE: fault"; elements meaningless then
};

// Refuses an unknown type or name, a name given twice, a value outside 16 bits or its words,
// an id used twice in the layout (the game would find only the first), and a sub-layout
// outside 0..97.
[[nodiscard]] LayoutDescription parseLayoutDescription(std::string_view source,
                                                       std::string_view sourceName);

// The layout's bytes: each element's record. Refuses a type outside 0..8, a value count that
// is not the type's, an id twice, and a field outside 16 bits.
[[nodiscard]] ItemBytes encodeLayout(const std::vector<LayoutElement>& elements);

}  // namespace pack
