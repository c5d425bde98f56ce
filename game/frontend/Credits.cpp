#include "game/core/Marlquin.h"
#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"
#include "game/frontend/ElementEdits.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "runtime/lang/StringBuffer.h"

#include <algorithm>

namespace {

using Graphics = javax_microedition_lcdui_Graphics;

constexpr std::int32_t kLayout = cGame::LAYOUT_HELP_PAGE;
constexpr std::int32_t kTitle = 1;
constexpr std::int32_t kArea = 2;
constexpr std::int32_t kTitleText = 43;
constexpr std::int32_t kFirstLineText = 758;
constexpr std::int32_t kLines = 197;
// Line 2 shows the version: its label, a space and the application's own property.
constexpr std::int32_t kVersionLine = 2;
constexpr std::int32_t kVersionText = 760;
constexpr std::int32_t kSpaceConstant = 98;
constexpr std::int32_t kVersionKeyConstant = 157;
constexpr std::int32_t kEmptyConstant = 46;
constexpr std::int32_t kFontSlot = 22;
constexpr std::int32_t kFastest = 6;
constexpr std::int32_t kActionUp = 1;
constexpr std::int32_t kActionDown = 2;
constexpr std::int32_t kArrowX = 400;
constexpr std::int32_t kUpArrowY = 78;
constexpr std::int32_t kDownArrowY = 432;
constexpr std::int32_t kAnchorTopCentre = Graphics::TOP | Graphics::HCENTER;
constexpr std::int32_t kNextSoftkey = 4;

StaticFields& f() { return statics(); }

std::int32_t lineHeight()
{
    const ASpriteEx* font = spriteInSlot(kFontSlot);
    // At least 1, because measureLines and wrap divide by it.
    return font != nullptr ? std::max(font->m_lineSpacing + font->m_fontHeight, 1) : 1;
}

bool textExists(std::int32_t id)
{
    const String* text = cGame::getString(id);
    return text != nullptr && text->length() > 0;
}

void takeArea()
{
    StaticFields& s = f();
    cGame::loadLayoutElement(kLayout, kArea);
    // The s_elem fields are shared by every layout load, so the box is copied before another
    // element overwrites them.
    s.cGame_s_creditsAreaX = s.cGame_s_elemX;
    s.cGame_s_creditsAreaY = s.cGame_s_elemY;
    s.cGame_s_creditsAreaW = s.cGame_s_elemW;
    s.cGame_s_creditsAreaH = s.cGame_s_elemH;
}

void measureLines()
{
    StaticFields& s = f();
    const std::int32_t h = lineHeight();
    // The count runs from the top of the screen to the area's bottom: with y 100, height 300 and
    // lines of 20 it is 20, though the area holds 15. The clip in paintCredits cuts the surplus.
    s.cGame_s_creditsFit = (s.cGame_s_creditsAreaH + s.cGame_s_creditsAreaY) / h;
    s.cGame_s_creditsOffsets = newShortArray(kLines);
    if (s.cGame_s_creditsOffsets == nullptr) return;
    for (std::int32_t i = 0; i < kLines; ++i) {
        const bool shown = textExists(kFirstLineText + i);
        // An empty text gets -1 and is skipped, but its gap stays, since later lines keep their
        // own i * h. The offsets are shorts: the last one, 196 * h, fits up to a line height of
        // 167.
        s.cGame_s_creditsOffsets->set(i, static_cast<std::int16_t>(shown ? i * h : -1));
    }
}

std::int32_t areaBottom() { return f().cGame_s_creditsAreaY + f().cGame_s_creditsAreaH; }

void initCredits()
{
    StaticFields& s = f();
    s.cGame_s_creditsSpeed = -1;
    // Taps made before the screen opened must not change the starting speed, which moves the lines
    // up one pixel an update.
    s.cGame_s_prevArrowTapped = s.cGame_s_nextArrowTapped = false;
    takeArea();
    element::setText(kLayout, kTitle, 0, cGame::getString(kTitleText));
    element::setText(kLayout, kArea, 1, getStringConstant(kEmptyConstant));
    measureLines();
    s.cGame_s_creditsY = areaBottom();
    // After a finished career the label stands on the left softkey, otherwise on the right;
    // leaveAsked accepts the left one and select just in the first case.
    if (s.cGame_s_careerFinished) {
        cGame::setSoftkeys(kNextSoftkey, -1);
    } else {
        cGame::setSoftkeys(-1, 0);
    }
    s.cGame_s_backgroundDirty = true;
}

bool leaveAsked()
{
    if (cGame::isActionPressed(cGame::kActionRightSoftkey)) return true;
    return f().cGame_s_careerFinished && (cGame::isActionPressed(cGame::kActionLeftSoftkey) ||
                                          cGame::isActionPressed(cGame::kActionSelect));
}

void leave()
{
    StaticFields& s = f();
    cGame::setState(STATE_MAIN_MENU, false, true);
    // With the flag cleared, the next credits get the ordinary right softkey unless it is set
    // again. Dropping the offsets stops paintCredits until initCredits builds new ones.
    s.cGame_s_careerFinished = false;
    s.cGame_s_creditsOffsets = nullptr;
}

// The bottom strip or down speeds the lines up the screen, the top strip or up down it; a
// step against the motion stops it first.
void steer()
{
    StaticFields& s = f();
    std::int32_t& speed = s.cGame_s_creditsSpeed;
    if (s.cGame_s_nextArrowTapped || cGame::isActionRepeated(kActionDown)) {
        s.cGame_s_nextArrowTapped = false;
        // From 3 one step gives 0, the next -1, and so on to -6. The other branch mirrors this, so
        // the starting speed of -1 needs two steps to turn round.
        speed = speed > 0 ? 0 : std::max(speed - 1, -kFastest);
    } else if (s.cGame_s_prevArrowTapped || cGame::isActionRepeated(kActionUp)) {
        s.cGame_s_prevArrowTapped = false;
        speed = speed < 0 ? 0 : std::min(speed + 1, kFastest);
    }
}

// Once every line has passed the top the lines start again from below the area; scrolled
// down past the area's bottom they come round from above.
void wrap()
{
    StaticFields& s = f();
    const std::int32_t h = lineHeight();
    // With the area at y 100, height 300 and lines of 20, a position of 401 becomes 401 - (3940 +
    // 300) = -3839. The last line then ends at 101, just inside the area's top.
    if (areaBottom() < s.cGame_s_creditsY)
        s.cGame_s_creditsY -= kLines * h + s.cGame_s_creditsAreaH;
    s.cGame_s_creditsFirstLine = std::max((s.cGame_s_creditsAreaY - s.cGame_s_creditsY) / h, 0);
    if (s.cGame_s_creditsFirstLine < kLines) return;
    s.cGame_s_creditsY = areaBottom();
    // The index is computed again for the new position; left at 197 or more, it would make
    // paintCredits draw no line this time.
    s.cGame_s_creditsFirstLine = std::max((s.cGame_s_creditsAreaY - s.cGame_s_creditsY) / h, 0);
}

void runCredits()
{
    StaticFields& s = f();
    cGame::touchScrollStrips();
    wrap();
    // Leaving comes before the steering and the move, as leave has already switched the state and
    // released the offsets.
    if (leaveAsked()) return leave();
    steer();
    s.cGame_s_creditsY += s.cGame_s_creditsSpeed;
    s.cGame_s_backgroundDirty = true;
}

// The application's version property with every control character and backslash left out.
String* versionProperty()
{
    Marlquin* midlet = f().cGame_s_midlet;
    // Without a midlet or a property the loop below does not run, and the result is the text of an
    // empty buffer.
    String* value = midlet != nullptr
                        ? midlet->getAppProperty(getStringConstant(kVersionKeyConstant))
                        : nullptr;
    StringBuffer* clean = newStringBuffer(16);
    if (clean == nullptr) return nullptr;
    for (std::int32_t i = 0; value != nullptr && i < value->length(); ++i) {
        const char16_t c = value->charAt(i);
        if (c >= u' ' && c != u'\\' && c != 0x7F) clean->append(c);
    }
    return clean->toString();
}

String* lineText(std::int32_t line)
{
    if (line != kVersionLine) return cGame::getString(kFirstLineText + line);
    StringBuffer* text = newStringBuffer(cGame::getString(kVersionText));
    if (text == nullptr) return nullptr;
    return text->append(getStringConstant(kSpaceConstant))->append(versionProperty())->toString();
}

}  // namespace

