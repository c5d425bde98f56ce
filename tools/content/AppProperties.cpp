/*
 * Checks a property text line by line and gathers the trimmed value of each property, stopping at
 * the first faulty line.
 */
#include "tools/content/AppProperties.h"

namespace content {

namespace {

constexpr char kLowestPrintable = ' ';
constexpr char kHighestPrintable = '~';

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The fault of one line, or "".
std::string lineFault(std::string_view line, std::vector<std::string>& values)
{
    // The whole line is checked before the blank test, so a tab is a fault even on an otherwise
    // blank line. Bytes above 127 fail whether char is signed or not.
    for (char c : line) {
        if (c < kLowestPrintable || c > kHighestPrintable)
            return "only printable ASCII may stand in app.jad";
    }
    if (trimmed(line).empty()) return "";
    // The first colon splits the line, so "A: b:c" gives the value "b:c". An empty value is kept
    // as an empty string.
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return "a property is \"KEY: VALUE\"";
    if (trimmed(line.substr(0, colon)).empty()) return "the property has no key";
    values.emplace_back(trimmed(line.substr(colon + 1)));
    return "";
}

}  // namespace

PropertiesSource parseProperties(std::string_view source, std::string_view sourceName)
{
    PropertiesSource result;
    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start < source.size(); ++lineNumber) {
        // A last line without a line feed ends at the source's size.
        const std::size_t end = std::min(source.find('\n', start), source.size());
        std::string_view line = source.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (std::string fault = lineFault(line, result.values); !fault.empty()) {
            // A fault discards the values gathered so far.
            return {{},
                    std::string(sourceName) + ":" + std::to_string(lineNumber + 1) + ": " + fault};
        }
    }
    return result;
}

}  // namespace content
