/*
 * Runs the closing sequence as a chain of phases: each update moves one item a step, and reaching
 * its goal sets cGame_s_finalePhase to the next value. initFinale has to come first, because it
 * resets the phase, speed and positions that the later steps read. The overlay draws from those
 * same static fields, so the movement follows the number of updates, not elapsed time. A line that
 * arrives passes from the overlay to the background's layout, and leaveFinale takes those layout
 * changes back.
 */
#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"
#include "game/frontend/ElementEdits.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "runtime/StaticClass.h"

#include <cstdlib>

// The lines come in from alternate sides and stop at the screen's middle; each is then shown
// by its element of LAYOUT_FINALE, which the background paints. The picture falls from above
// the screen to its middle and then swings by kSwing pixels about it.

namespace {

constexpr std::int32_t kLayout = Finale::LAYOUT_FINALE;
constexpr std::int32_t kPictureSlot = 55;
constexpr std::int32_t kFontSlot = 22;
constexpr std::int32_t kFontPalette = 4;
constexpr std::int32_t kSpeed = 10;
constexpr std::int32_t kMiddleX = 400;
constexpr std::int32_t kLeftStart = -400;
// As far from the middle as the left start: 1200 - 400 and 400 + 400 are both 800, so each line
// needs the same number of steps.
constexpr std::int32_t kRightStart = 1200;
constexpr std::int32_t kPictureStartY = -160;
constexpr std::int32_t kPictureRestY = 240;
constexpr std::int32_t kSwing = 4;
constexpr std::int32_t kBurstAnim = 6;
constexpr std::int32_t kBurstX = 400;
constexpr std::int32_t kBurstY = 160;
constexpr std::int32_t kFireworksMs = 5000;
constexpr std::int32_t kFanfareChannel = 0;
constexpr std::int32_t kFanfareSound = 3;
constexpr std::int32_t kNextSoftkey = 4;
constexpr std::int32_t kFirstLineText = 753;

StaticFields& f() { return statics(); }

std::int32_t elementY(std::int32_t id) { return element::positionOf(kLayout, id).y; }

// Builds the images for the palettes drawn later: 0 for the picture and 4 for the font, the one
// lineFont selects. A font with four palettes or fewer has no index 4 and is skipped.
void buildPictureImages()
{
    if (ASpriteEx* picture = spriteInSlot(kPictureSlot)) picture->buildCacheImages(0, 0, -1, -1);
    ASpriteEx* font = spriteInSlot(kFontSlot);
    if (font != nullptr && font->m_paletteCount > kFontPalette) {
        font->buildCacheImages(kFontPalette, 0, -1, -1);
    }
}

// Element ids 1 to 3 double as line numbers, so a line slides in at the height of the element that
// later shows it.
void placeLines()
{
    StaticFields& s = f();
    s.cGame_s_finaleTextX1 = kLeftStart;
    s.cGame_s_finaleTextY1 = elementY(1);
    s.cGame_s_finaleTextX2 = kRightStart;
    s.cGame_s_finaleTextY2 = elementY(2);
    s.cGame_s_finaleTextX3 = kLeftStart;
    s.cGame_s_finaleTextY3 = elementY(3);
}

// Line n (1..3) has arrived: its element shows it from the next background on, and the
// finale goes on with phase n, the one after the line's own (n - 1). Every arrival repaints
// the background at once: the overlay stops drawing the line when its phase ends, so a line
// not yet in the background would vanish until a later repaint.
void arrive(std::int32_t& x, std::int32_t line)
{
    StaticFields& s = f();
    x = kMiddleX;
    element::setVisible(kLayout, line, true);
    s.cGame_s_finalePhase = line;
    s.cGame_s_backgroundDirty = true;
}

// Moves the line of the current phase only. The comparison is strict: at speed 10 the first line
// stands at 400 after 80 steps and arrives on the 81st, when 410 is set back to 400.
void slideLines()
{
    StaticFields& s = f();
    const std::int32_t speed = s.cGame_s_finaleSpeed;
    switch (s.cGame_s_finalePhase) {
    case Finale::FINALE_FIRST_LINE:
        s.cGame_s_finaleTextX1 += speed;
        if (s.cGame_s_finaleTextX1 > kMiddleX) arrive(s.cGame_s_finaleTextX1, 1);
        break;
    case Finale::FINALE_SECOND_LINE:
        s.cGame_s_finaleTextX2 -= speed;
        if (s.cGame_s_finaleTextX2 < kMiddleX) arrive(s.cGame_s_finaleTextX2, 2);
        break;
    // The third line's case, since updateFinale calls this in the three line phases only.
    default:
        s.cGame_s_finaleTextX3 += speed;
        if (s.cGame_s_finaleTextX3 > kMiddleX) arrive(s.cGame_s_finaleTextX3, 3);
        break;
    }
}

// From -160 the picture stands at 240 after 40 steps; the 41st takes it to 250 and it is set back,
// so the swing starts exactly from the rest height.
void dropPicture()
{
    StaticFields& s = f();
    s.cGame_s_finalePictureY += s.cGame_s_finaleSpeed;
    if (s.cGame_s_finalePictureY <= kPictureRestY) return;
    s.cGame_s_finalePictureY = kPictureRestY;
    cGame::playOverlayEffect(kBurstAnim, kBurstX, kBurstY);
    s.cGame_s_finalePhase = Finale::FINALE_BURST;
    s.cGame_s_backgroundDirty = true;
    cGame::setSoftkeys(kNextSoftkey, -1);
}

// Tried on each update until the effect is no longer busy. Changing the phase makes the start
// happen once; otherwise every update would relaunch the players and push the deadline back.
void startCelebration()
{
    if (f().cGame_s_effectBusy) return;
    cGame::startFireworks(kFireworksMs);
    f().cGame_s_finalePhase = Finale::FINALE_CELEBRATION;
}

// With a step of 1 the picture goes from 240 to 244, where the distance reaches 4 and the step
// turns to -1, then down to 236 and back. The first step after a turn brings the distance to 3, so
// the sign does not flip twice.
void swingPicture()
{
    StaticFields& s = f();
    s.cGame_s_finalePictureY += s.cGame_s_finaleBobStep;
    if (std::abs(kPictureRestY - s.cGame_s_finalePictureY) >= kSwing) {
        s.cGame_s_finaleBobStep = -s.cGame_s_finaleBobStep;
    }
}

void celebrate()
{
    swingPicture();
    if (!cGame::isActionPressed(cGame::kActionLeftSoftkey) &&
        !cGame::isActionPressed(cGame::kActionSelect)) {
        return;
    }
    // Cleared by hand because the key may come while players still run, before paintFireworks
    // would end the celebration itself.
    f().cGame_s_celebrationOn = false;
    cGame::startLoading(STATE_CREDITS);
}

// The palette stays selected on the shared font sprite, so other code drawing with slot 22 has to
// choose its own.
ASpriteEx* lineFont()
{
    ASpriteEx* font = spriteInSlot(kFontSlot);
    if (font != nullptr && font->m_paletteCount > kFontPalette) {
        font->m_currentPalette = kFontPalette;
    }
    return font;
}

// The line still on its way, in the phases that move one.
void paintMovingLine(javax_microedition_lcdui_Graphics* g)
{
    const StaticFields& s = f();
    const std::int32_t phase = s.cGame_s_finalePhase;
    ASpriteEx* font = lineFont();
    // The phase is also the array index and the text offset, so later phases must return before xs
    // and ys are read. Phase 1, for example, draws text 754 at the second line's position.
    if (font == nullptr || phase > Finale::FINALE_THIRD_LINE) return;
    const std::int32_t xs[] = {s.cGame_s_finaleTextX1, s.cGame_s_finaleTextX2,
                               s.cGame_s_finaleTextX3};
    const std::int32_t ys[] = {s.cGame_s_finaleTextY1, s.cGame_s_finaleTextY2,
                               s.cGame_s_finaleTextY3};
    font->drawStringAnchored(
        g, cGame::getString(kFirstLineText + phase), xs[phase], ys[phase],
        javax_microedition_lcdui_Graphics::HCENTER | javax_microedition_lcdui_Graphics::VCENTER);
}

}  // namespace

