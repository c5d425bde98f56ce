/*
 * Builds text packs in memory, loads them through TextPack and compares the strings that come
 * back. A pack item holds a little-endian 32-bit count, one end offset for each text and then the
 * text bytes. Most tests go through loadTextPack, which finds the item by pack name and position;
 * those on damaged data hand a byte stream straight to readTextPack. Either way getString then
 * serves the texts from static fields, so a test sets its encoding, cache or LZMA options before
 * loading.
 */
#include "engine/ResourcePack.h"
#include "engine/TextPack.h"
#include "runtime/Exceptions.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/lang/String.h"
#include "tests/engine/EngineFixture.h"
#include "tools/pack/LzmaItemWriter.h"
#include "tools/pack/TextPackWriter.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kMalformed = "(bad text)";

std::u16string unitsOf(const String* text)
{
    // Null gets a text of its own, so a null result cannot pass where an empty string is expected.
    if (text == nullptr) return u"(null)";
    return {text->chars(), text->chars() + text->length()};
}

// Numbers 2 and 5 are left out, yet the pack still has seven texts, with those two empty. In the
// file, \n becomes a line break, a doubled backslash becomes one, and \^ keeps its backslash.
constexpr const char* kTexts =
    "# the texts of a small game\n"
    "0 Klondike\n"
    "1 Café au lait\n"
    "3 Price: 5 €\\nNext line\n"
    "4 日本\n"
    "6 \\^Bold\\^ and a \\\\ backslash\\x01\\x02\n";

class TextPackTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The constants supply the replacement for undecodable text and the encoding name, so they
        // go in before any load.
        installConstants(200, {{TextPack::kMalformedText, kMalformed},
                               {TextPack::kEncodingName, "UTF-8"},
                               {ResourcePack::kSubPackSeparator, "_"}});
    }

    std::vector<std::uint8_t> textContent(const char* source)
    {
        pack::TextSource texts = pack::parseTexts(source, "texts.txt");
        EXPECT_EQ(texts.error, "");
        return pack::encodeTextPack(texts.texts);
    }

    void load(const std::vector<pack::PackItem>& items, std::int32_t item)
    {
        // The pack has to be registered before loadTextPack asks for it by name.
        addPack("texts", items);
        TextPack::loadTextPack(newStringFromAscii("texts"), item);
        EXPECT_EQ(getPendingException(), nullptr);
    }

    void expectTheSmallGame()
    {
        const std::u16string expected[] = {u"Klondike",
                                           u"Café au lait",
                                           u"",
                                           u"Price: 5 €\nNext line",
                                           u"日本",
                                           u"",
                                           u"\\^Bold\\^ and a \\ backslash\x01\x02"};
        for (std::int32_t i = 0; i < 7; ++i)
            EXPECT_EQ(unitsOf(TextPack::getString(i)), expected[i]) << i;
    }
};

TEST_F(TextPackTest, TextsRoundTripFromTheirSourceFile)
{
    // The last argument is a position in the list, not the 6 stored with the item: 1 picks the
    // second item and passes over the one-byte first.
    load({{1, {0x55}}, {6, textContent(kTexts)}}, 1);
    EXPECT_NE(statics().cGame_s_textCache, nullptr);
    // With the cache filled, the raw bytes are no longer held.
    EXPECT_EQ(statics().cGame_s_textBytes, nullptr);
    expectTheSmallGame();
}

TEST_F(TextPackTest, WithoutTheCacheTextsAreDecodedOnEachCall)
{
    statics().TesselConfig_s_cacheTexts = false;
    load({{6, textContent(kTexts)}}, 0);
    EXPECT_EQ(statics().cGame_s_textCache, nullptr);
    expectTheSmallGame();
}

TEST_F(TextPackTest, APackedTextItemIsUnpackedFirst)
{
    statics().TesselConfig_s_lzmaItems = true;
    const std::vector<std::uint8_t> content = textContent(kTexts);
    const pack::LzmaPacked packed = pack::packLzmaItem(6, content);
    ASSERT_EQ(packed.error, "");
    load({packed.item}, 0);
    expectTheSmallGame();
}

