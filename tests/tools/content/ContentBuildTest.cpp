/*
 * Runs the content tools on the real content directory and on short descriptions held in the
 * tests, and compares the results with exact values. The tools report trouble in an error string
 * that is empty on success, so the tests look at it before trusting the rest of a result. The
 * constants test takes the longest path: the text is parsed, encoded to bytes, given to the
 * runtime's loader, and sampled back through the runtime's lookup.
 */
#include "runtime/StringConstants.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "tests/runtime/RuntimeFixture.h"
#include "tools/archive/ArchiveWriter.h"
#include "tools/content/ContentBuild.h"
#include "tools/content/PackDescription.h"
#include "tools/pack/ConstantsWriter.h"
#include "tools/pack/CosineTable.h"

#include <cstring>
#include <fstream>
#include <iterator>

// The build of the default archive. Whether the game's readers take what it builds is the
// checker's test of the built archive, in a process of its own: this one holds the Vorbis
// encoder, whose library exports the names of the game's decoder.
namespace {

// Binary mode keeps the line endings as they are on disk. A file that does not open gives an empty
// string, so the failure shows up later, in the parse or the comparison.
std::string contentFile(const std::string& name)
{
    std::ifstream in(std::string(CARDORIA_CONTENT_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a function
// that returns one.
std::vector<std::uint8_t> bytesOf(const std::vector<archive::ArchiveEntry>& entries)
{
    archive::ArchiveImage image = archive::buildArchive(entries);
    EXPECT_EQ(image.error, "");
    return image.bytes;
}

TEST(ContentBuildTest, TheRealContentBuildsTheSameArchiveTwice)
{
    const content::ContentImage first = content::buildContent(CARDORIA_CONTENT_DIR);
    ASSERT_EQ(first.error, "");
    const content::ContentImage second = content::buildContent(CARDORIA_CONTENT_DIR);
    EXPECT_EQ(bytesOf(first.entries), bytesOf(second.entries));
}

TEST(ContentBuildTest, AFaultInADescriptionNamesItsFileAndLine)
{
    struct Case {
        const char* source;
        const char* error;
    };
    const Case cases[] = {
        {"# no header\n0 empty\n", "boot.txt:2: the first line is not \"pack ENTRY TOTAL\""},
        {"pack boot 61\n\n61 empty\n", "boot.txt:3: item 61 is outside 0..60"},
        {"pack boot 61\n3..5 empty\n5 font\n", "boot.txt:3: item 5 listed twice"},
        {"pack boot 61\n9..2 empty\n", "boot.txt:2: the range 9..2 runs backwards"},
        {"pack boot 61\n1 picture\n", "boot.txt:2: unknown item kind \"picture\""},
        {"pack boot 61\n1 sprite\n", "boot.txt:2: sprite takes one argument"},
        {"pack boot 61\n1 layout a.txt b.txt\n", "boot.txt:2: layout takes one argument"},
        {"pack boot 61\n1 deck 12 3 13 0\n", "boot.txt:2: rank 13 is outside 0..12"},
        {"pack boot 61\n1 deck 12\n", "boot.txt:2: a deck is pairs of rank and suit"},
        {"pack boot 61\n1 words 40000\n", "boot.txt:2: word 40000 is outside -32768..32767"},
        {"pack boot 61\r\n1 texts\r\n", "boot.txt:2: texts takes one argument"},
        {"pack boot 61\n1 font big\n", "boot.txt:2: font takes no argument"},
        {"", "boot.txt:1: no \"pack ENTRY TOTAL\" line"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(content::parsePackDescription(c.source, "boot.txt").error, c.error) << c.source;
}

TEST(ContentBuildTest, ARangeGivesEachOfItsItemsTheSameContent)
{
    const content::PackDescription pack = content::parsePackDescription(
        "# career\npack career 43\n14..27 words 49 -1\n0 deck 12 3 0 0\n", "career.txt");
    ASSERT_EQ(pack.error, "");
    EXPECT_EQ(pack.entry, "career");
    EXPECT_EQ(pack.total, 43);
    ASSERT_EQ(pack.items.size(), 2u);
    EXPECT_EQ(pack.items[0].first, 14);
    EXPECT_EQ(pack.items[0].last, 27);
    EXPECT_EQ(pack.items[0].numbers, (std::vector<std::int32_t>{49, -1}));
    EXPECT_EQ(pack.items[1].numbers, (std::vector<std::int32_t>{12, 3, 0, 0}));
    EXPECT_EQ(pack.items[1].line, 4);
}

TEST(ContentBuildTest, TheCosineTableFollowsTheQuarterWave)
{
    const std::vector<std::int32_t> table = pack::cosineTable();
    // 512 steps and both ends of the quarter wave: entry d is 4096 cos(d pi / 1024), so entry 256
    // falls on pi / 4.
    ASSERT_EQ(table.size(), 513u);
    EXPECT_EQ(table[0], 4096);
    EXPECT_EQ(table[256], 2896);  // 4096 cos(pi / 4) = 2896.3
    EXPECT_EQ(table[512], 0);
    // Equal neighbours are allowed: near the flat top the cosine falls by less than one unit, 4096
    // to 4095.98 in the first step.
    for (std::size_t d = 1; d < table.size(); ++d) EXPECT_LE(table[d], table[d - 1]) << d;
    const std::vector<std::uint8_t> item = pack::cosineItem();
    ASSERT_GE(item.size(), 3u + 2 * 513);
    EXPECT_EQ(item[0], 0x1 | 0x8 | 0x10);  // shorts, a u16 count, two-byte elements
    // The shift binds tighter than the or, so this is low byte first: 513 is 0x0201, stored as 01
    // 02.
    EXPECT_EQ(item[1] | item[2] << 8, 513);
}

class ConstantsFileTest : public RuntimeTest {};

TEST_F(ConstantsFileTest, TheRuntimeReadsTheConstantsAsWritten)
{
    const pack::ConstantsSource source =
        pack::parseConstants(contentFile("constants.txt"), "constants.txt");
    ASSERT_EQ(source.error, "");
    const pack::ConstantsFile file = pack::encodeConstants(source.texts);
    ASSERT_EQ(file.error, "");
    ByteArray* bytes = newByteArray(static_cast<std::int32_t>(file.bytes.size()));
    std::memcpy(bytes->data(), file.bytes.data(), file.bytes.size());
    loadStringConstants(newObject<java_io_ByteArrayInputStream>(bytes));
    EXPECT_EQ(application().m_staticClass->m_constants->m_length, 230);
    // The samples include an empty text, a line break, a control character, a character above
    // ASCII and index 229, the last of the 230.
    const std::pair<std::int32_t, std::u16string> expected[] = {
        {46, u""},    {115, u"/3"},         {161, u"audio/x-wav"}, {32, u", "},
        {111, u"\n"}, {167, u"\x01\u00FF"}, {229, u"false"}};
    for (const auto& [index, text] : expected) {
        const String* constant = getStringConstant(index);
        ASSERT_NE(constant, nullptr) << index;
        EXPECT_EQ(std::u16string(constant->chars(), constant->chars() + constant->length()), text)
            << index;
    }
}

}  // namespace
