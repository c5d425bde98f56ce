/*
 * Checks how the deck is built, shuffled and overlaid with a lesson, then the pile queries, by
 * calling cGame and reading its shared static fields. The deck tests run newDeck, then
 * shuffleDeck, and read the outcome back with deckCards. A shuffle is predicted by making the same
 * swaps over a separate generator with the same seed, so the deck must be rebuilt and the seed set
 * again before each shuffle that is compared. The pile tests write cards as text, rank and suit
 * around a colon, with '*' for face up and '-' for an empty slot.
 */
#include "game/core/cGame.h"
#include "tests/game/SeededGenerator.h"
#include "tests/game/table/TableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using notation::cardsOf;
using notation::pileOf;

std::vector<std::int32_t> deckCards()
{
    std::vector<std::int32_t> cards;
    for (std::int32_t i = 0; i < lengthOf(statics().cGame_s_deck); ++i) {
        cards.push_back(slotOf(statics().cGame_s_deck, i));
    }
    return cards;
}

// buildDeck takes no size, so cGame_s_deckSize has to be set before the call.
void newDeck(std::int32_t size, std::int32_t ranks, std::int32_t suits)
{
    statics().cGame_s_deckSize = size;
    cGame::buildDeck(ranks, suits);
}

// The shuffle written out over the generator: one draw a slot, slot i swapped with the draw.
std::vector<std::int32_t> shuffledBy(std::vector<std::int32_t> cards, Lcg& generator)
{
    const auto n = static_cast<std::int32_t>(cards.size());
    // Each draw covers the whole deck, not just the slots still to come, and may pick slot i
    // itself. A narrower range would give a different order. The generator is a reference, so the
    // caller can go on from the draw after the last swap.
    for (std::int32_t i = 0; i < n; ++i) std::swap(cards[i], cards[generator.between(0, n)]);
    return cards;
}

// The values are rank and suit by turns: {12, 3, 0, 0} is two cards. The length is kept as given
// and the bytes are signed, so an odd count or a rank of -1 reaches the game unchanged.
ByteArray* lessonOf(const std::vector<std::int32_t>& pairs)
{
    ByteArray* lesson = newByteArray(static_cast<std::int32_t>(pairs.size()));
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        lesson->data()[i] = static_cast<std::int8_t>(pairs[i]);
    }
    return lesson;
}

class CardsTest : public TableTest {};

TEST_F(CardsTest, TheDeckRunsTwosToAcesSuitBySuitFaceDown)
{
    struct Case {
        std::int32_t size, ranks, suits;
        std::vector<std::int32_t> blockSuits;  // the suit of each run of 13
    };
    // Slot 14 of the 104-card deck with two suits has rank 14 % 13 = 1 and lies in block 14 / 13 =
    // 1, so its suit is 2.
    const Case cases[] = {{52, 13, 4, {0, 1, 2, 3}},
                          {104, 13, 2, {0, 2, 0, 2, 0, 2, 0, 2}},
                          {104, 13, 4, {0, 1, 2, 3, 0, 1, 2, 3}},
                          {26, 13, 1, {0, 0}}};
    for (const Case& c : cases) {
        newDeck(c.size, c.ranks, c.suits);
        const std::vector<std::int32_t> cards = deckCards();
        ASSERT_EQ(cards.size(), static_cast<std::size_t>(c.size));
        for (std::size_t i = 0; i < cards.size(); ++i) {
            EXPECT_EQ(cards[i], card::make(static_cast<std::int32_t>(i % 13), c.blockSuits[i / 13]))
                << c.size << "/" << c.suits << " slot " << i;
        }
    }
    EXPECT_EQ(cGame::makeCard(12, 3), 0x67);
    // The face-up bit 0x80 lies outside the rank and suit bits, so it can be set or cleared
    // without changing which card it is.
    EXPECT_EQ(cGame::isFaceUp(0x67 | 0x80), 1);
    EXPECT_EQ(cGame::isFaceUp(0x67), 0);
}

TEST_F(CardsTest, ASeededShuffleDrawsOncePerCardAndIsRepeatable)
{
    newDeck(52, 13, 4);
    const std::vector<std::int32_t> built = deckCards();
    cGame::setRandomSeed(0);
    cGame::shuffleDeck();
    Lcg generator(0);
    const std::vector<std::int32_t> expected = shuffledBy(built, generator);
    EXPECT_EQ(deckCards(), expected);
    // The literal values pin the sequence itself; comparing with shuffledBy alone would still pass
    // if both generators changed in the same way.
    const std::vector<std::int32_t> start(expected.begin(), expected.begin() + 8);
    EXPECT_EQ(start, (std::vector<std::int32_t>{33, 37, 63, 59, 67, 43, 83, 81}));
    // Exactly 52 draws: the next one is the generator's 53rd.
    EXPECT_EQ(cGame::getRandom(0, 1000), generator.between(0, 1000));

    // A shuffle starts from the order the deck is in, so repeating it takes a fresh deck as well
    // as the seed.
    newDeck(52, 13, 4);
    cGame::setRandomSeed(0);
    cGame::shuffleDeck();
    EXPECT_EQ(deckCards(), expected);
}

