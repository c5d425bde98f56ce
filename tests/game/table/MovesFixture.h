#pragma once

#include "engine/TesselPlayer.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "tests/engine/SpriteFixture.h"
#include "tests/game/table/TableFixture.h"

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
