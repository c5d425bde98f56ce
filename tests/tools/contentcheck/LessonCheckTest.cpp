/*
 * Feeds small hand-made lessons and deals to the content checks and compares the fault messages
 * that come back, whole and in order. Lessons are lists of opcode and operand words, judged
 * against stub lookups for texts, layouts and scenes and against a table shape that bounds their
 * places. Deals are byte lists of rank and suit pairs. An empty fault list means the input passed,
 * so a check that reports too much fails a case just as one that stays silent does.
 */
#include "game/frontend/TutorialScript.h"
#include "tests/tools/contentcheck/ArchiveFixture.h"
#include "tools/contentcheck/LessonChecks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace tutorial;

// Texts 1..9, layouts 16 and 21, and the scene pair 57 with sequences 0 and 1 exist; the
// table has seven piles of 18 slots.
const contentcheck::LessonSources kSources{
    [](std::int32_t id) { return id >= 1 && id <= 9; },
    [](std::int32_t id) { return id == 16 || id == 21; },
    [](std::int32_t pair, std::int32_t sequence) { return pair == 57 && sequence < 2; }};
constexpr contentcheck::LessonTable kTable{7, 18, 52};

TEST(LessonCheckTest, NamesEachFaultOfALessonByItsWord)
{
    // The word number in a message is the index of the instruction's opcode, not of the wrong
    // operand: a text and a note of three words each put the two layout instructions at words 6
    // and 8. A layout of -1 passes although the stub knows only 16 and 21. Place 6,17 is the last
    // one of 7 piles by 18 slots, so 7,0 and 0,18 lie just past either edge.
    const struct {
        const char* name;
        std::vector<std::int32_t> words;
        std::vector<std::string> faults;
    } cases[] = {
        {"a whole lesson",
         {TUT_OP47,
          21,
          TUT_SET_PANEL,
          16,
          TUT_SHOW_PANEL,
          1,
          2,
          57,
          1,
          0,
          0,
          TUT_SET_PANEL,
          -1,
          TUT_SHOW_TEXT,
          3,
          -1,
          TUT_WAIT_MOVE,
          12,
          0,
          6,
          17,
          1,
          TUT_SHOW_NOTE,
          4,
          0,
          TUT_WAIT_KEY},
         {}},
        {"a word that is no opcode", {TUT_WAIT_KEY, 44}, {"word 1: 44 is no instruction"}},
        {"a cut instruction", {TUT_WAIT_MOVE, 12, 0}, {"word 0: instruction 59 is cut short"}},
        {"texts and layouts missing",
         {TUT_SHOW_TEXT, 10, 2, TUT_SHOW_NOTE, 0, 0, TUT_SET_PANEL, 22, TUT_OP47, 20},
         {"word 0: text 10 is missing or empty", "word 3: text 0 is missing or empty",
          "word 6: layout 22 is missing or empty", "word 8: layout 20 is missing or empty"}},
        {"a scene that does not load",
         {TUT_SHOW_PANEL, 1, 2, 59, 0, 0, 0, TUT_SHOW_PANEL, 1, 2, 57, 2, 0, 0},
         {"word 0: scene pair 59 does not load sequence 0",
          "word 7: scene pair 57 does not load sequence 2"}},
        {"places outside the table",
         {TUT_WAIT_MOVE, 12, 0, 7, 0, 1, TUT_WAIT_CARDS_AT, 1, 0, 0, 18, 2, 0, 6, 17},
         {"word 0: place 7,0 is outside the table", "word 6: place 0,18 is outside the table"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(contentcheck::lessonFaults(c.words, kTable, kSources), c.faults) << c.name;
    }
}

TEST(LessonCheckTest, ATriangleGrowsItsRowsPileByPile)
{
    // The table's fourth value lengthens each pile by that much over the one before: from 1 slot,
    // pile 6 grows to 7 and takes 6,6, while pile 2 has 3, numbered 0 to 2, and refuses 2,3.
    const std::vector<std::int32_t> words = {TUT_WAIT_MOVE, 12, 0, 6, 6, 1,
                                             TUT_WAIT_MOVE, 12, 0, 2, 3, 1};
    EXPECT_EQ(contentcheck::lessonFaults(words, {7, 1, 52, 1}, kSources),
              std::vector<std::string>{"word 6: place 2,3 is outside the table"});
}

TEST(LessonCheckTest, ATableWithoutPilesLeavesItsPlacesUnchecked)
{
    // Pile 40 passes because an empty table shape switches the place check off.
    const std::vector<std::int32_t> words = {TUT_WAIT_MOVE, 12, 0, 40, 0, 1};
    EXPECT_TRUE(contentcheck::lessonFaults(words, {}, kSources).empty());
}

TEST(LessonCheckTest, ADealHoldsEachCardOfItsPackOnce)
{
    // Three cards of two bytes each; the third, card 2 when counted from 0, repeats the first.
    const std::vector<std::uint8_t> twice = {0, 0, 12, 1, 0, 0};
    EXPECT_EQ(contentcheck::lessonDeckFaults(twice, 52),
              std::vector<std::string>{"card 2 (rank 0, suit 0) is in the deal twice"});
    EXPECT_TRUE(contentcheck::lessonDeckFaults(twice, 104).empty()) << "two packs";
    // When the deal is larger than the deck, only the count is reported, not the repeated card as
    // well.
    EXPECT_EQ(contentcheck::lessonDeckFaults(twice, 2),
              std::vector<std::string>{"3 cards, more than the deck's 2"});
}

// Only a deal that fixes every fan's end card is judged; the hole's Ace is passed over
// wherever it lies, as the deal passes it over.
TEST(LessonCheckTest, ABlackHoleDealOffersAFirstMove)
{
    const std::vector<std::uint8_t> none = fixture::blackHoleDealWithoutAFirstMove();
    const std::vector<std::string> refused = {
        "its fans offer no first move: no end card fits the hole's Ace"};
    std::vector<std::uint8_t> aceFirst = {12, 3};
    aceFirst.insert(aceFirst.end(), none.begin(), none.end());
    std::vector<std::uint8_t> kingAtAnEnd = none;
    // Exchanges the last two cards, two bytes each, so that the King ends the last fan and gives
    // the Ace a neighbour.
    std::swap_ranges(kingAtAnEnd.end() - 2, kingAtAnEnd.end(), kingAtAnEnd.end() - 4);
    const struct {
        const char* name;
        std::vector<std::uint8_t> deal;
        std::vector<std::string> faults;
    } cases[] = {
        {"no end card fits", none, refused},
        {"the hole's Ace in the deal", aceFirst, refused},
        {"the last fan ends in a King", kingAtAnEnd, {}},
        {"the last end card left to the shuffle", {none.begin(), none.end() - 2}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(contentcheck::blackHoleDeckFaults(c.deal), c.faults) << c.name;
    }
}

}  // namespace
