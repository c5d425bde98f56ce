#pragma once

#include "game/core/Play.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/String.h"
#include "tests/game/table/TableDriver.h"
#include "tests/runtime/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// The game grids and the game information over the default archive, entered through their
// loading after the sound question, and driven by keys and taps as the host delivers them.
class GridTest : public TableDriverTest {
protected:
    static constexpr std::int32_t kUp = -1;
    static constexpr std::int32_t kDown = -2;
    static constexpr std::int32_t kLeft = -3;
    static constexpr std::int32_t kRight = -4;
    static constexpr std::int32_t kSelect = -5;
    static constexpr std::int32_t kLeftSoftkey = -6;
    static constexpr std::int32_t kRightSoftkey = -7;
    // The stores of the settings and of the world unlocks (string constants).
    static constexpr std::int32_t kSettingsStore = 150;
    static constexpr std::int32_t kUnlocksStore = 152;

    void SetUp() override
    {
        TableDriverTest::SetUp();
        bootToTheQuestion();
    }

    // The grid of play mode mode (and in career of world) entered through its loading, its
    // first run frame done.
    void enterGrid(std::int32_t mode, std::int32_t world = 0)
    {
        StaticFields& f = ::statics();
        f.cGame_s_playMode = mode;
        f.cGame_s_world = world;
        f.cGame_s_selectedVariant = 0;
        const std::int32_t state =
            mode == PLAY_MODE_CAREER ? STATE_WORLD_VARIANTS : STATE_VARIANT_SELECT;
        cGame::startLoading(state);
        ASSERT_TRUE(framesUntil(state, 400)) << "state " << f.cGame_s_state << " next "
                                             << f.cGame_s_nextState << " phase " << f.cGame_s_phase;
    }

    // A key pressed for a frame and released for a frame.
    void press(std::int32_t code)
    {
        m_game->keyPressed(code);
        frames(1);
        m_game->keyReleased(code);
        frames(1);
    }

    // Select reports once it is known that no second tap follows (200 ms).
    void select()
    {
        press(kSelect);
        frames(8);
    }

    // A touch at a landscape frame point, pressed for a frame and released for a frame.
    void touch(std::int32_t x, std::int32_t y)
    {
        m_game->pointerPressed(479 - y, x);
        frames(1);
        m_game->pointerReleased(479 - y, x);
        frames(1);
    }

    static std::string textSlot(std::int32_t slot)
    {
        const Object* text = ::statics().cGame_s_elemTexts->get(slot);
        return text != nullptr ? asciiOf(text) : std::string();
    }

    // The text id and text slot of a layout's element.
    static std::pair<std::int32_t, std::int32_t> elementText(std::int32_t layout,
                                                             std::int32_t element)
    {
        cGame::loadLayoutElement(layout, element);
        return {::statics().cGame_s_elemTextId, ::statics().cGame_s_elemTextSlot};
    }

    static std::int32_t storedByte(std::int32_t store, std::int32_t i)
    {
        ByteArray* bytes = cGame::readRecordStore(getStringConstant(store));
        return bytes != nullptr && bytes->inBounds(i) ? bytes->get(i) & 0xFF : -1;
    }
};
