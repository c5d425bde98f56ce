/*
 * Plays a parsed script against the real game in this process, under a clock that the run itself
 * moves. run installs the hooks, boots the game to its first dialog, then carries out the commands
 * in order until one returns a status other than kPassed. Input goes straight to the game's key
 * and pointer entries, and frame is the step through which the commands let game time pass.
 * Results are read from the game's shared static fields, so two runs must not overlap.
 */
#include "tools/playscript/PlayScript.h"

#include "device/lcdui/ApplicationClass.h"
#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"
#include "engine/TesselPlayer.h"
#include "game/core/GameParts.h"
#include "game/core/Marlquin.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "runtime/Application.h"
#include "runtime/HostSeams.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "tools/sprite/PngFile.h"

#include <cstdio>
#include <map>

namespace playscript {
namespace {

constexpr std::int32_t kFrameMs = 33;
constexpr std::int32_t kSettleFrames = 300;
constexpr std::int32_t kBootFrames = 600;
constexpr std::int32_t kFirstPlayStore = 127;
constexpr std::int32_t kFirstPlayBytes = 15;

const std::map<std::string, std::int32_t> kKeys = {
    {"up", -1},        {"down", -2},       {"left", -3}, {"right", -4}, {"select", -5},
    {"softleft", -6},  {"softright", -7},  {"star", 42}, {"hash", 35},
};

// One run: the clock, the game and where the script stands.
class Runner {
public:
    Runner(const Script& script, const Options& options) : m_script(script), m_options(options) {}

    int run()
    {
        // The tick source reports m_now alone, which grows by 33 ms a frame and by the delays the
        // event pump is asked for, so it doesn't follow the real clock.
        setHostTickSource([this] { return m_now; });
        setHostEventPump([this](std::int32_t delayMs) {
            // A negative delay would become a huge unsigned step, so it counts as 0.
            m_now += static_cast<std::uint32_t>(std::max(delayMs, 0));
        });
        installGameParts(m_options.parts);
        int status = start() ? kPassed : kBadInput;
        for (const Command& c : m_script.commands) {
            if (status != kPassed) break;
            m_command = &c;
            status = play(c);
        }
        // The hooks capture this, so they must be taken out before the runner goes; a failed
        // command breaks out of the loop and still comes here.
        installGameParts(nullptr);
        setHostTickSource({});
        setHostEventPump({});
        return status;
    }

private:
    bool start()
    {
        Application* app = Application::getInstance();
        app->setScreenImage(javax_microedition_lcdui_Image::createImage(480, 800));
        setApplicationFactory(&Marlquin::create);
        app->startApp();
        m_game = statics().Marlquin_s_game;
        statics().cGame_s_inPaint = false;
        if (m_game == nullptr) return fault("the game does not start");
        // The boot up to its first question: the texts, settings, layouts and font loaded.
        for (std::int32_t i = 0; i < kBootFrames && statics().cGame_s_state != STATE_DIALOG; ++i) {
            // Boot frames are counted in m_frames, so the frame value a script sees includes them.
            frame();
        }
        if (statics().cGame_s_state != STATE_DIALOG) return fault("the archive does not boot");
        return true;
    }

    // Returns false so that start can return it directly; the commands drop it and return a
    // status, some through the comma operator. Before the first command the line shown is 0.
    bool fault(const std::string& message) const
    {
        const std::int32_t line = m_command != nullptr ? m_command->line : 0;
        std::fprintf(stderr, "%s:%d: %s\n", m_script.path.c_str(), line, message.c_str());
        return false;
    }

    void frame()
    {
        StaticFields& f = statics();
        // The seed is held back until a table is about to run its init, so random numbers drawn
        // while loading don't change the deal. It must be set before runFrame, and is used once.
        if (m_seedPending && isTableState(f.cGame_s_state) && f.cGame_s_phase == PHASE_INIT) {
            cGame::setRandomSeed(m_seed);
            m_seedPending = false;
        }
        m_now += kFrameMs;
        cGame::runFrame(Application::getInstance()->m_screenGraphics);
        ++m_frames;
    }

