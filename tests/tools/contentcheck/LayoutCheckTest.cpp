/*
 * Checks that the archive checker reports faults in the layout pack and that its tables cover the
 * expected layouts. Layout descriptions, many of them edited copies of the real ones, are encoded
 * and put into the layout pack of an otherwise complete archive, which then goes through the whole
 * checker as one byte image. A second test compares the layout rules and the expected pack items
 * with one list of ids.
 */
#include "tests/tools/contentcheck/ArchiveFixture.h"
#include "tools/contentcheck/ArchiveCheck.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Entries = std::vector<archive::ArchiveEntry>;

// The dialog's buttons as the default archive has them, with one line replaced.
std::string dialogWith(const std::string& line, const std::string& replacement)
{
    std::string source = fixture::contentFile("layouts/dialog.txt");
    const std::size_t at = source.find(line);
    // When the line is not in the file, EXPECT_NE reports it but does not stop: at is then npos
    // and replace throws std::out_of_range, which ends the test.
    EXPECT_NE(at, std::string::npos) << line;
    // Just the first match changes, and it may be part of a line: text=15 becomes text=2000 while
    // the rest of the label stays. An empty replacement leaves a blank line, which the parser has
    // to accept.
    return source.replace(at, line.size(), replacement);
}

std::string noticeWith(const std::string& line, const std::string& replacement)
{
    std::string source = fixture::contentFile("layouts/notice.txt");
    const std::size_t at = source.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    return source.replace(at, line.size(), replacement);
}

// A layout of the default archive with one line replaced.
std::string contentWith(const std::string& file, const std::string& line,
                        const std::string& replacement)
{
    std::string source = fixture::contentFile("layouts/" + file);
    const std::size_t at = source.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    return source.replace(at, line.size(), replacement);
}

std::vector<std::uint8_t> layoutOf(const std::string& description)
{
    const pack::LayoutDescription layout = pack::parseLayoutDescription(description, "test");
    // An error here means the parser refused the description, so the case would no longer try the
    // checker. Values such as slot=10 or text=2000 therefore have to parse.
    EXPECT_EQ(layout.error, "");
    return pack::encodeLayout(layout.elements).bytes;
}

// Runs the checker on a complete archive in which the given bytes replace layout items, keyed by
// item id, and returns the fault lines. Ids must be below 99, the size of the pack neededLayouts()
// makes. One call can replace several items, as the cycle between 55 and 3 needs.
std::vector<std::string> faultsWith(
    const std::vector<std::pair<std::int32_t, std::vector<std::uint8_t>>>& layouts)
{
    Entries entries = fixture::completeArchive();
    std::vector<pack::PackItem> items = fixture::neededLayouts();
    for (const auto& [id, bytes] : layouts)
        items[static_cast<std::size_t>(id)] = fixture::item(bytes);
    for (archive::ArchiveEntry& entry : entries) {
        // The entry holds the pack already encoded, so the whole pack is built again to change one
        // item.
        if (entry.name == "layouts") entry = fixture::packEntry("layouts", items);
    }
    // GoogleTest allows one stdout capture at a time, so GetCapturedStdout() has to run before the
    // next case starts another.
    testing::internal::CaptureStdout();
    std::vector<std::string> lines;
    for (const contentcheck::CheckFault& fault :
         contentcheck::checkArchive(fixture::bytesOf(entries)))
        lines.push_back(contentcheck::describe(fault));
    testing::internal::GetCapturedStdout();
    return lines;
}

// This and kArea must match their lines in dialog.txt character for character, because dialogWith
// looks them up as plain text.
const std::string kLabel = "text 4 0 32 font=14 text=15 h=centre v=centre palette=0 altpalette=1";
const std::string kArea = "area 7 -200 0 width=400 height=128";

