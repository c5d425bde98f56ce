#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The text description of one pack of the default archive (content/packs/*.txt):
//   "#" at the start of a line makes it a comment; blank lines are skipped.
//   The first other line is "pack ENTRY TOTAL": the archive entry's name (no leading '/')
//   and the pack's item total.
//   Each further line is "ITEMS KIND [ARGUMENTS]", words separated by blanks; ITEMS is an
//   item number or a range "FIRST..LAST", every item of which gets the same content:
//     empty              no content (an empty extent)
//     font, charmap      the game font's sprite, its character map
//     texts FILE         the text pack of a texts file (tools/pack/TextPackWriter.h)
//     sound ID           sound ID of the sound generator
//     cosine             the 513-entry quarter-wave cosine table, a short typed array
//     deck [RANK SUIT]...  a fixed deal: byte pairs, rank 0 (two) .. 12 (ace), suit 0..3
//     words [W]...       big-endian signed 16-bit words (scripts)
//     file PATH          the bytes of a file
//     sprite FILE        the sprite of a sprite description (SpriteDescription.h)
//     layout FILE        a screen layout from its description (tools/pack/LayoutWriter.h)
//     challenges FILE    a challenge script from its description (tools/pack/ChallengeWriter.h)
//     lesson FILE        a lesson from its description (tools/pack/LessonWriter.h)
//     cards FILE         a fixed deal from its cards by name (tools/pack/LessonWriter.h)
//     scene-objects FILE, scene-sequences FILE
//                        the two items of a scene pair from one description
//                        (tools/pack/SceneDescription.h)
//   FILE and PATH are relative to the content folder. Items not listed are empty; an item
//   past the total or listed twice is refused.
namespace content {

enum class ItemKind {
    Empty,
    Font,
    CharMap,
    Texts,
    Sound,
    Cosine,
    Deck,
    Words,
    File,
    Sprite,
    Layout,
    Challenges,
    Lesson,
    Cards,
    SceneObjects,
    SceneSequences
};

struct ItemLine {
    std::int32_t first = 0;
    std::int32_t last = 0;
    ItemKind kind = ItemKind::Empty;
    std::vector<std::int32_t> numbers;  // sound, deck, words
    std::string path;                   // the kinds that name a file
    std::int32_t line = 0;              // its line in the description
};

struct PackDescription {
    std::string entry;
    std::int32_t total = 0;
    std::int32_t line = 0;  // the "pack" line
    std::vector<ItemLine> items;
    std::string error;  // "NAME:LINE: fault"; the rest meaningless then
};

[[nodiscard]] PackDescription parsePackDescription(std::string_view source,
                                                   std::string_view sourceName);

}  // namespace content
