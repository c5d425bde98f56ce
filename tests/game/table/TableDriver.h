#pragma once

#include "game/core/Play.h"
#include "runtime/StringConstants.h"
#include "tests/game/boot/BuiltArchiveFixture.h"

#include <gtest/gtest.h>

#include <cstdint>

// A table state played frame by frame over the default archive, by keys and taps as the host
// delivers them, from the loading of its state on.
class TableDriverTest : public BuiltArchiveTest {
protected:
    // The game booted to the sound question, the variants played before (no tutorial offer),
    // every first-run hint and world story told, in untimed quick play.
    void bootToTheQuestion()
    {
        m_game = bootGame();
        ASSERT_NE(m_game, nullptr);
        ASSERT_TRUE(framesUntil(STATE_DIALOG, 400));
        ByteArray* flags = newByteArray(15);
        for (std::int32_t i = 0; i < 15; ++i) flags->data()[i] = 1;
        cGame::writeRecordStore(getStringConstant(127), flags, 0, 15);
        StaticFields& f = ::statics();
        f.cGame_s_firstPlayFlags = nullptr;
        for (std::int32_t hint : {2, 3, 4}) f.cGame_s_settings->set(hint, 1);
        f.cGame_s_settings->set(5, 0x3F);
        f.cGame_s_playMode = PLAY_MODE_QUICK;
        f.cGame_s_timedMode = false;
    }

    void startTable(std::int64_t seed, std::int32_t state = STATE_KLONDIKE)
    {
        cGame::startLoading(state);
        StaticFields& f = ::statics();
        for (std::int32_t n = 0; n < 400 && f.cGame_s_nextState != state; ++n) frames(1);
        ASSERT_EQ(f.cGame_s_nextState, state);
        cGame::setRandomSeed(seed);
        ASSERT_TRUE(framesUntil(state, 5));
        settle();
    }

    // Frames until the table waits for input with nothing moving and no select deferred, or
    // the deal has ended.
    void settle()
    {
        const StaticFields& f = ::statics();
        for (std::int32_t n = 0; n < 600; ++n) {
            if (!isTableState(f.cGame_s_state)) return;
            if (f.cGame_s_playPhase == PLAY_INPUT &&
                (f.cGame_s_handAction == -1 || f.cGame_s_handDone) && !f.cGame_s_commandPending &&
                !f.cGame_s_touchSelectLater && f.cGame_s_selectTapCount == 0) {
                return;
            }
            frames(1);
        }
        ADD_FAILURE() << "the table did not settle";
    }

    void key(std::int32_t code)
    {
        m_game->keyPressed(code);
        frames(1);
        m_game->keyReleased(code);
        settle();
    }

    // A tap at a landscape frame point, turned as the host delivers it.
    void tap(std::int32_t x, std::int32_t y)
    {
        m_game->pointerPressed(479 - y, x);
        frames(1);
        m_game->pointerReleased(479 - y, x);
        frames(3);
        settle();
    }

    cGame* m_game = nullptr;
};
