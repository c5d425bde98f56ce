/*
 * Checks three little-endian formats against bytes worked out by hand: packs split over files,
 * typed arrays and text packs. buildPack lays items out behind a header and offset tables,
 * encodeTypedArray writes a head byte, a count and the elements, which may be arrays in the same
 * layout, and parseTexts turns lines with ids into the dense list that encodeTextPack writes.
 * buildPack, encodeTypedArray and parseTexts report a fault in an error string and then return no
 * data, so the tests look at the error first.
 */
#include "tools/pack/PackWriter.h"
#include "tools/pack/TextPackWriter.h"
#include "tools/pack/TypedArrayWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using pack::TypedArray;
using Kind = pack::TypedArray::Kind;

// Builds items that can be told apart in the output: item 3 is the byte 0x13 followed by the
// content byte 3. The casts keep eight bits, so the items would repeat from the 257th on.
std::vector<pack::PackItem> numberedItems(std::size_t count)
{
    std::vector<pack::PackItem> items;
    for (std::size_t i = 0; i < count; ++i) {
        items.push_back({static_cast<std::uint8_t>(0x10 + i), {static_cast<std::uint8_t>(i)}});
    }
    return items;
}

TEST(PackWriterTest, WritesOneFileWithHeaderTableAndItems)
{
    // The second item is flagged empty and takes no byte at all. The third merely has no content
    // and still writes its leading byte 9.
    const std::vector<pack::PackItem> items = {{7, {0xAA, 0xBB}}, {0, {}, true}, {9, {}}};
    const pack::PackImage image = pack::buildPack("cards", items);
    ASSERT_EQ(image.error, "");
    ASSERT_EQ(image.files.size(), 1u);
    // The header takes 6 bytes and the four table entries 16, so item 0 starts at 22, which is
    // 0x16. The table has one entry more than there are items; the last, 0x1A, is the end of the
    // file, so an item's length is the difference of two neighbours.
    const Bytes expected = {
        0x03, 0x00, 0x01, 0x00, 0x00, 0x00,              // three items, one file starting at item 0
        0x16, 0x00, 0x00, 0x00, 0x19, 0x00, 0x00, 0x00,  // the items start after the table
        0x19, 0x00, 0x00, 0x00, 0x1A, 0x00, 0x00, 0x00,  // the empty item has extent 0
        0x07, 0xAA, 0xBB, 0x09,
    };
    EXPECT_EQ(image.files[0].name, "cards");
    EXPECT_EQ(image.files[0].bytes, expected);
}

TEST(PackWriterTest, SplitsItemsOverSubPackFiles)
{
    const pack::PackImage image = pack::buildPack("cards", numberedItems(5), {2, "-"});
    ASSERT_EQ(image.error, "");
    ASSERT_EQ(image.files.size(), 3u);
    // The header has 4 bytes of counts and a 2-byte first item for each of the three files, 10
    // bytes in all. The table of this file's two items adds 12, so they begin at 22, 0x16. The
    // item count of 5 is that of the whole pack, not of this file.
    const Bytes base = {
        0x05, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x04, 0x00, 0x16, 0x00, 0x00,
        0x00, 0x18, 0x00, 0x00, 0x00, 0x1A, 0x00, 0x00, 0x00, 0x10, 0x00, 0x11, 0x01,
    };
    // Sub-packs carry no header: their tables count from their own start.
    const Bytes second = {
        0x0C, 0x00, 0x00, 0x00, 0x0E, 0x00, 0x00, 0x00,
        0x10, 0x00, 0x00, 0x00, 0x12, 0x02, 0x13, 0x03,
    };
    // One item needs a table of two entries, 8 bytes, so the item starts at 0x08 and the file ends
    // at 0x0A.
    const Bytes third = {0x08, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x14, 0x04};
    EXPECT_EQ(image.files[0].name, "cards");
    EXPECT_EQ(image.files[0].bytes, base);
    EXPECT_EQ(image.files[1].name, "cards-1");
    EXPECT_EQ(image.files[1].bytes, second);
    EXPECT_EQ(image.files[2].name, "cards-2");
    EXPECT_EQ(image.files[2].bytes, third);
}

