/*
 * Turns the text of a play script into a checked list of commands, or into the message of its
 * first bad line. readScript takes the text line by line and splits it into words; readCommand
 * finds the command in kSyntax, checks how many words follow, and hands them to the reader for its
 * operation, which appends the numbers in a fixed order with defaults filled in. A reader that
 * meets a bad word throws a LineFault, which readScript catches and completes with the script's
 * name and line.
 */
#include "tools/playscript/Script.h"

#include "device/host/KeyMap.h"
#include "game/core/Play.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>

namespace playscript {

namespace {

// A frame count beyond this is a typing error, not a test: the runner would seem to hang.
constexpr std::int32_t kMostFrames = 1000000;

struct KeyName {
    const char* name;
    std::int32_t code;
};

constexpr KeyName kKeyNames[] = {
    {"up", kKeyUp},       {"down", kKeyDown},         {"left", kKeyLeft},
    {"right", kKeyRight}, {"select", kKeyFire},       {"star", '*'},
    {"hash", '#'},        {"softleft", kKeyLeftSoft}, {"softright", kKeyRightSoft},
};

// What a command takes: its name, its operation and how many words may follow it.
struct Syntax {
    const char* name;
    Op op;
    std::size_t fewest;
    std::size_t most;
};

// The two counts are inclusive and leave out the command's own name. readCommand checks them
// before readArguments runs, so the readers index args up to the fewest count without a check of
// their own; changing a count here means changing its reader too.
constexpr Syntax kSyntax[] = {
    {"seed", Op::Seed, 1, 1},     {"play", Op::Play, 1, 4},     {"frames", Op::Frames, 1, 1},
    {"key", Op::Key, 1, 2},       {"tap", Op::Tap, 2, 3},       {"drag", Op::Drag, 5, 5},
    {"settle", Op::Settle, 0, 1}, {"until", Op::Until, 1, 2},   {"shot", Op::Shot, 1, 1},
    {"print", Op::Print, 0, 0},   {"expect", Op::Expect, 2, 3}, {"table", Op::Table, 0, 0},
    {"close", Op::Close, 0, 0},   {"date", Op::Date, 2, 2},     {"page", Op::Page, 1, 2},
    {"random", Op::Random, 2, 3},
};

// A bad line: the message without its "NAME:LINE: " head.
struct LineFault {
    std::string text;
};

std::vector<std::string> wordsOf(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

const Syntax* syntaxOf(const std::string& name)
{
    for (const Syntax& syntax : kSyntax) {
        if (name == syntax.name) return &syntax;
    }
    return nullptr;
}

// The word as a number within [low, high]; what names it opens the fault.
std::int32_t numberIn(const std::string& word, const char* what, std::int32_t low,
                      std::int32_t high)
{
    std::int32_t value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    // from_chars takes no leading blank or plus sign and stops at the first character that doesn't
    // fit, so 12x leaves stop short of end and is refused. A number too big for 32 bits sets error
    // and gets the same message.
    if (error != std::errc() || stop != end) {
        throw LineFault{std::string(what) + " \"" + word + "\" is not a number"};
    }
    if (value < low || value > high) {
        throw LineFault{std::string(what) + " " + word + " is outside " + std::to_string(low) +
                        ".." + std::to_string(high)};
    }
    return value;
}

// The optional word at index, or its default.
std::int32_t optionalIn(const std::vector<std::string>& args, std::size_t index,
                        std::int32_t otherwise, const char* what, std::int32_t low,
                        std::int32_t high)
{
    // The default isn't checked against low and high, which lets a caller pass one outside them:
    // page's absent variant is -1 though a written one must be 0 to 11.
    return index < args.size() ? numberIn(args[index], what, low, high) : otherwise;
}

void readPoint(const std::vector<std::string>& args, std::size_t at, Command& command)
{
    command.numbers.push_back(numberIn(args[at], "x", 0, kFrameWidth - 1));
    command.numbers.push_back(numberIn(args[at + 1], "y", 0, kFrameHeight - 1));
}

void readShotName(const std::string& name, Command& command)
{
    // The size test asks for at least one character before the ending. A slash would lead out of
    // the output folder, so it is refused, as is a leading dot.
    const bool png = name.size() > 4 && name.ends_with(".png");
    if (!png || name.find('/') != std::string::npos || name.starts_with('.')) {
        throw LineFault{"shot \"" + name + "\" is not a plain file name ending in .png"};
    }
    command.word = name;
}

void readExpect(const std::vector<std::string>& args, Command& command)
{
    // Tested first because challenges is in neither name list and is the one form of expect with
    // three words. For it numbers holds the variant; the other forms leave numbers empty.
    if (args[0] == kChallengesName) {
        if (args.size() != 3) throw LineFault{"expect challenges takes a variant and a value"};
        command.numbers.push_back(numberIn(args[1], "variant", 0, kVariantCount - 1));
        command.word = args[0];
        command.value = args[2];
        return;
    }
    if (args.size() != 2) throw LineFault{"expect " + args[0] + " takes one value"};
    if (std::ranges::find(kValueNames, args[0]) == std::end(kValueNames) &&
        std::ranges::find(kLessonNames, args[0]) == std::end(kLessonNames)) {
        throw LineFault{"expect has no value \"" + args[0] + "\""};
    }
    command.word = args[0];
    command.value = args[1];
}

// Appends four numbers in a fixed order: state, mode, world, fresh. With 24 alone it stores 24,
// the quick mode, 0 and 0.
void readPlay(const std::vector<std::string>& args, Command& command)
{
    command.numbers.push_back(numberIn(args[0], "state", STATE_VARIANT_FIRST, STATE_VARIANT_LAST));
    command.numbers.push_back(
        optionalIn(args, 1, PLAY_MODE_QUICK, "mode", PLAY_MODE_QUICK, PLAY_MODE_LEARN));
    command.numbers.push_back(optionalIn(args, 2, 0, "world", 0, 5));
    if (args.size() == 4 && args[3] != kFreshWord) {
        throw LineFault{"play takes \"" + std::string(kFreshWord) + "\" last, not \"" + args[3] +
                        "\""};
    }
    command.numbers.push_back(args.size() == 4 ? 1 : 0);
}

// Year, month 1..12, day, hour and minute; the day is checked against its month when the
// runner turns it into a time.
void readDate(const std::vector<std::string>& args, Command& command)
{
    const std::string& day = args[0];
    const std::string& time = args[1];
    // The lengths and separators are tested first, so the fixed cuts below stay within the words:
    // 2024-03-05 has ten characters and passes, 2024-3-5 has eight and doesn't. Each length test
    // also stands before the indexes it guards.
    if (day.size() != 10 || day[4] != '-' || day[7] != '-' || time.size() != 5 || time[2] != ':') {
        throw LineFault{"date \"" + day + " " + time + "\" is not YYYY-MM-DD HH:MM"};
    }
    command.numbers.push_back(numberIn(day.substr(0, 4), "year", 1970, 9999));
    command.numbers.push_back(numberIn(day.substr(5, 2), "month", 1, 12));
    command.numbers.push_back(numberIn(day.substr(8, 2), "day", 1, 31));
    command.numbers.push_back(numberIn(time.substr(0, 2), "hour", 0, 23));
    command.numbers.push_back(numberIn(time.substr(3, 2), "minute", 0, 59));
}

void readPage(const std::vector<std::string>& args, Command& command)
{
    command.numbers.push_back(numberIn(args[0], "kind", 0, 3));
    command.numbers.push_back(optionalIn(args, 1, -1, "variant", 0, 11));
}

void readRandom(const std::vector<std::string>& args, Command& command)
{
    command.numbers.push_back(numberIn(args[0], "frames", 1, kMostFrames));
    command.numbers.push_back(numberIn(args[1], "seed", 0, INT32_MAX));
    command.numbers.push_back(optionalIn(args, 2, kDefaultDealFrames, "frames", 1, kMostFrames));
}

void readKey(const std::vector<std::string>& args, Command& command)
{
    const std::int32_t code = keyCodeOf(args[0]);
    // keyCodeOf gives 0 for an unknown name, so no key in the table may have the code 0.
    if (code == 0) throw LineFault{"no key \"" + args[0] + "\""};
    command.numbers.push_back(code);
    command.numbers.push_back(optionalIn(args, 1, 1, "frames", 1, kMostFrames));
}

// The order in which numbers are appended here is the order a runner must read them in. The switch
// has no default, so a new Op needs a case of its own or its words are dropped unread.
void readArguments(const std::vector<std::string>& args, Command& command)
{
    switch (command.op) {
    case Op::Seed: command.numbers.push_back(numberIn(args[0], "seed", 0, INT32_MAX)); break;
    case Op::Play: readPlay(args, command); break;
    case Op::Date: readDate(args, command); break;
    case Op::Page: readPage(args, command); break;
    case Op::Frames: command.numbers.push_back(numberIn(args[0], "frames", 0, kMostFrames)); break;
    case Op::Random: readRandom(args, command); break;
    case Op::Key: readKey(args, command); break;
    case Op::Tap:
        readPoint(args, 0, command);
        command.numbers.push_back(optionalIn(args, 2, 1, "frames", 1, kMostFrames));
        break;
    case Op::Drag:
        readPoint(args, 0, command);
        readPoint(args, 2, command);
        command.numbers.push_back(numberIn(args[4], "frames", 1, kMostFrames));
        break;
    case Op::Settle:
        command.numbers.push_back(
            optionalIn(args, 0, kDefaultSettleFrames, "frames", 1, kMostFrames));
        break;
    case Op::Until:
        command.numbers.push_back(numberIn(args[0], "state", 0, kStateLimit - 1));
        command.numbers.push_back(
            optionalIn(args, 1, kDefaultSettleFrames, "frames", 1, kMostFrames));
        break;
    case Op::Shot: readShotName(args[0], command); break;
    case Op::Print:
    case Op::Table:
    case Op::Close: break;
    case Op::Expect: readExpect(args, command); break;
    }
}

Command readCommand(const std::vector<std::string>& words, std::int32_t line)
{
    const Syntax* syntax = syntaxOf(words[0]);
    if (syntax == nullptr) throw LineFault{"no command \"" + words[0] + "\""};
    const std::vector<std::string> args(words.begin() + 1, words.end());
    if (args.size() < syntax->fewest || args.size() > syntax->most) {
        const std::string most =
            syntax->most == syntax->fewest ? "" : " to " + std::to_string(syntax->most);
        throw LineFault{words[0] + " takes " + std::to_string(syntax->fewest) + most +
                        " arguments, not " + std::to_string(args.size())};
    }
    Command command;
    command.op = syntax->op;
    command.line = line;
    readArguments(args, command);
    return command;
}

}  // namespace

std::int32_t keyCodeOf(const std::string& name)
{
    // A digit key's code is its character, so 7 gives 55. Only a one-character name is taken this
    // way; 12 goes on to the table and comes out as 0.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return name[0];
    for (const KeyName& key : kKeyNames) {
        if (name == key.name) return key.code;
    }
    return 0;
}

// Reading stops at the first fault, so the result has either commands or a fault, not both; an
// empty text or one of comments alone gives neither.
ScriptRead readScript(const std::string& name, std::istream& text)
{
    ScriptRead read;
    read.script.name = name;
    std::int32_t line = 0;
    for (std::string content; std::getline(text, content);) {
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the text.
        ++line;
        const std::vector<std::string> words = wordsOf(content);
        if (words.empty() || words[0].starts_with('#')) continue;
        try {
            // Tested before the line is parsed, so a misspelt command after close gets this
            // message too. Blank lines and comments may still follow, as they were skipped above.
            if (!read.script.commands.empty() && read.script.commands.back().op == Op::Close) {
                throw LineFault{"nothing may follow close"};
            }
            read.script.commands.push_back(readCommand(words, line));
        } catch (const LineFault& fault) {
            // Commands read before the fault are dropped, so a script with a bad line isn't run
            // halfway.
            read.script.commands.clear();
            read.fault = name + ":" + std::to_string(line) + ": " + fault.text;
            return read;
        }
    }
    return read;
}

}  // namespace playscript
