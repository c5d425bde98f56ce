#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The words and numbers of the content's description files, shared by their parsers.
namespace content {

// A fault of one description line; the parser adds the file and the line.
struct DescriptionFault {
    std::string message;
};

// The words of line, separated by blanks and tabs.
[[nodiscard]] std::vector<std::string_view> wordsOf(std::string_view line);

// word as a decimal number in low..high; throws DescriptionFault naming what otherwise.
[[nodiscard]] std::int32_t numberOf(std::string_view word, std::int32_t low, std::int32_t high,
                                    std::string_view what);

}  // namespace content
