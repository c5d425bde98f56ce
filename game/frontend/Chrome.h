#pragma once

#include <cstdint>

class javax_microedition_lcdui_Graphics;

// What frames every screen: the two softkeys in the bottom corners, the touch toolbar along
// the top of a running table game, the table's header (cleared-cards counter and clock) and
// the arrows of lists, pages and carousels. A softkey value is the text id of its label, -1
// for none. cGame's methods; cGame takes them by inheritance. Main thread only.
struct Chrome {
    // The softkeys and, in a running table game outside a learn deal, the toolbar; painted
    // last in every frame. A table's right softkey is always the menu icon. Nothing without
    // the font (slot 22) and the plates (slot 62). The clip is left at the toolbar's strip.
    static void paintSoftkeysAndToolbar(javax_microedition_lcdui_Graphics* g);
    // The header band: with the counter, translucent tiles, the band and "cleared / total";
    // with the clock (not in learn mode or a learn deal), the clock panel and the time.
    static void paintGameHud(javax_microedition_lcdui_Graphics* g, bool withClock,
                             bool withCounter);
    // The up arrow at (x1, y1) and the down arrow at (x2, y2) on cGame_s_g, each drawn pressed
    // or not.
    static void paintUpDownArrows(std::int32_t x1, std::int32_t y1, bool pressed1, std::int32_t x2,
                                  std::int32_t y2, bool pressed2);
    // The left arrow at (x1, y1) and the right arrow at (x2, y2), likewise.
    static void paintLeftRightArrows(std::int32_t x1, std::int32_t y1, bool pressed1,
                                     std::int32_t x2, std::int32_t y2, bool pressed2);
    // A carousel's frame: the background image, then its two side arrows at the panel's
    // height, swung by cGame_s_arrowBob and mirrored about the centre; a touched arrow blinks.
    static void paintSideArrows(javax_microedition_lcdui_Graphics* g);
    // One step of the side arrows' swing between -6 and 6; the carousels call it every frame.
    static void stepArrowBob();
};
