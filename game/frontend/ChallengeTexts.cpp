#include "game/core/cGame.h"
#include "game/frontend/ChallengeGoals.h"

#include "runtime/StringConstants.h"
#include "runtime/lang/String.h"
#include "runtime/lang/StringBuffer.h"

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
    if (variant < 0 || variant >= kGoalVariants || level < 0 || level >= kGoalLevels) {
        return getStringConstant(kEmptyText);
    }
    const ChallengeGoal goal = challengeGoal(variant, level);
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

String* TextFormat::insertChallengeNumber(String* text, std::int32_t number)
{
    return replaceAll(text, getStringConstant(kPlaceholder), String::valueOf(number));
}
