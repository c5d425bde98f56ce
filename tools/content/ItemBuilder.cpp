/*
 * Makes the content of one pack item by the kind of its description line. buildItem picks a helper
 * that reads and encodes a source file, takes a part prepared beforehand in ItemSources, or
 * computes the bytes from the line's numbers. Results and faults both come back as a BuiltItem,
 * without the description's file and line, which the caller adds. Nothing is kept between calls,
 * so items can be built in any order once ItemSources is filled.
 */
#include "tools/content/ItemBuilder.h"

#include "tools/content/SpriteBuilder.h"
#include "tools/pack/ChallengeWriter.h"
#include "tools/pack/CosineTable.h"
#include "tools/pack/LayoutWriter.h"
#include "tools/pack/LessonWriter.h"
#include "tools/pack/SceneDescription.h"
#include "tools/pack/TextPackWriter.h"
#include "tools/sound/SoundSynth.h"

#include <fstream>
#include <iterator>

namespace content {

namespace {

// Content made here is marked as not empty even when it has no bytes, so a zero-length file still
// differs from an item of kind "empty".
BuiltItem itemOf(std::vector<std::uint8_t> content) { return {{0, std::move(content), false}, ""}; }

BuiltItem fault(std::string message) { return {{}, std::move(message)}; }

// Writes each word as two bytes, high byte first: 258 gives 01 02 and -2 gives FF FE. The parser
// limits words to -32768..32767, so the narrowing to 16 bits loses nothing.
std::vector<std::uint8_t> bigEndianWords(const std::vector<std::int32_t>& words)
{
    std::vector<std::uint8_t> bytes;
    for (std::int32_t word : words) {
        bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(word) >> 8));
        bytes.push_back(static_cast<std::uint8_t>(word));
    }
    return bytes;
}

// The file's bytes become the item unchanged, with no check of their format.
BuiltItem fileItem(const ItemLine& line, const ItemSources& sources)
{
    std::string bytes;
    if (!readContentFile(sources.contentDir / line.path, bytes))
        return fault(line.path + ": cannot be read");
    return itemOf({bytes.begin(), bytes.end()});
}

// Passes the folder and the path separately and leaves the reading to buildSpriteFile, whose error
// goes out as it is.
BuiltItem spriteItem(const ItemLine& line, const ItemSources& sources)
{
    SpriteFile sprite = buildSpriteFile(sources.contentDir, line.path);
    if (!sprite.error.empty()) return fault(sprite.error);
    return itemOf(std::move(sprite.bytes));
}

// Works in two stages with separate errors. The parser is given the path for its messages, so its
// error is passed on as it is; the encoder sees only the elements, so the path is put in front of
// its error here. The challenges and scene items follow the same pattern.
BuiltItem layoutItem(const ItemLine& line, const ItemSources& sources)
{
    std::string source;
    if (!readContentFile(sources.contentDir / line.path, source))
        return fault(line.path + ": cannot be read");
    const pack::LayoutDescription layout = pack::parseLayoutDescription(source, line.path);
    if (!layout.error.empty()) return fault(layout.error);
    pack::ItemBytes bytes = pack::encodeLayout(layout.elements);
    if (!bytes.error.empty()) return fault(line.path + ": " + bytes.error);
    return itemOf(std::move(bytes.bytes));
}

BuiltItem challengesItem(const ItemLine& line, const ItemSources& sources)
{
    std::string source;
    if (!readContentFile(sources.contentDir / line.path, source))
        return fault(line.path + ": cannot be read");
    const pack::ChallengeDescription script = pack::parseChallengeDescription(source, line.path);
    if (!script.error.empty()) return fault(script.error);
    pack::ItemBytes bytes = pack::encodeChallenges(script.challenges);
    if (!bytes.error.empty()) return fault(line.path + ": " + bytes.error);
    return itemOf(std::move(bytes.bytes));
}

BuiltItem lessonItem(const ItemLine& line, const ItemSources& sources)
{
    std::string source;
    if (!readContentFile(sources.contentDir / line.path, source))
        return fault(line.path + ": cannot be read");
    const pack::LessonDescription lesson = pack::parseLessonDescription(source, line.path);
    if (!lesson.error.empty()) return fault(lesson.error);
    // This encoding step reports no error, so a parsed lesson always gives an item.
    return itemOf(pack::lessonBytes(lesson.words));
}