TEST(PackWriterTest, TheHeaderListsEachFilesFirstItem)
{
    struct Case {
        std::size_t total;
        std::size_t itemsPerFile;
        std::vector<std::uint16_t> first;
    };
    // A limit of 0 means no split, and a limit at or above the item count also gives one file.
    // Five items at two a file need three files, the last one partly filled.
    const Case cases[] = {
        {3, 0, {0}},       {3, 3, {0}},       {3, 10, {0}}, {4, 2, {0, 2}},
        {5, 2, {0, 2, 4}}, {3, 1, {0, 1, 2}}, {0, 0, {0}},  {0, 4, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " items, " + std::to_string(c.itemsPerFile) +
                     " a file");
        const pack::PackImage image =
            pack::buildPack("p", numberedItems(c.total), {c.itemsPerFile, "_"});
        ASSERT_EQ(image.error, "");
        ASSERT_EQ(image.files.size(), c.first.size());
        const Bytes& header = image.files[0].bytes;
        // The reads below go up to byte 3 + 2 * files, so the test stops here if the header is too
        // short for them.
        ASSERT_GE(header.size(), 4 + 2 * c.first.size());
        EXPECT_EQ(header[0] | header[1] << 8, static_cast<int>(c.total));
        EXPECT_EQ(header[2] | header[3] << 8, static_cast<int>(c.first.size()));
        for (std::size_t k = 0; k < c.first.size(); ++k) {
            // Entry k sits at byte 4 + 2 * k. With 5 items and 2 a file, the entries at bytes 4, 6
            // and 8 hold 0, 2 and 4.
            EXPECT_EQ(header[4 + 2 * k] | header[5 + 2 * k] << 8, c.first[k]) << k;
            if (k > 0) {
                EXPECT_EQ(image.files[k].name, "p_" + std::to_string(k));
            }
        }
    }
}

TEST(PackWriterTest, AnEmptyPackIsOneFileWithAOneEntryTable)
{
    // The header is 6 bytes and the single table entry 4, so that entry holds 10, the end of the
    // file. A limit of 4 items a file changes nothing when there are none.
    const Bytes expected = {0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00};
    for (std::size_t itemsPerFile : {0, 4}) {
        const pack::PackImage image = pack::buildPack("none", {}, {itemsPerFile, "_"});
        ASSERT_EQ(image.error, "");
        ASSERT_EQ(image.files.size(), 1u);
        EXPECT_EQ(image.files[0].bytes, expected) << itemsPerFile;
    }
}

TEST(PackWriterTest, RefusesWhatTheHeaderCannotHold)
{
    struct Case {
        std::string name;
        std::size_t total;
        std::size_t itemsPerFile;
        std::string error;  // "" for a pack at the limit
    };
    // The item count must fit 16 bits, while the file count stops at 32767. 65535 items at 2 a
    // file round up to 32768 files, one too many, although the item count is allowed. 65536 items
    // at 4 a file need just 16384 files and fail on the item count.
    const Case cases[] = {
        {"", 1, 0, "pack: the name is empty"},
        {"cards", 70000, 0, "pack cards: 70000 items, at most 65535"},
        {"cards", 65536, 4, "pack cards: 65536 items, at most 65535"},
        {"cards", 65535, 0, ""},
        {"cards", 65534, 2, ""},  // 32767 files
        {"cards", 65535, 2, "pack cards: 32768 files, at most 32767"},
    };
    for (const Case& c : cases) {
        const std::vector<pack::PackItem> items(c.total, pack::PackItem{1, {}});
        const pack::PackImage image = pack::buildPack(c.name, items, {c.itemsPerFile, "_"});
        EXPECT_EQ(image.error, c.error) << c.total << " items, " << c.itemsPerFile << " a file";
        // Files are missing exactly when an error is expected, so a refusal leaves no partial
        // pack.
        EXPECT_EQ(image.files.empty(), !c.error.empty());
    }
}

TEST(PackWriterTest, RefusesAnEmptyItemWithContent)
{
    // Item 1 is flagged empty and has no content, which is accepted. Item 2, counted from 0,
    // contradicts its own flag.
    const std::vector<pack::PackItem> items = {{1, {}}, {0, {}, true}, {0, {5, 6}, true}};
    const pack::PackImage image = pack::buildPack("cards", items);
    EXPECT_EQ(image.error, "pack cards: item 2 is empty but has 2 content bytes");
    EXPECT_TRUE(image.files.empty());
}

// Without a width code the encoder chooses the smallest one that holds all the values.
TypedArray values(Kind kind, std::vector<std::int32_t> items, int widthCode = pack::kNarrowestWidth)
{
    TypedArray array;
    array.kind = kind;
    array.values = std::move(items);
    array.widthCode = widthCode;
    return array;
}

