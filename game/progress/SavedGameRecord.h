#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ByteArray;
struct TableShape;

// SavedGameRecord, big-endian through the record stream (B byte, S short, I int, BA a byte
// array with its 16-bit count, 0 for null):
//   1 B saved (1), 2 S variant, 3 B world, 4 I clock ms, 5 S cursor x, 6 S cursor y,
//   7 S cursor pile, 8 S cursor card, 9 S deck size, 10 S stock count, 11 S base card,
//   12 S waste count, 13 S cards cleared, 14 S stock passes, 15 BA deck, 16 B pile count n,
//   17 n x BA piles, 18 B held count h, 19 h x B held cards, 20 B held from, 21 BA waste,
//   22 BA cells, 23 B foundation count f, 24 f x BA foundations, 25 B zone slot,
//   26 B count-down option, 27 B selection index;
//   in career (play mode 1) 28 B target reached, 29 B world unlocked, 30-32 I the challenges
//   met of tiers 2, 0 and 1, 33 I level reward, 34 B level, 35 I career target, 36 I points,
//   37 I piece bonus, 38 I win bonus, 39 B career finished, 40 I points shown;
//   in memory pairs (variant 32) 41 S play phase, 42 B first pick pile, 43 B first pick card.
// The empty record is 00 FF FF FF 00: no game, variant -1, world -1, a byte nothing reads.
// Flags are true only for the byte 1.
namespace savedgame {

inline constexpr std::int32_t kBufferBytes = 2000;
// No array of any table holds more cards than two decks.
inline constexpr std::int32_t kMostCards = 104;
inline constexpr std::int32_t kEmptyBytes = 5;

using Cards = std::vector<std::uint8_t>;

struct CareerTail {
    bool targetReached = false;
    bool worldUnlocked = false;
    std::int32_t tier2 = 0;
    std::int32_t tier0 = 0;
    std::int32_t tier1 = 0;
    std::int32_t levelReward = 0;
    std::int32_t level = 0;
    std::int32_t careerTarget = 0;
    std::int32_t points = 0;
    std::int32_t pieceBonus = 0;
    std::int32_t winBonus = 0;
    bool careerFinished = false;
    std::int32_t pointsShown = 0;
};

struct PairsTail {
    std::int32_t playPhase = 0;
    std::int32_t firstPickPile = 0;
    std::int32_t firstPickCard = 0;
};

// A record read whole into plain values: nothing of it is a runtime object until it is
// applied, so a refused record leaves no trace.
struct Record {
    bool saved = false;
    std::int32_t variant = -1;
    std::int32_t world = -1;
    std::int32_t clock = 0;
    std::int32_t cursorX = 0, cursorY = 0, cursorPile = 0, cursorCard = 0;
    std::int32_t deckSize = 0, stockCount = 0, baseCard = 0, wasteCount = 0;
    std::int32_t clearedCards = 0, stockPasses = 0;
    Cards deck;
    std::vector<Cards> piles;
    Cards held;
    std::int32_t heldFrom = -1;
    Cards waste;
    Cards cells;
    std::vector<Cards> foundations;
    std::int32_t zoneSlot = 0;
    bool timed = false;
    std::int32_t selection = 0;
    bool hasCareer = false;
    CareerTail career;
    bool hasPairs = false;
    PairsTail pairs;
};

// The record, or the fault that stopped its reading ("" when it was read whole).
struct Parsed {
    Record record;
    std::string fault;
};

// The bytes of a slot in the play mode that reads them: the career tail belongs to play mode
// 1's records, the memory-pairs tail to variant 32's. A record that says no game stops after
// its variant and world. Uses the shared record reader.
[[nodiscard]] Parsed parseRecord(ByteArray* bytes, std::int32_t playMode);

// The first fault of a saved game's values: a variant or world outside the game's, a card
// byte that is no card, a count or index outside the array it counts or indexes, a waste,
// hand or foundation whose cards are not its leading slots, a negative clock; "" when there
// is none.
[[nodiscard]] std::string checkValues(const Record& record);

// The first way the record's table differs from the shape its variant deals; "" when none.
[[nodiscard]] std::string checkShape(const Record& record, const TableShape& shape);

// A sound record's game into the game's statics, over the fresh deal: new arrays of the
// stored piles (the foundations only when the record has them), the hand made of the shape's
// slots with the stored cards in it and its pick-up started. False, with nothing changed,
// when an array cannot be had.
[[nodiscard]] bool applyRecord(const Record& record, const TableShape& shape);

// The running game's record into the shared record writer's array, from position 0. False
// when a write did not fit (the pending exception is taken).
[[nodiscard]] bool writeRecord(std::int32_t playMode);

}  // namespace savedgame
