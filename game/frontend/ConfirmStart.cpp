#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "runtime/StaticClass.h"

// The start confirmation: a message box beside the world's figure; confirmed, it goes to the
// state it names (s_confirmValue), through the loading when s_confirmFlag is set. A deal it
// enters without loading is the one already dealt underneath: it is prepared here, and its
// init runs again only when s_confirmFlagB asks for it.

namespace {

constexpr std::int32_t kBoxX = 490;
constexpr std::int32_t kBoxY = 384;
constexpr std::int32_t kFigureSlot = 19;
constexpr std::int32_t kFigureX = 0;

}  // namespace

void CareerScreens::updateConfirmStart()
{
    StaticFields& f = statics();
    if (!cGame::isActionPressed(cGame::kActionLeftSoftkey) &&
        !cGame::isActionPressed(cGame::kActionSelect)) {
        return;
    }
    const std::int32_t target = f.cGame_s_confirmValue;
    if (f.cGame_s_confirmFlag) {
        cGame::startLoading(target);
        return;
    }
    if (target == f.cGame_s_variant) {
        cGame::prepareGameStart();
        f.cGame_s_challengeCheck = true;
    }
    cGame::setSoftkeysForState(target);
    cGame::setState(target, false, f.cGame_s_confirmFlagB);
    f.cGame_s_forceRepaint = true;
    cGame::resetKeys();
}

void CareerScreens::paintConfirmStart(javax_microedition_lcdui_Graphics* g)
{
    if (g == nullptr) return;
    cGame::paintMessageBox(cGame::getString(statics().cGame_s_confirmText), g, kBoxX, kBoxY, false);
    g->setClip(0, kFrameHeight / 2, kFrameWidth / 2, kFrameHeight / 2);
    if (ASpriteEx* figure = spriteInSlot(kFigureSlot))
        figure->paintFrame(g, 0, kFigureX, kFrameHeight, 0);
}
