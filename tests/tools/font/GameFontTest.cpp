/*
 * Builds the game font in memory, loads it through the engine's own sprite and character map code,
 * and checks what the game would see: line height, glyph advances, unmapped characters and
 * palettes. The fixture's loader joins the two halves of the built font, the sprite bytes and the
 * map bytes, and its helpers read the advance and colour out of the sprite's raw tables. The
 * refusal tests need no engine, since a refused font comes back as an error text with no sprite
 * bytes.
 */
#include "engine/ASprite.h"
#include "engine/TypedArray.h"
#include "tests/engine/EngineFixture.h"
#include "tools/font/GameFont.h"

#include <set>
#include <string>

namespace {

// Characters of the kind the texts hold: accents, typographic punctuation, a suit, and the
// escapes and markers that draw nothing.
const std::u16string kTextCharacters =
    u"Caf\u00E9 na\u00EFve \u00BD \u00ABSe\u00F1or\u00BB"
    u" \u2013 \u2665 \u2026\u0001\u0002\u0003\u0007\n";

// The frame mapChar gives for a character the map does not hold, so comparing with it tells mapped
// from unmapped.
constexpr std::int32_t kMissingFrame = 1;

class GameFontTest : public EngineTest {
protected:
    // The font as the game's loader leaves it before its caches are built: the palettes are
    // still there to read.
    ASprite* loadFont(const font::FontBytes& font)
    {
        // Failures in this helper are recorded without stopping it, because gtest's ASSERT macros
        // work only in functions that return void. After a wrong map the sprite is returned with
        // no map set.
        EXPECT_EQ(font.error, "");
        ASprite* s = newObject<ASpriteEx>();
        EXPECT_TRUE(s->load(byteArrayOf(font.sprite), 0));
        auto* stream = newObject<java_io_ByteArrayInputStream>(byteArrayOf(font.charMap));
        Object* map = TypedArray::readTypedArray(stream);
        if (map == nullptr || map->m_classIndex != index(ClassId::ShortArray)) {
            ADD_FAILURE() << "the character map is not a short array";
            return s;
        }
        s->setCharMap(static_cast<ShortArray*>(map));
        return s;
    }

    // A frame's advance is kept as the x offset of its first module, so the frame number is first
    // turned into a module index and that index looks up the offset.
    static std::int32_t advance(const ASprite* s, std::int32_t frame)
    {
        return s->m_fmOffsetX->data()[s->m_frameFirstModule->data()[frame]];
    }

    // Palette p's full-coverage colour.
    static std::uint32_t fullColour(const ASprite* s, std::int32_t p)
    {
        const auto* palette = static_cast<const IntArray*>(s->m_palettes->data()[p]);
        return static_cast<std::uint32_t>(palette->data()[palette->m_length - 1]);
    }
};

TEST_F(GameFontTest, FitsTheScreensAndHoldsEveryCharacterGiven)
{
    ASprite* s = loadFont(font::writeGameFont(kTextCharacters));
    // A label fits a 40-pixel softkey plate; the line step of dialogs is the height + 3.
    EXPECT_GE(s->m_fontHeight, 24);
    EXPECT_LE(s->m_fontHeight, 28);
    EXPECT_GT(s->m_spaceWidth, 0);
    std::u16string expected;
    // The printable ASCII characters are expected whatever the texts hold; the space is left out
    // here and below, as its width is a field of its own.
    for (char16_t c = 33; c <= 126; ++c) expected += c;
    for (char16_t c : kTextCharacters) {
        if (c > 32) expected += c;
    }
    for (char16_t c : expected) {
        const std::int32_t frame = s->mapChar(c);
        EXPECT_NE(frame, kMissingFrame) << std::hex << static_cast<int>(c);
        EXPECT_GT(advance(s, frame), 0) << std::hex << static_cast<int>(c);
    }
}

TEST_F(GameFontTest, MarkersAdvanceNothingAndEscapesAreNotMapped)
{
    ASprite* s = loadFont(font::writeGameFont(kTextCharacters));
    // Markers 3 to 7 must be mapped although the text holds only 3 and 7 of them.
    for (char16_t marker = 3; marker <= 7; ++marker) {
        const std::int32_t frame = s->mapChar(marker);
        ASSERT_NE(frame, kMissingFrame) << static_cast<int>(marker);
        EXPECT_EQ(advance(s, frame), 0) << static_cast<int>(marker);
        // The advance module alone: nothing is drawn.
        EXPECT_EQ(s->m_frameModuleCount->data()[frame], 1) << static_cast<int>(marker);
    }
    for (char16_t escape : {u'\u0001', u'\u0002', u'\n'})
        EXPECT_EQ(s->mapChar(escape), kMissingFrame);
}

TEST_F(GameFontTest, FivePalettesOfDistinctOpaqueColours)
{
    ASprite* s = loadFont(font::writeGameFont(u""));
    ASSERT_EQ(s->m_paletteCount, 5);
    std::set<std::uint32_t> colours;
    for (std::int32_t p = 0; p < 5; ++p) {
        // The top byte of the colour is its alpha, and 0xFF there means fully opaque.
        EXPECT_EQ(fullColour(s, p) >> 24, 0xFFu) << p;
        colours.insert(fullColour(s, p));
    }
    // A set drops duplicates, so two palettes sharing a colour would leave fewer than five.
    EXPECT_EQ(colours.size(), 5u);
    EXPECT_EQ(fullColour(s, 0), 0xFFFFFFFFu);
}

TEST(GameFontRefusalTest, ACharacterTheFontLacksIsNamed)
{
    const font::FontBytes font = font::writeGameFont(u"A\u4E00");
    EXPECT_NE(font.error.find("U+4E00"), std::string::npos) << font.error;
    EXPECT_TRUE(font.sprite.empty());
}

TEST(GameFontRefusalTest, SilentCharactersAreControlCharacters)
{
    // One character that draws and the zero character: both must be refused as silent ones, and
    // with no sprite written.
    for (const char16_t silent : {u'A', u'\0'}) {
        font::FontSpec request;
        request.fontPath = font::kGameFontPath;
        request.characters.push_back(u'A');
        request.silentCharacters.push_back(silent);
        const font::FontBytes font = font::writeFont(request);
        EXPECT_NE(font.error.find("silent"), std::string::npos) << font.error;
        EXPECT_TRUE(font.sprite.empty());
    }
}

}  // namespace
