/*
 * Tries the challenge script checker on a word list held in memory. Golf's script must pass
 * unchanged; it is then damaged in one place per case, and the first line reported is compared in
 * full. A small table supplies the texts, so no archive is read.
 */
#include "tools/contentcheck/ChallengeChecks.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Words = std::vector<std::int32_t>;

// Golf's authored challenges (variant 1) as the game reads them.
Words golf()
{
    // Each challenge is a bit value, a test, the test's operands and a closing 258. Here 271 takes
    // two operands and 260, 261 and 263 take one, so the nine records start at words 0, 4, 8, 13,
    // 17, 21, 26, 30 and 34.
    return {1,  260, -1, 258, 2,   263, 13, 258, 4,   271, 1, 245, 258,
            8,  261, 15, 258, 16,  263, 9,  258, 32,  271, 3, 233, 258,
            64, 261, 8,  258, 128, 263, 5,  258, 256, 271, 5, 234, 258};
}

std::optional<std::u16string> texts(std::int32_t id)
{
    static const std::map<std::int32_t, std::u16string> kTexts = {
        {193, u"Win the game"},   {243, u"Clear # in a row"}, {245, u"Empty a column"},
        {196, u"Clear # cards"},  {233, u"Empty three"},      {234, u"Empty five"},
        {218, u"Empty column #"}, {194, u"Play every Ace"}};
    const auto found = kTexts.find(id);
    // An id outside the table, such as 999 in the cases below, counts as a missing text.
    if (found == kTexts.end()) return std::nullopt;
    return found->second;
}

std::vector<std::string> faultsOf(const Words& words)
{
    return contentcheck::challengeScriptFaults(words, 1, &texts, u"#");
}

TEST(ChallengeCheckTest, TheAuthoredFormPasses) { EXPECT_TRUE(faultsOf(golf()).empty()); }

// Each fault a script can hold, made in Golf's: the first fault's line.
TEST(ChallengeCheckTest, NamesTheFaultOfAScript)
{
    const struct {
        const char* name;
        std::function<void(Words&)> change;
        const char* fault;
    } cases[] = {
        {"cut", [](Words& w) { w.pop_back(); },
         "word 34: test 271 is not followed by its 2 operands and 258"},
        {"an operand short", [](Words& w) { w.erase(w.begin() + 10); },
         "word 8: test 271 is not followed by its 2 operands and 258"},
        {"eight", [](Words& w) { w.resize(34); }, "8 challenges, not 9"},
        {"a bit twice", [](Words& w) { w[4] = 1; }, "level 1: bit 1, not 2"},
        {"no bit", [](Words& w) { w[0] = 257; }, "word 0: a challenge is a bit value and a test"},
        {"a missing text", [](Words& w) { w[11] = 999; }, "level 2: text 999 is missing or empty"},
        {"a placeholder shown", [](Words& w) { w[11] = 218; },
         "level 2: text 218 shows its placeholder: the notice inserts no number"},
        {"another goal", [](Words& w) { w[15] = 14; },
         "level 3: test 261 does not meet the listed goal (196, 15)"},
        {"another test",
         [](Words& w) {
             // Test 262 takes no operand, so the -1 goes too: 1, 262, 258 is well formed and just
             // the goal is wrong.
             w[1] = 262;
             w.erase(w.begin() + 2);
         },
         "level 0: test 262 does not meet the listed goal (193, -1)"},
    };
    for (const auto& c : cases) {
        Words words = golf();
        c.change(words);
        const std::vector<std::string> faults = faultsOf(words);
        // front() needs a fault to exist, so an empty list ends the test here.
        ASSERT_FALSE(faults.empty()) << c.name;
        EXPECT_EQ(faults.front(), c.fault) << c.name;
    }
}

}  // namespace
