#include "game/core/GameParts.h"
#include "game/core/Play.h"
#include "game/progress/SavedGameRecord.h"
#include "game/table/Cards.h"
#include "game/table/GridCapture.h"

#include <algorithm>
#include <string>

// The values of a record read whole, against the game's ranges and the arrays they index
// (with the table's own rules for its waste, hand and foundations), and its table against
// the shape its variant deals. Each check answers its first breach,
// named; "" when it holds.

namespace savedgame {
namespace {

constexpr std::int32_t kWorldCount = 6;
constexpr std::int32_t kLevelCount = 9;
// The markers of held cards that came from no pile (the waste, a foundation, none).
constexpr std::int32_t kLowestHeldOrigin = -3;

std::string outside(const std::string& what, std::int32_t value, std::int32_t low,
                    std::int32_t high)
{
    if (value >= low && value <= high) return {};
    return what + " " + std::to_string(value) + " is outside " + std::to_string(low) + ".." +
           std::to_string(high);
}

// A slot is empty (0) or holds a card: present, of rank code 0..12 or the joker's 14.
bool cardByte(std::uint8_t c)
{
    if (c == 0) return true;
    const std::int32_t rank = card::rank(c);
    return card::present(c) && (rank <= card::kAce || rank == card::kJoker);
}

std::string cardsOf(const std::string& what, const Cards& cards)
{
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (!cardByte(cards[i])) {
            return what + " slot " + std::to_string(i) + " holds " + std::to_string(cards[i]) +
                   ", no card";
        }
    }
    return {};
}

std::string everyCard(const Record& r)
{
    std::string fault = cardsOf("the deck", r.deck);
    for (std::size_t i = 0; fault.empty() && i < r.piles.size(); ++i) {
        fault = cardsOf("pile " + std::to_string(i), r.piles[i]);
    }
    for (std::size_t i = 0; fault.empty() && i < r.foundations.size(); ++i) {
        fault = cardsOf("foundation " + std::to_string(i), r.foundations[i]);
    }
    if (fault.empty()) fault = cardsOf("the hand", r.held);
    if (fault.empty()) fault = cardsOf("the waste", r.waste);
    if (fault.empty()) fault = cardsOf("the cells", r.cells);
    return fault;
}

// The first count slots hold cards and the others none, as the table keeps its waste, hand
// and foundations.
std::string leading(const std::string& what, const Cards& cards, std::size_t count)
{
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (card::present(cards[i]) != (i < count)) {
            return what + " slot " + std::to_string(i) +
                   (i < count ? " is empty within its count" : " holds a card past its count");
        }
    }
    return {};
}

std::string leadingCards(const Record& r)
{
    std::string fault = leading("the hand", r.held, r.held.size());
    if (fault.empty())
        fault = leading("the waste", r.waste, static_cast<std::size_t>(r.wasteCount));
    for (std::size_t i = 0; fault.empty() && i < r.foundations.size(); ++i) {
        const Cards& pile = r.foundations[i];
        const auto cards = static_cast<std::size_t>(
            std::find_if(pile.begin(), pile.end(), [](std::uint8_t c) { return c == 0; }) -
            pile.begin());
        fault = leading("foundation " + std::to_string(i), pile, cards);
    }
    return fault;
}

// The deck size a record keeps over a deck of slots: the slot count, except in grid capture,
// which deals 18 cards of its 52 and counts its captures against 17.
std::int32_t deckSizeOver(const Record& r, std::int32_t slots)
{
    return r.variant == STATE_GRID_CAPTURE ? gridcapture::kWinningCaptures : slots;
}

std::string counts(const Record& r)
{
    const auto deck = static_cast<std::int32_t>(r.deck.size());
    if (r.deckSize != deckSizeOver(r, deck)) {
        return "the deck size " + std::to_string(r.deckSize) + " is not the deck's " +
               std::to_string(deck) + " slots";
    }
    std::string fault = outside("the stock count", r.stockCount, 0, deck);
    if (fault.empty()) {
        fault = outside("the waste count", r.wasteCount, 0, static_cast<int>(r.waste.size()));
    }
    return fault;
}

