#pragma once

#include "game/core/Play.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/String.h"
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

    // The solver's line from p, each move given to play(p, move), which plays it and applies
    // it to p, while the table lasts; the solver must find a line.
    template <class Solver, class Position, class Play>
    void playSolverLine(Solver& solver, Position p, Play play)
    {
        ASSERT_TRUE(solver.solve(p));
        for (const auto& m : solver.line()) {
            ASSERT_TRUE(isTableState(::statics().cGame_s_state));
            play(p, m);
        }
    }

    // The first legal move of p's own rules, at most limit of them, until the deal ends; then
    // p has no move left either.
    template <class Position, class Play>
    void playFirstMoves(Position p, std::int32_t limit, Play play)
    {
        for (std::int32_t n = 0; n < limit && isTableState(::statics().cGame_s_state); ++n) {
            const auto moves = p.legalMoves();
            ASSERT_FALSE(moves.empty()) << "the solver sees no move, the game plays on";
            play(p, moves.front());
        }
        EXPECT_TRUE(p.legalMoves().empty());
    }

    // The win animation ends within limit frames in "You won!".
    void expectWonScreen(std::int32_t limit)
    {
        const StaticFields& f = ::statics();
        EXPECT_EQ(f.cGame_s_state, STATE_WIN_ANIMATION);
        for (std::int32_t n = 0; n < limit && f.cGame_s_state != STATE_GAME_WON; ++n) frames(1);
        ASSERT_EQ(f.cGame_s_state, STATE_GAME_WON);
        frames(2);
        EXPECT_EQ(logTextOf(f.cGame_s_messageText), "You won!");
    }

    // The deal is lost within limit frames, with "No moves left. Game over.".
    void expectLostScreen(std::int32_t limit)
    {
        const StaticFields& f = ::statics();
        for (std::int32_t n = 0; n < limit && f.cGame_s_state != STATE_GAME_LOST; ++n) frames(1);
        ASSERT_EQ(f.cGame_s_state, STATE_GAME_LOST);
        frames(2);
        EXPECT_EQ(logTextOf(f.cGame_s_messageText), "No moves left. Game over.");
    }

    cGame* m_game = nullptr;
};
