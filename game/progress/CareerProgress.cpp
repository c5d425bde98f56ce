/*
 * Turns a completed slot into what follows from it: setWorldAchievement sets the bit, earnRewards
 * picks the consequence, grantReward or openWorld carries it out, and the records are saved once
 * at the end. The unlock and achievement records hold one byte per world; without the unlock
 * record every slot reads as locked. The private helpers leave saveCareerRecords to the public
 * methods, but grantReward saves the settings itself. The totals of countCareerProgress are not
 * refreshed by the other methods here, so they stand until it is called again.
 */
#include "game/progress/Progress.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <algorithm>

// Six worlds of eight slots. A slot's unlock bit lets it be played and its achievement bit
// says it was completed; completing slots unlocks further ones through a reward that waits
// in settings bytes 0 and 1 (world, slot; 255 both for none) until the world's grid reveals
// it, and completing slots 0..2 opens the next world at once.

namespace {

constexpr std::int32_t kWorldCount = 6;
constexpr std::int32_t kSlotCount = 8;
constexpr std::int32_t kPieceCount = 72;
constexpr std::int32_t kFirstSlots = 7;  // bits of slots 0..2
constexpr std::int32_t kBonusSlot = 3;
constexpr std::int32_t kPairsSlot = 5;
constexpr std::int8_t kPieceLocked = 0;
constexpr std::int8_t kPieceAvailable = 1;
constexpr std::int8_t kPieceEarned = 2;
constexpr std::int32_t kRewardWorld = 0;
constexpr std::int32_t kRewardSlot = 1;
constexpr std::int8_t kNoReward = -1;  // 255 read signed

// setUnlockBit and isSlotLocked ask this before they shift by slot, so the bit stays within the
// world's byte.
bool isWorldSlot(std::int32_t world, std::int32_t slot)
{
    return world >= 0 && world < kWorldCount && slot >= 0 && slot < kSlotCount;
}

bool hasOwnPieces(std::int32_t slot) { return slot != kBonusSlot && slot != kPairsSlot; }

std::int8_t* worldByte(ByteArray* record, std::int32_t world)
{
    return record != nullptr && record->inBounds(world) ? &record->data()[world] : nullptr;
}

void setUnlockBit(std::int32_t world, std::int32_t slot)
{
    std::int8_t* unlocks = worldByte(statics().cGame_s_worldUnlocks, world);
    if (unlocks == nullptr || !isWorldSlot(world, slot)) return;
    *unlocks = static_cast<std::int8_t>(*unlocks | (1 << slot));
    // Slots 3 and 5 have no pieces of their own; puzzlePieceIndex would give them the pair of slot
    // 2 or 4.
    if (hasOwnPieces(slot)) Progress::makeSlotPiecesAvailable(world, slot);
}

// Bits already set and pieces already earned are kept, so opening an open world loses nothing.
// Saving is left to the caller.
void openWorld(std::int32_t world)
{
    std::int8_t* unlocks = worldByte(statics().cGame_s_worldUnlocks, world);
    if (unlocks == nullptr) return;
    *unlocks = static_cast<std::int8_t>(*unlocks | kFirstSlots);
    for (std::int32_t slot = 0; slot < 3; ++slot) Progress::makeSlotPiecesAvailable(world, slot);
    statics().cGame_s_newVariantUnlocked = true;
}

// The settings hold one waiting reward: one of another slot is unlocked before it is
// overwritten, or that slot would stay locked for good.
void grantReward(std::int32_t slot)
{
    const std::int32_t world = statics().cGame_s_world;
    ByteArray* settings = statics().cGame_s_settings;
    if (settings == nullptr || !settings->inBounds(kRewardSlot) || !isWorldSlot(world, slot)) {
        return;
    }
    std::int8_t* bytes = settings->data();
    // Granting the waiting reward again leaves it waiting. When none waits, both bytes are -1 and
    // setUnlockBit ignores them, as -1 is no world.
    if (bytes[kRewardWorld] != world || bytes[kRewardSlot] != slot) {
        setUnlockBit(bytes[kRewardWorld], bytes[kRewardSlot]);
    }
    bytes[kRewardWorld] = static_cast<std::int8_t>(world);
    bytes[kRewardSlot] = static_cast<std::int8_t>(slot);
    Progress::saveSettings();
    // The pieces become available at once, while the slot itself stays locked until the reward is
    // revealed.
    if (hasOwnPieces(slot)) Progress::makeSlotPiecesAvailable(world, slot);
}

bool achieved(std::int32_t world, std::int32_t slot)
{
    const std::int8_t* bits = worldByte(statics().cGame_s_worldAchievements, world);
    return bits != nullptr && (*bits & (1 << slot)) != 0;
}

// What completing the slot earns: slots 0..2 together the bonus round and the next world,
// slots 3..6 the slot after them; slot 7 is the last.
void earnRewards(std::int32_t world, std::int32_t slot)
{
    if (slot < kBonusSlot) {
        if (!achieved(world, 0) || !achieved(world, 1) || !achieved(world, 2)) return;
        if (Progress::isSlotLocked(world, kBonusSlot)) grantReward(kBonusSlot);
        // A next world with any bit set is already open and is left alone. With six bytes in the
        // record, world 5 has no next one and gets null here.
        const std::int8_t* next = worldByte(statics().cGame_s_worldUnlocks, world + 1);
        if (next != nullptr && *next == 0) openWorld(world + 1);
    } else if (slot + 1 < kSlotCount && Progress::isSlotLocked(world, slot + 1)) {
        grantReward(slot + 1);
    }
}

bool everySlotAchieved()
{
    const ByteArray* bits = statics().cGame_s_worldAchievements;
    if (bits == nullptr || bits->m_length < kWorldCount) return false;
    // A full byte reads as -1 when signed, hence the mask. A single open slot, as in 0x7F, fails
    // the whole check.
    return std::all_of(bits->data(), bits->data() + kWorldCount,
                       [](std::int8_t b) { return (b & 0xFF) == 0xFF; });
}

std::int32_t earnedPieces()
{
    const ByteArray* pieces = statics().cGame_s_puzzlePieces;
    if (pieces == nullptr) return 0;
    return static_cast<std::int32_t>(
        std::count(pieces->data(), pieces->data() + pieces->m_length, kPieceEarned));
}

}  // namespace

