#pragma once

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

class ByteArray;

namespace playscript {

class Runner;

// The heaps and the open files at a round's start, after a collection.
struct SoakFigures {
    std::int32_t objectBytes = 0;
    std::int32_t bufferBytes = 0;
    std::int32_t objects = 0;
    std::int32_t openFiles = 0;
};

// A player at random, for soak runs. From the current screen it plays the fourteen games in
// turn, a round being each of them once: quick play for the twelve patience games (with the
// count-down on every odd round, cut to half the deal's budget so that deals also end lost),
// career for memory pairs and the bonus round. A deal runs until it ends or its frame budget
// (counted from its table's first frame) is spent; then the next deal is loaded from the
// table, except after a round's last deal, which is left through the pause menu to the main
// menu. At a table it presses the table's keys and taps its places (TablePlaces.h) and its
// toolbar, asks for hints, undoes, plays the automatic moves (every other move in an eager
// half of the deals) and opens the pause menu and returns; in dialogs (yes, but no to the
// exit and the reset), messages, notices, the end states, the results, the confirmation, the
// level select and the loading's tip it goes on; any other screen starts the next deal.
// Every move goes through the game's key and pointer entries. Its random is its own, never
// the game's, so a seed repeats a run exactly.
//
// Checked as it plays, each fault named with the seed and the frame: after every settled
// move the table's invariants (with the dealt cards each in one place, in the games that keep
// them all) and the rules TableRules.h names; from the second round on, measured once the
// round's first table waits for input, the heaps' used bytes and the object count within a
// fixed slack of the second round's, and the open files the same; no screen held for longer
// than a limit. A stopped game (a failed frame) is the runner's check (Runner::frame), a
// crash the crash note's (CrashNote.h).
class RandomPlayer {
public:
    // A round's start may differ from round 2's by what the collector's conservative stack
    // scan happens to keep: a few hundred bytes and objects.
    static constexpr std::int32_t kObjectBytesSlack = 8 * 1024;
    static constexpr std::int32_t kBufferBytesSlack = 32 * 1024;
    static constexpr std::int32_t kObjectsSlack = 32;

    RandomPlayer(Runner& runner, std::uint32_t seed, std::int32_t dealFrames, std::ostream& out);

    // Plays for at least frames frames, then prints its summary. "" or the first fault, which
    // names the seed and the frame.
    std::string play(std::int32_t frames);

    // The figures of now, after a collection.
    static SoakFigures measure();
    // "" when now is within the slack of base and has as many open files, else the fault.
    static std::string growthOf(const SoakFigures& base, const SoakFigures& now);

private:
    void step();
    void tableStep();
    void randomMove();
    void tapSomewhere();
    void checkTable();
    ByteArray* dealtCards();
    void goOn();
    void answerDialog();
    void pauseStep();
    void startNextDeal();
    void startRound(std::int32_t round);
    void watchScreen();
    void printSummary() const;
    [[noreturn]] void fail(const std::string& what) const;
    std::int32_t below(std::int32_t n);

    Runner& m_runner;
    std::uint32_t m_seed;
    std::int32_t m_dealFrames;
    std::ostream& m_out;
    std::mt19937 m_random;

    std::int32_t m_deals = 0;       // deals started
    std::int32_t m_dealState = -1;  // the table state of the current deal
    std::int32_t m_dealStart = -1;  // the frame its table first ran; -1 before
    bool m_dealOver = true;         // it ended, or its budget is spent: leave it
    bool m_eager = false;           // it mostly plays the automatic moves
    bool m_countDownCut = false;    // its count-down still to be cut to the budget
    std::int32_t m_won = 0;
    std::int32_t m_lost = 0;
    std::int32_t m_lastEnd = -1;  // the end state seen last, counted once

    const ByteArray* m_dealtDeck = nullptr;  // the deck whose dealt cards m_dealt holds
    std::vector<std::int8_t> m_dealt;

    std::int32_t m_screen = -1;  // the state watched for being held too long
    std::int32_t m_screenSince = 0;
    std::int32_t m_roundToMeasure = -1;  // a round started whose figures are still to take
    SoakFigures m_baseline;              // the second round's
};

}  // namespace playscript
