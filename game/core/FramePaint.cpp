#include "game/core/GameParts.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"

#include "device/lcdui/Graphics.h"
#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

namespace {

using Graphics = javax_microedition_lcdui_Graphics;

constexpr std::int32_t kCursorSetting = 6;
constexpr std::int32_t kNoticeLayout = 9;
constexpr std::int32_t kCursorX = 0;
constexpr std::int32_t kCursorY = 480;

// The cells of the current state; null for a state outside the table.
const StateParts* currentParts()
{
    const std::int32_t state = statics().cGame_s_state;
    if (state < 0 || state >= kStateLimit) return nullptr;
    return &gameParts().states[static_cast<std::size_t>(state)];
}

void runCell(GameStep step)
{
    if (step != nullptr) step();
}

void clipFrame(Graphics* g)
{
    if (g != nullptr) g->setClip(0, 0, kFrameWidth, kFrameHeight);
}

// The header goes into the background over the state's paint, so a table that repaints its
// background keeps it, and it is drawn again only when it changed.
void paintHeader()
{
    StaticFields& f = statics();
    if (!f.cGame_s_headerDirty) return;
    clipFrame(f.cGame_s_backgroundG);
    if (gameParts().paintGameHud != nullptr) {
        gameParts().paintGameHud(f.cGame_s_backgroundG, true, true);
    }
    f.cGame_s_headerDirty = false;
}

void paintIntoBackground(const StateParts* parts)
{
    if (statics().cGame_s_backgroundG == nullptr) return;
    clipFrame(statics().cGame_s_backgroundG);
    if (parts != nullptr) runCell(parts->background);
    RAISED(0) return;
    paintHeader();
}

// STATE_LOADING paints its own screen.
void copyBackground()
{
    StaticFields& f = statics();
    if (f.cGame_s_state == STATE_LOADING || f.cGame_s_g == nullptr) return;
    if (f.cGame_s_backgroundImage == nullptr) return;
    clipFrame(f.cGame_s_g);
    f.cGame_s_g->drawImage(f.cGame_s_backgroundImage, 0, 0, 0);
}

bool handShown()
{
    const StaticFields& f = statics();
    return f.cGame_s_showHand && f.cGame_s_handPlayer != nullptr;
}

void paintHandHook()
{
    if (gameParts().paintHand != nullptr) gameParts().paintHand(statics().cGame_s_g);
}

void paintHandStep()
{
    const std::int32_t state = statics().cGame_s_state;
    if (!handShown() || state == STATE_CONFIRM_START || state == STATE_NOTICE) return;
    paintHandHook();
}

bool cursorSettingOn()
{
    ByteArray* settings = statics().cGame_s_settings;
    return settings != nullptr && settings->inBounds(kCursorSetting) &&
           settings->get(kCursorSetting) != 0;
}

// The table cursor: not over a tutorial deal, the black hole's table or learn mode, and not
// when the next state is a dialog or the level select.
bool cursorShown()
{
    const StaticFields& f = statics();
    const std::int32_t state = f.cGame_s_state;
    if (f.cGame_s_tutorialActive) return false;
    if (!isTableState(state) && state != STATE_MESSAGE) return false;
    if (!cursorSettingOn() || state == STATE_BLACK_HOLE || f.cGame_s_playMode == PLAY_MODE_LEARN) {
        return false;
    }
    return f.cGame_s_nextState != STATE_DIALOG && f.cGame_s_nextState != STATE_LEVEL_SELECT;
}

void paintCursorHook()
{
    if (gameParts().paintCursor != nullptr) gameParts().paintCursor(kCursorX, kCursorY);
}

void paintTutorialStep()
{
    StaticFields& f = statics();
    if (!f.cGame_s_tutorialActive || !isTableState(f.cGame_s_state)) return;
    clipFrame(f.cGame_s_g);
    if (gameParts().paintTutorialPanel != nullptr) gameParts().paintTutorialPanel(f.cGame_s_g);
}

void paintNoticeStep()
{
    StaticFields& f = statics();
    if (f.cGame_s_state != STATE_NOTICE || f.cGame_s_nextState != STATE_NOTICE) return;
    if (handShown()) paintHandHook();
    clipFrame(f.cGame_s_g);
    if (gameParts().paintLayout != nullptr)
        gameParts().paintLayout(f.cGame_s_g, kNoticeLayout, 0, 0);
    paintCursorHook();
    f.cGame_s_stateChanged = true;
}

void paintEffects()
{
    StaticFields& f = statics();
    if (f.cGame_s_effectBusy && f.cGame_s_effectPlayer != nullptr &&
        gameParts().paintOverlayEffect != nullptr) {
        gameParts().paintOverlayEffect(f.cGame_s_g);
    }
    if (f.cGame_s_celebrationOn && gameParts().paintFireworks != nullptr) {
        gameParts().paintFireworks(f.cGame_s_g);
    }
}

// The layers over the copied background, in frames that repaint it.
void paintFrameContent(const StateParts* parts)
{
    paintHandStep();
    if (parts != nullptr) runCell(parts->frame);
    RAISED(0) return;
    if (cursorShown()) paintCursorHook();
    if (statics().cGame_s_cardPreviewOn && gameParts().paintCardPreview != nullptr) {
        gameParts().paintCardPreview(statics().cGame_s_g);
    }
    paintTutorialStep();
    paintNoticeStep();
    paintEffects();
}

}  // namespace

// Only in frames that repaint the background: the state's background into the cached image,
// the cache copied onto the frame, and the layers over it.
void cGame::paintBackground()
{
    StaticFields& f = statics();
    if (!f.cGame_s_backgroundDirty) return;
    f.cGame_s_redrawRequest = 0;
    const StateParts* parts = currentParts();
    paintIntoBackground(parts);
    RAISED(0) return;
    copyBackground();
    paintFrameContent(parts);
    RAISED(1) return;
    f.cGame_s_backgroundDirty = false;
}

void cGame::paintOverlay()
{
    if (const StateParts* parts = currentParts()) runCell(parts->overlay);
}