// arrayKind is the number written to the head byte for a nested array, which may be 3 to 7.
TypedArray nested(std::vector<TypedArray> elements, std::uint8_t arrayKind = 3)
{
    TypedArray array;
    array.kind = Kind::Arrays;
    array.elements = std::move(elements);
    array.arrayKind = arrayKind;
    return array;
}

// Forces a two-byte count where one byte would do. The array is taken by value, so the caller's
// own stays unchanged.
TypedArray withWideCount(TypedArray array)
{
    array.wideCount = true;
    return array;
}

TypedArray withWidth(TypedArray array, int widthCode)
{
    array.widthCode = widthCode;
    return array;
}

// The meaning of a width code depends on the kind: code 5 makes an int four bytes, code 7 a short
// two, and bytes stay one byte wide even with code 9. The code is written as given, not replaced
// by a lower one of equal width.
TEST(TypedArrayWriterTest, WritesTheGoldenLayouts)
{
    struct Case {
        const char* what;
        TypedArray array;
        Bytes bytes;
    };
    // The head byte packs three fields: the width code in the high four bits, 8 for a two-byte
    // count, and the kind in the low three bits. 0x12 is width code 1 with kind 2, ints. 0x0B is 8
    // + 3, a nested array with a wide count; its elements follow with heads of their own, 0x00 and
    // 0x02.
    const Case cases[] = {
        {"ints, two bytes", values(Kind::Ints, {1, -1}, 1), {0x12, 0x02, 0x01, 0x00, 0xFF, 0xFF}},
        {"ints, one byte", values(Kind::Ints, {-128, 127}, 0), {0x02, 0x02, 0x80, 0x7F}},
        {"ints, four bytes",
         values(Kind::Ints, {0x12345678}, 2),
         {0x22, 0x01, 0x78, 0x56, 0x34, 0x12}},
        {"ints, code 5 is four bytes",
         values(Kind::Ints, {-2}, 5),
         {0x52, 0x01, 0xFE, 0xFF, 0xFF, 0xFF}},
        {"ints, empty", values(Kind::Ints, {}), {0x02, 0x00}},
        {"bytes, both signs", values(Kind::Bytes, {255, -1, 7}), {0x00, 0x03, 0xFF, 0xFF, 0x07}},
        {"bytes keep a given code", values(Kind::Bytes, {1}, 9), {0x90, 0x01, 0x01}},
        {"shorts, 16-bit patterns",
         values(Kind::Shorts, {65535, -32768}, 1),
         {0x11, 0x02, 0xFF, 0xFF, 0x00, 0x80}},
        {"shorts, one byte", values(Kind::Shorts, {-1}, 0), {0x01, 0x01, 0xFF}},
        {"shorts, code 7 is two bytes", values(Kind::Shorts, {300}, 7), {0x71, 0x01, 0x2C, 0x01}},
        {"a wide count", withWideCount(values(Kind::Bytes, {5})), {0x08, 0x01, 0x00, 0x05}},
        {"nested, u16 count",
         withWideCount(nested({values(Kind::Bytes, {1}), values(Kind::Ints, {-1})})),
         {0x0B, 0x02, 0x00, 0x00, 0x01, 0x01, 0x02, 0x01, 0xFF}},
        {"nested, kind 7 with a given code", withWidth(nested({}, 7), 2), {0x27, 0x00}},
    };
    for (const Case& c : cases) {
        const pack::TypedArrayBytes encoded = pack::encodeTypedArray(c.array);
        EXPECT_EQ(encoded.error, "") << c.what;
        EXPECT_EQ(encoded.bytes, c.bytes) << c.what;
    }
}

TEST(TypedArrayWriterTest, ACountAbove255TakesTwoBytes)
{
    struct Case {
        std::size_t count;
        Bytes head;
    };
    // 255 is the last count that fits one byte. At 256 the encoder sets the 8 in the head byte by
    // itself and writes the count as 0x00, 0x01.
    const Case cases[] = {
        {255, {0x00, 0xFF}}, {256, {0x08, 0x00, 0x01}}, {65535, {0x08, 0xFF, 0xFF}}};
    for (const Case& c : cases) {
        const pack::TypedArrayBytes encoded =
            pack::encodeTypedArray(values(Kind::Bytes, std::vector<std::int32_t>(c.count, 3)));
        ASSERT_EQ(encoded.error, "") << c.count;
        EXPECT_EQ(encoded.bytes.size(), c.head.size() + c.count) << c.count;
        EXPECT_EQ(Bytes(encoded.bytes.begin(), encoded.bytes.begin() + c.head.size()), c.head)
            << c.count;
    }
}

