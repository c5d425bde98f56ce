#pragma once

#include <cstdint>
#include <string>

class ByteArray;

// One record of the undo log (cGame_s_undoLog), as written before a change and read back by
// the undo walk. Bytes are big-endian; B one byte, S a 16-bit value. Every value a record
// holds is read back signed, cards unsigned.
//
//   offset 0   B   kind 1..16
//   offset 1   28  the counters: S countedMoves, S sequenceStreak, S lastMoveType,
//                  S lastMoveZone, S stockPasses, S freeCellsUsedMask, S lastMoveValue,
//                  S prevMoveType, S prevMoveZone, S prevMoveValue, S lastMoveExtra,
//                  B factB, B factC, B factA, B factD, B targetReached, B clearedCards
//   offset 29  the kind's fields:
//    1 pick up        B zone, B pile, B card, B held count, B waste count, S hand x,
//                     S hand y, S cell slot
//    2 drop           the eleven bytes of 1, B face-up bit of the cursor's tableau byte
//                     (255 outside the tableau), B zone slot
//    3 turn up        B turned pile, B turned card
//    4 stock to waste B next stock card, B zone, S hand x, S hand y, S base card
//    5 to foundation  B zone, B pile, B card, B held count, B waste count, S hand x,
//                     S hand y, B foundation
//    6 reserve move   B zone, B pile, B card, S hand x, S hand y, B suit (255 none),
//                     B chain start
//    7 reserve refill B turned pile
//    8 to base        B pile, B card, B base card
//    9 remove pair    B pile, B card, S hand x, S hand y, B card there, B first pick pile,
//                     B first pick card, B card there, B base card
//   10 stock to grid  B pile, B card, B first held card, S hand x, S hand y, B the slot of
//                     the cursor pile that takes the card (its first empty one)
//   11 recycle        nothing
//   12-15 snapshot    B held count, B zone, S hand x, S hand y, B first pick pile,
//                     B first pick card, B stock count, B waste count, B cursor pile,
//                     B cursor card, then every byte of every pile (FreeCell: then the
//                     cells and every foundation; Pyramid: then the waste)
//   16 snapshot       B cleared cards, then the snapshot of 12
namespace undo {

enum Kind : std::int32_t {
    kPickUp = 1,
    kDrop = 2,
    kTurnUp = 3,
    kStockToWaste = 4,
    kToFoundation = 5,
    kReserveMove = 6,
    kReserveRefill = 7,
    kToBase = 8,
    kRemovePair = 9,
    kStockToGrid = 10,
    kRecycle = 11,
    kSnapshot = 12,
    kConsolidate = 13,
    kDealRow = 14,
    kDealPairs = 15,
    kSnapshotCleared = 16,
};

inline constexpr std::int32_t kLogSize = 5500;
inline constexpr std::int32_t kLastStart = 4400;
inline constexpr std::int32_t kRingSize = 100;
inline constexpr std::int32_t kCountersSize = 28;

struct Counters {
    std::int32_t countedMoves, sequenceStreak, lastMoveType, lastMoveZone, stockPasses,
        freeCellsUsedMask, lastMoveValue, prevMoveType, prevMoveZone, prevMoveValue, lastMoveExtra;
    bool factB, factC, factA, factD, targetReached;
    std::int32_t clearedCards;
};

// A record as read: the fields of every kind (those a kind lacks stay 0).
struct Record {
    std::int32_t kind = 0;
    Counters counters{};
    std::int32_t zone = 0, pile = 0, card = 0, held = 0, waste = 0;
    std::int32_t handX = 0, handY = 0, cellSlot = 0;
    std::int32_t faceUp = 0, zoneSlot = 0;
    std::int32_t stockCard = 0, baseCard = 0, foundation = 0, suit = 0, chainStart = 0;
    std::int32_t cardA = 0, pickPile = 0, pickCard = 0, cardB = 0, gridSlot = 0;
    std::int32_t stockCount = 0, cleared = 0;  // snapshots
    std::int32_t tableOffset = 0;              // where a snapshot's pile bytes start
};

// The table bytes a snapshot holds: every pile's, and in FreeCell the cells' and the
// foundations' after them, in Pyramid the waste's (whose top card a pair may take).
bool snapshotsCells();
bool snapshotsWaste();
std::int32_t tableBytes();
// The size of a record of kind for the current table; 0 for an unknown kind.
std::int32_t recordSize(std::int32_t kind);
// Writes a record of kind from the table's fields at offset of the log; the caller has
// made sure it fits.
void writeRecord(ByteArray* log, std::int32_t offset, std::int32_t kind);
// Reads the record at offset; a fault names the first field outside the log or the table
// ("kind 2: zone 9"); empty when the record is sound.
std::string readRecord(const ByteArray* log, std::int32_t offset, Record& record);

}  // namespace undo
