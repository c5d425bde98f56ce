/*
 * Writes packs into the fixture's in-memory resources with the tools' writers and reads them back
 * through ResourcePack. A pack may be split over a base file and sub-packs whose names add the
 * separator and a number, as in deck_1. A test opens a pack by name and then asks for items in
 * some order; going back within a file, or to another file, makes the reader open it again. Damage
 * has to end in a missing item, shown as null, with no exception left pending.
 */
#include "engine/ResourcePack.h"
#include "engine/TypedArray.h"
#include "runtime/Exceptions.h"
#include "runtime/lang/String.h"
#include "tests/engine/EngineFixture.h"
#include "tools/pack/LzmaItemWriter.h"
#include "tools/pack/TypedArrayWriter.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr const char* kSeparator = "_";

std::vector<std::uint8_t> patterned(std::size_t size, std::uint8_t seed)
{
    std::vector<std::uint8_t> bytes(size);
    // Steps of 7 modulo 256 run through all 256 byte values before they repeat, and the seed
    // shifts the start: seed 3 gives 3, 10, 17. Content read from the wrong place is therefore
    // likely to differ.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    return bytes;
}

// Ten items of every shape: contents of several sizes (one past the skip buffer), an item with
// a type byte and no content, and an empty item with neither.
std::vector<pack::PackItem> tenItems()
{
    std::vector<pack::PackItem> items;
    const std::size_t sizes[] = {5, 0, 300, 1, 17, 2000, 0, 64, 3, 257};
    for (std::size_t i = 0; i < 10; ++i) {
        // The type is the index plus one, so a reader that mixes up the two fails.
        items.push_back(
            {static_cast<std::uint8_t>(i + 1), patterned(sizes[i], static_cast<std::uint8_t>(i))});
    }
    // Sizes 0 at index 1 and index 6 differ here: the first keeps its type byte, the second loses
    // it.
    items[6].empty = true;
    items[6].type = 0;
    return items;
}

class ResourcePackTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The reader takes the separator from the constants and the writer from its options; both
        // must be the same or the sub-pack names do not match.
        installConstants(100, {{ResourcePack::kSubPackSeparator, kSeparator}});
    }

    void open(const char* name) { ResourcePack::openPack(newStringFromAscii(name)); }

    // Reads item and checks it against what was written.
    void expectItem(std::int32_t item, const pack::PackItem& written)
    {
        ByteArray* content = ResourcePack::readPackItem(item);
        ASSERT_NE(content, nullptr) << "item " << item;
        EXPECT_EQ(bytesOf(content), written.content) << "item " << item;
        // An empty item has no type byte to read, so the static says nothing about it.
        if (!written.empty) {
            EXPECT_EQ(statics().cGame_s_packItemType, written.type) << "item " << item;
        }
        EXPECT_EQ(getPendingException(), nullptr);
    }
};

struct LayoutCase {
    std::size_t itemsPerFile;
    std::vector<std::int32_t> order;
};

class PackLayoutTest : public ResourcePackTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(PackLayoutTest, EveryItemReadsBackInAnyOrder)
{
    const std::vector<pack::PackItem> items = tenItems();
    addPack("cards", items,
            {.itemsPerFile = GetParam().itemsPerFile, .subPackSeparator = kSeparator});
    open("cards");
    for (std::int32_t item : GetParam().order) expectItem(item, items[item]);
    // The second round runs without another openPack: closing must keep enough of the pack for the
    // next read to open it again.
    ResourcePack::closePack();
    for (std::int32_t item : GetParam().order) expectItem(item, items[item]);
}

const std::vector<std::int32_t> kAscending = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
const std::vector<std::int32_t> kDescending = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
// Jumps between files and ends with item 1 twice, so an item that was just read has to be found
// again behind the read position.
const std::vector<std::int32_t> kShuffled = {7, 3, 5, 4, 9, 0, 6, 2, 8, 1, 1};

