#pragma once

#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "runtime/Log.h"
#include "runtime/lang/String.h"
#include "tests/game/frontend/LayoutFixture.h"
#include "tests/game/table/TableFixture.h"

#include <string>
#include <vector>

// Lines logged while a test runs.
class LogRecorder final : public LogSink {
public:
    LogRecorder() : m_previous(setLogSink(this)) {}
    ~LogRecorder() { setLogSink(m_previous); }
    void write(LogKind, std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;

private:
    LogSink* m_previous;
};

// A lesson over a fake table: the layout fixture's canvas, tiny font and layouts, the key
// tables, texts from a cache the test fills, and a Klondike table in play phase
// PLAY_TUTORIAL that the test lays out in the table notation.
class TutorialTest : public LayoutTest {
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        if (::statics().cGame_s_keyCounters == nullptr) KeyState::createTables();
        StaticFields& f = ::statics();
        f.cGame_s_textCache = newObjectArray(64);
        f.cGame_s_elemTexts = newObjectArray(layout::kTextSlotCount);
        f.cGame_s_variant = f.cGame_s_state = f.cGame_s_nextState = STATE_KLONDIKE;
        f.cGame_s_tutorialActive = true;
        f.cGame_s_playPhase = PLAY_TUTORIAL;
        f.cGame_s_piles = notation::pilesOf({"", "", ""}, 8);
        f.cGame_s_foundations = notation::pilesOf({"", "", "", ""}, 13);
        f.cGame_s_tutorialSpotPileA = f.cGame_s_tutorialSpotCardA = -1;
        f.cGame_s_tutorialSpotPileB = f.cGame_s_tutorialSpotCardB = -1;
    }

    static void text(std::int32_t id, const char* value)
    {
        ::statics().cGame_s_textCache->data()[id] = newStringFromAscii(value);
    }

    static void script(const std::vector<std::int32_t>& words)
    {
        StaticFields& f = ::statics();
        ShortArray* s = newShortArray(static_cast<std::int32_t>(words.size()));
        for (std::size_t i = 0; i < words.size(); ++i) {
            s->data()[i] = static_cast<std::int16_t>(words[i]);
        }
        f.cGame_s_tutorialScript = s;
        f.cGame_s_tutorialPc = 0;
        f.cGame_s_tutorialOpcode = words.empty() ? 0 : words[0];
    }

    // One frame of the script with the game keys pressed in it; true when the script ended.
    static bool step(const std::vector<std::int32_t>& keys = {})
    {
        KeyState::resetKeys();
        for (std::int32_t key : keys) KeyState::pressKey(key);
        KeyState::updateKeys();
        ::statics().cGame_s_playPhase = PLAY_TUTORIAL;
        return cGame::runTutorialScript();
    }
};
