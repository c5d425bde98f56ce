/*
 * Checks the layout records as data: how a description becomes bytes, how one element is loaded
 * into the shared element statics and stored back, and how the layout table is filled from a pack.
 * Loading and storing both find a record by its id within a layout, and they exchange values only
 * through those statics. The tests therefore change or spoil the statics between a store and the
 * next load, to see what really went through the bytes. The last test needs no game runtime and
 * checks only the parser's error texts.
 */
#include "engine/ResourcePack.h"
#include "tests/game/frontend/LayoutFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using IntField = std::int32_t StaticFields::*;

// One value of an element, reached through a pointer to a member of the statics so that a single
// loop can read and change any of them. When written is false, a store must leave the record's old
// value.
struct FieldCase {
    const char* name;
    IntField field;
    bool written;
};

// What a store does with the visible flag. NotCarried skips the comparison; it is used for area
// and point.
enum class Visible { Written, Kept, NotCarried };

// One element of each type, and per field whether storeLayoutElement writes it or leaves the
// stored value.
struct StoreCase {
    const char* element;
    std::vector<FieldCase> fields;
    Visible visible;
};

constexpr FieldCase kX{"x", &StaticFields::cGame_s_elemX, true};
constexpr FieldCase kY{"y", &StaticFields::cGame_s_elemY, true};
// Area, point, textbox, rect and sublayout use these: a changed position in the statics does not
// reach their records.
constexpr FieldCase kXKept{"x", &StaticFields::cGame_s_elemX, false};
constexpr FieldCase kYKept{"y", &StaticFields::cGame_s_elemY, false};

FieldCase field(const char* name, IntField f, bool written = true) { return {name, f, written}; }

// Shared by text and textbox. Here "h" labels the horizontal anchor, while in the size fields the
// same label means the height.
const std::vector<FieldCase> kTextValues = {field("font", &StaticFields::cGame_s_elemSprite),
                                            field("text", &StaticFields::cGame_s_elemTextId),
                                            field("h", &StaticFields::cGame_s_elemHAnchor),
                                            field("v", &StaticFields::cGame_s_elemAnchor),
                                            field("palette", &StaticFields::cGame_s_elemPalette),
                                            field("alt", &StaticFields::cGame_s_elemAltPalette),
                                            field("slot", &StaticFields::cGame_s_elemTextSlot)};

