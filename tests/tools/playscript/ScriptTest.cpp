/*
 * Feeds play-script text to readScript and compares what comes back with expected commands or an
 * expected fault; no script is run. The read helper passes the name t.play, so each fault starts
 * with that name and a line number. One test covers the accepted forms, one the key names, and one
 * pairs bad scripts with their exact fault texts. The tests share no state and need no order.
 */
#include "tools/playscript/Script.h"

#include "device/host/KeyMap.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using playscript::Op;

playscript::ScriptRead read(const std::string& text)
{
    std::istringstream in(text);
    return playscript::readScript("t.play", in);
}

// Comments and blank lines are skipped, lines keep their numbers, optional numbers get their
// defaults.
TEST(ScriptTest, ReadsEveryCommandWithItsDefaults)
{
    const playscript::ScriptRead r = read(
        "# a deal\n"
        "seed 0\n"
        "\n"
        "play 20\n"
        "play 27 1 5\n"
        "play 20 0 0 fresh\n"
        "  frames 3  \n"
        "key select\n"
        "key 7 4\n"
        "tap 0 479\n"
        "drag 10 20 799 30 6\n"
        "settle\n"
        "settle 12\n"
        "until 20\n"
        "until 105 7\n"
        "shot dealt.png\n"
        "print\n"
        "expect cursor 3,0\n"
        "expect tutorialPc 12\n"
        "table\n"
        "random 900 7\n"
        "random 900 7 120\n"
        "close\n");
    ASSERT_EQ(r.fault, "");
    // The value of an expect command has no column here; it is checked by index after the loop.
    struct Row {
        Op op;
        std::int32_t line;
        std::vector<std::int32_t> numbers;
        std::string word;
    };
    // The reader fills in what was left out, so a command holds the same count of numbers either
    // way: "play 20" gives {20, 0, 0, 0}, and fresh sets the last one to 1. Settle, until and
    // random fall back to 300. "key 7" stores the character code '7', not the number 7.
    const Row rows[] = {
        {Op::Seed, 2, {0}, ""},
        {Op::Play, 4, {20, 0, 0, 0}, ""},
        {Op::Play, 5, {27, 1, 5, 0}, ""},
        {Op::Play, 6, {20, 0, 0, 1}, ""},
        {Op::Frames, 7, {3}, ""},
        {Op::Key, 8, {kKeyFire, 1}, ""},
        {Op::Key, 9, {'7', 4}, ""},
        {Op::Tap, 10, {0, 479, 1}, ""},
        {Op::Drag, 11, {10, 20, 799, 30, 6}, ""},
        {Op::Settle, 12, {300}, ""},
        {Op::Settle, 13, {12}, ""},
        {Op::Until, 14, {20, 300}, ""},
        {Op::Until, 15, {105, 7}, ""},
        {Op::Shot, 16, {}, "dealt.png"},
        {Op::Print, 17, {}, ""},
        {Op::Expect, 18, {}, "cursor"},
        {Op::Expect, 19, {}, "tutorialPc"},
        {Op::Table, 20, {}, ""},
        {Op::Random, 21, {900, 7, 300}, ""},
        {Op::Random, 22, {900, 7, 120}, ""},
        {Op::Close, 23, {}, ""},
    };
    // A wrong count must stop the test here, since the loop and the two fixed indexes below would
    // otherwise read past the end.
    ASSERT_EQ(r.script.commands.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const playscript::Command& c = r.script.commands[i];
        EXPECT_EQ(c.op, rows[i].op) << i;
        EXPECT_EQ(c.line, rows[i].line) << i;
        EXPECT_EQ(c.numbers, rows[i].numbers) << i;
        EXPECT_EQ(c.word, rows[i].word) << i;
    }
    EXPECT_EQ(r.script.commands[15].value, "3,0");
    EXPECT_EQ(r.script.commands[16].value, "12");
}