// The cursor stands on a pile (or on none, -1) and on one of its slots; Pyramid's cursor is
// a position (its card) in a row (its pile).
std::string places(const Record& r)
{
    const auto piles = static_cast<std::int32_t>(r.piles.size());
    const bool byRow = r.variant == STATE_PYRAMID;
    const std::int32_t pile = byRow ? r.cursorCard : r.cursorPile;
    const std::int32_t slot = byRow ? r.cursorPile : r.cursorCard;
    std::string fault = outside(byRow ? "the cursor row" : "the cursor pile", pile, -1, piles - 1);
    if (fault.empty()) {
        const std::int32_t slots = pile < 0 ? 0 : static_cast<std::int32_t>(r.piles[pile].size());
        fault = outside(byRow ? "the cursor position" : "the cursor card", slot, 0,
                        std::max(slots, 1) - 1);
    }
    if (fault.empty()) {
        fault = outside("the held cards' origin", r.heldFrom, kLowestHeldOrigin, piles - 1);
    }
    if (fault.empty() && r.hasPairs) {
        fault = outside("the first pick's pile", r.pairs.firstPickPile, -1, piles - 1);
    }
    return fault;
}

std::string selections(const Record& r)
{
    std::string fault = outside("the selection index", r.selection, 0, kVariantCount - 1);
    if (fault.empty() && r.hasCareer) {
        fault = outside("the level", r.career.level, 0, kLevelCount - 1);
    }
    return fault;
}

std::string lengths(const std::string& what, const std::vector<Cards>& piles, std::int32_t count,
                    std::int32_t slots, std::int32_t growth = 0)
{
    if (static_cast<std::int32_t>(piles.size()) != count) {
        return std::to_string(piles.size()) + " " + what + "s, the deal has " +
               std::to_string(count);
    }
    for (std::size_t i = 0; i < piles.size(); ++i) {
        const std::int32_t expected = slots + static_cast<std::int32_t>(i) * growth;
        if (static_cast<std::int32_t>(piles[i].size()) != expected) {
            return what + " " + std::to_string(i) + " of " + std::to_string(piles[i].size()) +
                   " slots, the deal's have " + std::to_string(expected);
        }
    }
    return {};
}

std::string arrayLength(const std::string& what, const Cards& cards, std::int32_t slots)
{
    if (static_cast<std::int32_t>(cards.size()) == slots) return {};
    return what + " of " + std::to_string(cards.size()) + " slots, the deal's has " +
           std::to_string(slots);
}

}  // namespace

std::string checkValues(const Record& r)
{
    std::string fault = outside("the variant", r.variant, STATE_VARIANT_FIRST, STATE_MEMORY_PAIRS);
    if (fault.empty()) fault = outside("the world", r.world, 0, kWorldCount - 1);
    if (fault.empty() && r.clock < 0)
        fault = "the clock " + std::to_string(r.clock) + " is negative";
    if (fault.empty()) fault = everyCard(r);
    if (fault.empty()) fault = counts(r);
    if (fault.empty()) fault = leadingCards(r);
    if (fault.empty()) fault = places(r);
    if (fault.empty()) fault = selections(r);
    return fault;
}

// A foundation count of 0 keeps the deal's foundations, so it fits every shape.
std::string checkShape(const Record& r, const TableShape& shape)
{
    std::string fault = lengths("pile", r.piles, shape.piles, shape.pileSlots, shape.pileGrowth);
    if (fault.empty() && !r.foundations.empty()) {
        fault = lengths("foundation", r.foundations, shape.foundations, shape.foundationSlots);
    }
    if (fault.empty()) fault = arrayLength("the deck", r.deck, shape.deckSize);
    if (fault.empty()) fault = arrayLength("the waste", r.waste, shape.wasteSlots);
    if (fault.empty()) fault = arrayLength("the cells", r.cells, shape.cellSlots);
    if (fault.empty()) {
        fault =
            outside("the held count", static_cast<std::int32_t>(r.held.size()), 0, shape.handSlots);
    }
    if (fault.empty()) {
        const std::int32_t slots = std::max({1, shape.foundations, shape.cellSlots});
        fault = outside("the zone slot", r.zoneSlot, 0, slots - 1);
    }
    return fault;
}

}  // namespace savedgame