bool Progress::isSlotLocked(std::int32_t world, std::int32_t slot)
{
    const std::int8_t* unlocks = worldByte(statics().cGame_s_worldUnlocks, world);
    return unlocks == nullptr || !isWorldSlot(world, slot) || (*unlocks & (1 << slot)) == 0;
}

std::int32_t Progress::puzzlePieceIndex(std::int32_t world, std::int32_t slot)
{
    // Each world has six slots with two pieces each, so slots after 3 and 5 move down by one and
    // two. World 1, slot 4 gives 2 * (6 + 4 - 1) = 18, and world 5, slot 7 gives 70, the last
    // pair.
    const std::int32_t skipped = slot < kBonusSlot ? 0 : slot < kPairsSlot ? 1 : 2;
    return 2 * (6 * world + slot - skipped);
}

void Progress::makeSlotPiecesAvailable(std::int32_t world, std::int32_t slot)
{
    ByteArray* pieces = statics().cGame_s_puzzlePieces;
    const std::int32_t first = puzzlePieceIndex(world, slot);
    if (pieces == nullptr || first < 0 || first >= kPieceCount - 1) return;
    for (std::int32_t piece = first; piece <= first + 1; ++piece) {
        // Only a locked piece is raised; an earned one is not set back when its slot is unlocked
        // or granted again.
        if (pieces->data()[piece] == kPieceLocked) pieces->data()[piece] = kPieceAvailable;
    }
}

void Progress::unlockWorld(std::int32_t world)
{
    openWorld(world);
    saveCareerRecords();
}

void Progress::grantSlotReward(std::int32_t slot)
{
    grantReward(slot);
    saveCareerRecords();
}

void Progress::revealSlotReward()
{
    ByteArray* settings = statics().cGame_s_settings;
    if (settings == nullptr || !settings->inBounds(kRewardSlot)) return;
    std::int8_t* bytes = settings->data();
    if (bytes[kRewardWorld] == kNoReward) return;
    // Unlock before clearing: the two bytes are the only note of which slot was waiting.
    setUnlockBit(bytes[kRewardWorld], bytes[kRewardSlot]);
    bytes[kRewardWorld] = bytes[kRewardSlot] = kNoReward;
    saveSettings();
    saveCareerRecords();
}

void Progress::setWorldAchievement(std::int32_t slot)
{
    StaticFields& f = statics();
    const std::int32_t world = f.cGame_s_world;
    std::int8_t* bits = worldByte(f.cGame_s_worldAchievements, world);
    // A slot completed earlier stops here, so playing it again grants nothing more.
    if (bits == nullptr || !isWorldSlot(world, slot) || achieved(world, slot)) return;
    *bits = static_cast<std::int8_t>(*bits | (1 << slot));
    // The bit must be set by now, because earnRewards reads it back: with slots 0 and 1 done,
    // completing slot 2 makes all three pass.
    earnRewards(world, slot);
    f.cGame_s_careerFinished = everySlotAchieved();
    saveCareerRecords();
}

void Progress::countCareerProgress()
{
    StaticFields& f = statics();
    std::int32_t unlocked = 0;
    for (std::int32_t world = 0; world < kWorldCount; ++world) {
        for (std::int32_t slot = 0; slot < kSlotCount; ++slot) {
            if (hasOwnPieces(slot) && !isSlotLocked(world, slot)) ++unlocked;
        }
    }
    f.cGame_s_unlockedSlotCount = unlocked;
    f.cGame_s_bonusCredits = earnedPieces();
    const ByteArray* expected = f.cGame_s_piecesExpected;
    if (expected == nullptr || expected->m_length == 0) return;
    // The three slots open from the start map to entry 0, so 10 unlocked slots read entry 7.
    // Counts past the table use its last entry; an empty table has returned above, as clamp needs
    // a valid range.
    f.cGame_s_bonusCost = expected->data()[std::clamp(unlocked - 3, 0, expected->m_length - 1)];
}
