/*
 * Reads a script's words into challenges and holds each one against the texts its test can show
 * and against the goal listed for its level. Parsing comes first and must succeed completely,
 * since the later checks take a challenge's place in the list as its level. After that the faults
 * of all levels gather in one list. The notices derived from a test and its operands serve twice:
 * their texts are looked up, and the first of them stands as the goal for tests without a goal
 * rule of their own.
 */
#include "tools/contentcheck/ChallengeChecks.h"

#include "game/core/States.h"
#include "game/frontend/ChallengeGoals.h"
#include "game/progress/ChallengeScript.h"

namespace contentcheck {

namespace {

// One challenge as read, without its separator. The operands keep the script's order, and the list
// is empty for a test that takes none.
struct Parsed {
    std::int32_t bit = 0;
    std::int32_t test = 0;
    std::vector<std::int32_t> operands;
};

struct Notice {
    std::int32_t text;
    bool number;  // the notice inserts a number
};

// The tests whose last operand is itself the id of the text to show. Callers take the first or
// last operand of these without looking for an empty list, so a test named here must have at least
// one operand.
bool takesText(std::int32_t test)
{
    switch (test) {
    case 268:
    case 269:
    case 271:
    case 272:
    case 276:
    case 277:
    case 278:
    case 279: return true;
    default: return false;
    }
}

// Needs the variants' states to be consecutive and in index order: index 3 is the state three
// after the first.
std::int32_t stateOf(std::int32_t variant) { return STATE_VARIANT_FIRST + variant; }

bool firstMovesTwo(std::int32_t variant)
{
    return stateOf(variant) == STATE_FREECELL || stateOf(variant) == STATE_FLOWER_GARDEN;
}

// The notices a test may show (game/progress/ChallengeTests.cpp), by its operands.
std::vector<Notice> noticesOf(std::int32_t variant, const Parsed& c)
{
    // A missing operand counts as 0, which matches none of the special values below, so the test
    // takes its general case.
    const std::int32_t a = c.operands.empty() ? 0 : c.operands.front();
    if (takesText(c.test)) return {{c.operands.back(), false}};
    switch (c.test) {
    case 260: return {a == -1 ? Notice{193, false} : Notice{242, true}};
    case 261:
        // Operand -3 is the case without a number, and its text depends on the variant. Any other
        // operand shows text 196 with a number.
        if (a != -3) return {{196, true}};
        return {{firstMovesTwo(variant) ? 254 : 200, false}};
    case 263: return {{a == -1 ? 253 : 243, true}};
    // With operand -1 either text may appear, so both are returned and both get checked.
    case 265:
        return a == -1 ? std::vector<Notice>{{208, true}, {200, false}}
                       : std::vector<Notice>{{208, true}};
    case 266: {
        const std::int32_t own = stateOf(variant) == STATE_FLOWER_GARDEN ? 211 : 210;
        return a == -1 ? std::vector<Notice>{{own, false}, {200, false}}
                       : std::vector<Notice>{{own, false}};
    }
    case 267: return {a == 1 ? Notice{212, false} : Notice{213, true}};
    case 281: return {{a == 4 ? 251 : 250, true}};
    case 283: return {{a == 2 ? 957 : 244, false}};
    case 286: return {{252, true}};
    default: break;
    }
    // Tests whose one notice is the same whatever the operands and inserts no number: test 262
    // gives text 194.
    constexpr std::pair<std::int32_t, std::int32_t> kPlain[] = {
        {262, 194}, {264, 197}, {270, 223}, {273, 207}, {274, 224}, {275, 225},
        {282, 247}, {284, 958}, {285, 241}, {287, 245}, {288, 959}, {289, 960}};
    for (const auto& [test, text] : kPlain) {
        if (test == c.test) return {{text, false}};
    }
    return {};
}

// The goal the lists show for a challenge: the text and its number (-1 none).
ChallengeGoal goalOf(std::int32_t variant, const Parsed& c)
{
    // Keeps the low 16 bits only, so an operand of 65535 would read as -1, the mark for no number.
    const auto a = static_cast<std::int16_t>(c.operands.empty() ? 0 : c.operands.front());
    // The cases are the tests whose goal can carry a number. The goal's text may differ from the
    // notice's: test 260 with operand 5 has the goal (193, 5), while its notice is text 242.
    switch (c.test) {
    case 260: return {193, a};
    case 261:
        return a == -3
                   ? ChallengeGoal{firstMovesTwo(variant) ? std::int16_t{254} : std::int16_t{200},
                                   -1}
                   : ChallengeGoal{196, a};
    case 263: return a == -1 ? ChallengeGoal{253, -1} : ChallengeGoal{243, a};
    case 265: return {208, a};
    case 266: return a == 1 ? ChallengeGoal{210, -1} : ChallengeGoal{211, a};
    case 267: return {213, a};
    case 281: return {251, a};
    case 286: return {252, a};
    default: break;
    }
    // The remaining tests list their first notice's text without a number, so test 270 gives (223,
    // -1). A test without notices gives (-1, -1).
    const std::vector<Notice> notices = noticesOf(variant, c);
    return {static_cast<std::int16_t>(notices.empty() ? -1 : notices.front().text), -1};
}

bool agrees(std::int32_t variant, std::int32_t level, const Parsed& c)
{
    const ChallengeGoal listed = challengeGoal(variant, level);
    const ChallengeGoal goal = goalOf(variant, c);
    if (!takesText(c.test)) return listed.text == goal.text && listed.number == goal.number;
    // A text operand's goal may show the test's first operand as its number.
    return listed.text == goal.text && (listed.number == -1 || listed.number == c.operands.front());
}

// The script's challenges; a fault ends the reading.
std::vector<Parsed> parse(std::span<const std::int32_t> words, std::vector<std::string>& faults)
{
    std::vector<Parsed> parsed;
    for (std::size_t i = 0; i < words.size();) {
        const std::string at = "word " + std::to_string(i) + ": ";
        Parsed c;
        c.bit = words[i];
        // A lone last word reads its test as 0. Even if that passed as a test, the length check
        // below would refuse it.
        c.test = i + 1 < words.size() ? words[i + 1] : 0;
        if (!challenge::isBit(c.bit) || !challenge::isTest(c.test)) {
            faults.push_back(at + "a challenge is a bit value and a test");
            // Reading cannot resume after a fault, because the test's operand count is what tells
            // where the next challenge starts.
            return parsed;
        }
        const auto d = static_cast<std::size_t>(challenge::operandCount(c.test));
        // The bounds check comes first, so the separator is read only inside the script. It also
        // proves that the operand range copied below lies within the words.
        if (i + 2 + d >= words.size() || words[i + 2 + d] != challenge::kSeparator) {
            faults.push_back(at + "test " + std::to_string(c.test) + " is not followed by its " +
                             std::to_string(d) + " operands and 258");
            return parsed;
        }
        c.operands.assign(words.begin() + static_cast<std::ptrdiff_t>(i + 2),
                          words.begin() + static_cast<std::ptrdiff_t>(i + 2 + d));
        parsed.push_back(std::move(c));
        // Steps over the bit, the test, the operands and the separator: with two operands the next
        // challenge starts five words on.
        i += 3 + d;
    }
    return parsed;
}

void checkNotices(std::int32_t variant, std::size_t level, const Parsed& c, const TextLookup& text,
                  const std::u16string& placeholder, std::vector<std::string>& faults)
{
    const std::string at = "level " + std::to_string(level) + ": ";
    for (const Notice& notice : noticesOf(variant, c)) {
        const std::optional<std::u16string> shown = text(notice.text);
        if (!shown) {
            // An empty placeholder must be ruled out before the search, since an empty string is
            // found in every text and would fault each notice without a number.
            faults.push_back(at + "text " + std::to_string(notice.text) + " is missing or empty");
        } else if (!notice.number && !placeholder.empty() &&
                   shown->find(placeholder) != std::u16string::npos) {
            faults.push_back(at + "text " + std::to_string(notice.text) +
                             " shows its placeholder: the notice inserts no number");
        }
    }
}

}  // namespace

std::vector<std::string> challengeScriptFaults(std::span<const std::int32_t> words,
                                               std::int32_t variant, const TextLookup& text,
                                               const std::u16string& placeholder)
{
    std::vector<std::string> faults;
    const std::vector<Parsed> parsed = parse(words, faults);
    // What was parsed before a fault is dropped, so a script that cannot be read reports only
    // that.
    if (!faults.empty()) return faults;
    if (parsed.size() != static_cast<std::size_t>(challenge::kLevels)) {
        return {std::to_string(parsed.size()) + " challenges, not 9"};
    }
    for (std::size_t level = 0; level < parsed.size(); ++level) {
        const Parsed& c = parsed[level];
        const std::string at = "level " + std::to_string(level) + ": ";
        // Level 0 needs bit 1, level 3 bit 8 and level 8 bit 256, which also rules out a repeated
        // bit.
        if (c.bit != 1 << level) {
            faults.push_back(at + "bit " + std::to_string(c.bit) + ", not " +
                             std::to_string(1 << level));
        }
        checkNotices(variant, level, c, text, placeholder, faults);
        if (!agrees(variant, static_cast<std::int32_t>(level), c)) {
            const ChallengeGoal listed = challengeGoal(variant, static_cast<std::int32_t>(level));
            faults.push_back(at + "test " + std::to_string(c.test) +
                             " does not meet the listed goal (" + std::to_string(listed.text) +
                             ", " + std::to_string(listed.number) + ")");
        }
    }
    return faults;
}

}  // namespace contentcheck
