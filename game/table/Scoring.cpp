/*
 * Adds the parts of a finished game's score to the running points, keeps each variant's best
 * total, and closes the game by turning its clock into time played. All of it works on the shared
 * static fields, so nothing is passed between the two methods. tallyScore reads the variant that
 * endGame clears, so it has to run before endGame.
 */
#include "game/core/GameParts.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"

#include "runtime/JavaMath.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <algorithm>

// The score of a finished career game and the end of every game. Points may fall below 0: a
// missed target's negated reward lowers them, and nothing floors them.

namespace {

constexpr std::int32_t kPointsCap = 9999999;
constexpr std::int32_t kNoVariant = -1;
constexpr std::int32_t kBestScore = 0;

std::int32_t byteAt(const ByteArray* a, std::int32_t i)
{
    // A missing table or an index outside it reads as 0, so a world without a factor scores
    // nothing for its cleared cards.
    return a != nullptr && a->inBounds(i) ? a->data()[i] : 0;
}

std::int32_t shortAt(const ShortArray* a, std::int32_t i)
{
    return a != nullptr && a->inBounds(i) ? a->data()[i] : 0;
}

std::int32_t levelUnlock(std::int32_t world, std::int32_t slot)
{
    const ObjectArray* rows = statics().cGame_s_levelUnlockTable;
    if (rows == nullptr || !rows->inBounds(world)) return 0;
    return byteAt(static_cast<const ByteArray*>(rows->data()[world]), slot);
}

IntArray* statisticsOf(std::int32_t variant)
{
    ObjectArray* rows = statics().cGame_s_statistics;
    const std::int32_t i = variant - STATE_VARIANT_FIRST;
    if (rows == nullptr || !rows->inBounds(i)) return nullptr;
    return static_cast<IntArray*>(rows->data()[i]);
}

void setAchievement()
{
    if (gameParts().setWorldAchievement != nullptr) {
        gameParts().setWorldAchievement(statics().cGame_s_selectedVariant);
    }
}

void computeParts()
{
    StaticFields& f = statics();
    if (f.cGame_s_clearedCards < f.cGame_s_careerTarget) {
        // The sign is flipped in place: a reward of 500 becomes -500, and a second pass over the
        // same game would turn it positive again.
        f.cGame_s_levelReward = jmath::neg(f.cGame_s_levelReward);
    } else {
        const std::int32_t factor = byteAt(f.cGame_s_worldFactor, f.cGame_s_world);
        // Levels count from 0, hence the 1 added: level index 2, factor 10 and 30 cleared cards
        // give 3 * 10 * 30 = 900.
        f.cGame_s_clearedScore =
            jmath::mul(jmath::mul(f.cGame_s_selectedLevel + 1, factor), f.cGame_s_clearedCards);
        // The win bonus is already a part of the total, so an unlock value of 2 makes it count
        // twice.
        if (f.cGame_s_winBonus > 0 &&
            levelUnlock(f.cGame_s_world, f.cGame_s_selectedVariant) == 2) {
            f.cGame_s_scoreBonus = f.cGame_s_winBonus;
        }
    }
    f.cGame_s_challengeBonus =
        jmath::add(jmath::add(jmath::mul(6000, f.cGame_s_challengeTier0Count),
                              jmath::mul(9000, f.cGame_s_challengeTier2Count)),
                   jmath::mul(3000, f.cGame_s_challengeTier1Count));
}

std::int32_t totalOfParts()
{
    const StaticFields& f = statics();
    std::int32_t total = 0;
    for (std::int32_t part :
         {f.cGame_s_clearedScore, f.cGame_s_winBonus, f.cGame_s_pieceBonus,
          f.cGame_s_challengeBonus, f.cGame_s_scoreBonus, f.cGame_s_levelReward}) {
        total = jmath::add(total, part);
    }
    return total;
}

// A count-down clock becomes the time played.
std::int32_t elapsedClock()
{
    const StaticFields& f = statics();
    const std::int32_t clock = f.cGame_s_clock;
    if (f.cGame_s_variant == STATE_MEMORY_PAIRS) {
        // The clock is cut to whole seconds first: 42500 in world 1 gives 100000 - 42000 - 10000 =
        // 48000.
        return 100000 - (clock / 1000) * 1000 - f.cGame_s_world * 10000;
    }
    if (f.cGame_s_playMode == PLAY_MODE_QUICK && f.cGame_s_timedMode) {
        const std::int32_t limit =
            shortAt(f.cGame_s_timeLimits, f.cGame_s_variant - STATE_VARIANT_FIRST);
        // The limit is in seconds and the clock in milliseconds: a limit of 300 with 120500 left
        // gives 180000 played.
        return (limit - clock / 1000) * 1000;
    }
    return clock;
}

}  // namespace

void CardTable::tallyScore()
{
    StaticFields& f = statics();
    if (f.cGame_s_variant == STATE_MEMORY_PAIRS) {
        if (f.cGame_s_winBonus > 0) setAchievement();
    } else {
        computeParts();
    }
    const std::int32_t total = totalOfParts();
    f.cGame_s_points = std::min(jmath::add(f.cGame_s_points, total), kPointsCap);
    f.cGame_s_gameScore = total;
    IntArray* stats = statisticsOf(f.cGame_s_variant);
    if (stats != nullptr && stats->inBounds(kBestScore) && total > 0 &&
        total > stats->data()[kBestScore]) {
        stats->data()[kBestScore] = total;
    }
    cGame::saveStatistics();
}

void CardTable::endGame()
{
    StaticFields& f = statics();
    // The variant doubles as the mark of a running game, so a repeated call adds no play time
    // twice.
    if (f.cGame_s_variant == kNoVariant) return;
    // This needs the variant, so it comes before the variant is cleared, and the play seconds
    // below need its result.
    f.cGame_s_clock = elapsedClock();
    if (!f.cGame_s_tutorialActive && f.cGame_s_playMode != PLAY_MODE_LEARN) {
        f.cGame_s_playSeconds = jmath::add(f.cGame_s_playSeconds, f.cGame_s_clock / 1000);
    }
    if (f.cGame_s_playMode == PLAY_MODE_CAREER && f.cGame_s_targetReached) setAchievement();
    f.cGame_s_variant = kNoVariant;
    cGame::saveStatistics();
}