TEST_F(TextPackTest, EmptyAndMissingTextsAreEmptyStringsNeverNull)
{
    // Three texts ending at 5, 5 and 9: the second is empty.
    load({{6, {3, 0, 0, 0,   5,   0,   0,   0,   5,   0,   0,   0,  9,
               0, 0, 0, 'h', 'e', 'l', 'l', 'o', 'm', 'o', 'r', 'e'}}},
         0);
    // A text starts where the one before it ends, so the bytes 0 to 5, 5 to 5 and 5 to 9 give
    // these three.
    EXPECT_EQ(unitsOf(TextPack::getString(0)), u"hello");
    EXPECT_EQ(unitsOf(TextPack::getString(1)), u"");
    EXPECT_EQ(unitsOf(TextPack::getString(2)), u"more");
    // Indexes just outside the table, 3 and -1, give an empty string as well.
    EXPECT_EQ(unitsOf(TextPack::getString(3)), u"");
    EXPECT_EQ(unitsOf(TextPack::getString(-1)), u"");
}

TEST_F(TextPackTest, AMissingItemLeavesNoTexts)
{
    // A good pack is loaded first, so the empty results below show that a failed load also drops
    // the earlier texts.
    load({{6, textContent(kTexts)}}, 0);
    TextPack::loadTextPack(newStringFromAscii("texts"), 5);
    EXPECT_EQ(unitsOf(TextPack::getString(0)), u"");
    TextPack::loadTextPack(newStringFromAscii("absent"), 0);
    EXPECT_EQ(unitsOf(TextPack::getString(0)), u"");
}

// A text pack cut at any byte keeps the texts that lie wholly before the cut.
TEST_F(TextPackTest, ACutTextPackKeepsTheTextsBeforeTheCut)
{
    const std::vector<std::uint8_t> content = textContent(kTexts);
    // Runs from no bytes at all up to and including the full size, so the last pass reads the
    // whole pack and the count after the loop is 7.
    for (std::size_t cut = 0; cut <= content.size(); ++cut) {
        std::vector<std::uint8_t> bytes(content.begin(),
                                        content.begin() + static_cast<std::ptrdiff_t>(cut));
        TextPack::readTextPack(newObject<java_io_ByteArrayInputStream>(byteArrayOf(bytes)));
        const std::int32_t count = statics().cGame_s_textCount;
        ASSERT_LE(count, 7);
        for (std::int32_t i = 0; i < count; ++i) {
            // The offset table has one entry more than there are texts: text i runs from entry i
            // to entry i + 1.
            const std::int32_t end = statics().cGame_s_textOffsets->data()[i + 1];
            // The count and seven offsets take 4 + 4 * 7 = 32 bytes, so the rest is what the cut
            // left of the text bytes.
            ASSERT_LE(static_cast<std::size_t>(end), bytes.size() - 4 - 4 * 7) << "cut at " << cut;
        }
        // Goes one index beyond the seven texts on either side.
        for (std::int32_t i = -1; i < 8; ++i) ASSERT_NE(TextPack::getString(i), nullptr);
        ASSERT_EQ(getPendingException(), nullptr);
    }
    EXPECT_EQ(statics().cGame_s_textCount, 7);
}

