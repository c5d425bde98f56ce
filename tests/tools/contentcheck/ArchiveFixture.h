#pragma once

#include "tools/archive/ArchiveWriter.h"
#include "tools/contentcheck/ArchiveContents.h"
#include "tools/font/FontWriter.h"
#include "tools/font/GameFont.h"
#include "tools/pack/ChallengeWriter.h"
#include "tools/pack/ConstantsWriter.h"
#include "tools/pack/CosineTable.h"
#include "tools/pack/LayoutWriter.h"
#include "tools/pack/LessonWriter.h"
#include "tools/pack/PackWriter.h"
#include "tools/pack/SceneDescription.h"
#include "tools/pack/TextPackWriter.h"
#include "tools/sprite/SpriteWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// A complete archive as the game reads it, made from the real constants and app.jad with
// the project's writers, but with a small font, numbered texts, one short WAV for every
// sound and one small sprite for every sprite that must be there, so the checker can be
// tried without the generators' full output.
namespace fixture {

inline std::string contentFile(const std::string& name)
{
    std::ifstream in(std::string(CARDORIA_CONTENT_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::uint8_t> shortWav()
{
    const std::uint8_t header[44] = {'R', 'I', 'F',  'F',  40,  0,   0,    0,    'W', 'A', 'V',
                                     'E', 'f', 'm',  't',  ' ', 16,  0,    0,    0,   1,   0,
                                     1,   0,   0x40, 0x1F, 0,   0,   0x80, 0x3E, 0,   0,   2,
                                     0,   16,  0,    'd',  'a', 't', 'a',  4,    0,   0,   0};
    std::vector<std::uint8_t> wav(header, header + 44);
    wav.insert(wav.end(), {0, 0, 0, 0});
    return wav;
}

inline pack::PackItem item(std::vector<std::uint8_t> content)
{
    return {0, std::move(content), false};
}

inline std::vector<pack::PackItem> emptyItems(std::size_t total)
{
    return std::vector<pack::PackItem>(total, pack::PackItem{0, {}, true});
}

inline archive::ArchiveEntry packEntry(const std::string& name,
                                       const std::vector<pack::PackItem>& items)
{
    pack::PackImage image = pack::buildPack(name, items);
    EXPECT_EQ(image.error, "");
    return {name, image.files.empty() ? std::vector<std::uint8_t>{} : image.files.front().bytes};
}

// A one-pixel sprite: frames frames, all empty but the first; animations one-frame
// animations; palettes palettes of its one colour.
inline std::vector<std::uint8_t> smallSprite(std::int32_t frames, std::int32_t animations,
                                             std::int32_t palettes = 1)
{
    sprite::SpriteSource source;
    sprite::Module dot;
    dot.width = dot.height = 1;
    dot.pixels = {1, 1, {0xFFFFC83D}};
    source.modules = {dot};
    source.frames.resize(static_cast<std::size_t>(std::max(frames, 1)));
    source.frames.front().modules = {{0, 0, 0, 0}};
    source.animations.resize(static_cast<std::size_t>(animations),
                             sprite::Animation{{{0, 1, 0, 0, 0}}});
    source.palettes.assign(static_cast<std::size_t>(std::max(palettes, 1)), {0xFFFFC83D});
    const sprite::SpriteBytes bytes = sprite::writeSprite(source);
    EXPECT_EQ(bytes.error, "");
    return bytes.bytes;
}

// A small sprite for every sprite item the game needs now, with the frames, animations and
// palettes the checker asks of it.
inline void addNeededSprites(const std::string& entry, std::vector<pack::PackItem>& items)
{
    for (const contentcheck::ExpectedPack& pack : contentcheck::expectedPacks()) {
        if (entry != pack.entry) continue;
        for (const contentcheck::ExpectedItems& expected : pack.items) {
            if (expected.kind != contentcheck::CheckedKind::Sprite || expected.optional) {
                continue;
            }
            for (std::int32_t n = expected.first; n <= expected.last; ++n) {
                contentcheck::SpriteNeeds needs{pack.entry, n, 1, 0, 1};
                for (const contentcheck::SpriteNeeds& known : contentcheck::spriteNeeds()) {
                    if (entry == known.entry && known.item == n) needs = known;
                }
                items[static_cast<std::size_t>(n)] = item(
                    smallSprite(needs.leastFrames, needs.leastAnimations, needs.leastPalettes));
            }
        }
    }
}

// A layout of the default archive's sources, content/layouts/NAME.
inline std::vector<std::uint8_t> contentLayout(const std::string& name)
{
    const pack::LayoutDescription layout =
        pack::parseLayoutDescription(contentFile("layouts/" + name), name);
    EXPECT_EQ(layout.error, "");
    return pack::encodeLayout(layout.elements).bytes;
}

// Item of a scene pair from content/scenes/NAME: its objects or its sequences.
inline std::vector<std::uint8_t> contentScene(const std::string& name, bool objects)
{
    const pack::SceneDescription scene = pack::parseSceneDescription(contentFile(name), name);
    EXPECT_EQ(scene.error, "");
    return (objects ? pack::encodeSceneObjects(scene.objects)
                    : pack::encodeSequences(scene.sequences))
        .bytes;
}

// The layout pack as the default archive has it: every "ITEM layout FILE" line of its pack
// description, and the scene pairs of its "scene-objects" and "scene-sequences" lines.
inline std::vector<pack::PackItem> neededLayouts()
{
    std::vector<pack::PackItem> layouts = emptyItems(99);
    std::istringstream description(contentFile("packs/layouts.txt"));
    for (std::string line; std::getline(description, line);) {
        std::istringstream words(line);
        std::size_t id = 0;
        std::string kind;
        std::string file;
        if (!(words >> id >> kind >> file) || id >= layouts.size()) continue;
        if (kind == "layout") layouts[id] = item(contentLayout(file.substr(file.find('/') + 1)));
        if (kind == "scene-objects") layouts[id] = item(contentScene(file, true));
        if (kind == "scene-sequences") layouts[id] = item(contentScene(file, false));
    }
    return layouts;
}

inline std::vector<std::string> numberedTexts()
{
    std::vector<std::string> texts;
    for (int i = 0; i < 1258; ++i) texts.push_back("Text " + std::to_string(i));
    return texts;
}

// The authored challenge scripts of variants 0..11, career items 28..39, by the writer the
// build uses.
inline std::vector<std::uint8_t> challengeScript(std::int32_t variant)
{
    static const char* const kNames[] = {
        "klondike", "golf",  "grid-capture",     "monte-carlo",   "freecell", "suit-pairs",
        "pyramid",  "yukon", "thirteen-reserve", "flower-garden", "spider",   "black-hole"};
    const std::string name = std::string("challenges/") + kNames[variant] + ".txt";
    const pack::ChallengeDescription script =
        pack::parseChallengeDescription(contentFile(name), name);
    EXPECT_EQ(script.error, "");
    return pack::encodeChallenges(script.challenges).bytes;
}

// The authored lessons and their deals by the writer the build uses: career item v the deal
// of variant index v, item 14 + v its lesson.
inline void addLessons(std::vector<pack::PackItem>& career)
{
    const struct {
        std::size_t variant;
        const char* name;
    } kLessons[] = {{0, "klondike"},         {1, "golf"},          {3, "monte-carlo"},
                    {5, "suit-pairs"},       {6, "pyramid"},       {7, "yukon"},
                    {10, "spider"},          {12, "memory-pairs"}, {4, "freecell"},
                    {8, "thirteen-reserve"}, {9, "flower-garden"}, {11, "black-hole"},
                    {2, "grid-capture"}};
    for (const auto& lesson : kLessons) {
        const std::string deck = std::string("decks/") + lesson.name + ".txt";
        const std::string script = std::string("lessons/") + lesson.name + ".txt";
        const pack::DeckDescription cards = pack::parseDeckDescription(contentFile(deck), deck);
        const pack::LessonDescription words =
            pack::parseLessonDescription(contentFile(script), script);
        EXPECT_EQ(cards.error + words.error, "");
        career[lesson.variant] = item(cards.bytes);
        career[14 + lesson.variant] = item(pack::lessonBytes(words.words));
    }
}

// A whole Black hole deal, (rank, suit) pairs, three cards a fan with the end card last,
// whose end cards are the Threes to Tens first met in suit order: none fits the hole's Ace.
inline std::vector<std::uint8_t> blackHoleDealWithoutAFirstMove()
{
    constexpr std::uint8_t kThree = 1, kTen = 8, kAce = 12, kHoleSuit = 3;
    constexpr std::size_t kFans = 17;
    std::vector<std::uint8_t> ends, others;
    for (std::uint8_t suit = 0; suit < 4; ++suit) {
        for (std::uint8_t rank = 0; rank <= kAce; ++rank) {
            if (rank == kAce && suit == kHoleSuit) continue;
            const bool end = rank >= kThree && rank <= kTen && ends.size() < 2 * kFans;
            (end ? ends : others).insert((end ? ends : others).end(), {rank, suit});
        }
    }
    std::vector<std::uint8_t> deal;
    for (std::size_t fan = 0; fan < kFans; ++fan) {
        deal.insert(deal.end(), others.begin() + 4 * fan, others.begin() + 4 * fan + 4);
        deal.insert(deal.end(), ends.begin() + 2 * fan, ends.begin() + 2 * fan + 2);
    }
    return deal;
}

inline std::vector<archive::ArchiveEntry> completeArchive()
{
    const pack::ConstantsSource constants =
        pack::parseConstants(contentFile("constants.txt"), "constants.txt");
    const std::string jad = contentFile("app.jad");
    font::FontSpec spec;
    spec.fontPath = font::kGameFontPath;
    spec.characters = u"Text0123456789";
    spec.colours = {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x808080};
    const font::FontBytes font = font::writeFont(spec);
    EXPECT_EQ(font.error, "");
    std::vector<pack::PackItem> boot = emptyItems(61), one = emptyItems(60),
                                career = emptyItems(43), sounds;
    boot[21] = one[21] = item(font.charMap);
    boot[26] = one[26] = item(font.sprite);
    career[42] = item(pack::cosineItem());
    for (std::int32_t v = 0; v < 12; ++v)
        career[static_cast<std::size_t>(28 + v)] = item(challengeScript(v));
    addLessons(career);
    addNeededSprites("boot", boot);
    addNeededSprites("1", one);
    for (int i = 0; i < 24; ++i) sounds.push_back(item(shortWav()));
    return {{"constants.bin", pack::encodeConstants(constants.texts).bytes},
            {"app.jad", {jad.begin(), jad.end()}},
            packEntry("layouts", neededLayouts()),
            packEntry("boot", boot),
            packEntry("texts", {item(pack::encodeTextPack(numberedTexts()))}),
            packEntry("1", one),
            packEntry("career", career),
            packEntry("3", sounds)};
}

inline std::vector<std::uint8_t> bytesOf(const std::vector<archive::ArchiveEntry>& entries)
{
    archive::ArchiveImage image = archive::buildArchive(entries);
    EXPECT_EQ(image.error, "");
    return image.bytes;
}

}  // namespace fixture