TEST_F(CardsTest, ALessonDealsItsPairsOverTheFirstCardsKeepingTheirFaces)
{
    StaticFields& f = statics();
    newDeck(52, 13, 4);
    cGame::setRandomSeed(7);
    cGame::shuffleDeck();
    std::vector<std::int32_t> shuffled = deckCards();

    newDeck(52, 13, 4);
    // The first deck was shuffled face down and without a lesson; this one is face up except slot
    // 1, so faces and cards can be told apart.
    cGame::setDeckFaceUp(true);
    putSlot(f.cGame_s_deck, 1, slotOf(f.cGame_s_deck, 1) & ~card::kFaceUp);
    f.cGame_s_tutorialActive = true;
    f.cGame_s_tutorialDeck = lessonOf({12, 3, 0, 0, 11, 2});
    cGame::setRandomSeed(7);
    cGame::shuffleDeck();
    const std::vector<std::int32_t> dealt = deckCards();
    EXPECT_EQ(dealt[0], card::make(12, 3) | card::kFaceUp);
    EXPECT_EQ(dealt[2], card::make(11, 2) | card::kFaceUp);
    // The face-up bit belongs to the slot: the one cleared before the shuffle went with its card.
    for (std::size_t i = 3; i < dealt.size(); ++i) {
        // The lesson has three pairs, so slots from 3 on must match the plain shuffle of seed 7.
        // The face bit is masked because that deck was face down.
        EXPECT_EQ(dealt[i] & ~card::kFaceUp, shuffled[i]) << i;
    }
}

TEST_F(CardsTest, ALessonThatIsNoDeckLeavesTheShuffleAndLogs)
{
    StaticFields& f = statics();
    newDeck(52, 13, 4);
    cGame::setRandomSeed(5);
    cGame::shuffleDeck();
    const std::vector<std::int32_t> shuffled = deckCards();
    // In order: a rank without its suit, a rank above 12, a suit above 3 and a negative rank.
    const std::vector<std::vector<std::int32_t>> bad = {{12, 3, 0}, {13, 0}, {0, 4}, {-1, 0}};
    for (const std::vector<std::int32_t>& lesson : bad) {
        newDeck(52, 13, 4);
        f.cGame_s_tutorialActive = true;
        f.cGame_s_tutorialDeck = lessonOf(lesson);
        cGame::setRandomSeed(5);
        testing::internal::CaptureStdout();
        cGame::shuffleDeck();
        // The capture ends before the expectations, so their failure messages are not swallowed
        // and the next pass can start a new one.
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(deckCards(), shuffled) << lesson.size();
        EXPECT_NE(log.find("Lesson deck"), std::string::npos) << log;
    }
    // Pairs past a short deck are left out.
    newDeck(2, 13, 4);
    // Two slots take the first two pairs of four. Both are overwritten, so no seed is needed here.
    f.cGame_s_tutorialDeck = lessonOf({1, 1, 2, 2, 3, 3, 4, 0});
    cGame::shuffleDeck();
    EXPECT_EQ(deckCards(), (std::vector<std::int32_t>{card::make(1, 1), card::make(2, 2)}));
}

TEST_F(CardsTest, PileCounts)
{
    struct Case {
        const char* pile;
        // leading stops at the first empty slot and faceUpLeading counts the face-up cards within
        // that run, even behind a face-down one. The other two look past gaps: "5:0 6:1* - 7:2*"
        // gives 2, 1, 2, 3.
        std::int32_t leading, faceUpLeading, faceUp, present;
    };
    const Case cases[] = {
        {"", 0, 0, 0, 0},
        {"5:0 6:1 - 7:2", 2, 0, 0, 3},
        {"5:0 6:1* - 7:2*", 2, 1, 2, 3},
        {"K:3* Q:2* J:1*", 3, 3, 3, 3},
        {"- K:3*", 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        const ByteArray* pile = pileOf(c.pile, 6);
        EXPECT_EQ(cGame::countLeading(pile), c.leading) << c.pile;
        EXPECT_EQ(cGame::countFaceUpLeading(pile), c.faceUpLeading) << c.pile;
        EXPECT_EQ(cGame::countFaceUp(pile), c.faceUp) << c.pile;
        EXPECT_EQ(cGame::countPresent(pile), c.present) << c.pile;
    }
    const ByteArray* three = pileOf("2:0 3:0 4:0* 5:0* 6:0*");
    EXPECT_EQ(cGame::pileStep(three, -1), 24);
    EXPECT_EQ(cGame::pileStep(three, 2), 20);
    EXPECT_EQ(cGame::pileStep(three, 3), 24);
    EXPECT_EQ(cGame::countLeading(nullptr), 0);
}

TEST_F(CardsTest, OpenColumnsAndTheSuitsOfFirstCards)
{
    struct Case {
        std::vector<std::string> piles;
        bool open;
        std::int32_t suitMask;
    };
    // Only the first card of a column counts for either query. "2:0* 3:0" is open despite its
    // face-down second card, and the Q:1 behind K:2 adds no bit. An empty column is open and adds
    // no suit; a face-down first card still adds its own, so suits 3 and 2 give 0b1100.
    const Case cases[] = {
        {{"", "A:3*", "K:2* Q:1*"}, true, 0b1100},
        {{"A:3", "K:2* Q:1*"}, false, 0b1100},
        {{"", ""}, true, 0},
        {{"2:0* 3:0", "2:1*"}, true, 0b0011},
    };
    for (const Case& c : cases) {
        setPiles(c.piles, 4);
        EXPECT_EQ(cGame::allColumnsOpen(), c.open) << c.piles[0];
        EXPECT_EQ(cGame::suitMaskOfFirstCards(), c.suitMask) << c.piles[0];
    }
}

}  // namespace
