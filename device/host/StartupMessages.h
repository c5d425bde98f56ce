#pragma once

#include <cstdint>
#include <string_view>

// The six texts program start may show before the game's own texts are loaded, in the
// language of the user interface. Only kNotEnoughMemory is ever shown. Main thread.
namespace startup {

inline constexpr unsigned kInstalledQuestion = 0;
inline constexpr unsigned kLaunchFailure = 1;
inline constexpr unsigned kBoxTitle = 2;
inline constexpr unsigned kQuitQuestion = 3;
inline constexpr unsigned kNotEnoughMemory = 4;
inline constexpr unsigned kKeepDataQuestion = 5;
inline constexpr unsigned kMessageCount = 6;

// Fills the table for a primary language id (Czech 5, German 7, Spanish 10, French 12,
// Portuguese 22; English for any other).
void selectStartupMessages(std::int32_t primaryLanguage);

// The entry id of the table; "NULL" for a larger id or an entry not yet filled.
std::u16string_view startupMessage(unsigned id);

}  // namespace startup
