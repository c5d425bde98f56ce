#include "game/core/cGame.h"
#include "game/table/CardTable.h"

#include "engine/TesselPlayer.h"
#include "runtime/StaticClass.h"

namespace {

constexpr std::int32_t kNormal = 0;
constexpr std::int32_t kRefusal = 2;
constexpr std::int32_t kIdle = 3;
constexpr std::int32_t kRefusalSound = 13;
constexpr std::int32_t kStepMs = 80;
constexpr std::int64_t kIdleAfterFrames = 180;

}  // namespace

// Without the figure only the refusal's sound is asked.
void CardTable::setCursorAnim(std::int32_t anim)
{
    TesselPlayer* figure = statics().cGame_s_cursorPlayer;
    if (figure != nullptr && (figure->isDone() || figure->m_anim != anim)) {
        figure->setAnim(anim, 1);
    }
    if (anim == kRefusal) cGame::playSound(0, kRefusalSound, 0, true);
}

// The figure's step of the frame, whatever is painted: a finished reaction returns to the
// normal loop, and 180 quiet frames turn it to the idle loop until the next key or touch.
void CardTable::advanceCursorFigure()
{
    const StaticFields& f = statics();
    TesselPlayer* figure = f.cGame_s_cursorPlayer;
    if (figure == nullptr) return;
    if (figure->isDone()) {
        figure->setAnimLooping(kNormal);
    } else {
        figure->update(kStepMs);
    }
    const std::int64_t idle = f.cGame_s_idleFramesLo;
    if (idle > kIdleAfterFrames && figure->m_anim != kIdle) figure->setAnimLooping(kIdle);
    if (idle <= 1 && figure->m_anim == kIdle) figure->setAnimLooping(kNormal);
}

void CardTable::paintCursor(std::int32_t x, std::int32_t y)
{
    TesselPlayer* figure = statics().cGame_s_cursorPlayer;
    if (figure == nullptr) return;
    figure->m_x = x;
    figure->m_y = y;
    figure->paint();
}