BuiltItem cardsItem(const ItemLine& line, const ItemSources& sources)
{
    std::string source;
    if (!readContentFile(sources.contentDir / line.path, source))
        return fault(line.path + ": cannot be read");
    pack::DeckDescription deck = pack::parseDeckDescription(source, line.path);
    if (!deck.error.empty()) return fault(deck.error);
    // The parser delivers the finished bytes itself, so no encoding step follows.
    return itemOf(std::move(deck.bytes));
}

// Serves two kinds from one file format: the whole file is parsed either way, and the kind decides
// whether its objects or its sequences are encoded. Two items can therefore name the same file.
BuiltItem sceneItem(const ItemLine& line, const ItemSources& sources)
{
    std::string source;
    if (!readContentFile(sources.contentDir / line.path, source))
        return fault(line.path + ": cannot be read");
    const pack::SceneDescription scene = pack::parseSceneDescription(source, line.path);
    if (!scene.error.empty()) return fault(scene.error);
    pack::ItemBytes bytes = line.kind == ItemKind::SceneObjects
                                ? pack::encodeSceneObjects(scene.objects)
                                : pack::encodeSequences(scene.sequences);
    if (!bytes.error.empty()) return fault(line.path + ": " + bytes.error);
    return itemOf(std::move(bytes.bytes));
}

// Does not read the disk. The texts must already be in sources.texts under exactly the path the
// line uses; a path missing there is a fault.
BuiltItem textsItem(const ItemLine& line, const ItemSources& sources)
{
    const auto found = sources.texts.find(line.path);
    if (found == sources.texts.end()) return fault(line.path + ": no texts read");
    return itemOf(pack::encodeTextPack(found->second));
}

// front() relies on the parser, which accepts a sound line only with exactly one number.
BuiltItem soundItem(const ItemLine& line)
{
    sound::SoundFile file = sound::synthesiseSound(line.numbers.front());
    if (!file.error.empty())
        return fault("sound " + std::to_string(line.numbers.front()) + ": " + file.error);
    return itemOf(std::move(file.bytes));
}

// The sprite and the character map share one build and one error, so a failed font is reported by
// whichever item asks for it first.
BuiltItem fontItem(const std::vector<std::uint8_t>& part, const ItemSources& sources)
{
    if (!sources.font.error.empty()) return fault("the game font: " + sources.font.error);
    return itemOf(part);
}

}  // namespace

bool readContentFile(const std::filesystem::path& path, std::string& bytes)
{
    // Binary mode keeps line ends as they are stored; in text mode some platforms would alter them
    // and damage binary files.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

BuiltItem buildItem(const ItemLine& line, const ItemSources& sources)
{
    switch (line.kind) {
    // Bypasses itemOf, which would mark the item as not empty.
    case ItemKind::Empty: return {{0, {}, true}, ""};
    case ItemKind::Font: return fontItem(sources.font.sprite, sources);
    case ItemKind::CharMap: return fontItem(sources.font.charMap, sources);
    case ItemKind::Texts: return textsItem(line, sources);
    case ItemKind::Sound: return soundItem(line);
    case ItemKind::Cosine: return itemOf(pack::cosineItem());
    // Ranks and suits are stored a byte each in the order written; the parser's limits of 12 and 3
    // keep them within a byte.
    case ItemKind::Deck: return itemOf({line.numbers.begin(), line.numbers.end()});
    case ItemKind::Words: return itemOf(bigEndianWords(line.numbers));
    case ItemKind::File: return fileItem(line, sources);
    case ItemKind::Sprite: return spriteItem(line, sources);
    case ItemKind::Layout: return layoutItem(line, sources);
    case ItemKind::Challenges: return challengesItem(line, sources);
    case ItemKind::Lesson: return lessonItem(line, sources);
    case ItemKind::Cards: return cardsItem(line, sources);
    case ItemKind::SceneObjects:
    case ItemKind::SceneSequences: return sceneItem(line, sources);
    }
    // Reached only by a value outside the enumeration, as each kind returns from the switch.
    return fault("unknown item kind");
}

}  // namespace content
