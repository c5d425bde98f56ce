/*
 * Provides small init and paint steps for several game states, all working through the shared
 * static fields. The inits only leave a request or a state value for the frame code to act on. The
 * paint functions draw from sprite slots and do nothing while the sprite or the Graphics is
 * missing.
 */
#include "game/core/CoreStates.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

namespace {

constexpr std::int32_t kMenuBackgroundSlot = 1;
constexpr std::int32_t kArrowSlot = 45;
constexpr std::int32_t kArrowY = 149;
constexpr std::int32_t kLeftArrowX = 35;
constexpr std::int32_t kRightArrowX = 745;
constexpr std::int32_t kLeftArrowFrame = 28;   // + 1 while touched
constexpr std::int32_t kRightArrowFrame = 26;  // + 1 while touched

}  // namespace

void markBackgroundDirty() { statics().cGame_s_backgroundDirty = true; }

void initHalfImage()
{
    cGame::setSoftkeys(-1, -1);
    statics().cGame_s_redrawRequest = 1;
}

// The loop in cGame::run goes on while this value is at least 0.
void initExit() { statics().cGame_s_gameThreadState = -1; }

void paintMenuBackground()
{
    ASpriteEx* sprite = spriteInSlot(kMenuBackgroundSlot);
    javax_microedition_lcdui_Graphics* g = statics().cGame_s_backgroundG;
    if (sprite == nullptr || g == nullptr) return;
    // Opens the clip to the whole frame, so a smaller one left by earlier painting cannot cut the
    // background.
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    sprite->paintFrame(g, 0, 0, 0, 0);
}

void paintWorldVariantArrows()
{
    ASpriteEx* sprite = spriteInSlot(kArrowSlot);
    javax_microedition_lcdui_Graphics* g = statics().cGame_s_g;
    if (sprite == nullptr || g == nullptr) return;
    const StaticFields& f = statics();
    sprite->paintFrame(g, kLeftArrowFrame + (f.cGame_s_leftArrowTouched ? 1 : 0), kLeftArrowX,
                       kArrowY, 0);
    sprite->paintFrame(g, kRightArrowFrame + (f.cGame_s_rightArrowTouched ? 1 : 0), kRightArrowX,
                       kArrowY, 0);
}
