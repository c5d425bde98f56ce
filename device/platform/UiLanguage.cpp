/*
 * Turns the process's locale settings into a language id. The first environment variable with a
 * value is split into language and region, the language is looked up in a fixed table, and the
 * region chooses the sublanguage.
 */
#include "device/platform/UiLanguage.h"

#include <array>
#include <cstdlib>

namespace language {

namespace {

struct LanguageCode {
    std::string_view code;
    std::uint16_t primary;
    std::string_view secondRegion;  // the region of sublanguage 2, "" for none
};

constexpr std::array<LanguageCode, 9> kLanguages = {{
    {"cs", 0x05, ""},
    {"de", 0x07, "CH"},
    {"en", 0x09, "GB"},
    {"es", 0x0A, "MX"},
    {"fr", 0x0C, "BE"},
    {"it", 0x10, "CH"},
    {"ja", 0x11, ""},
    {"nl", 0x13, "BE"},
    {"pt", 0x16, "PT"},
}};

std::uint16_t sublanguage(const LanguageCode& language, std::string_view region)
{
    // Without the empty test, plain "cs" would match its empty second region and get sublanguage
    // 2.
    return !language.secondRegion.empty() && region == language.secondRegion ? 2 : 1;
}

}  // namespace

std::uint16_t languageIdOfLocale(std::string_view locale)
{
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    std::string_view region;
    if (const auto underscore = locale.find('_'); underscore != std::string_view::npos) {
        region = locale.substr(underscore + 1, 2);
    }
    for (const LanguageCode& language : kLanguages) {
        if (language.code == code) {
            // The shift binds before the OR: "de_CH" gives 0x07 | 2 << 10 = 0x0807, and "de" gives
            // 0x0407.
            return static_cast<std::uint16_t>(language.primary | sublanguage(language, region)
                                                                     << 10);
        }
    }
    return kEnglishUs;
}

std::uint16_t userInterfaceLanguage()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, so the next name is tried.
        if (value != nullptr && *value != '\0') return languageIdOfLocale(value);
    }
    return kEnglishUs;
}

}  // namespace language
