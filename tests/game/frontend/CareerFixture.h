#pragma once

#include "game/core/GameParts.h"
#include "game/core/Play.h"
#include "tests/game/table/TableDriver.h"

#include <gtest/gtest.h>

#include <cstdint>

// The career's screens played frame by frame over the default archive: the game booted to
// its first question, in career mode, with fresh career records.
class CareerTest : public TableDriverTest {
protected:
    static constexpr std::int32_t kSoftLeft = -6;
    static constexpr std::int32_t kSoftRight = -7;
    static constexpr std::int32_t kFire = -5;
    static constexpr std::int32_t kUp = -1;
    static constexpr std::int32_t kDown = -2;
    static constexpr std::int32_t kLeft = -3;
    static constexpr std::int32_t kRight = -4;

    void SetUp() override
    {
        TableDriverTest::SetUp();
        bootToTheQuestion();
        ::statics().cGame_s_playMode = PLAY_MODE_CAREER;
    }

    // Loads the state and runs it to its run phase.
    void enter(std::int32_t state)
    {
        cGame::startLoading(state);
        ASSERT_TRUE(framesUntil(state, 400));
    }

    // A career Klondike deal of the world's slot 0 (seeded), dealt and at its level select.
    void startCareerDeal(std::int32_t world, std::int32_t points)
    {
        StaticFields& f = ::statics();
        f.cGame_s_world = world;
        f.cGame_s_points = points;
        f.cGame_s_selectedVariant = 0;
        cGame::setRandomSeed(16);
        cGame::startLoading(STATE_KLONDIKE);
        ASSERT_TRUE(framesUntil(STATE_LEVEL_SELECT, 400));
    }

    // A key held for a frame and released; then frames until a delayed select is reported.
    void press(std::int32_t code)
    {
        m_game->keyPressed(code);
        frames(1);
        m_game->keyReleased(code);
        frames(code == kFire ? 8 : 1);
    }

    // A touch at a landscape frame point: pressed for a frame, then released.
    void touch(std::int32_t x, std::int32_t y)
    {
        m_game->pointerPressed(479 - y, x);
        frames(1);
        m_game->pointerReleased(479 - y, x);
        frames(1);
    }

    // A copy of the game's table for a test to change and install; it outlives the game.
    GameParts m_parts = builtGameParts();
};
