#pragma once

#include "tools/playscript/Script.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace playscript {

// The exit statuses of a run.
inline constexpr int kPassed = 0;
inline constexpr int kCheckFailed = 1;  // an expect or a settle failed, or the game stopped
inline constexpr int kBadInput = 2;     // a bad script, archive or output file

struct Outcome {
    int status = kPassed;
    std::string message;  // "SCRIPT:LINE: FAULT" unless passed
};

// Runs a script's commands on the started game of the installed runtime (Marlquin_s_game),
// as the host's loop would run it, but one frame at a time: each frame moves the clock by
// kFrameMs, runs one paint cycle and the frame's sound requests. Keys and pointer events go
// through the host's entries into the current canvas, pointer points turned as the host turns
// a window point (the script's points are landscape frame points). Main thread; the caller
// owns the clock that its tick source reads.
class Runner {
public:
    static constexpr std::uint32_t kFrameMs = 33;

    // The game's canvas becomes current, as the frame loop makes it. print writes to out;
    // shot writes into outFolder.
    Runner(std::uint32_t& clock, std::string outFolder, std::ostream& out);

    Outcome run(const Script& script);
    std::int32_t framesRun() const { return m_frames; }

    // The moves a player makes, each with its frames (as the commands of the same names).
    void frames(std::int32_t count);
    void frame();
    void key(std::int32_t code, std::int32_t held);
    void tap(std::int32_t x, std::int32_t y, std::int32_t held);

    // The table waits for input, or its deal has ended (what settle waits for).
    static bool tableSettled();

private:
    void runCommand(const Command& command);
    void seedBeforeTableInit();
    void play(const Command& command);
    void date(const Command& command);
    static void page(const Command& command);
    void random(const Command& command);
    void drag(const Command& command);
    void settle(std::int32_t most);
    void until(std::int32_t state, std::int32_t most);
    void shot(const std::string& name);
    void expect(const Command& command);
    static std::string challengeFlags(std::int32_t variant);
    void close();
    std::string valueOf(const std::string& name) const;
    std::string stateLine() const;

    std::uint32_t& m_clock;
    std::string m_outFolder;
    std::ostream& m_out;
    std::int32_t m_frames = 0;
    std::int64_t m_seed = -1;  // the seed waiting for a table's init; -1 for none
};

}  // namespace playscript