void MenuScreens::updateCredits()
{
    if (f().cGame_s_phase == PHASE_INIT) {
        initCredits();
    } else {
        runCredits();
    }
}

void MenuScreens::paintCredits(Graphics* g)
{
    const StaticFields& s = f();
    ASpriteEx* font = spriteInSlot(kFontSlot);
    if (g == nullptr || font == nullptr || s.cGame_s_creditsOffsets == nullptr) return;
    g->setClip(s.cGame_s_creditsAreaX, s.cGame_s_creditsAreaY, s.cGame_s_creditsAreaW,
               s.cGame_s_creditsAreaH);
    // The font in this slot is shared, and its palette may have been changed by another screen.
    if (font->m_paletteCount > 0) font->m_currentPalette = 0;
    // Near the end of the list the bound stays at 197, so the offset table is not read past its
    // last entry.
    const std::int32_t last = std::min(s.cGame_s_creditsFirstLine + s.cGame_s_creditsFit, kLines);
    for (std::int32_t i = s.cGame_s_creditsFirstLine; i < last; ++i) {
        const std::int32_t offset = s.cGame_s_creditsOffsets->get(i);
        if (offset < 0) continue;
        font->drawStringAnchored(g, lineText(i), kArrowX, s.cGame_s_creditsY + offset,
                                 kAnchorTopCentre);
    }
    // paintUpDownArrows sets no clip of its own, so the text area's clip would cut the arrows.
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    cGame::paintUpDownArrows(kArrowX, kUpArrowY, s.cGame_s_prevArrowPressed, kArrowX, kDownArrowY,
                             s.cGame_s_nextArrowPressed);
}

void paintCreditsCell() { cGame::paintCredits(statics().cGame_s_g); }

// The screen's background, once, as the credits begin.
void paintCreditsBackground()
{
    const StaticFields& s = f();
    Graphics* g = s.cGame_s_backgroundG;
    // The layout is painted with the title that initCredits stored in it, so the init update has
    // to come first.
    if (g == nullptr || s.cGame_s_phase != PHASE_INIT) return;
    cGame::paintPlainBackground(g);
    cGame::paintLayout(g, kLayout, 0, 0);
}