    void frames(std::int32_t n)
    {
        for (std::int32_t i = 0; i < n; ++i) frame();
    }

    // Copies the old flags into a fresh array of 15 bytes, since the old one may be null or
    // shorter, then sets the byte for this table: state 20 is index 0, state 24 index 4. The array
    // is both put in the live field and written to the record store.
    void markPlayed(std::int32_t state)
    {
        StaticFields& f = statics();
        ByteArray* flags = newByteArray(kFirstPlayBytes);
        const ByteArray* old = f.cGame_s_firstPlayFlags;
        for (std::int32_t i = 0; old != nullptr && i < std::min(old->m_length, kFirstPlayBytes);
             ++i) {
            flags->data()[i] = old->data()[i];
        }
        if (flags->inBounds(state - STATE_VARIANT_FIRST))
            flags->data()[state - STATE_VARIANT_FIRST] = 1;
        f.cGame_s_firstPlayFlags = flags;
        cGame::writeRecordStore(getStringConstant(kFirstPlayStore), flags, 0, kFirstPlayBytes);
    }

    int playState(const Command& c)
    {
        StaticFields& f = statics();
        const std::int32_t state = c.numbers[0];
        if (!isTableState(state))
            return fault("state " + std::to_string(state) + " is no table"), kBadInput;
        // The flags, mode and world are set before startLoading so that they're in place when the
        // table loads.
        markPlayed(state);
        f.cGame_s_playMode = c.numbers.size() > 1 ? c.numbers[1] : PLAY_MODE_QUICK;
        f.cGame_s_world = c.numbers.size() > 2 ? c.numbers[2] : 0;
        cGame::startLoading(state);
        return kPassed;
    }

    int key(const Command& c)
    {
        std::int32_t code = 0;
        if (c.text.size() == 1 && c.text[0] >= '0' && c.text[0] <= '9') {
            code = c.text[0];
        } else if (auto k = kKeys.find(c.text); k != kKeys.end()) {
            code = k->second;
        } else {
            fault("unknown key '" + c.text + "'");
            return kBadInput;
        }
        // The key is down for one frame, and the count is the frames run after the release: with
        // 5, six frames pass in all.
        m_game->keyPressed(code);
        frame();
        m_game->keyReleased(code);
        frames(c.numbers.empty() ? 1 : c.numbers[0]);
        return kPassed;
    }

    // Landscape frame points, turned as the host delivers them.
    void press(std::int32_t x, std::int32_t y) { m_game->pointerPressed(479 - y, x); }
    // The screen is portrait, 480 by 800, so (0, 0) becomes (479, 0) and (799, 479) becomes (0,
    // 799).
    void release(std::int32_t x, std::int32_t y) { m_game->pointerReleased(479 - y, x); }

    int tap(const Command& c)
    {
        press(c.numbers[0], c.numbers[1]);
        frame();
        release(c.numbers[0], c.numbers[1]);
        frames(c.numbers.size() > 2 ? c.numbers[2] : 1);
        return kPassed;
    }

    int drag(const Command& c)
    {
        const auto& n = c.numbers;
        press(n[0], n[1]);
        // At least one step, which keeps the divisions below from dividing by zero.
        const std::int32_t steps = std::max(n[4], 1);
        for (std::int32_t i = 1; i <= steps; ++i) {
            frame();
            // Multiplying before dividing keeps the fraction, and the last step lands exactly on
            // the end point: x from 100 to 200 in 4 steps gives 125, 150, 175 and 200. The frame
            // before each move lets the game run once with the previous position.
            m_game->pointerDragged(479 - (n[1] + (n[3] - n[1]) * i / steps),
                                   n[0] + (n[2] - n[0]) * i / steps);
        }
        release(n[2], n[3]);
        frame();
        return kPassed;
    }