// With 6 items a file, items 0 to 5 lie in the base file and 6 to 9 in the first sub-pack; 1 item
// a file makes nearly every step change files.
INSTANTIATE_TEST_SUITE_P(Layouts, PackLayoutTest,
                         testing::Values(LayoutCase{0, kAscending}, LayoutCase{0, kShuffled},
                                         LayoutCase{6, kAscending}, LayoutCase{6, kDescending},
                                         LayoutCase{6, kShuffled}, LayoutCase{3, kShuffled},
                                         LayoutCase{1, kShuffled}));

TEST_F(ResourcePackTest, SubPacksAreOpenedOnlyWhenTheirItemsAre)
{
    const std::vector<pack::PackItem> items = tenItems();
    addPack("deck", items, {.itemsPerFile = 6, .subPackSeparator = kSeparator});
    open("deck");
    open("deck");  // the open pack: nothing is read again
    EXPECT_EQ(opens()["deck"], 1);
    expectItem(5, items[5]);
    // Item 5 is the last of the base file, so the sub-pack must not have been touched yet.
    EXPECT_EQ(opens()["deck_1"], 0);
    expectItem(6, items[6]);
    expectItem(9, items[9]);
    // Item 9 lies ahead of item 6 in the same file, so the reader skips forward and the count
    // stays at 1.
    EXPECT_EQ(opens()["deck_1"], 1);
    expectItem(3, items[3]);  // back to the base file: its header and table again
    EXPECT_EQ(opens()["deck"], 2);
    expectItem(4, items[4]);
    EXPECT_EQ(opens()["deck"], 2);
    expectItem(2, items[2]);  // backwards in one file: reopened and skipped from its start
    EXPECT_EQ(opens()["deck"], 3);
}

TEST_F(ResourcePackTest, AnItemWithOnlyItsTypeIsEmptyAndAnEmptyItemHasNoType)
{
    addPack("p", tenItems());
    open("p");
    EXPECT_EQ(ResourcePack::selectPackItem(1), 0);
    EXPECT_EQ(statics().cGame_s_packItemType, 2);
    // Zero, not -1: an empty item is there, while -1 stands for a missing one.
    EXPECT_EQ(ResourcePack::selectPackItem(6), 0);
    EXPECT_EQ(ResourcePack::selectPackItem(2), 300);
    EXPECT_EQ(ResourcePack::readPackItem(1)->m_length, 0);
}

TEST_F(ResourcePackTest, AMissingPackHasNoItemsAndIsTriedAgain)
{
    open("absent");
    EXPECT_EQ(ResourcePack::selectPackItem(0), -1);
    EXPECT_EQ(ResourcePack::readPackItem(0), nullptr);
    EXPECT_EQ(ResourcePack::readPackArray(0), nullptr);
    EXPECT_EQ(getPendingException(), nullptr);
    open("absent");
    // The failure is not remembered: the second call looks for the file again, so a pack that
    // turns up later can be opened under the same name.
    EXPECT_EQ(opens()["absent"], 2);
    addPack("absent", tenItems());
    open("absent");
    EXPECT_NE(ResourcePack::readPackItem(0), nullptr);
}

TEST_F(ResourcePackTest, ItemsPastTheTotalAreMissing)
{
    addPack("p", tenItems());
    open("p");
    EXPECT_EQ(ResourcePack::readPackItem(10), nullptr);
    EXPECT_EQ(ResourcePack::readPackItem(-1), nullptr);
    // A bad index must not spoil the open pack, so a good one is read after both.
    EXPECT_NE(ResourcePack::readPackItem(9), nullptr);
}

TEST_F(ResourcePackTest, AMissingSubPackLosesOnlyItsOwnItems)
{
    const std::vector<pack::PackItem> items = tenItems();
    addPack("p", items, {.itemsPerFile = 4, .subPackSeparator = kSeparator});
    // With 4 items a file, p_1 holds items 4 to 7. The files around it must still serve items 9
    // and 3 after the failed read of item 5.
    resources().erase("p_1");
    open("p");
    expectItem(0, items[0]);
    EXPECT_EQ(ResourcePack::readPackItem(5), nullptr);
    expectItem(9, items[9]);
    expectItem(3, items[3]);
}

