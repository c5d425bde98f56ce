/*
 * Checks the card table's static fields for consistency and changes none of them. A rule returns
 * an empty string when it holds, otherwise a text naming the place, and checkTable stops at the
 * first text. The order matters: the piles' types are tested before other rules read them as byte
 * arrays, and the stock count is tested before cardsOnTable() derives a deck index from it.
 */
#include "game/table/CardTable.h"
#include "game/table/Cards.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <array>
#include <string>

// The rules of CardTable's class comment, each answering its breach with the place, in the
// comment's order; checkTable names the first.

namespace {

using Rule = std::string (*)();

std::string at(const char* what, std::int32_t i)
{
    return std::string(what) + " " + std::to_string(i);
}

std::string noStoredNone(const char* what, const ByteArray* pile, std::int32_t index)
{
    for (std::int32_t j = 0; j < lengthOf(pile); ++j) {
        if (slotOf(pile, j) == card::kNone) {
            return at(what, index) + " slot " + std::to_string(j) + " holds 255";
        }
    }
    return {};
}

std::string pilesAreByteArrays()
{
    const StaticFields& f = statics();
    // Either array may be null, as the foundations are in Suit pairs; the loop condition then
    // skips it.
    for (const ObjectArray* piles : {f.cGame_s_piles, f.cGame_s_foundations}) {
        const char* what = piles == f.cGame_s_piles ? "pile" : "foundation";
        for (std::int32_t i = 0; piles != nullptr && i < piles->m_length; ++i) {
            const Object* p = piles->data()[i];
            // The class index has to be tested before the cast below, which checks nothing itself.
            if (p == nullptr || p->m_classIndex != static_cast<std::int16_t>(ClassId::ByteArray)) {
                return at(what, i) + " is no byte array";
            }
            std::string none = noStoredNone(what, static_cast<const ByteArray*>(p), i);
            if (!none.empty()) return none;
        }
    }
    return {};
}

// The first count slots hold cards, the others none.
std::string leading(const char* what, const ByteArray* pile, std::int32_t count)
{
    if (count < 0 || count > lengthOf(pile)) {
        return std::string(what) + " count " + std::to_string(count) + " outside its array of " +
               std::to_string(lengthOf(pile));
    }
    for (std::int32_t j = 0; j < lengthOf(pile); ++j) {
        // One comparison finds both breaches. With count 2, cards in slots 0 and 2 alone fail at
        // slot 1 as empty within the count; cards in slots 0 to 2 fail at slot 2 as past it.
        if (card::present(slotOf(pile, j)) != (j < count)) {
            return std::string(what) + " slot " + std::to_string(j) +
                   (j < count ? " is empty within the count" : " holds a card past the count");
        }
    }
    return {};
}

std::string countsWithinArrays()
{
    const StaticFields& f = statics();
    if (f.cGame_s_deck != nullptr && f.cGame_s_deckSize != f.cGame_s_deck->m_length) {
        return "deck size " + std::to_string(f.cGame_s_deckSize) + " is not the deck's length";
    }
    if (f.cGame_s_stockCount < 0 || f.cGame_s_stockCount > lengthOf(f.cGame_s_deck)) {
        return "stock count " + std::to_string(f.cGame_s_stockCount) + " outside the deck";
    }
    std::string rule = leading("waste", f.cGame_s_waste, f.cGame_s_wasteCount);
    if (rule.empty()) rule = leading("hand", f.cGame_s_heldCards, f.cGame_s_heldCount);
    // Foundations have no stored count, so it is taken from the pile itself, and what can fail is
    // a card lying beyond it. An earlier breach ends the loop before it starts.
    for (std::int32_t i = 0; rule.empty() && i < foundationCount(); ++i) {
        const ByteArray* pile = foundationPile(i);
        rule = leading(at("foundation", i).c_str(), pile, CardTable::countLeading(pile));
    }
    return rule;
}

// Per card code (face bit aside) how often it lies on the table.
void countPlace(std::array<std::int32_t, 128>& seen, const ByteArray* pile, std::int32_t from,
                std::int32_t to)
{
    for (std::int32_t j = from; j < to; ++j) {
        const std::int32_t c = slotOf(pile, j);
        // The mask also keeps the index within the 128 entries: codes 5 and 133 both count at 5.
        if (card::present(c)) ++seen[static_cast<std::size_t>(c & 127)];
    }
}

std::array<std::int32_t, 128> cardsOnTable()
{
    const StaticFields& f = statics();
    std::array<std::int32_t, 128> seen{};
    const std::int32_t deck = lengthOf(f.cGame_s_deck);
    // Drawn slots keep their card, so only the stock's part of the deck counts. With 52 slots and
    // a stock of 44 that is slots 8 to 51; the whole deck would count drawn cards twice.
    countPlace(seen, f.cGame_s_deck, deck - f.cGame_s_stockCount, deck);
    countPlace(seen, f.cGame_s_waste, 0, lengthOf(f.cGame_s_waste));
    countPlace(seen, f.cGame_s_freeCells, 0, lengthOf(f.cGame_s_freeCells));
    countPlace(seen, f.cGame_s_heldCards, 0, lengthOf(f.cGame_s_heldCards));
    for (std::int32_t i = 0; i < tablePileCount(); ++i) {
        countPlace(seen, tablePile(i), 0, lengthOf(tablePile(i)));
    }
    for (std::int32_t i = 0; i < foundationCount(); ++i) {
        countPlace(seen, foundationPile(i), 0, lengthOf(foundationPile(i)));
    }
    return seen;
}

// Compares numbers of copies, so a deck holding a card twice expects it twice. A card lost and a
// card doubled both fail, the lowest code being reported. Cards that have left the table count as
// lost, so fullDeck must list just those still expected on it.
std::string eachCardOnce(const ByteArray* fullDeck)
{
    std::array<std::int32_t, 128> expected{};
    countPlace(expected, fullDeck, 0, lengthOf(fullDeck));
    const std::array<std::int32_t, 128> seen = cardsOnTable();
    for (std::size_t c = 0; c < seen.size(); ++c) {
        if (seen[c] != expected[c]) {
            return "card " + std::to_string(c) + " lies in " + std::to_string(seen[c]) +
                   " places, the deal has it " + std::to_string(expected[c]) + " times";
        }
    }
    return {};
}

}  // namespace

std::string CardTable::checkTable(const ByteArray* fullDeck)
{
    for (Rule rule : {&pilesAreByteArrays, &countsWithinArrays}) {
        std::string broken = rule();
        if (!broken.empty()) return broken;
    }
    // Without a full deck there is nothing to compare with, and the first two rules alone decide.
    return fullDeck != nullptr ? eachCardOnce(fullDeck) : std::string();
}
