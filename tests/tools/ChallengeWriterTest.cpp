/*
 * Checks how challenge text becomes bytes. parseChallengeDescription reads lines of level, test
 * and operands and reports a fault by file and line; challengeWords flattens the result into
 * words, and encodeChallenges writes them as 16-bit values. The encoder checks operand counts
 * itself, so a list built in code is refused as well.
 */
#include "tools/pack/ChallengeWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(ChallengeWriterTest, WritesEachChallengeAsBitTestOperandsAndSeparator)
{
    const pack::ChallengeDescription script = pack::parseChallengeDescription(
        "# a comment line\n0 260 7  # within 7 minutes\n\n8 262\r\n1 268 0 215\n5 261 -3\n",
        "golf.txt");
    ASSERT_EQ(script.error, "");
    // The level becomes a single bit: level 0 gives 1, level 5 gives 32 and level 8 gives 256.
    // Test and operands follow unchanged, then 258 closes the challenge.
    EXPECT_EQ(pack::challengeWords(script.challenges),
              (std::vector<std::int32_t>{1, 260, 7, 258, 256, 262, 258, 2, 268, 0, 215, 258, 32,
                                         261, -3, 258}));
    const pack::ItemBytes bytes = pack::encodeChallenges(script.challenges);
    ASSERT_EQ(bytes.error, "");
    ASSERT_EQ(bytes.bytes.size(), 32u);
    // The last two words, -3 and 258, are 0xFFFD and 0x0102 with the high byte first.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.bytes.end() - 4, bytes.bytes.end()),
              (std::vector<std::uint8_t>{0xFF, 0xFD, 0x01, 0x02}));
}

TEST(ChallengeWriterTest, RefusesAFaultyLineByItsFileAndLine)
{
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"0 262\n9 262\n", "s.txt:2: level 9 is outside 0..8"},
        {"0 290\n", "s.txt:1: test 290 is outside 260..289"},
        {"0 261\n", "s.txt:1: test 261 takes 1 operands, not 0"},
        {"0 268 0\n", "s.txt:1: test 268 takes 2 operands, not 1"},
        {"0 262 5\n", "s.txt:1: test 262 takes 0 operands, not 1"},
        {"0 261 seven\n", "s.txt:1: \"seven\" is no number"},
        {"0 261 40000\n", "s.txt:1: operand 40000 is outside -32768..32767"},
        {"win 260 7\n", "s.txt:1: \"win\" is no number"},
        {"3\n", "s.txt:1: a challenge is \"LEVEL TEST OPERANDS...\""},
    };
    for (const auto& c : cases) {
        const pack::ChallengeDescription script =
            pack::parseChallengeDescription(c.source, "s.txt");
        EXPECT_EQ(script.error, c.error) << c.source;
        EXPECT_TRUE(script.challenges.empty()) << c.source;
    }
    // With no source line to name, the encoder counts challenges from 0.
    EXPECT_EQ(pack::encodeChallenges({{0, 262, {}}, {1, 271, {1}}}).error,
              "challenge 1: test 271 takes 2 operands, not 1");
}

}  // namespace
