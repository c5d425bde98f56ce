#include "tools/playscript/Runner.h"

#include "device/lcdui/Display.h"
#include "device/lcdui/GameEntries.h"
#include "device/platform/TurnedDisplay.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "runtime/Application.h"
#include "runtime/MIDlet.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/util/WallClock.h"
#include "tools/playscript/FrameShot.h"
#include "tools/playscript/PlayedBefore.h"
#include "tools/playscript/RandomPlayer.h"
#include "tools/playscript/TableDump.h"

#include <ctime>
#include <utility>

namespace playscript {

namespace {

// What ends a run early: its status and its fault, without the "SCRIPT:LINE: " head.
struct Stop {
    int status;
    std::string text;
};

// The portrait point the game's pointer entries receive for a landscape window point, as
// the host turns it when the display is turned 270 degrees (AppHost::turnPoint): the portrait
// screen is kFrameHeight wide.
struct PortraitPoint {
    std::int32_t x;
    std::int32_t y;
};

PortraitPoint turnedAsTheHostTurns(std::int32_t x, std::int32_t y)
{
    const display::Point shown = display::portraitPixelAt(x, y, kFrameHeight);
    return {shown.x, shown.y};
}

// The script's wall clock: its date's time plus the frames' time since it was given.
std::int64_t s_dateMillis = 0;
const std::uint32_t* s_dateClock = nullptr;
std::uint32_t s_dateTick = 0;

std::int64_t scriptWallClock()
{
    const std::uint32_t since = s_dateClock != nullptr ? *s_dateClock - s_dateTick : 0;
    return s_dateMillis + since / 1000 * 1000;
}

// A table's hand actions are 1..9; anything else is none.
bool handActionRuns(std::int32_t action) { return action >= 1 && action <= 9; }

// The deal is over: its end states or the win animation run.
bool dealEnded()
{
    const std::int32_t state = statics().cGame_s_state;
    return state == STATE_GAME_LOST || state == STATE_GAME_WON || state == STATE_WIN_ANIMATION;
}

}  // namespace

// The table waits for the player, or its deal has ended: its state runs with no change
// pending, the play phase is PLAY_INPUT, and neither a hand action (a lift that holds its
// cards has ended), a queued command nor a touch's deferred select is still to run.
bool Runner::tableSettled()
{
    const StaticFields& f = statics();
    if (dealEnded()) return true;
    return isTableState(f.cGame_s_state) && f.cGame_s_nextState == f.cGame_s_state &&
           f.cGame_s_phase == PHASE_RUN && f.cGame_s_playPhase == PLAY_INPUT &&
           (!handActionRuns(f.cGame_s_handAction) || f.cGame_s_handDone) &&
           !f.cGame_s_commandPending && !f.cGame_s_touchSelectLater;
}

Runner::Runner(std::uint32_t& clock, std::string outFolder, std::ostream& out)
    : m_clock(clock), m_outFolder(std::move(outFolder)), m_out(out)
{
    StaticFields& f = statics();
    if (f.cGame_s_display != nullptr && f.Marlquin_s_game != nullptr) {
        f.cGame_s_display->setCurrent(f.Marlquin_s_game);
    }
    f.cGame_s_inPaint = false;
}

Outcome Runner::run(const Script& script)
{
    for (const Command& command : script.commands) {
        try {
            runCommand(command);
        } catch (const Stop& stop) {
            const std::string place = script.name + ":" + std::to_string(command.line);
            return {stop.status, place + ": " + stop.text};
        }
    }
    return {};
}

void Runner::runCommand(const Command& command)
{
    const std::vector<std::int32_t>& n = command.numbers;
    switch (command.op) {
    case Op::Seed: m_seed = n[0]; break;
    case Op::Play: play(command); break;
    case Op::Date: date(command); break;
    case Op::Page: page(command); break;
    case Op::Random: random(command); break;
    case Op::Frames: frames(n[0]); break;
    case Op::Key: key(n[0], n[1]); break;
    case Op::Tap: tap(n[0], n[1], n[2]); break;
    case Op::Drag: drag(command); break;
    case Op::Settle: settle(n[0]); break;
    case Op::Until: until(n[0], n[1]); break;
    case Op::Shot: shot(command.word); break;
    case Op::Print: m_out << stateLine() << '\n'; break;
    case Op::Expect: expect(command); break;
    case Op::Table: m_out << tableDump(); break;
    case Op::Close: close(); break;
    }
}

void Runner::frames(std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i) frame();
}

