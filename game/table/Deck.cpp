/*
 * Builds and shuffles the deck and allocates the piles a deal is laid into. buildDeck comes first:
 * shuffleDeck and setDeckFaceUp work on the array it leaves in cGame_s_deck and do nothing without
 * one. shuffleDeck ends by writing an active lesson's cards over the shuffled ones, so those
 * places are the same in each deal of the lesson. shuffleUntilPlayable repeats shuffle and layout
 * until the game's own test accepts the result.
 */
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"

#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

namespace {

// A lesson deck is pairs (rank code 0..12, suit 0..3); anything else is not one.
bool lessonDeckValid(const ByteArray* lesson)
{
    if (lesson->m_length % 2 != 0) {
        logLine("Lesson deck: odd length %d, the deal keeps its shuffle", lesson->m_length);
        return false;
    }
    // All pairs are checked before any card is written, so a bad pair cannot leave the deck half
    // replaced. The rank limit also keeps out the joker's code.
    for (std::int32_t p = 0; 2 * p < lesson->m_length; ++p) {
        const std::int32_t rank = lesson->data()[2 * p];
        const std::int32_t suit = lesson->data()[2 * p + 1];
        if (rank < 0 || rank > card::kAce || suit < 0 || suit > 3) {
            logLine("Lesson deck: pair %d (%d, %d) is no card, the deal keeps its shuffle", p, rank,
                    suit);
            return false;
        }
    }
    return true;
}

// The lesson's cards over the first ones of the deck, each keeping the face-up bit its slot
// had; pairs past the deck are left out.
void applyLessonDeck(ByteArray* deck, const ByteArray* lesson)
{
    for (std::int32_t p = 0; 2 * p < lesson->m_length && p < deck->m_length; ++p) {
        const std::int32_t up = deck->data()[p] & card::kFaceUp;
        // The pair (12, 2) makes 96 + 4 + 1 = 101; with the face-up bit it is 229, stored as the
        // signed byte -27.
        const std::int32_t c = card::make(lesson->data()[2 * p], lesson->data()[2 * p + 1]);
        deck->data()[p] = static_cast<std::int8_t>(c | up);
    }
}

}  // namespace

void CardTable::buildDeck(std::int32_t rankCount, std::int32_t suitCount)
{
    StaticFields& f = statics();
    ByteArray* deck = newByteArray(f.cGame_s_deckSize);
    f.cGame_s_deck = deck;
    if (deck == nullptr) return;
    // With 13 ranks and 2 suits, slots 0 to 12 get suit 0, slots 13 to 25 suit 2, and slot 26
    // starts suit 0 again. The cards repeat in this way until the deck is full.
    const std::int32_t suitStep = suitCount == 2 ? 2 : 1;
    const std::int32_t suitLimit = suitCount == 2 ? 4 : suitCount;
    std::int32_t rank = 0;
    std::int32_t suit = 0;
    for (std::int32_t i = 0; i < deck->m_length; ++i) {
        deck->data()[i] = static_cast<std::int8_t>(card::make(rank, suit));
        if (++rank < rankCount) continue;
        rank = 0;
        suit += suitStep;
        if (suit >= suitLimit) suit = 0;
    }
}

void CardTable::shuffleDeck()
{
    StaticFields& f = statics();
    ByteArray* deck = f.cGame_s_deck;
    if (deck == nullptr) return;
    const std::int32_t n = deck->m_length;
    for (std::int32_t i = 0; i < n; ++i) {
        // j is used unchecked, so getRandom(0, n) has to answer below n.
        const std::int32_t j = cGame::getRandom(0, n);
        const std::int8_t held = deck->data()[i];
        deck->data()[i] = deck->data()[j];
        deck->data()[j] = held;
    }
    // The lesson comes after the whole shuffle, so the generator is asked n times with or without
    // one.
    const ByteArray* lesson = f.cGame_s_tutorialDeck;
    if (f.cGame_s_tutorialActive && lesson != nullptr && lessonDeckValid(lesson)) {
        applyLessonDeck(deck, lesson);
    }
}

void CardTable::setDeckFaceUp(bool faceUp)
{
    ByteArray* deck = statics().cGame_s_deck;
    if (deck == nullptr) return;
    // This may run before or after shuffleDeck, because the swaps carry the bit along and the
    // lesson keeps it. It must follow buildDeck, which makes the cards face down.
    for (std::int8_t& c : deck->elements()) {
        c = static_cast<std::int8_t>(faceUp ? (c | card::kFaceUp) : (c & ~card::kFaceUp));
    }
}

ObjectArray* CardTable::emptyPiles(std::int32_t count, std::int32_t slots)
{
    ObjectArray* piles = newObjectArray(count);
    for (std::int32_t i = 0; i < count && piles != nullptr; ++i) {
        ByteArray* pile = newByteArray(slots);
        piles->data()[i] = pile;
    }
    return piles;
}

// A lesson deck whose layout is not playable is refused after its first shuffle, so the
// shuffles after it are the generator's alone; the lesson itself stays for the next deal.
bool CardTable::shuffleUntilPlayable(void (*lay)(), bool (*playable)(), const char* refusal)
{
    StaticFields& f = statics();
    ByteArray* lesson = f.cGame_s_tutorialDeck;
    bool found = false;
    for (std::int32_t n = 0; n <= kReshuffles && !found; ++n) {
        // lay runs anew in each round, so it must replace the earlier layout. After kReshuffles +
        // 1 failures the last layout stays on the table and the answer is false.
        shuffleDeck();
        lay();
        found = playable();
        if (!found && n == 0 && f.cGame_s_tutorialActive && f.cGame_s_tutorialDeck != nullptr) {
            logLine("%s", refusal);
            f.cGame_s_tutorialDeck = nullptr;
        }
    }
    f.cGame_s_tutorialDeck = lesson;
    return found;
}
