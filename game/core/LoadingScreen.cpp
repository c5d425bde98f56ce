/*
 * Paints the loading state: a ground of one colour, in some cases with a random tip on it, and
 * above it either the progress or a blinking layout. The ground and the tip go into the background
 * graphics only in the init phase, so a tip is not drawn anew by each later frame, which just
 * shows the background image and adds the changing parts. The step counters, the load phase and
 * the tip flag come from the loading code, which must set them before it calls paintLoadingScreen.
 */
#include "game/core/GameParts.h"
#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/StringBuffer.h"

#include <algorithm>
#include <array>

namespace {

using Graphics = javax_microedition_lcdui_Graphics;

constexpr std::int32_t kBandSplit = 320;
constexpr std::int32_t kPlainColour = 0xFF3B115A;
// One colour for each world, 0 to 5. The casts are needed because braces refuse a narrowing
// conversion, and these unsigned values lie above the largest int32.
constexpr std::array<std::int32_t, 6> kWorldColours = {
    static_cast<std::int32_t>(0xFF508896), static_cast<std::int32_t>(0xFFFFC26D),
    static_cast<std::int32_t>(0xFF553164), static_cast<std::int32_t>(0xFF222771),
    static_cast<std::int32_t>(0xFF16666F), static_cast<std::int32_t>(0xFF7C0705)};
// Has to match the value in Loading.cpp, which writes cGame_s_loadPhase.
constexpr std::int32_t kPhaseTip = 3;
constexpr std::int32_t kTipTitle = 723;
constexpr std::int32_t kFirstTip = 724;
// getRandom(a, b) draws a .. b - 1: tips 724..742 in career play, 724..729 otherwise.
constexpr std::int32_t kCareerTips = 19;
constexpr std::int32_t kQuickTips = 6;
constexpr std::int32_t kCareerMode = 1;
constexpr std::int32_t kTipLayout = 55;
constexpr std::int32_t kBlinkPeriod = 30;
constexpr std::int32_t kBlinkOff = 10;
constexpr std::int32_t kProgressSlot = 51;
constexpr std::int32_t kFontSlot = 22;
constexpr std::int32_t kProgressX = 400;
constexpr std::int32_t kProgressY = 400;
constexpr std::int32_t kPercentY = 427;
constexpr std::int32_t kPercentSign = 95;
// The MIDP anchors TOP (16) plus HCENTER (1).
constexpr std::int32_t kAnchorTopCentre = 17;

// The world's colour behind a tip and after the screens that show a world.
std::int32_t groundColour()
{
    const StaticFields& f = statics();
    const std::int32_t from = f.cGame_s_prevState;
    const bool world = f.cGame_s_loadingTip || from == STATE_WORLD_VARIANTS ||
                       from == STATE_DIALOG || from == STATE_RESULTS;
    const std::int32_t w = f.cGame_s_world;
    // A world index outside the colour table falls back to the plain colour, so it never reaches
    // the lookup below.
    if (!world || w < 0 || w >= static_cast<std::int32_t>(kWorldColours.size())) {
        return kPlainColour;
    }
    return kWorldColours[static_cast<std::size_t>(w)];
}

void paintTip(Graphics* g)
{
    StaticFields& f = statics();
    const bool career = f.cGame_s_playMode == kCareerMode;
    const std::int32_t r = cGame::getRandom(0, career ? kCareerTips : kQuickTips);
    f.cGame_s_messageTitle = cGame::getString(kTipTitle);
    f.cGame_s_messageText = cGame::getString(kFirstTip + r);
    cGame::paintMessageBox(f.cGame_s_messageText, g, kFrameWidth / 2, kFrameHeight / 2, true);
}

void paintGround()
{
    StaticFields& f = statics();
    Graphics* g = f.cGame_s_backgroundG;
    if (g == nullptr) return;
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    g->setColor(groundColour());
    g->fillRect(0, 0, kFrameWidth, kBandSplit);
    // Starts at 320 with the full height of 480, so it would run to 800; the clip cuts it at the
    // bottom of the frame.
    g->fillRect(0, kBandSplit, kFrameWidth, kFrameHeight);
    if (f.cGame_s_loadingTip) paintTip(g);
}

// No steps at all reads as done.
std::int32_t percentDone()
{
    const StaticFields& f = statics();
    if (f.cGame_s_loadSteps <= 0) return 100;
    // Multiplied in 64 bits before the division, which rounds down: 2 of 3 steps give 66.
    const std::int64_t percent = std::int64_t{f.cGame_s_loadStepsDone} * 100 / f.cGame_s_loadSteps;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(percent, 0, 100));
}

void paintProgress(Graphics* g)
{
    const std::int32_t percent = percentDone();
    if (ASpriteEx* progress = spriteInSlot(kProgressSlot)) {
        // 35 percent gives 3 and so frame 4; 100 percent gives 10 and so frame 11, the highest one
        // used here.
        progress->paintFrame(g, (percent / 10) % 13 + 1, kProgressX, kProgressY, 0);
    }
    ASpriteEx* font = spriteInSlot(kFontSlot);
    StringBuffer* text = newStringBuffer(8);
    if (font == nullptr || text == nullptr) return;
    // The font keeps this palette after the draw; nothing here switches it back.
    if (font->m_paletteCount >= 2) font->m_currentPalette = 1;
    text->append(percent)->append(getStringConstant(kPercentSign));
    font->drawString(g, text->toString(), kProgressX, kPercentY, kAnchorTopCentre, false);
}

}  // namespace

void cGame::paintLoadingScreen()
{
    StaticFields& f = statics();
    if (f.cGame_s_phase == PHASE_INIT) paintGround();
    Graphics* g = f.cGame_s_g;
    if (g == nullptr) return;
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    if (f.cGame_s_backgroundImage != nullptr) g->drawImage(f.cGame_s_backgroundImage, 0, 0, 0);
    if (f.cGame_s_loadPhase != kPhaseTip) {
        paintProgress(g);
    } else if (f.cGame_s_frameTickLo % kBlinkPeriod > kBlinkOff &&
               gameParts().paintLayout != nullptr) {
        // Tick remainders 11 to 29 show the layout and 0 to 10 hide it, so it is visible for 19
        // ticks in 30.
        gameParts().paintLayout(g, kTipLayout, 0, 0);
    }
}
