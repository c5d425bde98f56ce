/*
 * Inspects the cards lying on the table and describes the first stacking rule they break.
 * brokenMoveRule walks the foundations, then for Klondike the columns, and its helpers return an
 * empty string for a pile that is in order. The table is only read, never changed.
 */
#include "tools/playscript/TableRules.h"

#include "game/core/States.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "runtime/StaticClass.h"

namespace playscript {

namespace {

bool foundationsBuildUp(std::int32_t variant)
{
    return variant == STATE_KLONDIKE || variant == STATE_YUKON || variant == STATE_FREECELL ||
           variant == STATE_FLOWER_GARDEN;
}

// The rank the foundation's card at index holds: the Ace, then the Two and on up.
std::int32_t rankAt(std::int32_t index) { return index == 0 ? card::kAce : index - 1; }

std::string foundationRule(std::int32_t i)
{
    const ByteArray* pile = foundationPile(i);
    const std::int32_t first = slotOf(pile, 0);
    for (std::int32_t j = 0; j <= lastCardIndex(pile); ++j) {
        const std::int32_t c = slotOf(pile, j);
        // Ranks are numbered from the Two, so slot 0 needs the Ace, slot 1 rank 0 and slot 2 rank
        // 1. At slot 0 the suit is compared with itself, so only the rank can fail there.
        if (card::rank(c) != rankAt(j) || card::suit(c) != card::suit(first)) {
            return "foundation " + std::to_string(i) + " slot " + std::to_string(j) +
                   " breaks its suit's run up from the Ace";
        }
    }
    return {};
}

std::string columnRule(std::int32_t i)
{
    const ByteArray* pile = tablePile(i);
    for (std::int32_t j = 1; j <= lastCardIndex(pile); ++j) {
        const std::int32_t above = slotOf(pile, j - 1);
        // A face-down card asks nothing of the card after it, so checking starts at the first
        // face-up card.
        if (!card::faceUp(above)) continue;
        if (!CardTable::canStackOn(slotOf(pile, j), above)) {
            return "column " + std::to_string(i) + " slot " + std::to_string(j) +
                   " does not follow its face-up run";
        }
    }
    return {};
}

}  // namespace

std::string brokenMoveRule()
{
    const std::int32_t variant = statics().cGame_s_variant;
    std::string broken;
    // Testing broken in both loop conditions stops at the first fault and keeps a later pile from
    // overwriting it.
    for (std::int32_t i = 0; broken.empty() && foundationsBuildUp(variant) && i < foundationCount();
         ++i) {
        broken = foundationRule(i);
    }
    for (std::int32_t i = 0; broken.empty() && variant == STATE_KLONDIKE && i < tablePileCount();
         ++i) {
        broken = columnRule(i);
    }
    return broken;
}

}  // namespace playscript