TEST(ScriptTest, KeyNamesGiveTheHostsKeyCodes)
{
    // A result of 0 means there is no such key. It cannot be mistaken for the key "0", whose code
    // is the character '0'. Names are matched whole and by case, so "10", "Select" and the empty
    // name all give 0.
    const std::pair<const char*, std::int32_t> keys[] = {
        {"up", kKeyUp},
        {"down", kKeyDown},
        {"left", kKeyLeft},
        {"right", kKeyRight},
        {"select", kKeyFire},
        {"0", '0'},
        {"9", '9'},
        {"star", '*'},
        {"hash", '#'},
        {"softleft", kKeyLeftSoft},
        {"softright", kKeyRightSoft},
        {"10", 0},
        {"Select", 0},
        {"", 0},
    };
    for (const auto& [name, code] : keys) EXPECT_EQ(playscript::keyCodeOf(name), code) << name;
}

// The first bad line is named, and nothing of the script is kept.
TEST(ScriptTest, ABadLineIsNamedWithItsFault)
{
    const std::pair<const char*, const char*> cases[] = {
        {"frames 1\nwait 3\n", "t.play:2: no command \"wait\""},
        {"frames\n", "t.play:1: frames takes 1 arguments, not 0"},
        {"key up 1 2\n", "t.play:1: key takes 1 to 2 arguments, not 3"},
        {"frames 3x\n", "t.play:1: frames \"3x\" is not a number"},
        {"frames -1\n", "t.play:1: frames -1 is outside 0..1000000"},
        {"frames 99999999999\n", "t.play:1: frames \"99999999999\" is not a number"},
        {"key enter\n", "t.play:1: no key \"enter\""},
        {"key up 0\n", "t.play:1: frames 0 is outside 1..1000000"},
        {"tap 800 10\n", "t.play:1: x 800 is outside 0..799"},
        {"tap 10 480\n", "t.play:1: y 480 is outside 0..479"},
        {"drag 1 1 2 2 0\n", "t.play:1: frames 0 is outside 1..1000000"},
        {"play 19\n", "t.play:1: state 19 is outside 20..33"},
        {"play 20 4\n", "t.play:1: mode 4 is outside 0..3"},
        {"play 20 1 6\n", "t.play:1: world 6 is outside 0..5"},
        {"play 20 1 0 again\n", "t.play:1: play takes \"fresh\" last, not \"again\""},
        {"seed -2\n", "t.play:1: seed -2 is outside 0..2147483647"},
        {"settle 0\n", "t.play:1: frames 0 is outside 1..1000000"},
        {"shot a.bmp\n", "t.play:1: shot \"a.bmp\" is not a plain file name ending in .png"},
        {"shot ../a.png\n", "t.play:1: shot \"../a.png\" is not a plain file name ending in .png"},
        {"shot .png\n", "t.play:1: shot \".png\" is not a plain file name ending in .png"},
        {"expect colour red\n", "t.play:1: expect has no value \"colour\""},
        {"expect won 1 0\n", "t.play:1: expect won takes one value"},
        {"expect challenges 3\n", "t.play:1: expect challenges takes a variant and a value"},
        {"expect challenges 14 0\n", "t.play:1: variant 14 is outside 0..13"},
        {"print now\n", "t.play:1: print takes 0 arguments, not 1"},
        {"close\n# the end\nprint\n", "t.play:3: nothing may follow close"},
        {"close now\n", "t.play:1: close takes 0 arguments, not 1"},
        {"until 224\n", "t.play:1: state 224 is outside 0..223"},
        {"until 20 0\n", "t.play:1: frames 0 is outside 1..1000000"},
        {"random 100\n", "t.play:1: random takes 2 to 3 arguments, not 1"},
        {"random 0 1\n", "t.play:1: frames 0 is outside 1..1000000"},
        {"random 10 -1\n", "t.play:1: seed -1 is outside 0..2147483647"},
        {"random 10 1 0\n", "t.play:1: frames 0 is outside 1..1000000"},
    };
    for (const auto& [text, fault] : cases) {
        const playscript::ScriptRead r = read(text);
        EXPECT_EQ(r.fault, fault) << text;
        // The first case has a good command before the bad line, so this also shows that commands
        // already read are dropped.
        EXPECT_TRUE(r.script.commands.empty()) << text;
    }
}

}  // namespace
