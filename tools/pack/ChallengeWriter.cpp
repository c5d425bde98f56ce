/*
 * Turns a text description into challenges, and challenges into script bytes, as two separate
 * steps that meet in the Challenge struct. Parsing cuts each line into words and builds a
 * challenge from them; its helpers signal trouble by throwing Fault, which the parser catches and
 * turns into an error string. Encoding checks the whole list first, then flattens it into 16-bit
 * values and splits those into bytes. Both steps go through faultOf, so challenges built without
 * the parser meet the same rules.
 */
#include "tools/pack/ChallengeWriter.h"

#include "game/progress/ChallengeScript.h"

#include <charconv>

namespace pack {

namespace {

struct Fault {
    std::string message;
};

// The whole word has to be used up, so "12x" is refused, and so is "+5", as from_chars takes no
// plus sign. A number too big for 32 bits also ends as "is no number", because from_chars reports
// an error for it.
std::int32_t numberOf(std::string_view word, std::int32_t least, std::int32_t most,
                      const char* what)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) {
        throw Fault{"\"" + std::string(word) + "\" is no number"};
    }
    if (value < least || value > most) {
        throw Fault{std::string(what) + " " + std::to_string(value) + " is outside " +
                    std::to_string(least) + ".." + std::to_string(most)};
    }
    return value;
}

// The challenge's fault, or "" when the game can read it.
std::string faultOf(const Challenge& c)
{
    if (c.level < 0 || c.level >= challenge::kLevels) {
        return "level " + std::to_string(c.level) + " is outside 0..8";
    }
    if (!challenge::isTest(c.test)) return std::to_string(c.test) + " is no test";
    // The operand count is looked up only once isTest has accepted the test.
    const auto want = static_cast<std::size_t>(challenge::operandCount(c.test));
    if (c.operands.size() != want) {
        return "test " + std::to_string(c.test) + " takes " + std::to_string(want) +
               " operands, not " + std::to_string(c.operands.size());
    }
    for (std::int32_t operand : c.operands) {
        if (operand < -32768 || operand > 32767) {
            return "operand " + std::to_string(operand) + " is outside 16 bits";
        }
    }
    return "";
}

// The views point into the line's text, so the source has to outlive them. Counting \r as a blank
// lets lines ending in CRLF parse like the others.
std::vector<std::string_view> wordsOf(std::string_view line)
{
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

Challenge challengeOf(const std::vector<std::string_view>& words)
{
    if (words.size() < 2) throw Fault{"a challenge is \"LEVEL TEST OPERANDS...\""};
    Challenge c;
    c.level = numberOf(words[0], 0, challenge::kLevels - 1, "level");
    c.test = numberOf(words[1], challenge::kFirstTest, challenge::kLastTest, "test");
    for (std::size_t i = 2; i < words.size(); ++i) {
        c.operands.push_back(numberOf(words[i], -32768, 32767, "operand"));
    }
    const std::string fault = faultOf(c);
    if (!fault.empty()) throw Fault{fault};
    return c;
}

}  // namespace

ChallengeDescription parseChallengeDescription(std::string_view source, std::string_view sourceName)
{
    ChallengeDescription script;
    std::int32_t lineNumber = 0;
    for (std::size_t start = 0; start < source.size();) {
        ++lineNumber;
        const std::size_t end = std::min(source.find('\n', start), source.size());
        std::string_view line = source.substr(start, end - start);
        // After a last line without a newline this is size + 1, which ends the loop as well.
        start = end + 1;
        line = line.substr(0, std::min(line.find('#'), line.size()));
        const std::vector<std::string_view> words = wordsOf(line);
        if (words.empty()) continue;
        try {
            script.challenges.push_back(challengeOf(words));
        } catch (const Fault& fault) {
            script.error =
                std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + fault.message;
            // The first fault ends the parse, and the challenges of earlier lines are dropped with
            // it.
            script.challenges.clear();
            return script;
        }
    }
    return script;
}

std::vector<std::int32_t> challengeWords(const std::vector<Challenge>& challenges)
{
    std::vector<std::int32_t> words;
    for (const Challenge& c : challenges) {
        // The level is not checked here and has to be in range already: level 3 gives 8, and level
        // 8 gives 256, which still fits 16 bits.
        words.push_back(1 << c.level);
        words.push_back(c.test);
        words.insert(words.end(), c.operands.begin(), c.operands.end());
        words.push_back(challenge::kSeparator);
    }
    return words;
}

ItemBytes encodeChallenges(const std::vector<Challenge>& challenges)
{
    for (std::size_t i = 0; i < challenges.size(); ++i) {
        const std::string fault = faultOf(challenges[i]);
        if (!fault.empty()) return {{}, "challenge " + std::to_string(i) + ": " + fault};
    }
    ItemBytes item;
    for (std::int32_t word : challengeWords(challenges)) {
        // Going through 16 unsigned bits keeps negative operands in two's complement: -2 is
        // 0xFFFE, written FF FE. The separator 258 becomes 01 02.
        item.bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(word) >> 8));
        item.bytes.push_back(static_cast<std::uint8_t>(word));
    }
    return item;
}

}  // namespace pack
