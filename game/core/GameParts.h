#pragma once

#include "game/core/States.h"

#include <array>
#include <cstdint>

class String;
class javax_microedition_lcdui_Graphics;

// What the frame step runs of the game's screens and tables: per state the handler of each
// phase and its three paints, and the entries of the frame step, the background painter, the
// notices, the exit and the toolbar into the table, the front end and the saved progress.
// Each subsystem fills its own entries in the game's table (GameParts.cpp); a null entry does
// nothing. Tests install a table of their own.
using GameStep = void (*)();

// The shape of a table game's fresh deal, which a saved game of its state must have to be
// restored over it: the piles, the foundations, the deck, the waste, the cells and the hand,
// each by its count and its slots. Every table game but the bonus round, which keeps no saved
// game, declares one.
struct TableShape {
    std::int32_t piles = 0;
    std::int32_t pileSlots = 0;
    std::int32_t foundations = 0;
    std::int32_t foundationSlots = 0;
    std::int32_t deckSize = 0;
    std::int32_t wasteSlots = 0;
    std::int32_t cellSlots = 0;
    std::int32_t handSlots = 0;
    // Pile i has pileSlots + i * pileGrowth slots (a triangle's rows grow by one).
    std::int32_t pileGrowth = 0;
};

struct StateParts {
    GameStep init = nullptr;   // phase 0, one frame
    GameStep run = nullptr;    // phase 1
    GameStep leave = nullptr;  // phase 2, one frame
    // Into the background image, in frames that repaint the background.
    GameStep background = nullptr;
    // Onto the frame, after the background copy, in the same frames.
    GameStep frame = nullptr;
    // Onto the frame, in every frame.
    GameStep overlay = nullptr;
    // A table game's table, as its deal makes it.
    TableShape shape{};
};

struct GameParts {
    std::array<StateParts, kStateLimit> states{};

    // The frame step.
    GameStep updateCardPreview = nullptr;
    bool (*runTutorialScript)() = nullptr;  // one step of the script; true at its end
    GameStep endGame = nullptr;
    // The current variant's first-play flag becomes 1 and its record is stored.
    GameStep recordFirstPlay = nullptr;
    GameStep checkChallenges = nullptr;
    // The end test of a deal: the won and lost flags become the end of the deal.
    GameStep endOfDeal = nullptr;
    void (*paintSoftkeysAndToolbar)(javax_microedition_lcdui_Graphics* g) = nullptr;

    // The end of a deal: fireworks for ms; the world achievement of a career level slot.
    void (*startFireworks)(std::int32_t ms) = nullptr;
    void (*setWorldAchievement)(std::int32_t slot) = nullptr;

    // The table's players (hand, figure, effect), once a frame before the background paint.
    GameStep advanceTablePlayers = nullptr;

    // The background painter.
    void (*paintGameHud)(javax_microedition_lcdui_Graphics* g, bool withClock,
                         bool withCounter) = nullptr;
    void (*paintHand)(javax_microedition_lcdui_Graphics* g) = nullptr;
    void (*paintLayout)(javax_microedition_lcdui_Graphics* g, std::int32_t layout, std::int32_t x,
                        std::int32_t y) = nullptr;
    void (*paintCursor)(std::int32_t x, std::int32_t y) = nullptr;
    void (*paintCardPreview)(javax_microedition_lcdui_Graphics* g) = nullptr;
    // The tutorial's panel, markers, note and scene over a tutorial deal.
    void (*paintTutorialPanel)(javax_microedition_lcdui_Graphics* g) = nullptr;
    void (*paintOverlayEffect)(javax_microedition_lcdui_Graphics* g) = nullptr;
    void (*paintFireworks)(javax_microedition_lcdui_Graphics* g) = nullptr;

    // The notice state.
    void (*playOverlayEffect)(std::int32_t anim, std::int32_t x, std::int32_t y) = nullptr;
    GameStep refreshNoticePage = nullptr;

    // The screens that show once before another: the current state's first-run hint and the
    // current world's story; true when it was shown (the screen's init stops there).
    bool (*showFirstRunHint)() = nullptr;
    bool (*showWorldStory)() = nullptr;

    // The first-time initialisation: the diary rolls over to today.
    GameStep rollDiaryDay = nullptr;
    // The extras menu's diary page: the history loaded and today's date shown.
    GameStep prepareDiaryPage = nullptr;

    // The start of a deal: the challenge flags reloaded; the diary counts a game of the state;
    // the saved game restored over the fresh deal; a pending career piece shown (true: the
    // deal stops there).
    GameStep loadChallengeFlags = nullptr;
    void (*recordGamePlayed)(std::int32_t state, bool won) = nullptr;
    GameStep loadSavedGame = nullptr;
    bool (*showCareerPiece)() = nullptr;

    // The application's exit: saves the running game and the statistics.
    GameStep saveOnExit = nullptr;

    // The ends of a game that the dialogs ask for: the career score banked; the running game
    // saved, or the saved game of the current mode only (true) or of both emptied; every
    // saved record back to its defaults (true when the reset was written).
    GameStep tallyScore = nullptr;
    GameStep saveGame = nullptr;
    void (*clearSavedGame)(bool currentOnly) = nullptr;
    bool (*resetAllData)() = nullptr;

    // The toolbar's card buttons, on a release with the cursor on the tableau: button 5 drops
    // the held cards (only called while cards are held), button 4 picks up the cards at the
    // cursor when the variant allows it.
    void (*dropHeldCard)(std::int32_t x, std::int32_t y) = nullptr;
    GameStep pickUpAtCursor = nullptr;
};

// The game's own table.
const GameParts& builtGameParts();

// The table the frame step runs: the game's own unless a test installed another. The table
// given must outlive its use; null gives the game's own back.
const GameParts& gameParts();
void installGameParts(const GameParts* parts);
