#pragma once

#include <array>
#include <cstdint>

// The goals of the challenges as the lists show them: for each variant index 0..11 (the
// table states 20..31) the nine levels in the order of the challenge bits (three tiers of
// three), each a text id and its number. The notices of met challenges show the test's own
// text (game/progress/ChallengeTests.cpp); the archive's checker holds each script to this
// table.

inline constexpr std::int32_t kGoalVariants = 12;
inline constexpr std::int32_t kGoalLevels = 9;

struct ChallengeGoal {
    std::int16_t text;
    std::int16_t number;  // -1: the text carries none
};

inline constexpr std::array<std::array<ChallengeGoal, kGoalLevels>, kGoalVariants> kGoals = {{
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

// The goal of a level of a variant index; both must be in range.
constexpr ChallengeGoal challengeGoal(std::int32_t variant, std::int32_t level)
{
    return kGoals[static_cast<std::size_t>(variant)][static_cast<std::size_t>(level)];
}
