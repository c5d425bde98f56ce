#pragma once

#include <cstdint>
#include <string_view>

// The user-interface language as the handset reports it: a language id whose low ten bits
// are the primary language and whose upper bits the sublanguage.
namespace language {

inline constexpr std::uint16_t kPrimaryMask = 0x3FF;
inline constexpr std::uint16_t kEnglishUs = 0x0409;

// The id of a POSIX locale name ("de_CH.UTF-8", "fr", "C"); English for a name it does not
// know. The sublanguage is 1, or 2 for the second region of a language (de_CH, fr_BE,
// pt_PT...), as the handset numbers them.
std::uint16_t languageIdOfLocale(std::string_view locale);

// From the first set of LC_ALL, LC_MESSAGES and LANG; English when none is set.
std::uint16_t userInterfaceLanguage();

}  // namespace language
