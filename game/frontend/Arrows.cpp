/*
 * Paints the arrow sprites of slot 45 and moves the side arrows. The paired painters choose a
 * pressed or plain frame for each arrow and hand both to paintPair, which draws on s_g under
 * whatever clip is set. paintSideArrows draws on the Graphics it is given, sets the full clip
 * itself and reads the swing that stepArrowBob advances.
 */
#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "runtime/StaticClass.h"

namespace {

constexpr std::int32_t kArrowSlot = 45;
constexpr std::int32_t kUpPressed = 22;
constexpr std::int32_t kUp = 23;
constexpr std::int32_t kDownPressed = 24;
constexpr std::int32_t kDown = 25;
constexpr std::int32_t kRightPressed = 26;
constexpr std::int32_t kRight = 27;
constexpr std::int32_t kLeftPressed = 28;
constexpr std::int32_t kLeft = 29;
constexpr std::int32_t kSideLeft = 16;
constexpr std::int32_t kSideRight = 17;
constexpr std::int32_t kSideLeftBlink = 20;
constexpr std::int32_t kSideRightBlink = 21;
constexpr std::int32_t kBlinkPeriod = 10;
constexpr std::int32_t kBlinkOn = 5;
constexpr std::int32_t kBobLimit = 5;

void paintPair(std::int32_t frame1, std::int32_t x1, std::int32_t y1, std::int32_t frame2,
               std::int32_t x2, std::int32_t y2)
{
    ASpriteEx* arrows = spriteInSlot(kArrowSlot);
    javax_microedition_lcdui_Graphics* g = statics().cGame_s_g;
    if (arrows == nullptr || g == nullptr) return;
    arrows->paintFrame(g, frame1, x1, y1, 0);
    arrows->paintFrame(g, frame2, x2, y2, 0);
}

}  // namespace

void Chrome::paintUpDownArrows(std::int32_t x1, std::int32_t y1, bool pressed1, std::int32_t x2,
                               std::int32_t y2, bool pressed2)
{
    paintPair(pressed1 ? kUpPressed : kUp, x1, y1, pressed2 ? kDownPressed : kDown, x2, y2);
}

void Chrome::paintLeftRightArrows(std::int32_t x1, std::int32_t y1, bool pressed1, std::int32_t x2,
                                  std::int32_t y2, bool pressed2)
{
    paintPair(pressed1 ? kLeftPressed : kLeft, x1, y1, pressed2 ? kRightPressed : kRight, x2, y2);
}

void Chrome::paintSideArrows(javax_microedition_lcdui_Graphics* g)
{
    StaticFields& f = statics();
    if (g == nullptr) return;
    // Ticks 0 to 4 of each ten show the blink frame and 5 to 9 the plain one, but just for an
    // arrow being touched.
    const bool blink = f.cGame_s_frameTickLo % kBlinkPeriod < kBlinkOn;
    f.cGame_s_sideArrowLeftFrame = f.cGame_s_leftArrowTouched && blink ? kSideLeftBlink : kSideLeft;
    f.cGame_s_sideArrowRightFrame =
        f.cGame_s_rightArrowTouched && blink ? kSideRightBlink : kSideRight;
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    // The background goes down before the arrows, which would otherwise be covered by it; it is
    // drawn even when the arrow sprite is missing.
    if (f.cGame_s_backgroundImage != nullptr) g->drawImage(f.cGame_s_backgroundImage, 0, 0, 0);
    ASpriteEx* arrows = spriteInSlot(kArrowSlot);
    if (arrows == nullptr) return;
    arrows->paintFrame(g, f.cGame_s_sideArrowLeftFrame, f.cGame_s_arrowBob + f.cGame_s_panelX,
                       f.cGame_s_panelY, 0);
    arrows->paintFrame(g, f.cGame_s_sideArrowRightFrame,
                       kFrameWidth - f.cGame_s_arrowBob - f.cGame_s_panelX, f.cGame_s_panelY, 0);
}

void Chrome::stepArrowBob()
{
    StaticFields& f = statics();
    // The turn is tested before the step. With a step of 1 the swing reaches 6, turns, and goes on
    // 5, 4 down to -6. One step must bring it back within 5: from 8 it would turn again on every
    // call and never leave the edge.
    if (f.cGame_s_arrowBob > kBobLimit || f.cGame_s_arrowBob < -kBobLimit) {
        f.cGame_s_arrowBobStep = -f.cGame_s_arrowBobStep;
    }
    f.cGame_s_arrowBob += f.cGame_s_arrowBobStep;
}