// One pass of the host's loop without its wait: the clock moves a frame's time, the canvas
// paints once, and the frame's sound requests are applied.
void Runner::frame()
{
    seedBeforeTableInit();
    m_clock += kFrameMs;
    Application::getInstance()->paintCycle();
    cGame::updateSounds();
    ++m_frames;
    if (statics().cGame_s_gameThreadState < 0) {
        throw Stop{kCheckFailed, "the game stopped in frame " + std::to_string(m_frames)};
    }
}

// The frame step switches states at a frame's end, so a table state in its init phase here
// deals in the frame about to run.
void Runner::seedBeforeTableInit()
{
    const StaticFields& f = statics();
    if (m_seed < 0 || !isTableState(f.cGame_s_state) || f.cGame_s_phase != PHASE_INIT) return;
    cGame::setRandomSeed(m_seed);
    m_seed = -1;
}

void Runner::play(const Command& command)
{
    const std::int32_t state = command.numbers[0];
    const bool fresh = command.numbers[3] == 1;
    if (!fresh && !markPlayedBefore(state)) {
        throw Stop{kBadInput, "no first-play flags can be had"};
    }
    StaticFields& f = statics();
    f.cGame_s_playMode = command.numbers[1];
    f.cGame_s_world = command.numbers[2];
    cGame::startLoading(state);
}

// The wall clock from the script's local time on, moving with the frames' clock.
void Runner::date(const Command& command)
{
    const std::vector<std::int32_t>& n = command.numbers;
    std::tm local{};
    local.tm_year = n[0] - 1900;
    local.tm_mon = n[1] - 1;
    local.tm_mday = n[2];
    local.tm_hour = n[3];
    local.tm_min = n[4];
    local.tm_isdst = -1;
    const std::tm asked = local;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == -1 || local.tm_mday != asked.tm_mday || local.tm_mon != asked.tm_mon) {
        throw Stop{kBadInput, "date: no such day"};
    }
    s_dateMillis = static_cast<std::int64_t>(seconds) * 1000;
    s_dateClock = &m_clock;
    s_dateTick = m_clock;
    setWallClockSourceForTesting(&scriptWallClock);
}

void Runner::page(const Command& command)
{
    StaticFields& f = statics();
    f.cGame_s_textPageKind = command.numbers[0];
    if (command.numbers[1] >= 0) f.cGame_s_selectedVariant = command.numbers[1];
    if (f.cGame_s_textPageKind == cGame::kDayPage) cGame::prepareDayPage();
    // As from the menus, where the extras menu is: no hand over the page. A page opened over
    // the viewer runs the viewer's init again.
    f.cGame_s_showHand = false;
    if (f.cGame_s_state == STATE_TEXT_VIEWER && f.cGame_s_nextState == STATE_TEXT_VIEWER) {
        f.cGame_s_phase = PHASE_INIT;
        return;
    }
    cGame::setState(STATE_TEXT_VIEWER, true, true);
}

// A fault of the player names its seed and frame itself; a stopped game gets the seed added.
void Runner::random(const Command& command)
{
    const std::vector<std::int32_t>& n = command.numbers;
    RandomPlayer player(*this, static_cast<std::uint32_t>(n[1]), n[2], m_out);
    std::string fault;
    try {
        fault = player.play(n[0]);
    } catch (const Stop& stop) {
        throw Stop{stop.status, stop.text + " (random seed " + std::to_string(n[1]) + ")"};
    }
    if (!fault.empty()) throw Stop{kCheckFailed, fault};
}

void Runner::key(std::int32_t code, std::int32_t held)
{
    Application* application = Application::getInstance();
    application->keyPressed(code);
    frames(held);
    application->keyReleased(code);
    frame();
}

void Runner::tap(std::int32_t x, std::int32_t y, std::int32_t held)
{
    Application* application = Application::getInstance();
    const PortraitPoint p = turnedAsTheHostTurns(x, y);
    entries::pointerPressed(application, p.x, p.y);
    frames(held);
    entries::pointerReleased(application, p.x, p.y);
    frame();
}

