/*
 * Shows one help text at a time under a title and scrolls it by lines. Opening a page puts both
 * strings into the layout, wraps the body, works out how many lines fit and enters the page's
 * state; afterwards an update moves the shared scroll position by at most one line and copies it
 * into the body element, which painting reads back from the layout. Leaving restores the softkeys
 * saved at opening, so it relies on a page having been opened.
 */
#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"
#include "game/frontend/ElementEdits.h"
#include "game/frontend/MenuRows.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"

#include <algorithm>

namespace {

using Graphics = javax_microedition_lcdui_Graphics;

constexpr std::int32_t kTitle = 1;
constexpr std::int32_t kBody = 2;
constexpr std::int32_t kMoreAbove = 3;
constexpr std::int32_t kMoreBelow = 11;
constexpr std::int32_t kTitleSlot = 0;
constexpr std::int32_t kBodySlot = 1;
constexpr std::int32_t kFontSlot = 22;
constexpr std::int32_t kLineSpacing = 3;
constexpr std::int32_t kEmptyConstant = 46;
constexpr std::int32_t kThemeColour = 0x3B115A;
constexpr std::int32_t kActionUp = 1;
constexpr std::int32_t kActionDown = 2;
// The strips that scroll, and where their arrows are drawn (off the screen when there is
// nothing to scroll to).
constexpr std::int32_t kTopStripBottom = 120;
constexpr std::int32_t kBottomStripTop = 360;
constexpr std::int32_t kBottomStripBottom = 498;
constexpr std::int32_t kArrowX = 400;
constexpr std::int32_t kUpArrowY = 74;
constexpr std::int32_t kDownArrowY = 432;
constexpr std::int32_t kHiddenUpY = -74;
constexpr std::int32_t kHiddenDownY = 648;

StaticFields& f() { return statics(); }

constexpr std::int32_t kLayout = cGame::LAYOUT_HELP_PAGE;

// The highest first line that still fills the box: 20 lines with 13 visible give 7. Text shorter
// than the box gives a negative difference, raised to 0, so it cannot scroll.
std::int32_t lastScroll()
{
    return std::max(0, f().cGame_s_helpLines - f().cGame_s_helpVisibleLines);
}

// The body's box shows visible lines from the top when the text is longer, else centred.
void fitBody(std::int32_t visible, bool longer)
{
    StaticFields& s = f();
    // The store writes the body's values from shared fields, so the body must be loaded just
    // before; otherwise the values of whichever element was read last would be written over it.
    cGame::loadLayoutElement(kLayout, kBody);
    s.cGame_s_elemParamD = visible;
    s.cGame_s_elemAnchor = longer ? layout::kAnchorTop : layout::kAnchorVCenter;
    cGame::storeLayoutElement(kLayout, kBody);
}

std::int32_t bodyHeight()
{
    cGame::loadLayoutElement(kLayout, kBody);
    return f().cGame_s_elemH;
}

void setFirstLine(std::int32_t line)
{
    cGame::loadLayoutElement(kLayout, kBody);
    f().cGame_s_elemParamC = line;
    cGame::storeLayoutElement(kLayout, kBody);
}

void stepScroll(std::int32_t by)
{
    StaticFields& s = f();
    // A step past either end is clamped back to the same line and ends here, without a refresh.
    const std::int32_t next = std::clamp(s.cGame_s_textScroll + by, 0, lastScroll());
    if (next == s.cGame_s_textScroll) return;
    s.cGame_s_textScroll = next;
    cGame::refreshHelpScroll();
}

void leave()
{
    StaticFields& s = f();
    cGame::resetHelpPage();
    cGame::setState(s.cGame_s_prevState, false, false);
    cGame::setSoftkeys(s.cGame_s_savedSoftkeyLeft, s.cGame_s_savedSoftkeyRight);
    s.cGame_s_forceRepaint = true;
}

}  // namespace

