#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// "/constants.bin", the game's string constants, from content/constants.txt: one constant a
// line, "INDEX TEXT", with the escapes of a texts file (tools/pack/TextPackWriter.h).
// The file: big-endian s32 count, then count x (u16 byte length + the text in modified
// UTF-8), constants numbered in file order.
namespace pack {

// The game reads constants up to index 229 without a range check, so the file always holds
// at least this many; indices the source does not give are empty.
inline constexpr std::size_t kConstantCount = 230;

struct ConstantsSource {
    std::vector<std::string> texts;  // UTF-8, at least kConstantCount
    std::string error;               // "NAME:LINE: fault"
};

[[nodiscard]] ConstantsSource parseConstants(std::string_view source, std::string_view sourceName);

struct ConstantsFile {
    std::vector<std::uint8_t> bytes;
    std::string error;  // names the constant that the format cannot hold
};

[[nodiscard]] ConstantsFile encodeConstants(const std::vector<std::string>& texts);

}  // namespace pack
