// Feeds arbitrary bytes as a play script to the play-script reader, as the playscript command
// reads its script file. Nothing may crash; a fault names "f.play:LINE: " with a line of the
// text and keeps no command; a script read keeps its commands in line order, each with the
// numbers its command takes and points inside the 800 x 480 frame.

#include "game/core/Play.h"
#include "tools/playscript/Script.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

void check(bool holds, const char* what)
{
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

std::size_t numbersOf(playscript::Op op)
{
    switch (op) {
    case playscript::Op::Seed: return 1;
    case playscript::Op::Play: return 4;
    case playscript::Op::Frames: return 1;
    case playscript::Op::Key: return 2;
    case playscript::Op::Tap: return 3;
    case playscript::Op::Drag: return 5;
    case playscript::Op::Settle: return 1;
    case playscript::Op::Until: return 2;
    case playscript::Op::Date: return 5;
    case playscript::Op::Page: return 2;
    case playscript::Op::Random: return 3;
    default: return 0;
    }
}

bool inFrame(std::int32_t x, std::int32_t y)
{
    return x >= 0 && x < kFrameWidth && y >= 0 && y < kFrameHeight;
}

void checkCommand(const playscript::Command& c, std::int32_t lines)
{
    check(c.line >= 1 && c.line <= lines, "a command's line is a line of the text");
    check(c.numbers.size() == numbersOf(c.op), "a command has the numbers it takes");
    if (c.op == playscript::Op::Tap || c.op == playscript::Op::Drag) {
        check(inFrame(c.numbers[0], c.numbers[1]), "a point inside the frame");
    }
    if (c.op == playscript::Op::Drag) check(inFrame(c.numbers[2], c.numbers[3]), "an end inside");
    if (c.op == playscript::Op::Play) check(isTableState(c.numbers[0]), "a table state");
    if (c.op == playscript::Op::Shot) check(c.word.ends_with(".png"), "a PNG name");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0x10000) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    const playscript::ScriptRead read = playscript::readScript("f.play", in);
    const auto lines = static_cast<std::int32_t>(std::count(text.begin(), text.end(), '\n') + 1);
    if (!read.fault.empty()) {
        check(read.fault.starts_with("f.play:"), "a fault names the script");
        check(std::atoi(read.fault.c_str() + 7) >= 1 && std::atoi(read.fault.c_str() + 7) <= lines,
              "a fault names a line of the text");
        check(read.script.commands.empty(), "a fault keeps no command");
        return 0;
    }
    std::int32_t previous = 0;
    for (const playscript::Command& c : read.script.commands) {
        checkCommand(c, lines);
        check(c.line > previous, "commands in line order");
        check(c.op != playscript::Op::Close || &c == &read.script.commands.back(),
              "close ends the script");
        previous = c.line;
    }
    return 0;
}