// An element read back as the game reads it: width bytes, little-endian, sign-extended.
std::int32_t readSignExtended(const Bytes& bytes, std::size_t at, int width)
{
    // The width must be 1 to 4, since 0 would make the final shifts 32 bits, which is undefined.
    // The caller must also have checked that width bytes remain at this position.
    std::uint32_t value = 0;
    // The byte is widened to unsigned 32 bits before the shift, so a top byte of 0x80 or more
    // cannot overflow an int.
    for (int k = 0; k < width; ++k) value |= std::uint32_t{bytes[at + k]} << (8 * k);
    // Shifting left by the unused bits puts the value's sign bit at bit 31, and the signed shift
    // back copies it down. For the single byte 0x80 the shift is 24, and 0x80000000 comes back as
    // -128.
    const int unused = 32 - 8 * width;
    return static_cast<std::int32_t>(value << unused) >> unused;
}

TEST(TypedArrayWriterTest, TheNarrowestWidthGivesEachValueBack)
{
    struct Case {
        Kind kind;
        std::vector<std::int32_t> values;
        int code;
    };
    // The values sit on both sides of the limits, such as 127 and 128 or -128 and -129. One wide
    // value sets the width for the whole array, so {0, 128} takes two bytes for both. The short
    // 255 needs two bytes as well, because the single byte 0xFF would read back as -1.
    const Case cases[] = {
        {Kind::Ints, {}, 0},
        {Kind::Ints, {127, -128}, 0},
        {Kind::Ints, {0, 128}, 1},
        {Kind::Ints, {-129}, 1},
        {Kind::Ints, {32767, -32768}, 1},
        {Kind::Ints, {32768}, 2},
        {Kind::Ints, {-32769}, 2},
        {Kind::Ints, {INT32_MIN, INT32_MAX}, 2},
        {Kind::Shorts, {127, -128}, 0},
        {Kind::Shorts, {128}, 1},
        {Kind::Shorts, {255}, 1},
        {Kind::Shorts, {-32768, 32767}, 1},
        // Reads back as the short -1, but only through the 16-bit wrap: not narrowed.
        {Kind::Shorts, {65535}, 1},
        {Kind::Bytes, {255, -128}, 0},
    };
    for (const Case& c : cases) {
        const pack::TypedArrayBytes encoded = pack::encodeTypedArray(values(c.kind, c.values));
        ASSERT_EQ(encoded.error, "");
        ASSERT_GE(encoded.bytes.size(), 2u);
        const int code = encoded.bytes[0] >> 4;
        EXPECT_EQ(code, c.code) << "first value " << (c.values.empty() ? 0 : c.values[0]);
        // Bytes may be -128 to 255, so 255 and -1 share the byte 0xFF and a signed read could not
        // give both back.
        if (c.kind == Kind::Bytes) continue;
        // Code 0 is one byte for both kinds left here. Above it a short is two bytes, and an int
        // is two for code 1 and four otherwise.
        const int width = code == 0 ? 1 : c.kind == Kind::Shorts || code == 1 ? 2 : 4;
        ASSERT_EQ(encoded.bytes.size(), 2 + width * c.values.size());
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            // The elements start at byte 2, behind the head byte and a one-byte count; the arrays
            // here are too short to need a wide one.
            std::int32_t read = readSignExtended(encoded.bytes, 2 + width * i, width);
            std::int32_t value = c.values[i];
            if (c.kind == Kind::Shorts) value = static_cast<std::int16_t>(value);
            EXPECT_EQ(read, value) << c.values[i];
        }
    }
}