void Finale::initFinale()
{
    StaticFields& s = f();
    buildPictureImages();
    s.cGame_s_finalePhase = FINALE_FIRST_LINE;
    s.cGame_s_finaleSpeed = kSpeed;
    s.cGame_s_finaleBobStep = 1;
    placeLines();
    s.cGame_s_finalePictureX = kMiddleX;
    s.cGame_s_finalePictureY = kPictureStartY;
    cGame::setSoftkeys(-1, -1);
    cGame::playSound(kFanfareChannel, kFanfareSound, 0, false);
    s.cGame_s_backgroundDirty = true;
}

void Finale::updateFinale()
{
    switch (f().cGame_s_finalePhase) {
    case FINALE_FIRST_LINE:
    case FINALE_SECOND_LINE:
    case FINALE_THIRD_LINE: slideLines(); break;
    case FINALE_PICTURE_DROP: dropPicture(); break;
    case FINALE_BURST: startCelebration(); break;
    default: celebrate(); break;
    }
}

// Without this, a second finale would open with all three lines already in its background.
void Finale::leaveFinale()
{
    for (std::int32_t line = 1; line <= 3; ++line) element::setVisible(kLayout, line, false);
}

void Finale::paintFinaleBackground(javax_microedition_lcdui_Graphics* g)
{
    if (g == nullptr) return;
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    cGame::paintLayout(g, kLayout, 0, 0);
}

void paintFinaleBackgroundCell() { cGame::paintFinaleBackground(statics().cGame_s_backgroundG); }

void paintFinaleOverlayCell() { cGame::paintFinaleOverlay(statics().cGame_s_g); }

void Finale::paintFinaleOverlay(javax_microedition_lcdui_Graphics* g)
{
    const StaticFields& s = f();
    if (g == nullptr || s.cGame_s_phase != PHASE_RUN) return;
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    // Copied first, as it covers the picture and line drawn in the previous frame.
    if (s.cGame_s_backgroundImage != nullptr) g->drawImage(s.cGame_s_backgroundImage, 0, 0, 0);
    if (ASpriteEx* picture = spriteInSlot(kPictureSlot)) {
        picture->paintFrame(g, 0, s.cGame_s_finalePictureX, s.cGame_s_finalePictureY, 0);
    }
    paintMovingLine(g);
    if (s.cGame_s_effectBusy) cGame::paintOverlayEffect(g);
    if (s.cGame_s_celebrationOn) cGame::paintFireworks(g);
}
