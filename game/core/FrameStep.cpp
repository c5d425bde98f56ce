#include "game/core/GameParts.h"
#include "game/core/Marlquin.h"
#include "game/core/Play.h"
#include "game/core/ToolbarKeys.h"
#include "game/core/cGame.h"

#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"
#include "runtime/Exceptions.h"
#include "runtime/JavaMath.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/System.h"

#include <algorithm>

namespace {

using Graphics = javax_microedition_lcdui_Graphics;
using Image = javax_microedition_lcdui_Image;

constexpr std::int32_t kHalfImageWidth = 400;
constexpr std::int32_t kHalfImageHeight = 240;
constexpr std::int32_t kSelectKeyCode = 53;  // '5'
constexpr std::int32_t kPauseSoftkeyIcon = 7;
constexpr std::int32_t kPauseRedrawFrames = 14;

bool outsideBoot(std::int32_t state) { return state != STATE_SPLASH && state != STATE_LOADING; }

bool changePending() { return statics().cGame_s_nextState != statics().cGame_s_state; }

void markScreens()
{
    StaticFields& f = statics();
    if (f.cGame_s_state == STATE_VARIANT_SELECT) f.cGame_s_fromVariantSelect = true;
    if (f.cGame_s_state == STATE_HALF_IMAGE && f.cGame_s_halfImage == nullptr) {
        f.cGame_s_halfImage = Image::createImage(kHalfImageWidth, kHalfImageHeight);
    }
}

// The frame image's Graphics also serves as the background's until the splash makes the
// background image.
void ensureFrameImage()
{
    StaticFields& f = statics();
    if (f.cGame_s_frameImage != nullptr) return;
    f.cGame_s_frameImage = Image::createImage(kFrameWidth, kFrameHeight);
    if (f.cGame_s_frameImage == nullptr) return;
    Graphics* g = f.cGame_s_frameImage->getGraphics();
    f.cGame_s_frameG = g;
    f.cGame_s_g = g;
    f.cGame_s_backgroundG = g;
}

// A tapped list row blinks, then acts as a press and release of select.
void stepListTap()
{
    StaticFields& f = statics();
    if (!f.cGame_s_listTapPending) return;
    const std::int32_t blink = f.cGame_s_blinkCounter;
    f.cGame_s_blinkCounter = jmath::sub(blink, 1);
    if (blink != 2) return;
    f.cGame_s_blinkCounter = 3;
    f.cGame_s_listTapPending = false;
    f.cGame_s_listTapSelect = true;
    if (cGame* game = f.Marlquin_s_game) {
        game->keyPressed(kSelectKeyCode);
        game->keyReleased(kSelectKeyCode);
    }
}

bool takeFirstFrame()
{
    cGame* game = statics().Marlquin_s_game;
    if (game == nullptr || !game->m_firstFrame) return false;
    game->m_firstFrame = false;
    statics().cGame_s_g = statics().cGame_s_frameG;
    return true;
}

// The frame after a resume: a game whose right softkey offers the pause menu opens it, and
// the background is redrawn for kPauseRedrawFrames frames, this one included.
void stepResume()
{
    StaticFields& f = statics();
    if (!f.cGame_s_pauseToggled) return;
    if (f.cGame_s_variant != -1 && f.cGame_s_softkeyRight == kPauseSoftkeyIcon) {
        cGame::setState(STATE_PAUSE_MENU, false, true);
    }
    f.cGame_s_pauseRedrawFrames = kPauseRedrawFrames;
    f.cGame_s_pauseRedraw = true;
    if (outsideBoot(f.cGame_s_state)) f.cGame_s_backgroundDirty = true;
}

void stepPauseRedraw()
{
    StaticFields& f = statics();
    if (!f.cGame_s_pauseRedraw) return;
    f.cGame_s_pauseRedrawFrames = jmath::sub(f.cGame_s_pauseRedrawFrames, 1);
    if (f.cGame_s_pauseRedrawFrames < 1) f.cGame_s_pauseRedraw = false;
    if (outsideBoot(f.cGame_s_state)) f.cGame_s_backgroundDirty = true;
}

// From here on every paint of the frame, the animation players' included, goes onto the
// frame image.
void beginFramePaint()
{
    StaticFields& f = statics();
    f.cGame_s_g = f.cGame_s_frameG;
    f.cGame_s_frameGraphics = f.cGame_s_frameG;
    f.cGame_s_frameTickLo = jmath::add(f.cGame_s_frameTickLo, std::int64_t{1});
    f.cGame_s_nowTick = java_lang_System::currentTimeMillis();
}

bool clockRuns()
{
    const StaticFields& f = statics();
    return f.cGame_s_playPhase != PLAY_TUTORIAL && !f.cGame_s_tutorialActive &&
           isTableState(f.cGame_s_state) && !f.cGame_s_pauseToggled;
}

// The header shows the clock's seconds: a new second repaints it with the table under it.
void markHeaderDirty()
{
    StaticFields& f = statics();
    f.cGame_s_headerDirty = true;
    f.cGame_s_backgroundDirty = true;
}

bool clockCountsDown()
{
    const StaticFields& f = statics();
    return (f.cGame_s_timedMode && f.cGame_s_playMode == PLAY_MODE_QUICK) ||
           f.cGame_s_state == STATE_MEMORY_PAIRS;
}

// A count-down that reaches 0 loses the deal unless it was just won; one already at 0
// decides nothing.
void countDown(std::int64_t elapsed)
{
    StaticFields& f = statics();
    if (f.cGame_s_clock <= 0) return;
    const std::int64_t left = jmath::sub(std::int64_t{f.cGame_s_clock}, elapsed);
    f.cGame_s_clock = static_cast<std::int32_t>(std::max<std::int64_t>(left, 0));
    if (f.cGame_s_clock == 0 && !f.cGame_s_gameWon) f.cGame_s_gameLost = true;
}

// Time outside the table, in the tutorial or paused is never counted: the clock's tick
// follows every frame.
void stepVariantClock()
{
    StaticFields& f = statics();
    const std::int64_t elapsed = jmath::sub(f.cGame_s_nowTick, f.cGame_s_clockTick);
    if (clockRuns()) {
        const std::int32_t shown = f.cGame_s_clock / 1000;
        if (clockCountsDown()) {
            countDown(elapsed);
        } else {
            f.cGame_s_clock =
                static_cast<std::int32_t>(jmath::add(std::int64_t{f.cGame_s_clock}, elapsed));
        }
        if (f.cGame_s_clock / 1000 != shown) markHeaderDirty();
    }
    f.cGame_s_clockTick = f.cGame_s_nowTick;
}

void stepIdleCounter()
{
    StaticFields& f = statics();
    const std::int32_t state = f.cGame_s_state;
    const bool idle = f.cGame_s_touchPressX == -1 && cGame::firstKeyDown() == -1 &&
                      f.cGame_s_playPhase == PLAY_INPUT && state != STATE_GAME_LOST &&
                      state != STATE_GAME_WON && !changePending();
    f.cGame_s_idleFramesLo = idle ? jmath::add(f.cGame_s_idleFramesLo, std::int64_t{1}) : 0;
}

void stepCardPreview()
{
    if (statics().cGame_s_playPhase != PLAY_HAND_DONE) statics().cGame_s_undoReplaying = false;
    if (gameParts().updateCardPreview != nullptr) gameParts().updateCardPreview();
}

// The end of the tutorial script: learn mode goes back to the variant choice; otherwise the
// variant's first play is recorded and its init deals a fresh game.
void endTutorial()
{
    StaticFields& f = statics();
    if (f.cGame_s_playMode == PLAY_MODE_LEARN) {
        f.cGame_s_tutorialActive = false;
        if (gameParts().endGame != nullptr) gameParts().endGame();
        RAISED(0) return;
        cGame::startLoading(STATE_VARIANT_SELECT);
        return;
    }
    f.cGame_s_stateChanged = true;
    if (gameParts().recordFirstPlay != nullptr) gameParts().recordFirstPlay();
    RAISED(1) return;
    f.cGame_s_tutorialActive = false;
    f.cGame_s_phase = PHASE_INIT;
}

// A tap on another place moves the cursor first and selects once the hand is there: that
// select is the table's to take in PLAY_INPUT, as a queued command is. Flower garden's
// foundation row keeps its tap's select for the next PLAY_INPUT frame in a flag of its own
// (which other screens use for their arrows, so only Flower garden's counts).
bool tableInputPending()
{
    const StaticFields& f = statics();
    const bool gardenSelect = f.cGame_s_variant == STATE_FLOWER_GARDEN && f.cGame_s_prevArrowTapped;
    return f.cGame_s_commandPending || f.cGame_s_touchSelectLater || f.cGame_s_touchSelect ||
           gardenSelect;
}

// The script owns the table in PLAY_TUTORIAL; a step that hands it the frame's input
// (PLAY_INPUT) leaves the table that frame, and the table gives the script the next one once
// it waits for input with nothing left to do.
void stepTutorialScript()
{
    StaticFields& f = statics();
    if (f.cGame_s_playPhase == PLAY_TUTORIAL && gameParts().runTutorialScript != nullptr) {
        const bool ended = gameParts().runTutorialScript();
        RAISED(0) return;
        if (ended) endTutorial();
        RAISED(1) return;
        return;
    }
    if (f.cGame_s_playPhase == PLAY_INPUT && !tableInputPending()) {
        f.cGame_s_playPhase = PLAY_TUTORIAL;
    }
}

void stepTutorialOrChallenges()
{
    const StaticFields& f = statics();
    if (f.cGame_s_tutorialActive) {
        if (isTableState(f.cGame_s_state)) stepTutorialScript();
        return;
    }
    if (f.cGame_s_challengeCheck && gameParts().checkChallenges != nullptr) {
        gameParts().checkChallenges();
    }
}

void markRunningEffects()
{
    StaticFields& f = statics();
    if (f.cGame_s_state == STATE_FINALE) return;
    if (f.cGame_s_effectBusy || f.cGame_s_celebrationOn) f.cGame_s_backgroundDirty = true;
}

void takeForcedRepaint()
{
    StaticFields& f = statics();
    if (!f.cGame_s_forceRepaint) return;
    f.cGame_s_backgroundDirty = true;
    f.cGame_s_forceRepaint = false;
}

GameStep phaseCell(const StateParts& parts, std::int32_t phase)
{
    switch (phase) {
    case PHASE_INIT: return parts.init;
    case PHASE_RUN: return parts.run;
    case PHASE_LEAVE: return parts.leave;
    default: return nullptr;
    }
}

void touchLevelArrows()
{
    statics().cGame_s_prevArrowPressed = cGame::touchInRect(0, 252, 200, 120);
    statics().cGame_s_nextArrowPressed = cGame::touchInRect(600, 252, 200, 120);
}

// The handler of the current state's phase. The frame under an open dialog is never
// repainted from the background while the dialog shows.
void dispatchState()
{
    const std::int32_t state = statics().cGame_s_state;
    if (state < 0 || state >= kStateLimit) return;
    const StateParts& parts = gameParts().states[static_cast<std::size_t>(state)];
    if (state == STATE_LEVEL_SELECT) touchLevelArrows();
    if (GameStep handler = phaseCell(parts, statics().cGame_s_phase)) handler();
    RAISED(0) return;
    if (state == STATE_DIALOG) statics().cGame_s_backgroundDirty = false;
}

void paintFrameLayers()
{
    if (gameParts().advanceTablePlayers != nullptr) gameParts().advanceTablePlayers();
    RAISED(0) return;
    cGame::paintBackground();
    RAISED(1) return;
    cGame::paintOverlay();
    RAISED(2) return;
    if (gameParts().paintSoftkeysAndToolbar != nullptr) {
        gameParts().paintSoftkeysAndToolbar(statics().cGame_s_g);
    }
}

void releaseToolbarKey()
{
    StaticFields& f = statics();
    if (!f.cGame_s_toolbarReleasePending) return;
    f.cGame_s_toolbarReleasePending = false;
    const std::int32_t keyCode = toolbarKeyCode();
    cGame* game = f.Marlquin_s_game;
    if (keyCode != 0 && game != nullptr) game->keyReleased(keyCode);
    f.cGame_s_toolbarButton1 = false;
    f.cGame_s_toolbarButton2 = false;
    f.cGame_s_toolbarButton3 = false;
}

// The landscape frame turned onto the portrait screen: frame point (X, Y) lands on screen
// point (479 - Y, X).
void presentFrame()
{
    StaticFields& f = statics();
    f.cGame_s_frameGraphics = f.cGame_s_screenGraphics;
    Graphics* screen = f.cGame_s_screenGraphics;
    if (screen == nullptr || f.cGame_s_frameImage == nullptr) return;
    screen->drawRegion(f.cGame_s_frameImage, 0, 0, kFrameWidth, kFrameHeight, Graphics::TRANS_ROT90,
                       0, 0, 0);
}

void runStateSteps()
{
    stepCardPreview();
    RAISED(0) return;
    stepTutorialOrChallenges();
    RAISED(1) return;
    markRunningEffects();
    takeForcedRepaint();
    dispatchState();
    RAISED(2) return;
    if (gameParts().endOfDeal != nullptr) gameParts().endOfDeal();
    RAISED(3) return;
    markRunningEffects();
}

}  // namespace

// A pending exception ends the step where it arose; the frame body deals with it.
void cGame::updateFrame()
{
    markScreens();
    ensureFrameImage();
    stepListTap();
    RAISED(0) return;
    if (takeFirstFrame()) return;
    stepResume();
    stepPauseRedraw();
    beginFramePaint();
    stepVariantClock();
    stepIdleCounter();
    runStateSteps();
    RAISED(1) return;
    paintFrameLayers();
    RAISED(2) return;
    releaseToolbarKey();
    RAISED(3) return;
    stepStateMachine();
    RAISED(4) return;
    presentFrame();
}