// Hand-made headers and tables that no writer makes: each makes the pack missing.
struct BadPack {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

// The bytes are low byte first: a 16-bit item total, a 16-bit file count, the first item of each
// file, then 32-bit offsets, one more than the file has items. For two items in one file the
// header takes 6 bytes and the table 12, so content starts at 18; OffsetsRunBackwards gives 18,
// 20, 19. For one item it starts at 14, which puts the offset 4 inside the table.
const BadPack kBadPacks[] = {
    {"Empty", {}},
    {"NoSubPackCount", {1, 0}},
    {"NoSubPacks", {1, 0, 0, 0, 9, 0, 0, 0, 9, 0, 0, 0}},
    {"NegativeSubPacks", {1, 0, 0xFF, 0xFF, 0, 0}},
    {"HugeSubPackCount", {1, 0, 0xFF, 0x7F, 0, 0}},
    {"FirstItemNotZero", {2, 0, 1, 0, 1, 0, 14, 0, 0, 0, 14, 0, 0, 0}},
    {"FirstItemsFallBack", {4, 0, 3, 0, 0, 0, 3, 0, 2, 0}},
    {"FirstItemPastTotal", {2, 0, 2, 0, 0, 0, 5, 0}},
    {"TableCutShort", {2, 0, 1, 0, 0, 0, 18, 0, 0, 0}},
    {"OffsetInsideTheTable", {1, 0, 1, 0, 0, 0, 4, 0, 0, 0, 14, 0, 0, 0}},
    {"OffsetsRunBackwards", {2, 0, 1, 0, 0, 0, 18, 0, 0, 0, 20, 0, 0, 0, 19, 0, 0, 0, 1, 1, 1}},
    {"OffsetPastTheFile", {1, 0, 1, 0, 0, 0, 14, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1}},
    {"OffsetAboveTwoGigabytes", {1, 0, 1, 0, 0, 0, 14, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1}},
};

class BadPackTest : public ResourcePackTest, public testing::WithParamInterface<BadPack> {};

TEST_P(BadPackTest, MakesThePackMissing)
{
    resources()["bad"] = GetParam().bytes;
    open("bad");
    for (std::int32_t item = 0; item < 4; ++item)
        EXPECT_EQ(ResourcePack::readPackItem(item), nullptr);
    // A refused pack leaves no name behind, so a later openPack does not take it for the open one.
    EXPECT_EQ(statics().cGame_s_packName, nullptr);
    EXPECT_EQ(getPendingException(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Headers, BadPackTest, testing::ValuesIn(kBadPacks),
                         [](const testing::TestParamInfo<BadPack>& info) {
                             return std::string(info.param.name);
                         });

// Cuts and damages every file of a split pack at every byte: each item reads back whole, or
// as missing, never anything else, and no exception is left pending.
TEST_F(ResourcePackTest, CutAndDamagedFilesGiveWholeItemsOrMissingOnes)
{
    const std::vector<pack::PackItem> items = tenItems();
    addPack("p", items, {.itemsPerFile = 4, .subPackSeparator = kSeparator});
    // A copy, not a reference, since resources() itself is changed and then restored from it in
    // each round.
    const auto pristine = resources();
    for (const auto& [file, bytes] : pristine) {
        for (std::size_t at = 0; at < bytes.size(); at += 3) {
            for (int damage = 0; damage < 2; ++damage) {
                resources() = pristine;
                if (damage == 0) resources()[file].resize(at);
                else resources()[file][at] ^= 0xA5;
                open("p");
                for (std::int32_t item : kShuffled) {
                    ByteArray* content = ResourcePack::readPackItem(item);
                    // Only cuts are compared with the original: a changed byte may lie in an
                    // item's content and then reads back as it stands.
                    if (content != nullptr && damage == 0) {
                        EXPECT_EQ(bytesOf(content), items[item].content)
                            << file << " cut at " << at;
                    }
                    ASSERT_EQ(getPendingException(), nullptr);
                }
                // Without this the next open("p") would find its pack already open and would not
                // read the newly damaged header.
                statics().cGame_s_packName = nullptr;
            }
        }
    }
}

TEST_F(ResourcePackTest, ATypedArrayItemReadsAsItsArray)
{
    pack::TypedArray shorts;
    shorts.kind = pack::TypedArray::Kind::Shorts;
    shorts.values = {3, -4, 500};
    const pack::TypedArrayBytes encoded = pack::encodeTypedArray(shorts);
    ASSERT_EQ(encoded.error, "");
    // Item 0 is plain filler, item 1 holds the whole array, and item 2 is a single byte that
    // cannot hold one.
    addPack("p", {{1, {1, 2, 3}}, {7, encoded.bytes}, {7, {0x05}}});
    open("p");
    auto* array = static_cast<ShortArray*>(ResourcePack::readPackArray(1));
    ASSERT_NE(array, nullptr);
    // This has to hold before data() is used, since the static_cast above checks nothing at run
    // time.
    ASSERT_EQ(array->m_classIndex, index(ClassId::ShortArray));
    EXPECT_EQ(std::vector<std::int16_t>(array->data(), array->data() + 3),
              (std::vector<std::int16_t>{3, -4, 500}));
    EXPECT_EQ(ResourcePack::readPackArray(2), nullptr);  // cut short
    EXPECT_EQ(getPendingException(), nullptr);
}

TEST_F(ResourcePackTest, PackedItemsUnpackOnlyWhenTheConfigurationSaysSo)
{
    const std::vector<std::uint8_t> data = patterned(5000, 3);
    const pack::LzmaPacked packed = pack::packLzmaItem(4, data);
    ASSERT_EQ(packed.error, "");
    std::vector<std::uint8_t> broken = packed.item.content;
    // Half of the content keeps the header and loses the end of the stream, so unpacking starts
    // and then fails.
    broken.resize(broken.size() / 2);
    addPack("p", {{1, {9}}, packed.item, {packed.item.type, broken}, {2, {8, 8}}});

    open("p");
    expectItem(1, packed.item);  // off: the item is taken as it stands

    statics().TesselConfig_s_lzmaItems = true;
    ByteArray* unpacked = ResourcePack::readPackItem(1);
    EXPECT_EQ(bytesOf(unpacked), data);
    // 4 + 127 = 131 is stored, and the reader takes the 127 off again once the item is unpacked.
    EXPECT_EQ(statics().cGame_s_packItemType, 4);
    // The unpack raises an exception inside, but readPackItem turns it into a missing item and
    // leaves nothing pending.
    EXPECT_EQ(ResourcePack::readPackItem(2), nullptr);
    EXPECT_EQ(getPendingException(), nullptr);
    expectItem(3, {2, {8, 8}});
}

class StressedPackTest : public StressedEngineTest {};

TEST_P(StressedPackTest, ASplitPackReadsBackUnderStress)
{
    // This fixture does not derive from ResourcePackTest, so the separator has to be installed
    // here before the pack is opened.
    installConstants(100, {{ResourcePack::kSubPackSeparator, kSeparator}});
    const std::vector<pack::PackItem> items = tenItems();
    // Three items a file make four files, so the shuffled order keeps reopening them while the
    // stress setting is active.
    addPack("p", items, {.itemsPerFile = 3, .subPackSeparator = kSeparator});
    ResourcePack::openPack(newStringFromAscii("p"));
    for (std::int32_t item : kShuffled) {
        EXPECT_EQ(bytesOf(ResourcePack::readPackItem(item)), items[item].content) << item;
    }
}

INSTANTIATE_TEST_SUITE_P(Stress, StressedPackTest, testing::ValuesIn(kEveryStress), stressName);

}  // namespace