TEST(TypedArrayWriterTest, RefusesWhatTheFormatCannotHold)
{
    struct Case {
        TypedArray array;
        std::string error;  // "" for an array at the limit
    };
    // The cast makes a kind that the format does not have. The array is empty, so the kind is its
    // one fault.
    TypedArray badKind = values(Kind::Ints, {});
    badKind.kind = static_cast<Kind>(4);
    // The range in a message is that of the width in use. A one-byte short is strictly signed, so
    // 65535 is refused there although two bytes take it as a bit pattern. With no code given,
    // -32769 is measured against the widest short, code 1. In nested arrays each level puts its
    // index in front, so the path reads from the outside in.
    const Case cases[] = {
        {values(Kind::Bytes, {256}), "bytes[0] = 256: outside -128..255"},
        {values(Kind::Bytes, {0, -129}), "bytes[1] = -129: outside -128..255"},
        {values(Kind::Shorts, {128}, 0), "shorts[0] = 128: outside -128..127 for width code 0"},
        {values(Kind::Shorts, {65535}, 0), "shorts[0] = 65535: outside -128..127 for width code 0"},
        {values(Kind::Shorts, {65535, 65536}, 1),
         "shorts[1] = 65536: outside -32768..65535 for width code 1"},
        {values(Kind::Shorts, {-32769}),
         "shorts[0] = -32769: outside -32768..65535 for width code 1"},
        {values(Kind::Ints, {-129}, 0), "ints[0] = -129: outside -128..127 for width code 0"},
        {values(Kind::Ints, {32768}, 1), "ints[0] = 32768: outside -32768..32767 for width code 1"},
        {values(Kind::Bytes, std::vector<std::int32_t>(65536)), "count 65536, at most 65535"},
        {nested(std::vector<TypedArray>(65536)), "count 65536, at most 65535"},
        {values(Kind::Ints, {1}, 15), ""},
        {values(Kind::Ints, {1}, 16), "width code 16, outside 0..15"},
        {values(Kind::Ints, {1}, -2), "width code -2, outside 0..15"},
        {nested({}, 2), "array kind 2, outside 3..7"},
        {nested({}, 8), "array kind 8, outside 3..7"},
        {badKind, "kind 4, outside 0..3"},
        {nested({values(Kind::Ints, {}), nested({values(Kind::Shorts, {70000})})}),
         "elements[1]: elements[0]: shorts[0] = 70000: outside -32768..65535 for width code 1"},
    };
    for (const Case& c : cases) {
        const pack::TypedArrayBytes encoded = pack::encodeTypedArray(c.array);
        EXPECT_EQ(encoded.error, c.error);
        EXPECT_EQ(encoded.bytes.empty(), !c.error.empty()) << c.error;
    }
}

TEST(TypedArrayWriterTest, RefusesDataTheKindWouldDrop)
{
    // Both arrays hold data in the member that their kind does not write, so encoding them would
    // lose it without notice.
    TypedArray arrays = nested({values(Kind::Ints, {1})});
    arrays.values = {1};
    TypedArray ints = values(Kind::Ints, {1});
    ints.elements = {values(Kind::Ints, {1})};
    EXPECT_EQ(pack::encodeTypedArray(arrays).error, "arrays hold elements, not values");
    EXPECT_EQ(pack::encodeTypedArray(ints).error, "ints hold values, not elements");
}

TEST(TextPackWriterTest, ReadsTheEscapesAndKeepsTheFontsOwn)
{
    struct Case {
        std::string line;
        std::string text;
    };
    // Exactly two hex digits belong to \x, so \x411 is A followed by 1. A doubled backslash is
    // used up as one, which leaves the n after it a plain letter. Unknown escapes and a lone
    // backslash at the end stay as they are. One expected text is split into two literals because
    // C++ would read the b of bold as another hex digit.
    const Case cases[] = {
        {"0 one\\ntwo", "one\ntwo"},
        {"0 \\x01bold\\x02 \\x7e\\x7E",
         "\x01"
         "bold\x02 ~~"},
        {"0 back\\\\slash", "back\\slash"},
        {"0 \\\\n", "\\n"},
        {"0 \\^bold\\_under\\0\\9", "\\^bold\\_under\\0\\9"},
        {"0 ends\\", "ends\\"},
        {"0 kept  ", "kept  "},
        {"0 \t  after blanks", "after blanks"},
        {"0", ""},
        {"0 ", ""},
        {"0 \\xC3\\xA9", "\xC3\xA9"},
        {"0 \\x411", "A1"},
        {"0 crlf\r", "crlf"},
    };
    for (const Case& c : cases) {
        const pack::TextSource source = pack::parseTexts(c.line, "en.txt");
        ASSERT_EQ(source.error, "") << c.line;
        ASSERT_EQ(source.texts.size(), 1u) << c.line;
        EXPECT_EQ(source.texts[0], c.text) << c.line;
    }
}

