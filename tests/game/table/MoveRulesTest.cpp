/*
 * Checks the game's card rules as plain questions, with no frames or input: whether a card may be
 * placed on another, whether two ranks are neighbours, and whether a pile ends in a full run. Each
 * test walks a table of cases written in card notation, where a star marks a face-up card and "-"
 * an empty place, and converts them with cardOf or pileOf. Some rules also read static fields,
 * such as the variant or the cursor, so those are set before the call.
 */
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "tests/game/table/TableFixture.h"

#include <gtest/gtest.h>

namespace {

using notation::cardOf;
using notation::pileOf;

// Adds nothing to the table fixture; it only gives these tests their own suite name.
class MoveRulesTest : public TableTest {};

// Suits 0 and 1 are red, 2 and 3 black.
TEST_F(MoveRulesTest, Placements)
{
    // Selects the function a case calls. The two Spider entries share one function and differ in
    // its last argument, which demands the same suit.
    enum Rule { Stack, BuildDown, Spider, SpiderSameSuit };
    struct Case {
        Rule rule;
        const char* card;
        const char* target;
        std::int32_t variant;
        bool allowed;
    };
    // Ranks do not wrap here: a King never goes on an Ace. An Ace goes on a Two of the other
    // colour in Yukon but not in Klondike. BuildDown ignores suit and colour, while a face-down
    // target is refused in both the Stack and Spider cases.
    const Case cases[] = {
        {Stack, "K:2*", "-", STATE_KLONDIKE, true},
        {Stack, "Q:0*", "-", STATE_KLONDIKE, false},
        {Stack, "Q:0*", "K:2*", STATE_KLONDIKE, true},
        {Stack, "Q:0*", "K:2", STATE_KLONDIKE, false},
        {Stack, "Q:0*", "K:1*", STATE_KLONDIKE, false},  // same colour
        {Stack, "Q:0*", "K:0*", STATE_KLONDIKE, false},  // same suit
        {Stack, "J:0*", "K:2*", STATE_KLONDIKE, false},
        {Stack, "K:0*", "A:2*", STATE_KLONDIKE, false},
        {Stack, "K:0*", "A:2*", STATE_YUKON, false},
        {Stack, "A:0*", "2:2*", STATE_KLONDIKE, false},
        {Stack, "A:0*", "2:2*", STATE_YUKON, true},
        {Stack, "A:0*", "2:1*", STATE_YUKON, false},
        {Stack, "A:2*", "-", STATE_YUKON, false},  // an empty place takes only a King
        {Stack, "-", "-", STATE_KLONDIKE, false},
        {BuildDown, "5:0*", "-", STATE_FLOWER_GARDEN, true},
        {BuildDown, "5:0*", "6:0*", STATE_FLOWER_GARDEN, true},
        {BuildDown, "5:3*", "6:0*", STATE_FLOWER_GARDEN, true},
        {BuildDown, "K:0*", "A:0*", STATE_FLOWER_GARDEN, false},
        {BuildDown, "4:0*", "6:0*", STATE_FLOWER_GARDEN, false},
        {BuildDown, "-", "-", STATE_FLOWER_GARDEN, false},
        {Spider, "A:0*", "2:0*", STATE_SPIDER, true},
        {SpiderSameSuit, "A:0*", "2:0*", STATE_SPIDER, true},
        {SpiderSameSuit, "A:0*", "2:2*", STATE_SPIDER, false},
        {Spider, "A:0*", "2:2*", STATE_SPIDER, true},
        {Spider, "K:0*", "A:0*", STATE_SPIDER, false},
        {SpiderSameSuit, "7:2*", "-", STATE_SPIDER, true},
        {Spider, "7:2*", "8:2", STATE_SPIDER, false},
        {Spider, "-", "8:2*", STATE_SPIDER, false},
    };
    for (const Case& c : cases) {
        // The stacking function receives only the two cards, so the variant has to reach it
        // through this field.
        statics().cGame_s_variant = c.variant;
        const std::int32_t a = cardOf(c.card);
        const std::int32_t b = cardOf(c.target);
        bool allowed = false;
        switch (c.rule) {
        case Stack: allowed = cGame::canStackOn(a, b); break;
        case BuildDown: allowed = cGame::canBuildDown(a, b); break;
        case Spider: allowed = cGame::canPlaceSpider(a, b, false); break;
        case SpiderSameSuit: allowed = cGame::canPlaceSpider(a, b, true); break;
        }
        // The rule prints as its number, from 0 for Stack to 3 for SpiderSameSuit.
        EXPECT_EQ(allowed, c.allowed) << c.rule << ": " << c.card << " on " << c.target;
    }
}

TEST_F(MoveRulesTest, AdjacentRanksWrapAtTheAce)
{
    struct Case {
        const char* underCursor;
        const char* card;
        bool adjacent;
    };
    // The Ace neighbours both the King and the Two, but King and Two are not neighbours of each
    // other. Suit plays no part, and the face-down 6:3 still counts.
    const Case cases[] = {
        {"A:0*", "K:3*", true},  {"A:0*", "2:2*", true},  {"2:0*", "A:1*", true},
        {"7:0*", "8:0*", true},  {"7:0*", "6:3", true},   {"7:0*", "7:1*", false},
        {"7:0*", "9:1*", false}, {"K:0*", "2:0*", false}, {"7:0*", "-", false},
        {"-", "8:0*", false},
    };
    StaticFields& f = statics();
    for (const Case& c : cases) {
        // The tested card lies in slot 1 above a Five, and the cursor is set on that slot because
        // the function takes its first card from there.
        setPiles({std::string("5:1* ") + c.underCursor});
        f.cGame_s_cursorPile = 0;
        f.cGame_s_cursorCard = 1;
        EXPECT_EQ(cGame::isAdjacentRank(cardOf(c.card)), c.adjacent)
            << c.underCursor << " / " << c.card;
    }
    // One pile was laid, so index 3 is past the table and the answer must be false.
    f.cGame_s_cursorPile = 3;  // no such pile
    EXPECT_FALSE(cGame::isAdjacentRank(cardOf("8:0*")));
}

TEST_F(MoveRulesTest, CompleteRunsFromKingToAce)
{
    const char* run = "K:2* Q:2* J:2* T:2* 9:2* 8:2* 7:2* 6:2* 5:2* 4:2* 3:2* 2:2* A:2*";
    struct Case {
        std::string pile;
        bool complete;
    };
    // The run cut off at the Four and followed by 9, 8, 7 of another suit also has thirteen cards,
    // so counting cards is not enough. The one after it lacks only the Ace.
    const Case cases[] = {
        {run, true},
        {std::string("9:0 ") + run, false},   // above a face-down card
        {std::string("9:0* ") + run, true},   // a King after a break starts again
        {std::string(run) + " K:1*", false},  // nothing follows the Ace
        {"K:2* Q:2* J:2* T:2* 9:2* 8:2* 7:2* 6:2* 5:2* 4:2* 9:1* 8:1* 7:1*", false},
        {"K:2* Q:2* J:2* T:2* 9:2* 8:2* 7:2* 6:2* 5:2* 4:2* 3:2* 2:2*", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // The pile is passed in directly, so this rule needs no cursor or table set up first.
        EXPECT_EQ(cGame::isCompleteRun(pileOf(c.pile, 20)), c.complete) << c.pile;
    }
}

}  // namespace
