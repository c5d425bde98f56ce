/*
 * Turns lesson and deck descriptions into the numbers the game reads. readWordLines hands over one
 * line's words at a time; for a lesson, instruction finds the first word in the table of forms,
 * checks the operand count, then appends the opcode and lets the form's writer append the operands
 * to one flat list. Bad words are thrown as WordFault, and a parse that ends with an error gives
 * back an empty list. lessonBytes is a separate step, run on the words of a successful parse.
 */
#include "tools/pack/LessonWriter.h"

#include "game/frontend/TutorialScript.h"
#include "tools/pack/WordLines.h"

#include <map>

namespace pack {

namespace {

using namespace tutorial;

constexpr std::int32_t kLastLayout = 97;
constexpr std::int32_t kFirstPair = 57;
constexpr std::int32_t kLastPair = 96;
// Bounds card indexes as well as piles and spots, so a change here widens all three; spotWord's
// message spells out 63 itself.
constexpr std::int32_t kLastPile = 63;
constexpr std::int32_t kFoundationRow = -5;
constexpr std::int32_t kReserve = -2;

std::int32_t text(std::string_view w) { return numberWord(w, -1, 32767, "text"); }
std::int32_t layoutOf(std::string_view w) { return numberWord(w, -1, kLastLayout, "layout"); }
std::int32_t pile(std::string_view w) { return numberWord(w, 0, kLastPile, "pile"); }
std::int32_t index(std::string_view w) { return numberWord(w, 0, kLastPile, "index"); }
std::int32_t count(std::string_view w) { return numberWord(w, 0, 255, "count"); }
std::int32_t offset(std::string_view w) { return numberWord(w, -800, 800, "offset"); }
// A place 0..63, -1 for none, or -5, the foundation row as its painter names it; a pile may
// also be -2, the thirteen-card reserve as its painter names it.
std::int32_t spotWord(std::string_view w, const char* what, bool isPile)
{
    // The range -5..63 lets through gaps that the tests below close: -4 and -3 are refused for
    // both kinds, -2 passes for a pile but not for a card.
    const std::int32_t value = numberWord(w, kFoundationRow, kLastPile, what);
    if (isPile && value == kReserve) return value;
    if (value < -1 && value != kFoundationRow) {
        throw WordFault{std::string(what) + " " + std::to_string(value) + " is no place (0..63), " +
                        (isPile ? "-1, -2 or -5" : "-1 or -5")};
    }
    return value;
}
std::int32_t spot(std::string_view w) { return spotWord(w, "spot", true); }
std::int32_t spotCard(std::string_view w) { return spotWord(w, "spot card", false); }

std::int32_t choice(std::string_view w, std::string_view yes, std::string_view no)
{
    if (w == yes) return 1;
    if (w == no) return 0;
    throw WordFault{"\"" + std::string(w) + "\" is neither " + std::string(yes) + " nor " +
                    std::string(no)};
}

// The card's rank and suit, then its pile and index.
void place(std::vector<std::int32_t>& out, const Words& w, std::size_t at)
{
    // Reads three words from at without a bounds check, relying on instruction having checked the
    // operand count. For wait-cards, at 1 covers words 1..3 and at 4 covers words 4..6.
    const CardName c = cardWord(w[at]);
    out.insert(out.end(), {c.rank, c.suit, pile(w[at + 1]), index(w[at + 2])});
}

// The operand count is of words in the description, not of numbers written, and the two can
// differ. The writer appends only what follows the opcode.
struct Form {
    std::int32_t opcode;
    std::size_t operands;  // words after the name
    void (*write)(std::vector<std::int32_t>& out, const Words& w);
};

const std::map<std::string_view, Form>& forms()
{
    // Built once, on the first call. The keys view string literals, which outlive the map.
    static const std::map<std::string_view, Form> kForms = {
        {"panel", {TUT_SET_PANEL, 1, [](auto& o, const Words& w) { o.push_back(layoutOf(w[1])); }}},
        {"scene-layout",
         {TUT_OP47, 1,
          [](auto& o, const Words& w) {
              // Not layoutOf, because -1 for no layout is refused here.
              o.push_back(numberWord(w[1], 0, kLastLayout, "layout"));
          }}},
        {"show-panel",
         {TUT_SHOW_PANEL, 6,
          [](auto& o, const Words& w) {
              o.insert(o.end(),
                       {text(w[1]), text(w[2]), numberWord(w[3], kFirstPair, kLastPair, "pair"),
                        numberWord(w[4], 0, 126, "sequence"), offset(w[5]), offset(w[6])});
          }}},
        {"show-text",
         {TUT_SHOW_TEXT, 2,
          [](auto& o, const Words& w) {
              o.insert(o.end(), {text(w[1]), text(w[2])});
          }}},
        {"show-note",
         {TUT_SHOW_NOTE, 1,
          [](auto& o, const Words& w) {
              // The 0 is a fixed second operand with no word in the description, so one source
              // word becomes two numbers after the opcode.
              o.insert(o.end(), {text(w[1]), 0});
          }}},
        {"wait-key", {TUT_WAIT_KEY, 0, [](auto&, const Words&) {}}},
        {"wait-move",
         {TUT_WAIT_MOVE, 4,
          [](auto& o, const Words& w) {
              place(o, w, 1);
              o.push_back(choice(w[4], "present", "gone"));
          }}},
        {"wait-cards",
         {TUT_WAIT_CARDS_AT, 6,
          [](auto& o, const Words& w) {
              place(o, w, 1);
              place(o, w, 4);
          }}},
        {"wait-table",
         {TUT_WAIT_TABLE_COUNT, 1, [](auto& o, const Words& w) { o.push_back(count(w[1])); }}},
        {"wait-foundations",
         {TUT_WAIT_FOUNDATION_COUNT, 1, [](auto& o, const Words& w) { o.push_back(count(w[1])); }}},
        {"hand",
         {TUT_SET_FLAG, 1,
          [](auto& o, const Words& w) { o.push_back(choice(w[1], "on", "off")); }}},
        {"restore-hand", {TUT_RESTORE_HAND, 0, [](auto&, const Words&) {}}},
        {"spots",
         {TUT_SET_SPOTS, 4,
          [](auto& o, const Words& w) {
              // Piles and cards alternate and differ in range: -2 is accepted in words 1 and 3,
              // refused in words 2 and 4.
              o.insert(o.end(), {spot(w[1]), spotCard(w[2]), spot(w[3]), spotCard(w[4])});
          }}},
    };
    return kForms;
}

void instruction(std::vector<std::int32_t>& out, const Words& w)
{
    const auto found = forms().find(w[0]);
    if (found == forms().end()) throw WordFault{"\"" + std::string(w[0]) + "\" is no instruction"};
    const Form& form = found->second;
    // Must come before the write, since the writers index the words unchecked.
    if (w.size() != form.operands + 1) {
        throw WordFault{std::string(w[0]) + " takes " + std::to_string(form.operands) +
                        " values, not " + std::to_string(w.size() - 1)};
    }
    // The opcode goes out before the operands are parsed, so a bad operand leaves half an
    // instruction behind; parseLessonDescription clears the list then.
    out.push_back(form.opcode);
    // Called for each form, which is why those without operands carry an empty writer and not a
    // null pointer.
    form.write(out, w);
}

}  // namespace

LessonDescription parseLessonDescription(std::string_view source, std::string_view sourceName)
{
    LessonDescription lesson;
    lesson.error = readWordLines(source, sourceName,
                                 [&lesson](const Words& w) { instruction(lesson.words, w); });
    if (!lesson.error.empty()) lesson.words.clear();
    return lesson;
}

std::vector<std::uint8_t> lessonBytes(const std::vector<std::int32_t>& words)
{
    std::vector<std::uint8_t> bytes;
    for (std::int32_t word : words) {
        // High byte first. The cast to 16 bits keeps negatives in two's complement: -1 gives FF
        // FF, -5 gives FF FB, 300 gives 01 2C. Words must already fit 16 bits, as higher bits are
        // dropped.
        bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(word) >> 8));
        bytes.push_back(static_cast<std::uint8_t>(word));
    }
    return bytes;
}

DeckDescription parseDeckDescription(std::string_view source, std::string_view sourceName)
{
    DeckDescription deck;
    deck.error = readWordLines(source, sourceName, [&deck](const Words& w) {
        // A line may name several cards, and line breaks leave no mark in the bytes: card n is at
        // 2n (rank) and 2n + 1 (suit). Neither the number of cards nor repeats are checked.
        for (std::string_view word : w) {
            const CardName c = cardWord(word);
            deck.bytes.push_back(static_cast<std::uint8_t>(c.rank));
            deck.bytes.push_back(static_cast<std::uint8_t>(c.suit));
        }
    });
    if (!deck.error.empty()) deck.bytes.clear();
    return deck;
}

}  // namespace pack
