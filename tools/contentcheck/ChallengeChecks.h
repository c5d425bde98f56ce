#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The check of a variant's challenge script against what the game and the lists need: nine
// challenges, each its bit, one test, the test's operands and the separator, with the bits
// 1..256 once each in level order; every text a notice of the script may show there, and
// without the number placeholder where the notice inserts no number; and each level's goal
// as the lists show it (game/frontend/ChallengeGoals.h).
namespace contentcheck {

// A text of the text pack by id; nullopt when it is missing or empty.
using TextLookup = std::function<std::optional<std::u16string>(std::int32_t)>;

// The script's faults, one a line ("" none): variant is the index 0..11, placeholder the
// text of string constant 53.
[[nodiscard]] std::vector<std::string> challengeScriptFaults(std::span<const std::int32_t> words,
                                                             std::int32_t variant,
                                                             const TextLookup& text,
                                                             const std::u16string& placeholder);

}  // namespace contentcheck
