#include "tools/playscript/TableDump.h"

#include "game/core/States.h"
#include "game/table/Cards.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

namespace playscript {

namespace {

std::string wordOf(std::int32_t c)
{
    if (!card::present(c)) return "-";
    const std::string ranks = "23456789TJQKA?X";
    std::string word{ranks[static_cast<std::size_t>(card::rank(c))], ':',
                     static_cast<char>('0' + card::suit(c))};
    return card::faceUp(c) ? word + "*" : word;
}

// Appended in place: a word prefixed by " " + would build a temporary string per card.
void appendWord(std::string& text, std::int32_t c)
{
    text += ' ';
    text += wordOf(c);
}

std::string slotsOf(const ByteArray* pile, std::int32_t from = 0)
{
    std::string text;
    for (std::int32_t i = from; i < lengthOf(pile); ++i) appendWord(text, slotOf(pile, i));
    return text;
}

// A pile's slots; Spider's columns of 104 slots and the reserve game's piles of 52 up to their
// last card only.
std::string pileSlotsOf(const ByteArray* pile)
{
    const std::int32_t v = statics().cGame_s_variant;
    if (v != STATE_SPIDER && v != STATE_THIRTEEN_RESERVE) return slotsOf(pile);
    std::string text;
    for (std::int32_t i = 0; i <= lastCardIndex(pile); ++i) appendWord(text, slotOf(pile, i));
    return text;
}

// A grid game's grid a row a line (its piles are the grid's columns), and the cleared cards.
std::string gridRows()
{
    std::string text;
    for (std::int32_t r = 0; r < lengthOf(tablePile(0)); ++r) {
        text += "row " + std::to_string(r) + ":";
        for (std::int32_t c = 0; c < tablePileCount(); ++c)
            appendWord(text, slotOf(tablePile(c), r));
        text += "\n";
    }
    return text + "cleared " + std::to_string(statics().cGame_s_clearedCards) + "\n";
}

// Flower garden's bouquet (its pile 6): its count, its cards and the card under the cursor.
std::string bouquetLine()
{
    const StaticFields& f = statics();
    std::string text = "bouquet " + std::to_string(f.cGame_s_bouquetCount) + ":";
    for (std::int32_t i = 0; i < f.cGame_s_bouquetCount; ++i)
        appendWord(text, slotOf(tablePile(6), i));
    return text + " cursor " + std::to_string(f.cGame_s_bouquetCursor) + "\n";
}

// Grid capture's cells a row a line (pile = cell, row x 5 + column), and the cleared cards.
std::string captureRows()
{
    std::string text;
    for (std::int32_t r = 0; r < 3; ++r) {
        text += "row " + std::to_string(r) + ":";
        for (std::int32_t c = 0; c < 5; ++c) appendWord(text, slotOf(tablePile(5 * r + c), 0));
        text += "\n";
    }
    return text + "cleared " + std::to_string(statics().cGame_s_clearedCards) + "\n";
}

// The stock's cards, the next first: the deck's last stockCount; grid capture's stock ends
// at deck[17], the 18th card of its shuffle.
std::string stockSlots()
{
    const StaticFields& f = statics();
    const std::int32_t end = f.cGame_s_state == STATE_GRID_CAPTURE ? 18 : lengthOf(f.cGame_s_deck);
    std::string text;
    for (std::int32_t i = end - f.cGame_s_stockCount; i < end; ++i)
        appendWord(text, slotOf(f.cGame_s_deck, i));
    return text;
}

}  // namespace

std::string tableDump()
{
    const StaticFields& f = statics();
    std::string text = "table clock " + std::to_string(f.cGame_s_clock) + "\n";
    if (f.cGame_s_state == STATE_MONTE_CARLO || f.cGame_s_state == STATE_MEMORY_PAIRS ||
        f.cGame_s_state == STATE_BONUS_ROUND) {
        text += gridRows();
    }
    if (f.cGame_s_state == STATE_GRID_CAPTURE) text += captureRows();
    for (std::int32_t i = 0; i < tablePileCount(); ++i) {
        text += "pile " + std::to_string(i) + ":" + pileSlotsOf(tablePile(i)) + "\n";
    }
    if (f.cGame_s_state == STATE_FLOWER_GARDEN) text += bouquetLine();
    for (std::int32_t i = 0; i < foundationCount(); ++i) {
        text += "foundation " + std::to_string(i) + ":" + slotsOf(foundationPile(i)) + "\n";
    }
    text += "stock " + std::to_string(f.cGame_s_stockCount) + ":" + stockSlots() + "\n";
    if (f.cGame_s_variant == STATE_THIRTEEN_RESERVE) {
        text += std::string("base rank ") + "23456789TJQKA"[f.cGame_s_baseCard % 13] + "\n";
    }
    if (f.cGame_s_variant == STATE_GOLF) {
        text += "waste 1: " + wordOf(f.cGame_s_baseCard) + "\n";
    } else if (f.cGame_s_variant == STATE_BLACK_HOLE || f.cGame_s_variant == STATE_SUIT_PAIRS) {
        // The hole's card, or the last removed one.
        text += "base: " + wordOf(f.cGame_s_baseCard) + "\n";
    } else {
        text +=
            "waste " + std::to_string(f.cGame_s_wasteCount) + ":" + slotsOf(f.cGame_s_waste) + "\n";
    }
    if (f.cGame_s_variant == STATE_PYRAMID) {
        text += "passes " + std::to_string(f.cGame_s_stockPasses) + " pick " +
                std::to_string(f.cGame_s_firstPickPile) + "," +
                std::to_string(f.cGame_s_firstPickCard) + "\n";
    }
    text += "cells:" + slotsOf(f.cGame_s_freeCells) + "\n";
    return text + "held " + std::to_string(f.cGame_s_heldCount) + ":" +
           slotsOf(f.cGame_s_heldCards) + "\n";
}

}  // namespace playscript