TEST_F(TextPackTest, OffsetsThatRunBackwardsOrPastTheBytesEndTheTable)
{
    // The second offset is the bad one in each pack: 1 after 2, then -1 when read as signed, then
    // 9 with only 3 bytes there. Text 0, ending at 2, survives. In the first pack the third
    // offset, 3, would fit, but the table has already ended.
    const std::vector<std::vector<std::uint8_t>> packs = {
        {3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c'},
        {2, 0, 0, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c'},
        {2, 0, 0, 0, 2, 0, 0, 0, 9, 0, 0, 0, 'a', 'b', 'c'},
    };
    for (const auto& bytes : packs) {
        TextPack::readTextPack(newObject<java_io_ByteArrayInputStream>(byteArrayOf(bytes)));
        EXPECT_EQ(statics().cGame_s_textCount, 1);
        EXPECT_EQ(unitsOf(TextPack::getString(0)), u"ab");
    }
    // A count of 0x7FFFFFFF with no offsets behind it: the count must come from what can be read,
    // not from this claim.
    const std::vector<std::uint8_t> huge = {0xFF, 0xFF, 0xFF, 0x7F};
    TextPack::readTextPack(newObject<java_io_ByteArrayInputStream>(byteArrayOf(huge)));
    EXPECT_EQ(statics().cGame_s_textCount, 0);
}

TEST_F(TextPackTest, Utf8DecodingTakesUpToThreeByteSequences)
{
    // C3 A9 gives 3 * 64 + 0x29 = 0xE9. One bad sequence replaces the entire text, so the 'a'
    // before a stray A9 is lost too. The other bad cases are sequences cut short, a second byte
    // that is no continuation, and a four-byte sequence.
    const struct {
        std::vector<std::uint8_t> bytes;
        std::u16string text;
    } cases[] = {
        {{0xC3, 0xA9}, u"\u00E9"},
        {{0xE2, 0x82, 0xAC}, u"\u20AC"},
        {{'a', 0xA9}, u"(bad text)"},
        {{0xC3}, u"(bad text)"},
        {{0xE2, 0x82}, u"(bad text)"},
        {{0xC3, 0x41}, u"(bad text)"},
        {{0xF0, 0x9F, 0x98, 0x80}, u"(bad text)"},
        {{'o', 'k'}, u"ok"},
    };
    for (const auto& c : cases) {
        ByteArray* bytes = byteArrayOf(c.bytes);
        EXPECT_EQ(unitsOf(TextPack::decodeUtf8(bytes, 0, bytes->m_length)), c.text);
    }
    ByteArray* bytes = byteArrayOf({'a', 'b'});
    // A range outside the array, or no array, gives an empty string and not the malformed text.
    EXPECT_EQ(unitsOf(TextPack::decodeUtf8(bytes, 1, 5)), u"");
    EXPECT_EQ(unitsOf(TextPack::decodeUtf8(bytes, -1, 1)), u"");
    EXPECT_EQ(unitsOf(TextPack::decodeUtf8(nullptr, 0, 0)), u"");
}

TEST_F(TextPackTest, AnotherEncodingNameDecodesThroughTheStringFactory)
{
    statics().cGame_s_textEncoding = newStringFromAscii("ISO-8859-1");
    statics().TesselConfig_s_cacheTexts = false;
    load({{6, {1, 0, 0, 0, 2, 0, 0, 0, 0xC3, 0xA9}}}, 0);
    EXPECT_EQ(unitsOf(TextPack::getString(0)), u"\u00C3\u00A9");
}

class StressedTextPackTest : public StressedEngineTest {};

TEST_P(StressedTextPackTest, TextsLoadUnderStress)
{
    // This fixture does not derive from TextPackTest, so the test installs the constants and the
    // pack itself.
    installConstants(200,
                     {{TextPack::kMalformedText, kMalformed}, {TextPack::kEncodingName, "UTF-8"}});
    pack::TextSource texts = pack::parseTexts(kTexts, "texts.txt");
    addPack("texts", {{6, pack::encodeTextPack(texts.texts)}});
    TextPack::loadTextPack(newStringFromAscii("texts"), 0);
    EXPECT_EQ(unitsOf(TextPack::getString(4)), u"日本");
    EXPECT_EQ(unitsOf(TextPack::getString(1)), u"Café au lait");
}

// Runs the test once for each value in kEveryStress.
INSTANTIATE_TEST_SUITE_P(Stress, StressedTextPackTest, testing::ValuesIn(kEveryStress), stressName);

}  // namespace