// The first list is taken by value, so appending changes a copy and the shared lists stay as they
// are.
std::vector<FieldCase> joined(std::vector<FieldCase> a, const std::vector<FieldCase>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<StoreCase> storeCases()
{
    using F = StaticFields;
    // The plain numbers within a description differ, so two values swapped by a load or a store
    // would show up in the comparison.
    return {
        {"frame 7 11 12 sprite=3 frame=4 palette=5",
         {kX, kY, field("sprite", &F::cGame_s_elemSprite), field("frame", &F::cGame_s_elemFrame),
          field("palette", &F::cGame_s_elemPalette)},
         Visible::Written},
        {"area 7 11 12 width=13 height=14",
         {kXKept, kYKept, field("w", &F::cGame_s_elemW, false),
          field("h", &F::cGame_s_elemH, false)},
         Visible::NotCarried},
        {"point 7 11 12", {kXKept, kYKept}, Visible::NotCarried},
        {"text 7 11 12 font=3 text=4 h=left v=top palette=5 altpalette=6 slot=2",
         joined({kX, kY}, kTextValues), Visible::Written},
        {"textbox 7 11 12 width=13 height=14 spacing=15 font=3 text=4 h=right v=bottom "
         "palette=5 altpalette=6 slot=2 first=16 count=17",
         joined({kXKept, kYKept, field("w", &F::cGame_s_elemW), field("h", &F::cGame_s_elemH),
                 field("spacing", &F::cGame_s_elemLineSpacing),
                 field("first", &F::cGame_s_elemParamC), field("count", &F::cGame_s_elemParamD)},
                kTextValues),
         Visible::Written},
        {"fill 7 11 12 width=13 height=14 colour=#80102030 flag=1",
         {kX, kY, field("w", &F::cGame_s_elemW), field("h", &F::cGame_s_elemH),
          field("colour", &F::cGame_s_elemColor1, false)},
         Visible::Written},
        {"anim 7 11 12 sprite=3 frame=4 anim=5 extra=6",
         {kX, kY, field("sprite", &F::cGame_s_elemSprite), field("frame", &F::cGame_s_elemFrame),
          field("anim", &F::cGame_s_elemAnim), field("extra", &F::cGame_s_elemExtra)},
         Visible::Written},
        {"rect 7 11 12 width=13 height=14 colour=#FF102030 colour2=#FF405060 value=8",
         {kXKept, kYKept, field("w", &F::cGame_s_elemW), field("h", &F::cGame_s_elemH),
          field("colour", &F::cGame_s_elemColor1, false),
          field("colour2", &F::cGame_s_elemColor2, false),
          field("value", &F::cGame_s_elemParamA, false)},
         Visible::Written},
        {"sublayout 7 11 12 layout=9",
         {kXKept, kYKept, field("layout", &F::cGame_s_elemParamB)},
         Visible::Written},
    };
}

TEST_F(LayoutTest, StoreWritesEachTypesFieldsAndLeavesTheRest)
{
    for (const StoreCase& c : storeCases()) {
        SCOPED_TRACE(c.element);
        // The points on both sides make the search step over a record first, and reveal a store
        // that writes past the end of its own.
        install(3, std::string("point 1 0 0\n") + c.element + "\npoint 2 0 0");
        StaticFields& f = statics();
        cGame::loadLayoutElement(3, 7);
        ASSERT_EQ(f.cGame_s_elemId, 7);
        std::vector<std::int32_t> stored;
        for (const FieldCase& fc : c.fields) stored.push_back(f.*fc.field);
        const bool storedVisible = f.cGame_s_elemVisible;
        // Each value is moved by 1000, so a sprite of 3 must come back as 1003 if the type writes
        // it and as 3 if not.
        for (const FieldCase& fc : c.fields) f.*fc.field += 1000;
        f.cGame_s_elemVisible = !storedVisible;
        const std::int32_t type = f.cGame_s_elemType;
        // A store must not take type or id from the statics: with 99 in both, the record must
        // still be found under id 7 and keep its type.
        f.cGame_s_elemType = 99;
        f.cGame_s_elemId = 99;
        cGame::storeLayoutElement(3, 7);

        // Spoils the statics so that the values compared below can only come from the record, not
        // from what was left before the store.
        for (const FieldCase& fc : c.fields) f.*fc.field = -999;
        cGame::loadLayoutElement(3, 7);
        EXPECT_EQ(f.cGame_s_elemType, type);
        EXPECT_EQ(f.cGame_s_elemId, 7);
        for (std::size_t k = 0; k < c.fields.size(); ++k) {
            const FieldCase& fc = c.fields[k];
            EXPECT_EQ(f.*fc.field, stored[k] + (fc.written ? 1000 : 0)) << fc.name;
        }
        if (c.visible != Visible::NotCarried) {
            EXPECT_EQ(f.cGame_s_elemVisible,
                      c.visible == Visible::Written ? !storedVisible : storedVisible);
        }
        cGame::loadLayoutElement(3, 2);
        EXPECT_EQ(f.cGame_s_elemId, 2) << "the next record is still whole";
    }
}

TEST_F(LayoutTest, TheFirstOfTwoEqualIdsIsLoadedAndStored)
{
    const std::vector<std::uint8_t> bytes =
        layoutBytes("text 1 0 0 slot=0 text=100\ntext 2 0 0 text=200\ntext 3 0 0 text=300");
    std::vector<std::uint8_t> twice = bytes;
    // The parser refuses an id used twice, so the duplicate is made in the bytes. A text record is
    // 29 long (9 head, 18 values, 2 tail) and its id starts at byte 3, which gives 3 + 2 * 29 =
    // 61.
    twice[3 + 2 * 29] = 1;  // the third record's id becomes 1
    installBytes(3, twice);
    StaticFields& f = statics();
    cGame::loadLayoutElement(3, 1);
    EXPECT_EQ(f.cGame_s_elemTextId, 100);
    f.cGame_s_elemTextId = 111;
    cGame::storeLayoutElement(3, 1);

    // Only the first record may change, from 100 to 111; the later record with the same id keeps
    // 300.
    std::vector<std::uint8_t> expected =
        layoutBytes("text 1 0 0 slot=0 text=111\ntext 2 0 0 text=200\ntext 3 0 0 text=300");
    expected[3 + 2 * 29] = 1;
    EXPECT_EQ(installed(3), expected);
}

TEST_F(LayoutTest, AMissingIdLeavesTheLastElementAndAnEmptyLayoutLeavesAll)
{
    install(3, "text 1 5 6 text=100\npoint 2 7 8");
    StaticFields& f = statics();
    // A load fills the statics from every record it passes. With no match it ends on the point,
    // whose x is 7, while the text id 100 is still there from the text before it.
    cGame::loadLayoutElement(3, 9);
    EXPECT_EQ(f.cGame_s_elemId, 2);
    EXPECT_EQ(f.cGame_s_elemX, 7);
    EXPECT_EQ(f.cGame_s_elemTextId, 100) << "a field the point lacks keeps the text's";

    const std::vector<std::uint8_t> before = installed(3);
    f.cGame_s_elemX = 50;
    // Unlike the load, a store without a match touches nothing: the 50 does not reach any record.
    cGame::storeLayoutElement(3, 9);
    EXPECT_EQ(installed(3), before);

    // Layout 4 has no bytes, and -1 and 98 lie just outside the table's 0..97; loading and storing
    // must leave the statics alone in each case.
    for (std::int32_t empty : {4, -1, 98}) {
        cGame::loadLayoutElement(empty, 1);
        EXPECT_EQ(f.cGame_s_elemId, 2) << empty;
        cGame::storeLayoutElement(empty, 2);
    }
}

TEST_F(LayoutTest, ADescriptionReachesTheGameByteForByte)
{
    // The comment and the blank line add no bytes; the two elements alone make up the 29 + 27
    // expected.
    const std::vector<std::uint8_t> bytes = layoutBytes(
        "# a label and a fill\n"
        "text 4 0 32 font=14 text=15 h=centre v=centre palette=0 altpalette=1\n"
        "\n"
        "fill 9 -2 300 width=800 height=48 colour=#C0102030 flag=1\n");
    // Numbers are 16 bits with the low byte first: 0x2C, 1 is 300 and 0xFE, 0xFF is -2. Each
    // channel of a colour takes a 16-bit value of its own, so #C0102030 fills eight bytes.
    const std::vector<std::uint8_t> expected = {
        0,  3,    0,    4,    0,  0,    0,    32,   0,  // head: type 3, id 4, x 0, y 32
        14, 0,    15,   0,    1,  0,    0,    0,    1,
        0,  2,    0,    0,    0,  1,    0,    0xFF, 0xFF,  // the nine values
        0,  0,                                             // the tail
        0,  5,    0,    9,    0,  0xFE, 0xFF, 0x2C, 1,     // type 5, id 9, x -2, y 300
        1,  0,    0x20, 3,    48, 0,    0xC0, 0,    0x10,
        0,  0x20, 0,    0x30, 0,  1,    0,    0,    0};
    ASSERT_EQ(bytes, expected);

    installBytes(6, bytes);
    StaticFields& f = statics();
    cGame::loadLayoutElement(6, 4);
    EXPECT_EQ(f.cGame_s_elemSprite, 14);
    EXPECT_EQ(f.cGame_s_elemTextId, 15);
    // Centre is 1 for the horizontal anchor and 2 for the vertical one; together they give 3.
    EXPECT_EQ(f.cGame_s_elemHAnchor | f.cGame_s_elemAnchor, 3);
    EXPECT_EQ(f.cGame_s_elemTextSlot, -1);
    EXPECT_TRUE(f.cGame_s_elemVisible);
    cGame::loadLayoutElement(6, 9);
    EXPECT_EQ(f.cGame_s_elemX, -2);
    // The colour's top bit is set, so it is negative in the signed static and the expected value
    // needs the cast.
    EXPECT_EQ(f.cGame_s_elemColor1, static_cast<std::int32_t>(0xC0102030));
    EXPECT_TRUE(f.cGame_s_elemFillFlag);
}

TEST_F(LayoutTest, TheLayoutPackFillsTheTableAndMissingItemsAreEmpty)
{
    installConstants(
        176, {{ScreenLayout::kLayoutPackName, "layouts"}, {ResourcePack::kSubPackSeparator, "_"}});
    // Twelve items, all empty but number 10. Being in the pack is enough to count as present, so
    // 98 - 12 = 86 are reported missing.
    std::vector<pack::PackItem> items(12, pack::PackItem{0, {}, true});
    items[10] = {0, layoutBytes("point 1 2 3"), false};
    addPack("layouts", items);
    testing::internal::CaptureStdout();
    cGame::loadLayouts();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("layout pack: 86 of the 98 layouts are missing; they are empty"),
              std::string::npos)
        << log;
    EXPECT_EQ(installed(10), layoutBytes("point 1 2 3"));
    EXPECT_EQ(installed(3), std::vector<std::uint8_t>{});
    cGame::loadLayoutElement(10, 1);
    EXPECT_EQ(statics().cGame_s_elemY, 3);
    // An empty item in the pack still gives an array, here 0 and 11; from 12 on, where the pack
    // ends, the entry is null.
    for (std::int32_t id : {0, 11, 12, 97}) {
        EXPECT_EQ(statics().cGame_s_layouts->data()[id] == nullptr, id >= 12) << id;
    }
}

