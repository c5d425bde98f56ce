/*
 * Parses play script text into commands that carry a name, an optional text word and a list of
 * numbers. The file is read whole, then parseScript cuts off comments and splits each line into
 * words, and parseLine checks them against the command's entry in kShapes. Faults come back as
 * strings, with an empty string meaning success, and parsing ends at the first one.
 */
#include "tools/playscript/PlayScript.h"

#include <fstream>
#include <map>
#include <sstream>

namespace playscript {
namespace {

struct Shape {
    std::size_t least;
    std::size_t most;
    bool textFirst;  // the first word is a name, the rest numbers
};

const std::map<std::string, Shape> kShapes = {
    {"seed", {1, 1, false}},  {"play", {1, 3, false}},  {"frames", {1, 1, false}},
    {"key", {1, 2, true}},    {"tap", {2, 3, false}},   {"drag", {5, 5, false}},
    {"settle", {0, 1, false}}, {"shot", {1, 1, true}},  {"print", {0, 0, false}},
    {"expect", {2, 2, true}},
};

const std::map<std::string, std::int32_t> kStates = {
    {"klondike", 20},      {"golf", 21},         {"grid_capture", 22}, {"monte_carlo", 23},
    {"freecell", 24},      {"suit_pairs", 25},   {"pyramid", 26},      {"yukon", 27},
    {"thirteen_reserve", 28}, {"flower_garden", 29}, {"spider", 30},   {"black_hole", 31},
    {"memory_pairs", 32},  {"bonus_round", 33},
};

bool number(const std::string& word, std::int32_t& value)
{
    std::istringstream in(word);
    long long v = 0;
    // The eof test makes sure the whole word was used: 12x stops at the x and fails. Reading into
    // a wider type first lets the 32-bit range be checked before the cast.
    if (!(in >> v) || !in.eof() || v < -2147483648LL || v > 2147483647LL) return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

std::string where(const std::string& path, std::int32_t line)
{
    return path + ":" + std::to_string(line) + ": ";
}

std::string parseLine(const std::vector<std::string>& words, Command& command)
{
    auto shape = kShapes.find(words[0]);
    if (shape == kShapes.end()) return "unknown command '" + words[0] + "'";
    command.name = words[0];
    const std::size_t args = words.size() - 1;
    if (args < shape->second.least || args > shape->second.most) {
        return "'" + command.name + "' takes " + std::to_string(shape->second.least) + ".." +
               std::to_string(shape->second.most) + " values";
    }
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (i == 1 && shape->second.textFirst) {
            command.text = words[i];
            continue;
        }
        std::int32_t value = 0;
        // A table name such as golf, which gives 21, is taken just as the first word of play;
        // elsewhere it must parse as a number and fails.
        auto state = kStates.find(words[i]);
        if (command.name == "play" && i == 1 && state != kStates.end()) {
            value = state->second;
        } else if (!number(words[i], value)) {
            return "'" + words[i] + "' is no number";
        }
        command.numbers.push_back(value);
    }
    return {};
}

}  // namespace

// On a fault the commands before the bad line stay in script, so a caller must look at the
// returned string before using it.
std::string parseScript(const std::string& path, const std::string& text, Script& script)
{
    script.path = path;
    script.commands.clear();
    std::istringstream lines(text);
    std::string line;
    for (std::int32_t n = 1; std::getline(lines, line); ++n) {
        // Without a # find gives npos and substr keeps the whole line; with one, the rest is
        // dropped even in mid-line.
        line = line.substr(0, line.find('#'));
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;) words.push_back(word);
        if (words.empty()) continue;
        Command command;
        command.line = n;
        std::string fault = parseLine(words, command);
        if (!fault.empty()) return where(path, n) + fault;
        script.commands.push_back(command);
    }
    return {};
}

std::string readScript(const std::string& path, Script& script)
{
    std::ifstream file(path);
    if (!file) return path + ":0: cannot read the script";
    std::stringstream text;
    text << file.rdbuf();
    return parseScript(path, text.str(), script);
}

}  // namespace playscript
