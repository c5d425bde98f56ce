#pragma once

#include "engine/TesselPlayer.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "tests/engine/SpriteFixture.h"
#include "tests/game/table/TableFixture.h"

#include <sstream>
#include <string>
#include <vector>

// A table for moves: seven columns of 18 slots, four foundations, a 24-slot waste, a deck of
// 52, a hand of 14, an empty undo log, and (unless a test drops them) a hand and a figure
// whose every animation is two frames of one tick, so an action ends after one advance.
class MovesTest : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        StaticFields& f = statics();
        f.cGame_s_variant = STATE_KLONDIKE;
        f.cGame_s_state = STATE_KLONDIKE;
        f.cGame_s_nextState = STATE_KLONDIKE;
        f.cGame_s_playMode = PLAY_MODE_QUICK;
        f.cGame_s_soundOn = true;
        f.cGame_s_heldCards = newByteArray(14);
        f.cGame_s_heldCount = 0;
        f.cGame_s_heldFrom = -1;
        f.cGame_s_handAction = -1;
        f.cGame_s_waste = newByteArray(24);
        f.cGame_s_wasteCount = 0;
        f.cGame_s_deckSize = 52;
        f.cGame_s_deck = newByteArray(52);
        f.cGame_s_stockCount = 0;
        f.cGame_s_recentCards = newByteArray(4);
        f.cGame_s_recentCardsSaved = newByteArray(4);
        setFoundations({"", "", "", ""});
        f.cGame_s_handPlayer = newObject<TesselPlayer>(playerSprite(19), 0, 0);
        f.cGame_s_handPlayer->setAnimLooping(0);
        f.cGame_s_cursorPlayer = newObject<TesselPlayer>(playerSprite(4), 0, 480);
        f.cGame_s_cursorPlayer->setAnimLooping(0);
        cGame::initUndoLog();
    }

    static ASpriteEx* playerSprite(std::int32_t animations)
    {
        spritefixture::SpriteBuilder b;
        const std::int32_t dot = b.solid(2, 2, 0xFFFFFFFF);
        b.frame({{dot, 0, 0}});
        b.frame({{dot, 1, 0}});
        for (std::int32_t a = 0; a < animations; ++a) b.animation({{0}, {1}});
        return b.build();
    }

    static void cursorOn(std::int32_t zone, std::int32_t pile, std::int32_t card = 0)
    {
        StaticFields& f = ::statics();
        f.cGame_s_zone = zone;
        f.cGame_s_cursorPile = pile;
        f.cGame_s_cursorCard = card;
    }

    // The player's lift of n cards from the end of column pile.
    static void pickRun(std::int32_t pile, std::int32_t n)
    {
        cursorOn(0, pile, lastCardIndex(tablePile(pile)));
        ::statics().cGame_s_heldFrom = pile;
        for (std::int32_t k = 0; k < n; ++k) cGame::pickUpCard();
    }

    // What the run step does with a hand action 4 in PLAY_HAND_DONE: the cards go down.
    static void finishHand()
    {
        StaticFields& f = ::statics();
        if (f.cGame_s_playPhase == PLAY_HAND_DONE && f.cGame_s_handAction == 4) {
            cGame::dropAllHeld(false);
            cGame::setHandAction(-1);
            f.cGame_s_playPhase = PLAY_RETARGET;
        }
        f.cGame_s_undoReplaying = false;
    }

    // The game whose run step settle, key, tap and play drive; set by the game's fixture.
    void (*m_runStep)() = nullptr;
    // Fake milliseconds a frame advances the clock.
    std::uint32_t m_frameMs = 0;
    // Frames settle waits at most before it fails the test.
    std::int32_t m_settleFrames = 400;
    // A won or lost deal counts as settled, whatever its phase.
    bool m_settledAtEnd = false;

    // One frame of the run step with the hand's advance.
    void frame()
    {
        m_now += m_frameMs;
        m_runStep();
        cGame::advanceHand();
        ::statics().cGame_s_undoReplaying = false;
    }

    // Frames until the table waits for input again, the hand's action over (a lift's stays
    // current while cards are held) and no command or select still to come.
    void settle() { settle(m_settleFrames); }

    void settle(std::int32_t limit)
    {
        const StaticFields& f = ::statics();
        for (std::int32_t n = 0; n < limit; ++n) {
            frame();
            if (m_settledAtEnd && (f.cGame_s_gameWon || f.cGame_s_gameLost)) return;
            if (f.cGame_s_playPhase == PLAY_INPUT &&
                (f.cGame_s_handAction == -1 || f.cGame_s_handDone) && !f.cGame_s_commandPending &&
                !f.cGame_s_touchSelectLater) {
                return;
            }
        }
        ADD_FAILURE() << "the table did not settle";
    }

    void key(std::int32_t action)
    {
        StaticFields& f = ::statics();
        f.cGame_s_injectedKey = action;
        f.cGame_s_injectedKeyPending = true;
        settle();
        f.cGame_s_injectedKeyPending = false;
    }

    void tap(std::int32_t x, std::int32_t y)
    {
        StaticFields& f = ::statics();
        f.cGame_s_touchPressX = f.cGame_s_touchX = x;
        f.cGame_s_touchPressY = f.cGame_s_touchY = y;
        settle();
    }

    // A word "tX,Y": a tap at (X, Y); a game whose scripts name places reads its own.
    virtual void tapWord(const std::string& word)
    {
        const std::size_t comma = word.find(',');
        tap(std::stoi(word.substr(1, comma - 1)), std::stoi(word.substr(comma + 1)));
    }

    // Words: s select, r l u d the arrows, aN another action, t a tap (tapWord).
    void play(const std::string& script)
    {
        std::istringstream words(script);
        for (std::string w; words >> w;) {
            if (w == "s") key(5);
            else if (w == "u") key(1);
            else if (w == "d") key(2);
            else if (w == "l") key(3);
            else if (w == "r") key(4);
            else if (w[0] == 'a') key(std::stoi(w.substr(1)));
            else if (w[0] == 't') tapWord(w);
        }
    }

    // Every place of the table and the counters a move changes, one line each.
    static std::string dump()
    {
        const StaticFields& f = ::statics();
        std::string text;
        for (std::int32_t i = 0; i < tablePileCount(); ++i) {
            text += "pile " + std::to_string(i) + ": " + pileText(i, true) + "\n";
        }
        for (std::int32_t i = 0; i < foundationCount(); ++i) {
            text += "foundation " + std::to_string(i) + ": " + foundationText(i) + "\n";
        }
        text += "waste " + std::to_string(f.cGame_s_wasteCount) + ": " +
                notation::textOf(f.cGame_s_waste, true) + "\n";
        // The stock is the deck's last stockCount slots; a drawn slot is no place.
        text += "stock " + std::to_string(f.cGame_s_stockCount) + ":";
        for (std::int32_t i = lengthOf(f.cGame_s_deck) - f.cGame_s_stockCount;
             i < lengthOf(f.cGame_s_deck); ++i) {
            text += " " + notation::wordOf(slotOf(f.cGame_s_deck, i));
        }
        text += "\n";
        text += "cells: " + notation::textOf(f.cGame_s_freeCells, true) + "\n";
        text += "held " + std::to_string(f.cGame_s_heldCount) + ": " +
                notation::textOf(f.cGame_s_heldCards, true) + "\n";
        for (std::int32_t v :
             {f.cGame_s_clearedCards, f.cGame_s_countedMoves, f.cGame_s_stockPasses,
              f.cGame_s_lastMoveType, f.cGame_s_lastMoveZone, f.cGame_s_baseCard}) {
            text += std::to_string(v) + " ";
        }
        return text + "\n";
    }
};
