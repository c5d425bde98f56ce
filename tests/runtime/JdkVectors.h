#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Reads the reference vectors that tests/jdk/MakeVectors.java recorded from a Java runtime:
// one case a line, fields separated by single spaces, a '#' line naming the columns.
namespace jdk {

struct Case {
    std::string text;  // the whole line, for failure messages
    std::vector<std::string> fields;
};

// The cases of the file name in tests/jdk; empty when the file cannot be read, which the
// tests treat as a failure rather than as nothing to compare.
inline std::vector<Case> readCases(std::string_view name)
{
    std::ifstream in(std::string(CARDORIA_JDK_VECTORS_DIR) + "/" + std::string(name));
    std::vector<Case> cases;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        Case next{line, {}};
        std::istringstream words(line);
        for (std::string field; words >> field;) next.fields.push_back(field);
        cases.push_back(std::move(next));
    }
    return cases;
}

// A field of the form call[=result]; the result is absent for a call that gives none.
struct Call {
    std::string name;
    std::optional<std::string> result;
};

inline Call splitCall(const std::string& field)
{
    const std::size_t equals = field.find('=');
    if (equals == std::string::npos) return {field, std::nullopt};
    return {field.substr(0, equals), field.substr(equals + 1)};
}

// The numbers between the parentheses of a call such as "read(2,4)".
inline std::vector<std::int64_t> callArguments(const std::string& name)
{
    std::vector<std::int64_t> arguments;
    const std::size_t open = name.find('(');
    if (open == std::string::npos) return arguments;
    std::istringstream list(name.substr(open + 1));
    for (std::string argument; std::getline(list, argument, ',');) {
        arguments.push_back(std::stoll(argument));
    }
    return arguments;
}

// A recorded exception result, "!java.io.EOFException", as the name of our class,
// "java_io_EOFException"; empty for any other result.
inline std::string exceptionClass(std::string_view result)
{
    if (result.empty() || result[0] != '!') return {};
    std::string name(result.substr(1));
    for (char& c : name) {
        if (c == '.') c = '_';
    }
    return name;
}

// Hex text, two digits a byte ("-" for no bytes), as the bytes it stands for.
inline std::vector<std::uint8_t> fromHex(std::string_view hex)
{
    std::vector<std::uint8_t> bytes;
    if (hex == "-") return bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

// Values as fixed-width lower-case hex, digits characters each: 2 for bytes, 4 for UTF-16.
template <class Values>
std::string toHex(const Values& values, int digits)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const auto value : values) {
        const auto bits = static_cast<std::uint32_t>(value) & ((1u << (4 * digits)) - 1);
        for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
            hex += kDigits[(bits >> shift) & 15];
        }
    }
    return hex;
}

}  // namespace jdk