// The pack's own line says it is missing; its 98 items are not each logged again.
TEST_F(LayoutTest, AMissingLayoutPackLeavesEveryLayoutEmptyWithOneLine)
{
    installConstants(
        176, {{ScreenLayout::kLayoutPackName, "layouts"}, {ResourcePack::kSubPackSeparator, "_"}});
    // No pack was added under the name, so the load has nothing to open.
    testing::internal::CaptureStdout();
    cGame::loadLayouts();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    // The table itself must exist even so, with a null in each entry.
    ASSERT_NE(statics().cGame_s_layouts, nullptr);
    for (const Object* layout : statics().cGame_s_layouts->elements()) EXPECT_EQ(layout, nullptr);
}

TEST(LayoutDescriptionTest, FaultsNameTheFileAndLine)
{
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"point 1 0 0\nbutton 2 0 0", "d.txt:2: unknown element type \"button\""},
        {"text 1 0 0 colour=#FF000000", "d.txt:1: \"colour\" is no value of text"},
        {"text 1 0 0 h=middle", "d.txt:1: unknown anchor word \"middle\""},
        {"frame 1 0 40000", "d.txt:1: y 40000 is outside 16 bits"},
        {"frame 1 0 0 frame=-32769", "d.txt:1: frame -32769 is outside 16 bits"},
        {"point 1 0 0\n\npoint 1 5 5",
         "d.txt:3: id 1 is used twice; the game finds only the first"},
        {"sublayout 1 0 0 layout=98", "d.txt:1: sub-layout 98 is outside 0..97"},
        {"sublayout 1 0 0 layout=-1", "d.txt:1: sub-layout -1 is outside 0..97"},
        {"fill 1 0 0 colour=#FF0000", "d.txt:1: colour \"#FF0000\" is not #AARRGGBB"},
        {"text 1 0 0 font=1 font=2", "d.txt:1: \"font\" given twice"},
        {"area 1 0", "d.txt:1: expected \"TYPE ID X Y [NAME=VALUE]...\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pack::parseLayoutDescription(c.source, "d.txt").error, c.error) << c.source;
    }
}

}  // namespace
