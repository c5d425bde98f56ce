#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The subcommands of `spritetool`, each given its own arguments (after the subcommand's name).
// A bad command line throws UsageError; any other fault throws Failure with its one-line
// message.
namespace spritetool {

struct UsageError {};

struct Failure {
    std::string message;
};

// font TTF SIZE CHARS SPRITE_OUT CHARMAP_OUT [COLOUR...]
void fontCommand(const std::vector<std::string>& args);
// frame SPRITE FRAME PNG_OUT [PALETTE]
void frameCommand(const std::vector<std::string>& args);
// text SPRITE CHARMAP TEXT PNG_OUT [PALETTE]
void textCommand(const std::vector<std::string>& args);

// Command-line pieces the subcommands share.
std::vector<std::uint8_t> readFile(const std::string& path);
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
// The UTF-16 units of UTF-8 text (characters above U+FFFF as surrogate pairs).
std::u16string utf16Of(const std::string& utf8);
// A whole decimal number in [low, high]; UsageError otherwise.
int numberArgument(const std::string& text, int low, int high);

}  // namespace spritetool
