/*
 * Draws the two bottom corners of the screen and the toolbar at its top, choosing what to show
 * from the current state, phase and softkey fields. A running table gets a menu icon in the right
 * corner where other screens have a labelled plate, and outside the tutorial also the toolbar. The
 * toolbar comes last because it narrows the clip to its strip and leaves it so.
 */
#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "runtime/StaticClass.h"

#include <array>

namespace {

using Graphics = javax_microedition_lcdui_Graphics;

constexpr std::int32_t kFontSlot = 22;
constexpr std::int32_t kPlateSlot = 62;
constexpr std::int32_t kNoSoftkey = -1;
constexpr std::int32_t kAnchorBottomCentre = 33;
constexpr std::int32_t kPlateY = 440;
constexpr std::int32_t kLabelY = 472;
constexpr std::int32_t kLeftPlateX = 0;
// Labels are centred 64 pixels right of their plate's left edge: 0 + 64 here, and 672 + 64 = 736
// for the right one.
constexpr std::int32_t kLeftLabelX = 64;
constexpr std::int32_t kRightPlateX = 672;
constexpr std::int32_t kRightLabelX = 736;
constexpr std::int32_t kMenuIconFrame = 12;
constexpr std::int32_t kMenuIconX = 738;
constexpr std::int32_t kMenuIconY = 436;
// The stock's draw in the command queue, whose left softkey would deal again.
constexpr std::int32_t kDrawSoftkey = 5;
constexpr std::int32_t kToolbarHeight = 55;

// The pressed flag is held as a pointer to member, so the table can be constant while the flag
// itself is read at each paint.
struct ToolbarButton {
    std::int32_t x;
    bool StaticFields::*pressed;
    std::int32_t frame;  // released; pressed is the next frame
};
constexpr std::array<ToolbarButton, 5> kToolbar = {{
    {190, &StaticFields::cGame_s_toolbarButton4, 14},
    {280, &StaticFields::cGame_s_toolbarButton2, 6},
    {370, &StaticFields::cGame_s_toolbarButton1, 8},
    {460, &StaticFields::cGame_s_toolbarButton3, 10},
    {550, &StaticFields::cGame_s_toolbarButton5, 16},
}};

// Both the right corner and the toolbar depend on this; during a table's other phases the right
// softkey is painted as on any other screen.
bool runningTable()
{
    const StaticFields& f = statics();
    return isTableState(f.cGame_s_state) && f.cGame_s_phase == PHASE_RUN;
}

// Golf, Suit pairs, Pyramid and Spider use the lower left corner during play.
bool tableUsesLeftCorner()
{
    const StaticFields& f = statics();
    const std::int32_t state = f.cGame_s_state;
    const bool cornerTable = state == STATE_GOLF || state == STATE_SUIT_PAIRS ||
                             state == STATE_PYRAMID || state == STATE_SPIDER;
    // In the tutorial, or outside the play phases, these tables leave the corner free and the left
    // softkey may show.
    return cornerTable && !f.cGame_s_tutorialActive && isPlayPhase(f.cGame_s_playPhase);
}

bool leftSoftkeyShown()
{
    const StaticFields& f = statics();
    const std::int32_t left = f.cGame_s_softkeyLeft;
    if (left == kNoSoftkey || f.cGame_s_state == STATE_WORLD_VARIANTS) return false;
    // Only the draw label is held back while the queue runs; another left softkey still shows.
    if (f.cGame_s_playPhase == PLAY_AUTO_QUEUE && left == kDrawSoftkey) return false;
    return !tableUsesLeftCorner();
}

void paintSoftkey(Graphics* g, ASpriteEx* font, ASpriteEx* plate, std::int32_t text, bool pressed,
                  std::int32_t plateX, std::int32_t labelX)
{
    const std::int32_t look = pressed ? 1 : 0;
    // Pressed takes plate frame 1 with font palette 0, released takes frame 0 with palette 1. A
    // font with a single palette fails the test when released and keeps its current one. The
    // choice stays set on the font sprite after the call.
    if (font->m_paletteCount > 1 - look) font->m_currentPalette = 1 - look;
    plate->paintFrame(g, look, plateX, kPlateY, 0);
    font->drawString(g, cGame::getString(text), labelX, kLabelY, kAnchorBottomCentre, false);
}

void paintToolbar(Graphics* g)
{
    ASpriteEx* icons = statics().cGame_s_textEndSprite;
    if (icons == nullptr) return;
    g->setClip(0, 0, kFrameWidth, kToolbarHeight);
    for (const ToolbarButton& button : kToolbar) {
        // The button at x = 280 shows frame 6 when released and 7 when pressed.
        const std::int32_t frame = button.frame + (statics().*button.pressed ? 1 : 0);
        icons->paintFrame(g, frame, button.x, 0, 0);
    }
}

}  // namespace

// The clip is opened first: an earlier frame may have left it at the toolbar's strip.
void Chrome::paintSoftkeysAndToolbar(Graphics* g)
{
    ASpriteEx* font = spriteInSlot(kFontSlot);
    ASpriteEx* plate = spriteInSlot(kPlateSlot);
    // Font and plate are needed for anything to be drawn, the menu icon and toolbar included.
    if (g == nullptr || font == nullptr || plate == nullptr) return;
    const StaticFields& f = statics();
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    if (leftSoftkeyShown()) {
        paintSoftkey(g, font, plate, f.cGame_s_softkeyLeft, f.cGame_s_softkeyLeftPressed,
                     kLeftPlateX, kLeftLabelX);
    }
    // On a running table the icon replaces the right plate whatever softkeyRight holds, even when
    // there is no right softkey.
    if (runningTable()) {
        if (ASpriteEx* icons = f.cGame_s_textEndSprite) {
            const std::int32_t frame = kMenuIconFrame + (f.cGame_s_softkeyRightPressed ? 1 : 0);
            icons->paintFrame(g, frame, kMenuIconX, kMenuIconY, 0);
        }
    } else if (f.cGame_s_softkeyRight != kNoSoftkey) {
        paintSoftkey(g, font, plate, f.cGame_s_softkeyRight, f.cGame_s_softkeyRightPressed,
                     kRightPlateX, kRightLabelX);
    }
    // Has to stay after the corners: they lie below the 55 pixel strip and would be clipped away.
    if (runningTable() && !f.cGame_s_tutorialActive) paintToolbar(g);
}
