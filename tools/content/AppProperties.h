#pragma once

#include <string>
#include <string_view>
#include <vector>

// The checks of content/app.jad before it is stored: one "KEY: VALUE" property a line (LF or
// CRLF ends), blank lines allowed, printable ASCII only, since the game reads one character
// a byte and draws the values with its font (characters 1 and 2 would act as its escapes).
namespace content {

struct PropertiesSource {
    std::vector<std::string> values;  // in file order, trimmed as the game trims them
    std::string error;                // "NAME:LINE: fault"
};

[[nodiscard]] PropertiesSource parseProperties(std::string_view source,
                                               std::string_view sourceName);

}  // namespace content