void MenuScreens::openHelpPage(String* title, String* body)
{
    StaticFields& s = f();
    ASpriteEx* font = spriteInSlot(kFontSlot);
    if (font != nullptr) font->m_lineSpacing = kLineSpacing;
    element::setText(kLayout, kTitle, kTitleSlot, title);
    element::setText(kLayout, kBody, kBodySlot, body);
    // Wrapping follows the setting of the text, and both line counts must be known before the
    // refresh below works out the last scroll position. A negative result counts as 0 lines.
    s.cGame_s_helpLines = std::max(cGame::wrapIntoElement(body, kLayout, kBody), 0);
    // Without the font the line height is 0 and no line counts as visible, which also avoids a
    // division by zero. With a font 20 high, a line takes 23, and a box 300 high shows 13.
    const std::int32_t lineHeight = font != nullptr ? kLineSpacing + font->m_fontHeight : 0;
    s.cGame_s_helpVisibleLines = lineHeight > 0 ? bodyHeight() / lineHeight : 0;
    fitBody(s.cGame_s_helpVisibleLines, s.cGame_s_helpLines > s.cGame_s_helpVisibleLines);
    s.cGame_s_textScroll = 0;
    s.cGame_s_prevArrowTapped = s.cGame_s_nextArrowTapped = false;
    s.cGame_s_savedSoftkeyLeft = s.cGame_s_softkeyLeft;
    s.cGame_s_savedSoftkeyRight = s.cGame_s_softkeyRight;
    cGame::setSoftkeys(-1, 0);
    cGame::refreshHelpScroll();
    cGame::setState(STATE_HELP_PAGE, false, true);
}

void MenuScreens::updateHelpPage()
{
    StaticFields& s = f();
    // Touches are read first so that a tap can scroll in the same frame. The right softkey comes
    // before both directions, and up before down, so one frame never takes two steps.
    cGame::touchScrollStrips();
    if (cGame::isActionPressed(cGame::kActionRightSoftkey)) return leave();
    if (s.cGame_s_prevArrowTapped || cGame::isActionRepeated(kActionUp)) {
        s.cGame_s_prevArrowTapped = false;
        stepScroll(-1);
    } else if (s.cGame_s_nextArrowTapped || cGame::isActionRepeated(kActionDown)) {
        s.cGame_s_nextArrowTapped = false;
        stepScroll(1);
    }
}

void MenuScreens::refreshHelpScroll()
{
    StaticFields& s = f();
    setFirstLine(s.cGame_s_textScroll);
    element::setVisible(kLayout, kMoreAbove, s.cGame_s_textScroll > 0);
    element::setVisible(kLayout, kMoreBelow, s.cGame_s_textScroll < lastScroll());
    s.cGame_s_backgroundDirty = true;
}

// A strip's tap left by the frame that leaves the page must not reach the next screen.
void MenuScreens::resetHelpPage()
{
    StaticFields& s = f();
    s.cGame_s_prevArrowTapped = s.cGame_s_nextArrowTapped = false;
    element::setText(kLayout, kBody, kBodySlot, getStringConstant(kEmptyConstant));
    element::setVisible(kLayout, kMoreAbove, true);
    element::setVisible(kLayout, kMoreBelow, true);
}

void MenuScreens::touchScrollStrips()
{
    StaticFields& s = f();
    // Taken before the strips are tested; the release is used up only after both have seen it. The
    // pressed flags are dropped then, as the overlay hands them on when it draws the arrows.
    const bool release = s.cGame_s_touchReleaseX != -1;
    menu::touchArrow(0, kFrameWidth, 0, kTopStripBottom, s.cGame_s_prevArrowPressed,
                     s.cGame_s_prevArrowTapped);
    menu::touchArrow(0, kFrameWidth, kBottomStripTop, kBottomStripBottom,
                     s.cGame_s_nextArrowPressed, s.cGame_s_nextArrowTapped);
    if (!release) return;
    s.cGame_s_prevArrowPressed = s.cGame_s_nextArrowPressed = false;
    menu::consumeTouch();
}

void MenuScreens::paintHelpPage(Graphics* g)
{
    if (g == nullptr) return;
    cGame::paintPlainBackground(g);
    cGame::paintLayout(g, kLayout, 0, 0);
}

void MenuScreens::paintPlainBackground(Graphics* g)
{
    if (g == nullptr) return;
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    cGame::fillRectColor(g, kThemeColour, 0, 0, kFrameWidth, kFrameHeight / 2);
    cGame::fillRectColor(g, kThemeColour, 0, kFrameHeight / 2, kFrameWidth, kFrameHeight / 2);
}

void paintHelpPageCell() { cGame::paintHelpPage(statics().cGame_s_g); }

// The arrows show only where there is something to scroll to.
void paintHelpPageOverlay()
{
    const StaticFields& s = f();
    if (s.cGame_s_g == nullptr) return;
    s.cGame_s_g->setClip(0, 0, kFrameWidth, kFrameHeight);
    // One call draws both arrows, so the one not wanted is moved out of sight rather than left
    // out.
    const std::int32_t up = s.cGame_s_textScroll > 0 ? kUpArrowY : kHiddenUpY;
    const std::int32_t down = s.cGame_s_textScroll < lastScroll() ? kDownArrowY : kHiddenDownY;
    cGame::paintUpDownArrows(kArrowX, up, s.cGame_s_prevArrowPressed, kArrowX, down,
                             s.cGame_s_nextArrowPressed);
}