TEST(LayoutCheckTest, EachLayoutFaultIsReported)
{
    // The point is written with id 8 and its record starts at offset 15; once the byte is changed,
    // two records have id 7 and the fault names the later one.
    std::vector<std::uint8_t> twice = layoutOf(dialogWith(kArea, kArea + "\npoint 8 0 0"));
    twice[15 + 3] = 7;  // the point after the area takes the area's id
    std::vector<std::uint8_t> cut = layoutOf(fixture::contentFile("layouts/title.txt"));
    cut.resize(cut.size() - 1);
    // Each case gives the items to replace and one line the checker must report. A fault inside
    // sub-layout 3 is reported under item 55, which includes it. Palettes count from 0, so palette
    // 1 is the second, and the fixture's small sprites have one unless spriteNeeds() asks for
    // more.
    const struct {
        const char* name;
        std::vector<std::pair<std::int32_t, std::vector<std::uint8_t>>> layouts;
        const char* fault;
    } cases[] = {
        {"a sprite some screen lacks",
         {{10, layoutOf(dialogWith("font=14 text=15", "font=3 text=15"))}},
         "layouts item 10: element 4 (offset 91): sprite 3 is no interface loaded wherever "
         "layout 10 is painted"},
        {"a text the pack lacks",
         {{10, layoutOf(dialogWith("text=15", "text=2000"))}},
         "layouts item 10: element 4 (offset 91): text 2000 is missing or empty"},
        {"a text slot past the ten",
         {{10, layoutOf(dialogWith("text=15", "text=15 slot=10"))}},
         "layouts item 10: element 4 (offset 91): text slot 10 is not -1..9"},
        {"an id twice",
         {{10, twice}},
         "layouts item 10: element 7 (offset 15): the id is used twice"},
        {"a cut record",
         {{55, cut}},
         "layouts item 55: the records stop at offset 19: a record cut short or of a type above 8"},
        {"a cycle",
         {{55, layoutOf("sublayout 1 0 0 layout=3")}, {3, layoutOf("sublayout 1 0 0 layout=55")}},
         "layouts item 55: its sub-layouts lead back to layout 55"},
        {"a sub-layout's sprite",
         {{55, layoutOf("sublayout 1 0 0 layout=3")}, {3, layoutOf("frame 1 0 0 sprite=3")}},
         "layouts item 55: element 1 (offset 0) of sub-layout 3: sprite 3 is no interface loaded "
         "wherever "
         "layout 55 is painted"},
        {"the button area of the wrong type",
         {{10, layoutOf(dialogWith(kArea, "point 7 -200 0"))}},
         "layouts item 10: element 7 is of type 2, which does not serve the code's use"},
        {"the button area without a height",
         {{10, layoutOf(dialogWith(kArea, "area 7 -200 0 width=400"))}},
         "layouts item 10: element 7 needs a height above 0"},
        {"a highlight missing",
         {{10, layoutOf(dialogWith("frame 6 -80 68 sprite=17 frame=4 visible=0", ""))}},
         "layouts item 10: element 6, which the code uses, is missing"},
        {"the notice panel as an area",
         {{9, layoutOf(noticeWith("rect 5 170 150 width=460 height=120 colour=#FF2A0E45",
                                  "area 5 170 150 width=460 height=120"))}},
         "layouts item 9: element 5 is of type 1, which does not serve the code's use"},
        {"the notice text in a plain text",
         {{9, layoutOf(noticeWith("textbox 2 190 200 width=420 height=160 spacing=3",
                                  "text 2 190 200"))}},
         "layouts item 9: element 2 is of type 3, which does not serve the code's use"},
        {"the variant picture missing",
         {{9, layoutOf(noticeWith("frame 9 0 0 sprite=21 frame=0 visible=0", ""))}},
         "layouts item 9: element 9, which the code uses, is missing"},
        {"a main-menu label as a frame",
         {{53, layoutOf(contentWith("main-menu.txt",
                                    "text 13 400 556 font=14 text=968 h=centre v=centre palette=1",
                                    "frame 13 400 556 sprite=17 frame=1"))}},
         "layouts item 53: element 13 is of type 0, which does not serve the code's use"},
        {"the lesson's last bar missing",
         {{46, layoutOf(contentWith("pause-lesson.txt",
                                    "frame 15 150 464 sprite=17 frame=1 visible=0", ""))}},
         "layouts item 46: element 15, which the code uses, is missing"},
        {"a label as a frame",
         {{10, layoutOf(dialogWith(kLabel, "frame 4 0 32 sprite=17 frame=3"))}},
         "layouts item 10: element 4 is of type 0, which does not serve the code's use"},
        {"an extras tile on a sprite of one palette",
         {{35, layoutOf(contentWith("extras.txt", "frame 1 150 36 sprite=8 frame=0 palette=2",
                                    "frame 1 150 36 sprite=23 frame=0 palette=2"))}},
         "layouts item 35: element 1 is drawn in palette 2, which sprite 23 (pack 1 item 46) "
         "lacks: it has 1"},
        {"a menu label in a font of one palette",
         {{53, layoutOf(contentWith("main-menu.txt", "text 13 400 556 font=14",
                                    "text 13 400 556 font=17"))}},
         "layouts item 53: element 13 is drawn in palette 1, which sprite 17 (pack 1 item 39) "
         "lacks: it has 1"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> faults = faultsWith(c.layouts);
        // The line may stand anywhere in the list, so other faults from the same edit do not fail
        // the case.
        EXPECT_NE(std::find(faults.begin(), faults.end(), c.fault), faults.end())
            << c.name << ": " << testing::PrintToString(faults);
    }
}

TEST(LayoutCheckTest, TheRulesNameEveryLayoutTheCodeNamesOnce)
{
    std::vector<std::int32_t> named;
    for (const contentcheck::LayoutRules& rules : contentcheck::layoutRules())
        named.push_back(rules.layout);
    // The ids leave gaps at 1 to 4, 11, 23 to 34, 36 and 37. Vector equality covers order and
    // number too, so an id listed twice, left out or out of order fails.
    const std::vector<std::int32_t> expected = {0,  5,  6,  7,  8,  9,  10, 12, 13, 14, 15, 16, 17,
                                                18, 19, 20, 21, 22, 35, 38, 39, 40, 41, 42, 43, 44,
                                                45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56};
    EXPECT_EQ(named, expected);
    std::vector<std::int32_t> items;
    for (const contentcheck::ExpectedPack& pack : contentcheck::expectedPacks()) {
        if (std::string(pack.entry) != "layouts") continue;
        for (const contentcheck::ExpectedItems& range : pack.items) {
            // Both ends belong to the range: one from 12 to 22 would add eleven ids.
            for (std::int32_t id = range.first; id <= range.last; ++id) items.push_back(id);
        }
    }
    // Holds the pack's expected items to the same list, so a layout added to one table has to be
    // added to the other.
    EXPECT_EQ(items, expected);
}

}  // namespace
