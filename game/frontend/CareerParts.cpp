/*
 * Adapts the career screens' painters to argument-free functions by passing them the shared
 * background or screen Graphics, and adds the level select's layout and arrow positions.
 */
#include "game/frontend/CareerParts.h"

#include "device/lcdui/Graphics.h"
#include "game/core/Play.h"
#include "runtime/StaticClass.h"

namespace {

constexpr std::int32_t kLevelLayout = 13;
constexpr std::int32_t kBackArrowX = 183;
constexpr std::int32_t kOnArrowX = 605;
constexpr std::int32_t kArrowY = 354;

}  // namespace

void paintWorldMapBackground() { cGame::paintWorldMap(statics().cGame_s_backgroundG); }

void paintLevelSelectFrame()
{
    javax_microedition_lcdui_Graphics* g = statics().cGame_s_g;
    if (g == nullptr) return;
    // The full clip is set because an earlier painter may have left a narrower one.
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    cGame::paintLayout(g, kLevelLayout, 0, 0);
}

void paintLevelSelectArrows()
{
    const StaticFields& f = statics();
    cGame::paintLeftRightArrows(kBackArrowX, kArrowY, f.cGame_s_prevArrowPressed, kOnArrowX,
                                kArrowY, f.cGame_s_nextArrowPressed);
}

void paintConfirmStartFrame() { cGame::paintConfirmStart(statics().cGame_s_g); }