// The press has a frame of its own; then the point moves in equal steps, one a frame, and is
// released where it ends.
void Runner::drag(const Command& command)
{
    const std::vector<std::int32_t>& n = command.numbers;
    const std::int32_t steps = n[4];
    Application* application = Application::getInstance();
    PortraitPoint p = turnedAsTheHostTurns(n[0], n[1]);
    entries::pointerPressed(application, p.x, p.y);
    frame();
    for (std::int32_t i = 1; i <= steps; ++i) {
        p = turnedAsTheHostTurns(n[0] + (n[2] - n[0]) * i / steps,
                                 n[1] + (n[3] - n[1]) * i / steps);
        entries::pointerDragged(application, p.x, p.y);
        frame();
    }
    entries::pointerReleased(application, p.x, p.y);
    frame();
}

void Runner::settle(std::int32_t most)
{
    for (std::int32_t i = 0; !tableSettled(); ++i) {
        if (i == most) {
            throw Stop{kCheckFailed, "not settled after " + std::to_string(most) +
                                         " frames: " + stateLine() + " handaction " +
                                         std::to_string(statics().cGame_s_handAction)};
        }
        frame();
    }
}

void Runner::until(std::int32_t state, std::int32_t most)
{
    const StaticFields& f = statics();
    for (std::int32_t i = 0; f.cGame_s_state != state || f.cGame_s_phase != PHASE_RUN; ++i) {
        if (i == most) {
            throw Stop{kCheckFailed, "state " + std::to_string(state) + " not reached after " +
                                         std::to_string(most) + " frames: " + stateLine()};
        }
        frame();
    }
}

void Runner::shot(const std::string& name)
{
    const std::string fault = writeFrameShot(m_outFolder + "/" + name);
    if (!fault.empty()) throw Stop{kBadInput, "shot " + name + ": " + fault};
}

void Runner::expect(const Command& command)
{
    const bool flags = command.word == kChallengesName;
    const std::string seen = flags ? challengeFlags(command.numbers.at(0)) : valueOf(command.word);
    if (seen == command.value) return;
    const std::string name =
        flags ? command.word + " " + std::to_string(command.numbers.at(0)) : command.word;
    throw Stop{kCheckFailed, "expected " + name + " " + command.value + ", found " + seen + " (" +
                                 stateLine() + ")"};
}

// What the host's quit does to the game before the runtime closes: the application is
// destroyed (Application::close's first step); the session's own close of the runtime then
// finds the game already saved.
void Runner::close() { Application::getInstance()->m_midlet->destroyApp(true); }

std::string Runner::valueOf(const std::string& name) const
{
    const StaticFields& f = statics();
    if (name == "frame") return std::to_string(m_frames);
    if (name == "state") return std::to_string(f.cGame_s_state);
    if (name == "phase") return std::to_string(f.cGame_s_phase);
    if (name == "playphase") return std::to_string(f.cGame_s_playPhase);
    if (name == "zone") return std::to_string(f.cGame_s_zone);
    if (name == "cursor") {
        return std::to_string(f.cGame_s_cursorPile) + "," + std::to_string(f.cGame_s_cursorCard);
    }
    if (name == "held") return std::to_string(f.cGame_s_heldCount);
    if (name == "cleared") return std::to_string(f.cGame_s_clearedCards);
    if (name == "won") return f.cGame_s_gameWon ? "1" : "0";
    if (name == "tutorialPc") return std::to_string(f.cGame_s_tutorialPc);
    if (name == "tutorialActive") return f.cGame_s_tutorialActive ? "1" : "0";
    return f.cGame_s_gameLost ? "1" : "0";
}

// The flags in memory, which every deal reloads from their store; none loaded reads as 0.
std::string Runner::challengeFlags(std::int32_t variant)
{
    const ShortArray* flags = statics().cGame_s_challengeBits;
    return std::to_string(flags != nullptr && flags->inBounds(variant) ? flags->data()[variant]
                                                                       : 0);
}

std::string Runner::stateLine() const
{
    std::string line;
    for (const char* name : kValueNames) {
        if (!line.empty()) line += ' ';
        line += std::string(name) + " " + valueOf(name);
    }
    return line;
}

}  // namespace playscript
