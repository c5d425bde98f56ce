/*
 * Makes starting inputs for the typed array, text pack, resource pack and character map fuzz
 * targets. The content comes from the tools' own encoders and font writer, whose errors go to
 * require where they report one, and is then arranged in the byte layout each target takes apart.
 * One list of typed arrays serves twice: each entry is a seed of its own, and some are looked up
 * by name as items of the resource packs. Each input starts with a zero byte, which leaves the
 * stress switches off.
 */
#include "fuzz/seeds/Seeds.h"

#include "tools/font/FontWriter.h"
#include "tools/font/GameFont.h"
#include "tools/pack/CosineTable.h"
#include "tools/pack/LzmaItemWriter.h"
#include "tools/pack/PackWriter.h"
#include "tools/pack/TextPackWriter.h"
#include "tools/pack/TypedArrayWriter.h"

#include <string>

namespace seeds {

namespace {

using pack::TypedArray;
using Kind = TypedArray::Kind;

Bytes typedArrayOf(const TypedArray& array, const std::string& what)
{
    pack::TypedArrayBytes bytes = pack::encodeTypedArray(array);
    require(bytes.error, what);
    return bytes.bytes;
}

// Values are passed as 32-bit numbers whatever the kind, so the stored width is chosen apart from
// the element type: "ints-narrow" is an int array written with width code 0. The caller must pick
// a width that holds its values.
TypedArray arrayOf(Kind kind, std::vector<std::int32_t> values,
                   int widthCode = pack::kNarrowestWidth, bool wideCount = false)
{
    TypedArray array;
    array.kind = kind;
    array.values = std::move(values);
    array.widthCode = widthCode;
    array.wideCount = wideCount;
    return array;
}

// The kind code is written apart from the elements, so the same nested content can be stored under
// several codes.
TypedArray arraysOf(std::vector<TypedArray> elements, std::uint8_t kindCode = 3)
{
    TypedArray array;
    array.kind = Kind::Arrays;
    array.elements = std::move(elements);
    array.arrayKind = kindCode;
    return array;
}

// Every kind, every stored width, both count widths, and arrays of arrays of every kind code.
std::vector<std::pair<std::string, TypedArray>> typedArrays()
{
    // The three sets are chosen by range: the first reaches both ends of a signed byte, the second
    // needs 16 bits and the third 32. The 300 bytes of "bytes-wide-count" are too many for a
    // one-byte count, while "ints" takes the wide count for only four values.
    const std::vector<std::int32_t> small{1, -2, 3, 127, -128};
    const std::vector<std::int32_t> wide{300, -30000, -1, 7};
    const std::vector<std::int32_t> huge{70000, -2000000000, 1, 0};
    std::vector<std::pair<std::string, TypedArray>> list = {
        {"bytes", arrayOf(Kind::Bytes, {1, 255, 0, 128})},
        {"bytes-wide-count", arrayOf(Kind::Bytes, std::vector<std::int32_t>(300, 5), 0, true)},
        {"shorts-narrow", arrayOf(Kind::Shorts, small, 0)},
        {"shorts", arrayOf(Kind::Shorts, wide)},
        {"ints-narrow", arrayOf(Kind::Ints, small, 0)},
        {"ints-two-bytes", arrayOf(Kind::Ints, wide, 1)},
        {"ints", arrayOf(Kind::Ints, huge, 2, true)},
        {"ints-width-15", arrayOf(Kind::Ints, small, 15)},
        {"empty", arrayOf(Kind::Shorts, {})},
    };
    // The flat arrays are copied before the nested one joins the list, so it does not contain
    // itself. The loop after it wraps that nested array once more, giving arrays three levels deep
    // under codes 4 to 7.
    std::vector<TypedArray> all;
    for (const auto& [name, array] : list) all.push_back(array);
    const TypedArray nested = arraysOf(all);
    list.push_back({"nested-every-kind", nested});
    for (std::uint8_t kind = 4; kind <= 7; ++kind) {
        list.push_back({"nested-kind-" + std::to_string(kind),
                        arraysOf({nested, arrayOf(Kind::Bytes, {kind})}, kind)});
    }
    return list;
}

void addTypedArrays(SeedList& seeds)
{
    for (const auto& [name, array] : typedArrays()) {
        seeds.push_back({"FuzzTypedArray", name, prefixed({0}, typedArrayOf(array, name))});
    }
    // The cosine item is already encoded, so it skips typedArrayOf.
    seeds.push_back({"FuzzTypedArray", "cosine", prefixed({0}, pack::cosineItem())});
}

// Built once and shared by the text pack seed, the plain text item of the packs and the LZMA item,
// so a change here alters all three.
const std::vector<std::string>& sampleTexts()
{
    static const std::vector<std::string> texts = {
        "",
        "New game",
        "caf\xC3\xA9 \xE2\x99\xA5 10",
        "two\nlines",
        std::string(200, 'w'),
        "\\^bold\\_under\\1 palette \x01\x02",
        "last",
    };
    return texts;
}

void addTextPacks(SeedList& seeds)
{
    seeds.push_back({"FuzzTextPack", "sample", prefixed({0}, pack::encodeTextPack(sampleTexts()))});
    std::vector<std::string> many;
    // 120 texts stay below the 300 at which the target stops asking, so it can reach each of them.
    for (int i = 0; i < 120; ++i) many.push_back("text " + std::to_string(i));
    seeds.push_back({"FuzzTextPack", "many", prefixed({0}, pack::encodeTextPack(many))});
}

// Finds the array by its name in typedArrays, so renaming an entry there must be followed in
// packItems. Item type 1 marks a typed array.
pack::PackItem arrayItem(const std::string& name)
{
    for (const auto& [known, array] : typedArrays()) {
        if (known == name) return {1, typedArrayOf(array, name)};
    }
    require("no such typed array", name);
    return {};
}

// Four items a file: a text pack first (loadTextPack reads item 0) and typed arrays in the base
// file; small items in the first sub-pack, which the target's layout keeps within 112 bytes;
// the large ones, an LZMA item and an odd type in the second.
std::vector<pack::PackItem> packItems()
{
    // The order of the list decides which file an item lands in: at four a file, items 0 to 3 go
    // to the base, 4 to 7 to the first sub-pack and 8 to 11 to the second. Inserting one shifts
    // those behind it.
    pack::LzmaPacked packed = pack::packLzmaItem(2, pack::encodeTextPack(sampleTexts()));
    require(packed.error, "LZMA item");
    return {
        {0, pack::encodeTextPack(sampleTexts())},
        arrayItem("shorts"),
        arrayItem("ints"),
        arrayItem("bytes-wide-count"),
        arrayItem("bytes"),
        {0, {}, true},
        arrayItem("ints-narrow"),
        arrayItem("shorts-narrow"),
        arrayItem("nested-every-kind"),
        packed.item,
        {1, pack::cosineItem()},
        {3, {9, 9, 9}},
    };
}

// The pack's files in the target's layout: byte 1 gives the base file's length (times 4) and
// the first sub-pack's ((byte 1 mod 8) times 16); each file is padded up to its share.
Bytes packInput(const pack::PackImage& image)
{
    const std::size_t base = image.files[0].bytes.size();
    const std::size_t first = image.files.size() > 1 ? image.files[1].bytes.size() : 0;
    // Finds the smallest byte that gives both files enough room. With a base of 50 bytes and a
    // first sub-pack of 90, 13 gives 52 but only 5 * 16 = 80, so 14 is taken: 56 and 96. The
    // limits are 255 * 4 = 1020 bytes for the base and 7 * 16 = 112 for the sub-pack.
    std::uint32_t split = 0;
    while (split < 256 && (split * 4 < base || split % 8 * 16 < first)) ++split;
    require(split < 256 ? "" : "files too large for the layout", "pack seed");
    Bytes input{0, static_cast<std::uint8_t>(split)};
    for (std::size_t k = 0; k < image.files.size(); ++k) {
        const Bytes& file = image.files[k].bytes;
        input.insert(input.end(), file.begin(), file.end());
        // The search above made both shares at least as large as their files, so the resize only
        // adds zeros and the subtraction cannot wrap. The third file has no length in the layout
        // and takes the rest, unpadded.
        const std::size_t share = k == 0 ? split * 4 : k == 1 ? split % 8 * 16 : file.size();
        input.resize(input.size() + share - file.size(), 0);
    }
    return input;
}

void addPack(SeedList& seeds, const char* name, const std::vector<pack::PackItem>& items,
             std::size_t itemsPerFile)
{
    pack::PackImage image = pack::buildPack("p", items, {itemsPerFile});
    require(image.error, name);
    // Byte 1 describes two lengths and the rest is one file, so a fourth file would have no
    // boundary.
    if (image.files.size() > 3) require("more than three files", name);
    seeds.push_back({"FuzzResourcePack", name, packInput(image)});
}

void addPacks(SeedList& seeds)
{
    const std::vector<pack::PackItem> items = packItems();
    // Twelve items at four a file and three items at one a file both give three files, the most
    // packInput can lay out.
    addPack(seeds, "sub-packs", items, 4);
    addPack(seeds, "one-file", {items.begin(), items.begin() + 8}, 0);
    addPack(seeds, "one-item-each", {items.begin(), items.begin() + 3}, 1);
}

void appendUnit(Bytes& out, std::uint16_t unit)
{
    out.push_back(static_cast<std::uint8_t>(unit));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
}

// The map as the target takes it: the short typed array's values, little-endian.
Bytes mapValues(const Bytes& typedArray)
{
    // Bit 3 of the header selects a two-byte count and a zero high nibble means one-byte values.
    // With both clear, the values start at index 2. The count itself is not read: the loop runs to
    // the end of the bytes, so the input must be exactly one array.
    const std::uint8_t header = typedArray[0];
    const std::size_t countBytes = (header & 8) != 0 ? 2 : 1;
    const bool narrow = (header >> 4) == 0;
    Bytes values;
    for (std::size_t i = 1 + countBytes; i < typedArray.size(); i += narrow ? 1 : 2) {
        // A narrow value is sign-extended before it is widened, so 0xFF becomes -1 and is written
        // as FF FF. Wide values are read low byte first.
        const int value = narrow ? static_cast<std::int8_t>(typedArray[i])
                                 : typedArray[i] | typedArray[i + 1] << 8;
        appendUnit(values, static_cast<std::uint16_t>(value));
    }
    return values;
}

Bytes utf16Of(const std::u16string& text)
{
    Bytes units;
    for (const char16_t unit : text) appendUnit(units, unit);
    return units;
}

// Byte 0 the switches, bytes 1 and 2 the text range, then the map and the text in halves of
// one size (the shorter padded: the map with zeros, the text with spaces).
Bytes charMapInput(Bytes map, const std::u16string& text, std::uint8_t from, std::uint8_t to)
{
    // Both halves hold two-byte units, so padding by whole spaces can meet the map's size exactly.
    // A 40-byte map with the 9 units of "ab ba a_b" (18 bytes) gets 11 spaces. If the text is
    // longer, the resize extends the map instead and never cuts it.
    Bytes units = utf16Of(text);
    while (units.size() < map.size()) units.insert(units.end(), {' ', 0});
    map.resize(units.size(), 0);
    Bytes input{0, from, to};
    input.insert(input.end(), map.begin(), map.end());
    input.insert(input.end(), units.begin(), units.end());
    return input;
}

// Maps of the target's glyphs ('a', 'b', ' ', '_') from the font writer, with texts that use
// the font's escapes, line breaks, missing characters and ranges.
void addCharMaps(SeedList& seeds)
{
    // The "escapes" literal is split after \x01 because a hex escape takes every hex digit that
    // follows: joined, \x01a would be the single character 0x1A.
    const std::pair<const char*, std::u16string> texts[] = {
        {"plain", u"ab ba a_b"},
        {"escapes",
         u"\\^ab\\_ b\\1a\\0 \x01"
         u"a\x02 b"},
        {"lines", u"ab ab ab ab\nba ba\n\nb_a ab ab ab ab ab ab ab"},
        {"missing", u"az\x8001 \xFFFF b\\9a"},
    };
    // Each bucket count is paired with each text, giving twelve seeds with names such as
    // "plain-5". A single bucket puts the characters together; 31 leaves more buckets than
    // characters.
    for (const std::int32_t buckets : {1, 5, 31}) {
        font::FontSpec spec;
        spec.fontPath = font::kGameFontPath;
        spec.pixelSize = 12;
        spec.characters = u"ab_";
        spec.buckets = buckets;
        const font::FontBytes font = font::writeFont(spec);
        require(font.error, "char map font");
        const Bytes map = mapValues(font.charMap);
        for (const auto& [name, text] : texts) {
            const std::string seed = std::string(name) + "-" + std::to_string(buckets);
            const bool ranged = buckets == 5;
            // charMapInput takes the map by value, so padding it for one text does not change it
            // for the next. Only the 5-bucket seeds carry the range 9 to 14.
            const Bytes input = charMapInput(map, text, ranged ? 9 : 0xFF, ranged ? 14 : 0xFF);
            seeds.push_back({"FuzzCharMap", seed, input});
        }
    }
}

}  // namespace

void addEngineSeeds(SeedList& seeds)
{
    addTypedArrays(seeds);
    addTextPacks(seeds);
    addPacks(seeds);
    addCharMaps(seeds);
}

}  // namespace seeds
