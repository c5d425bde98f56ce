#include "game/core/cGame.h"

#include "runtime/StringConstants.h"
#include "runtime/lang/String.h"
#include "runtime/lang/StringBuffer.h"

#include <array>

namespace {

constexpr std::int32_t kEmptyText = 46;
constexpr std::int32_t kPlaceholder = 53;
constexpr std::int32_t kNoNumber = -1;
// The goal "win the game", which with a number becomes "win within N minutes" (text 242).
constexpr std::int32_t kWinText = 193;
constexpr std::int32_t kTimedWinText = 242;
// "Complete N runs of one suit" with one run reads as text 212.
constexpr std::int32_t kRunsText = 213;
constexpr std::int32_t kOneRunText = 212;
constexpr std::int32_t kVariants = 12;
constexpr std::int32_t kLevels = 9;

struct Goal {
    std::int16_t text;
    std::int16_t number;  // kNoNumber: the text carries none
};

// By variant index (the table states 20..31), the nine levels in the order of the
// challenge bits: three tiers of three.
constexpr std::array<std::array<Goal, kLevels>, kVariants> kGoals = {{
    {{{193, 7},
      {196, 30},
      {224, -1},
      {193, 10},
      {196, 10},
      {216, -1},
      {193, -1},
      {196, 5},
      {194, -1}}},
    {{{193, -1},
      {243, 13},
      {245, -1},
      {196, 15},
      {243, 9},
      {233, -1},
      {196, 8},
      {243, 5},
      {234, -1}}},
    {{{193, 2},
      {226, -1},
      {249, -1},
      {193, -1},
      {227, -1},
      {255, 4},
      {241, -1},
      {229, -1},
      {256, 2}}},
    {{{193, 2},
      {252, 16},
      {244, -1},
      {193, 3},
      {252, 10},
      {232, -1},
      {193, -1},
      {252, 6},
      {228, -1}}},
    {{{193, 7},
      {222, -1},
      {238, -1},
      {193, -1},
      {196, 13},
      {239, -1},
      {223, -1},
      {254, -1},
      {194, -1}}},
    {{{193, 2},
      {196, 10},
      {235, -1},
      {193, -1},
      {247, -1},
      {251, 4},
      {230, -1},
      {252, 6},
      {206, -1}}},
    {{{193, -1},
      {199, -1},
      {240, -1},
      {204, -1},
      {196, 8},
      {248, -1},
      {203, -1},
      {200, -1},
      {205, -1}}},
    {{{193, 7},
      {210, -1},
      {253, -1},
      {193, -1},
      {196, 5},
      {217, -1},
      {218, -1},
      {194, -1},
      {215, -1}}},
    {{{193, -1},
      {196, 15},
      {197, -1},
      {960, -1},
      {208, 15},
      {196, 5},
      {200, -1},
      {208, 5},
      {225, -1}}},
    {{{193, -1},
      {211, 2},
      {196, 30},
      {196, 5},
      {208, 8},
      {207, -1},
      {254, -1},
      {194, -1},
      {218, 1}}},
    {{{193, 13},
      {201, -1},
      {213, 4},
      {193, -1},
      {213, 3},
      {263, -1},
      {215, -1},
      {213, 2},
      {213, 1}}},
    {{{193, 5},
      {219, -1},
      {194, -1},
      {193, -1},
      {220, -1},
      {243, 4},
      {200, -1},
      {221, -1},
      {196, 2}}},
}};

// Every occurrence of pattern in text replaced; an empty pattern occurs nowhere. Null
// arguments give text itself.
String* replaceAll(String* text, String* pattern, String* replacement)
{
    if (text == nullptr || pattern == nullptr || replacement == nullptr) return text;
    if (pattern->length() == 0 || text->indexOf(pattern) < 0) return text;
    StringBuffer* out = newStringBuffer(text->length() + 8);
    if (out == nullptr) return text;
    std::int32_t from = 0;
    for (std::int32_t at = text->indexOf(pattern); at >= 0; at = text->indexOf(pattern, from)) {
        out->append(text->substring(from, at));
        out->append(replacement);
        from = at + pattern->length();
    }
    out->append(text->substring(from));
    return out->toString();
}

}  // namespace

String* TextFormat::getChallengeText(std::int32_t variant, std::int32_t level)
{
    if (variant < 0 || variant >= kVariants || level < 0 || level >= kLevels) {
        return getStringConstant(kEmptyText);
    }
    const Goal goal = kGoals[static_cast<std::size_t>(variant)][static_cast<std::size_t>(level)];
    String* placeholder = getStringConstant(kPlaceholder);
    if (goal.text == kWinText && goal.number != kNoNumber) {
        return replaceAll(cGame::getString(kTimedWinText), placeholder,
                          String::valueOf(goal.number));
    }
    if (goal.text == kRunsText && goal.number == 1) return cGame::getString(kOneRunText);
    String* number =
        goal.number == kNoNumber ? getStringConstant(kEmptyText) : String::valueOf(goal.number);
    return cGame::replaceFirst(cGame::getString(goal.text), placeholder, number);
}