    // Waiting for input isn't enough by itself: a hand action, a pending command or a deferred
    // touch could still change the table. The hand action is -1 when there is none.
    bool settled() const
    {
        const StaticFields& f = statics();
        return f.cGame_s_playPhase == PLAY_INPUT && f.cGame_s_handAction == -1 &&
               !f.cGame_s_commandPending && !f.cGame_s_touchSelectLater;
    }

    int settle(const Command& c)
    {
        const std::int32_t limit = c.numbers.empty() ? kSettleFrames : c.numbers[0];
        for (std::int32_t i = 0; i < limit && !settled(); ++i) frame();
        if (settled()) return kPassed;
        fault("the table did not settle in " + std::to_string(limit) + " frames");
        return kFailed;
    }

    int shot(const Command& c)
    {
        const StaticFields& f = statics();
        if (f.cGame_s_frameImage == nullptr) return fault("no frame yet"), kFailed;
        sprite::Picture picture{kFrameWidth, kFrameHeight, {}};
        IntArray* row = newIntArray(kFrameWidth);
        for (std::int32_t y = 0; y < kFrameHeight; ++y) {
            f.cGame_s_frameImage->getRGB(row, 0, kFrameWidth, 0, y, kFrameWidth, 1);
            for (std::int32_t x = 0; x < kFrameWidth; ++x) {
                picture.argb.push_back(0xFF000000u | static_cast<std::uint32_t>(row->data()[x]));
            }
        }
        const std::string error = sprite::writePng(m_options.outputFolder + "/" + c.text, picture);
        if (error.empty()) return kPassed;
        fault(error);
        return kBadInput;
    }

    std::map<std::string, std::int32_t> values() const
    {
        const StaticFields& f = statics();
        return {{"frame", m_frames},
                {"state", f.cGame_s_state},
                {"phase", f.cGame_s_phase},
                {"playphase", f.cGame_s_playPhase},
                {"zone", f.cGame_s_zone},
                {"pile", f.cGame_s_cursorPile},
                {"card", f.cGame_s_cursorCard},
                {"held", f.cGame_s_heldCount},
                {"won", f.cGame_s_gameWon ? 1 : 0},
                {"lost", f.cGame_s_gameLost ? 1 : 0}};
    }

    int print()
    {
        std::string line;
        // The map is sorted by name, so card comes first and zone last, not the order written in
        // values.
        for (const auto& [name, value] : values()) line += name + " " + std::to_string(value) + " ";
        std::printf("%s\n", line.c_str());
        return kPassed;
    }

    int expect(const Command& c)
    {
        const auto all = values();
        auto found = all.find(c.text);
        // An unknown name is bad input, while a wrong value below is a failed check; the exit
        // status tells them apart.
        if (found == all.end()) return fault("no value named '" + c.text + "'"), kBadInput;
        if (found->second == c.numbers[0]) return kPassed;
        fault("expected " + c.text + " " + std::to_string(c.numbers[0]) + ", got " +
              std::to_string(found->second));
        return kFailed;
    }

    int play(const Command& c)
    {
        if (c.name == "seed") {
            m_seed = c.numbers[0];
            m_seedPending = true;
            return kPassed;
        }
        if (c.name == "play") return playState(c);
        if (c.name == "frames") return frames(c.numbers[0]), kPassed;
        if (c.name == "key") return key(c);
        if (c.name == "tap") return tap(c);
        if (c.name == "drag") return drag(c);
        if (c.name == "settle") return settle(c);
        if (c.name == "shot") return shot(c);
        if (c.name == "print") return print();
        // What is left is expect: the parser lets through no name outside its table, so a command
        // added there needs a branch here.
        return expect(c);
    }

    const Script& m_script;
    const Options& m_options;
    const Command* m_command = nullptr;
    cGame* m_game = nullptr;
    std::uint32_t m_now = 1000;
    std::int32_t m_frames = 0;
    std::int64_t m_seed = 0;
    bool m_seedPending = false;
};

}  // namespace

int runScript(const Script& script, const Options& options)
{
    Runner runner(script, options);
    return runner.run();
}

}  // namespace playscript
