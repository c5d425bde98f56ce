/*
 * Runs the title screen: a still picture with a blinking prompt over it, left by a touch release
 * or a held key. The picture is composed once, during PHASE_INIT, through cGame_s_backgroundG;
 * later frames only copy cGame_s_backgroundImage to the frame, so the init paint has to come
 * first.
 */
#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"
#include "game/frontend/MenuRows.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "runtime/StaticClass.h"

namespace {

using Graphics = javax_microedition_lcdui_Graphics;

constexpr std::int32_t kMusicChannel = 0;
constexpr std::int32_t kTitleMusic = 23;
constexpr std::int32_t kBackgroundSlot = 1;
constexpr std::int32_t kLogoX = 400;
constexpr std::int32_t kLogoY = 465;
// The prompt shows while this bit of the frame tick is clear.
constexpr std::int64_t kPromptBlinkBit = 16;
constexpr std::int32_t kLastLeavingKey = 19;

// The logo goes on after the background frame, which would otherwise cover it; a missing sprite is
// skipped and the other still drawn.
void paintTitleIntoBackground()
{
    StaticFields& f = statics();
    Graphics* g = f.cGame_s_backgroundG;
    if (g == nullptr) return;
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    if (ASpriteEx* background = spriteInSlot(kBackgroundSlot)) {
        background->paintFrame(g, 0, 0, 0, 0);
    }
    if (f.cGame_s_logoSprite != nullptr) f.cGame_s_logoSprite->paintFrame(g, 0, kLogoX, kLogoY, 0);
}

void copyBackgroundOnto(Graphics* g)
{
    const StaticFields& f = statics();
    if (g == nullptr || f.cGame_s_backgroundImage == nullptr) return;
    // The whole frame is opened first, since a narrower clip left by earlier drawing would cut the
    // copy.
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    g->drawImage(f.cGame_s_backgroundImage, 0, 0, 0);
}

// Key 0 is no game action: only the keys 1..19 leave.
bool leavingKeyHeld()
{
    const std::int32_t key = cGame::firstKeyDown();
    return key >= 1 && key <= kLastLeavingKey;
}

}  // namespace

void Menus::initTitleScreen()
{
    cGame::playSound(kMusicChannel, kTitleMusic, 0, true);
    cGame::setSoftkeys(-1, -1);
    paintTitleScreen();
}

void Menus::updateTitleScreen()
{
    // A release x of -1 means no touch ended.
    if (statics().cGame_s_touchReleaseX != -1 || leavingKeyHeld()) {
        cGame::setState(STATE_MAIN_MENU, true, true);
        menu::consumeTouch();
    }
    paintTitleScreen();
}

void Menus::paintTitleScreen()
{
    StaticFields& f = statics();
    if (f.cGame_s_phase == PHASE_INIT) {
        paintTitleIntoBackground();
        copyBackgroundOnto(f.cGame_s_frameG);
        return;
    }
    f.cGame_s_g = f.cGame_s_frameG;
    copyBackgroundOnto(f.cGame_s_g);
    // Bit 16 flips every 16 ticks: ticks 0 to 15 show the prompt, 16 to 31 hide it.
    if ((f.cGame_s_frameTickLo & kPromptBlinkBit) == 0 && f.cGame_s_g != nullptr) {
        cGame::paintLayout(f.cGame_s_g, cGame::LAYOUT_TITLE, 0, 0);
    }
}