TEST(TextPackWriterTest, IdsAreDenseAndGapsEmpty)
{
    // The ids may come in any order, and 005 is 5. The highest id sets the size: with 5 there are
    // six texts, and 1, 3 and 4 are empty.
    const pack::TextSource source =
        pack::parseTexts("# texts\r\n\r\n2 two\r\n  \t\n0 zero\n#9 not read\n005 five", "en.txt");
    ASSERT_EQ(source.error, "");
    EXPECT_EQ(source.texts, (std::vector<std::string>{"zero", "", "two", "", "", "five"}));
    // Ids start at 0 and gaps are filled, so one line with the highest id makes a list of 65536
    // texts.
    EXPECT_EQ(pack::parseTexts("65535 last", "en.txt").texts.size(), 65536u);
    const pack::TextSource none = pack::parseTexts("# nothing\n\n", "en.txt");
    EXPECT_EQ(none.error, "");
    EXPECT_TRUE(none.texts.empty());
}

TEST(TextPackWriterTest, NamesTheLineAndTheFault)
{
    struct Case {
        std::string source;
        std::string error;
    };
    // The byte position counts from the start of the text, behind the id and its blank, so a bad
    // sequence after one letter is at byte 1.
    const std::string notUtf8 = ": the text is not UTF-8 (at byte ";
    // UTF-8 is checked after the escapes are replaced, so an escaped C3 on its own fails like the
    // raw byte. The bad sequences include overlong forms (C0 80, E0 80 80), a surrogate (ED A0 80)
    // and a value beyond U+10FFFF (F4 90 80 80). F0 9F 82 A1 is valid UTF-8 for U+1F0A1 and
    // therefore gets a message of its own.
    const Case cases[] = {
        {"1 a\n# c\n\n1 b", "en.txt:4: id 1 given twice"},
        {"text", "en.txt:1: no id at the start of the line"},
        {"0 a\n 1 b", "en.txt:2: no id at the start of the line"},
        {"12abc", "en.txt:1: the id is not followed by a blank"},
        {"65536 a", "en.txt:1: id 65536 is above 65535"},
        {"99999999999999999999999 a", "en.txt:1: id 99999999999999999999999 is above 65535"},
        {"1 \\x4", "en.txt:1: \"\\x\" needs two hex digits"},
        {"1 \\x4g", "en.txt:1: \"\\x\" needs two hex digits"},
        {"1 a\r\n2 \\x", "en.txt:2: \"\\x\" needs two hex digits"},
        {"1 \xC0\x80", "en.txt:1" + notUtf8 + "0 of the text)"},
        {"1 a\xE0\x80\x80", "en.txt:1" + notUtf8 + "1 of the text)"},
        {"1 \xED\xA0\x80", "en.txt:1" + notUtf8 + "0 of the text)"},
        {"1 \xC3", "en.txt:1" + notUtf8 + "0 of the text)"},
        {"1 \x80", "en.txt:1" + notUtf8 + "0 of the text)"},
        {"1 \xFF", "en.txt:1" + notUtf8 + "0 of the text)"},
        {"1 \xF4\x90\x80\x80", "en.txt:1" + notUtf8 + "0 of the text)"},
        {"1 \\xC3", "en.txt:1" + notUtf8 + "0 of the text)"},
        {"1 \xF0\x9F\x82\xA1", "en.txt:1: the text holds a character above U+FFFF"},
    };
    for (const Case& c : cases) {
        const pack::TextSource source = pack::parseTexts(c.source, "en.txt");
        EXPECT_EQ(source.error, c.error) << c.source;
        // Texts read before the fault are dropped too, such as the valid first line of the first
        // case.
        EXPECT_TRUE(source.texts.empty()) << c.source;
    }
}

TEST(TextPackWriterTest, EncodesNonAsciiTextsAsUtf8)
{
    const pack::TextSource source = pack::parseTexts("0 café €\n2 \xEF\xBF\xBF", "fr.txt");
    ASSERT_EQ(source.error, "");
    // Behind the count comes one end for each text, measured from the first text byte and not from
    // the start of the pack. The first text has 9 bytes, since é takes two and € three, so the
    // ends are 9, 9 and 12. A text begins where the one before it ends.
    const Bytes expected = {
        0x03, 0x00, 0x00, 0x00,                          // three texts
        0x09, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00,  // ends: the gap is empty
        0x0C, 0x00, 0x00, 0x00, 'c',  'a',  'f',  0xC3, 0xA9, ' ', 0xE2, 0x82, 0xAC,  // "café €"
        0xEF, 0xBF, 0xBF,  // U+FFFF, the last one allowed
    };
    EXPECT_EQ(pack::encodeTextPack(source.texts), expected);
    // With no texts, just the four-byte count remains.
    EXPECT_EQ(pack::encodeTextPack({}), (Bytes{0x00, 0x00, 0x00, 0x00}));
}

}  // namespace
