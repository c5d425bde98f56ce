/*
 * Walks a lesson's words as a chain of instructions, each an opcode with its operands, and checks
 * what they name against the archive and the variant's table. The archive is reached only through
 * the callbacks of LessonSources. A fault inside an instruction is collected and the walk goes on,
 * but an unknown opcode or a cut instruction ends it, for the next one's start is then unknown.
 * The deck checks work on the deal's byte pairs, rank then suit, and stop at their first fault.
 */
#include "tools/contentcheck/LessonChecks.h"

#include "game/frontend/TutorialScript.h"
#include "game/table/BlackHole.h"
#include "game/table/Cards.h"
#include "game/table/Golf.h"

#include <set>
#include <utility>

namespace contentcheck {

namespace {

using namespace tutorial;

constexpr std::int32_t kOnePack = 52;

// The word is the opcode's position in the lesson, also when the fault lies in one of its
// operands.
std::string at(std::size_t word) { return "word " + std::to_string(word) + ": "; }

// The operands of the instruction at word i that name texts.
std::vector<std::int32_t> textsOf(std::int32_t opcode, std::span<const std::int32_t> op)
{
    switch (opcode) {
    case TUT_SHOW_PANEL:
    case TUT_SHOW_TEXT: return {op[0], op[1]};
    case TUT_SHOW_NOTE: return {op[0]};
    default: return {};
    }
}

// The (pile, index) places a wait names.
std::vector<std::pair<std::int32_t, std::int32_t>> placesOf(std::int32_t opcode,
                                                            std::span<const std::int32_t> op)
{
    if (opcode == TUT_WAIT_MOVE) return {{op[2], op[3]}};
    if (opcode == TUT_WAIT_CARDS_AT) return {{op[2], op[3]}, {op[6], op[7]}};
    return {};
}

// Here op holds the operands alone, so op[0] is word i + 1. The indexes used for an opcode must
// lie below its operandCount.
void checkInstruction(std::size_t i, std::int32_t opcode, std::span<const std::int32_t> op,
                      const LessonTable& table, const LessonSources& sources,
                      std::vector<std::string>& faults)
{
    for (std::int32_t text : textsOf(opcode, op)) {
        // A text of -1 stands for none and is not looked up.
        if (text != -1 && !sources.text(text)) {
            faults.push_back(at(i) + "text " + std::to_string(text) + " is missing or empty");
        }
    }
    // A panel of -1 names no layout; the other opcode has no such exception, so -1 goes to the
    // lookup there.
    const bool layout = (opcode == TUT_SET_PANEL && op[0] != -1) || opcode == TUT_OP47;
    if (layout && !sources.layout(op[0])) {
        faults.push_back(at(i) + "layout " + std::to_string(op[0]) + " is missing or empty");
    }
    if (opcode == TUT_SHOW_PANEL && !sources.scene(op[2], op[3])) {
        faults.push_back(at(i) + "scene pair " + std::to_string(op[2]) +
                         " does not load sequence " + std::to_string(op[3]));
    }
    for (const auto& [pile, index] : placesOf(opcode, op)) {
        // The pile is tested before it enters the index limit. With 7 slots and a growth of 1,
        // pile 3 takes indexes 0 to 9.
        if (table.piles > 0 && (pile < 0 || pile >= table.piles || index < 0 ||
                                index >= table.pileSlots + table.pileGrowth * pile)) {
            faults.push_back(at(i) + "place " + std::to_string(pile) + "," + std::to_string(index) +
                             " is outside the table");
        }
    }
}

constexpr std::size_t kBlackHoleFans = blackhole::kCards / blackhole::kFanCards;

// The end cards of Black hole's fans in cell order, as far as the deal's cards reach.
std::vector<std::int32_t> blackHoleEndCards(std::span<const std::uint8_t> bytes)
{
    using namespace blackhole;
    std::vector<std::int32_t> ends;
    std::int32_t laid = 0;
    for (std::size_t c = 0; c + 1 < bytes.size() && ends.size() < kBlackHoleFans; c += 2) {
        // The hole's card belongs to no fan, so it is not counted wherever it comes. If it is
        // second in the deal, the fourth card ends the first fan.
        if (bytes[c] == kHoleRank && bytes[c + 1] == kHoleSuit) continue;
        // Cards 3, 6, 9 and so on of those laid close a fan; an unfinished last fan adds no end
        // card.
        if (++laid % kFanCards == 0) ends.push_back(card::make(bytes[c], bytes[c + 1]));
    }
    return ends;
}

}  // namespace

std::vector<std::string> lessonFaults(std::span<const std::int32_t> words, const LessonTable& table,
                                      const LessonSources& sources)
{
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < words.size();) {
        const std::int32_t count = operandCount(words[i]);
        // This fault is returned alone, without those collected before it.
        if (count < 0) return {at(i) + std::to_string(words[i]) + " is no instruction"};
        // The last operand is word i + count. Two operands at word 5 need words 6 and 7, so a
        // lesson of 7 words is cut short: 5 + 2 >= 7.
        if (i + static_cast<std::size_t>(count) >= words.size()) {
            return {at(i) + "instruction " + std::to_string(words[i]) + " is cut short"};
        }
        checkInstruction(i, words[i], words.subspan(i + 1, static_cast<std::size_t>(count)), table,
                         sources, faults);
        i += 1 + static_cast<std::size_t>(count);
    }
    return faults;
}

std::vector<std::string> lessonDeckFaults(std::span<const std::uint8_t> bytes,
                                          std::int32_t deckSize)
{
    const std::size_t cards = bytes.size() / 2;
    // A deck size of 0 or less sets no limit.
    if (deckSize > 0 && cards > static_cast<std::size_t>(deckSize)) {
        return {std::to_string(cards) + " cards, more than the deck's " + std::to_string(deckSize)};
    }
    // Only in a deck of exactly one pack does a repeated card prove a fault.
    if (deckSize != kOnePack) return {};
    std::set<std::pair<std::uint8_t, std::uint8_t>> seen;
    for (std::size_t c = 0; c + 1 < bytes.size(); c += 2) {
        if (!seen.insert({bytes[c], bytes[c + 1]}).second) {
            return {"card " + std::to_string(c / 2) + " (rank " + std::to_string(bytes[c]) +
                    ", suit " + std::to_string(bytes[c + 1]) + ") is in the deal twice"};
        }
    }
    return {};
}

std::vector<std::string> blackHoleDeckFaults(std::span<const std::uint8_t> bytes)
{
    using namespace blackhole;
    const std::vector<std::int32_t> ends = blackHoleEndCards(bytes);
    // A deal too short to settle every fan's end card cannot be judged, so it passes, as an empty
    // one does.
    if (ends.size() < kBlackHoleFans) return {};
    const std::int32_t hole = card::make(kHoleRank, kHoleSuit);
    // Black hole's neighbour rule is Golf's, which the game's own first-move search asks.
    for (std::int32_t end : ends) {
        // One fitting end card is enough for a first move.
        if (golf::fitsWaste(end, hole)) return {};
    }
    return {"its fans offer no first move: no end card fits the hole's Ace"};
}

}  // namespace contentcheck
