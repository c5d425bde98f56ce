#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

// A play script: one command a line, words separated by blanks; blank lines and lines whose
// first word starts with '#' are skipped. Points are landscape frame points; X 0..799, Y 0..479.
//   seed N                       the generator's seed, set just before the frame that runs
//                                the next table's init (its deal)
//   play STATE [MODE [WORLD [fresh]]]
//                                a table state (20..33) marked played before and entered
//                                through the loading; play mode 0..3 (0), world 0..5 (0);
//                                with fresh its first-play flag is left as it is, so a
//                                first deal offers the lesson
//   date YYYY-MM-DD HH:MM        the wall clock reads this local time from now on, running
//                                with the frames' clock; given before the boot's first
//                                loading frame, it is the day the game starts on
//   page KIND [VARIANT]          the text viewer opens the page of kind 0..3 (the day page,
//                                a puzzle piece, the challenge list, the statistics) as the
//                                extras menu opens it: kind 0 loads the diary's history and
//                                shows today; VARIANT 0..11 is the game of kinds 2 and 3
//   frames N                     N frames
//   random FRAMES SEED [DEAL]    a player at random for FRAMES frames (RandomPlayer.h),
//                                its own random seeded by SEED, each deal for at most
//                                DEAL frames (300); prints a line at every round's start
//                                and a summary, and fails naming the seed and the frame
//   key NAME [FRAMES]            NAME held for FRAMES frames (1), then released for a frame
//   tap X Y [FRAMES]             pressed for FRAMES frames (1), then released for a frame
//   drag X Y X2 Y2 FRAMES        pressed at (X, Y) for a frame, moved to (X2, Y2) over FRAMES
//                                frames, then released there for a frame
//   settle [N]                   frames until the table waits for input (PLAY_INPUT, nothing
//                                moving, queued or deferred) or its deal has ended (states
//                                140, 141, 223), at most N (300)
//   until STATE [N]              frames until STATE has run its init (it is in its run phase),
//                                at most N (300)
//   shot NAME.png                the 800 x 480 frame as a PNG in the output folder
//   print                        "frame F state S phase P playphase Q zone Z cursor PILE,CARD
//                                held H cleared C won 0|1 lost 0|1" on standard output
//   expect NAME VALUE            one of print's values equals VALUE, or a lesson's:
//                                tutorialPc (the script's word) or tutorialActive (0|1)
//   expect challenges V VALUE    the challenge flags of variant index V (0..13) equal VALUE
//   table                        "table clock MS", then the table one line a place
//                                (TableDump.h), on standard output
//   close                        the program ends here as the window's close ends it: the
//                                application is destroyed, which keeps the running game (the
//                                end of a script ends it the same way); nothing may follow
// Key names: up, down, left, right, select, 0-9, star, hash, softleft, softright.
namespace playscript {

enum class Op {
    Seed,
    Play,
    Date,
    Page,
    Frames,
    Random,
    Key,
    Tap,
    Drag,
    Settle,
    Until,
    Shot,
    Print,
    Expect,
    Table,
    Close
};

struct Command {
    Op op = Op::Print;
    std::int32_t line = 0;              // 1-based line of the script
    std::vector<std::int32_t> numbers;  // the numeric arguments, defaults filled in
    std::string word;                   // shot's file name, expect's name
    std::string value;                  // expect's value
};

// The values print shows and expect compares, in print's order.
inline constexpr const char* kValueNames[] = {"frame",  "state", "phase",   "playphase", "zone",
                                              "cursor", "held",  "cleared", "won",       "lost"};

// The lesson's values, which expect compares and print leaves out.
inline constexpr const char* kLessonNames[] = {"tutorialPc", "tutorialActive"};

inline constexpr const char* kFreshWord = "fresh";

// The expect name of a variant's challenge flags, which takes the variant before the value.
inline constexpr const char* kChallengesName = "challenges";

inline constexpr std::int32_t kDefaultSettleFrames = 300;
inline constexpr std::int32_t kDefaultDealFrames = 300;

struct Script {
    std::string name;  // as the messages name it
    std::vector<Command> commands;
};

// The script, or the fault of its first bad line as "NAME:LINE: FAULT" (commands empty then).
struct ScriptRead {
    Script script;
    std::string fault;
};

[[nodiscard]] ScriptRead readScript(const std::string& name, std::istream& text);

// The key code the game receives for a key name; 0 for a name that is no key.
std::int32_t keyCodeOf(const std::string& name);

}  // namespace playscript
