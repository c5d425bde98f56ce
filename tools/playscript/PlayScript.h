#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GameParts;

// Scripts that play the game for tests: one command a line, '#' starts a comment.
//   seed N                     the generator's seed, set before the frame that runs a
//                              table's init (so the deal is N's)
//   play STATE [MODE [WORLD]]  the state (a number, or a name such as klondike) marked as
//                              played before and entered through the loading
//   frames N                   N frames
//   key NAME [FRAMES]          a key pressed for a frame, then FRAMES frames (1): up, down,
//                              left, right, select, 0-9, star, hash, softleft, softright
//   tap X Y [FRAMES]           a tap at the landscape frame point, then FRAMES frames (1)
//   drag X Y X2 Y2 FRAMES      a press, FRAMES frames of dragging to (X2, Y2), a release
//   settle [N]                 frames until the table waits for input with nothing moving,
//                              at most N (300)
//   shot NAME.png              the 800 x 480 frame as a picture in the output folder
//   print                      one line: frame, state, phases, zone, cursor, held, won, lost
//   expect NAME VALUE          one of print's values (frame, state, phase, playphase, zone,
//                              pile, card, held, won, lost) is VALUE
namespace playscript {

struct Command {
    std::string name;
    std::vector<std::int32_t> numbers;
    std::string text;  // shot's file name, key's name, expect's value name
    std::int32_t line = 0;
};

struct Script {
    std::string path;
    std::vector<Command> commands;
};

// The script of the file; a fault names "SCRIPT:LINE" and what is wrong ("" when none).
std::string readScript(const std::string& path, Script& script);
std::string parseScript(const std::string& path, const std::string& text, Script& script);

struct Options {
    std::string outputFolder = ".";
    const GameParts* parts = nullptr;  // the game's own table when null
};

// Exit statuses: 0 played through, 1 a failed expect or settle, 2 a bad script or archive.
inline constexpr int kPassed = 0;
inline constexpr int kFailed = 1;
inline constexpr int kBadInput = 2;

// Starts the game in the runtime that runs (its archive installed) and plays the script on
// it under a clock of 33 ms a frame, one paint cycle a frame; faults go to standard error.
int runScript(const Script& script, const Options& options);

}  // namespace playscript
