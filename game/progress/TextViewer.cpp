/*
 * Runs the text page screen: initTextViewer builds the page that cGame_s_textPageKind names, and
 * updateTextViewer turns touches and keys into a scroll, a step to a neighbouring page or a change
 * of state. Everything it remembers is in the statics. Nothing is painted here: a change sets
 * cGame_s_backgroundDirty, and a step also clears cGame_s_textViewerDrawn.
 */
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/frontend/ElementEdits.h"
#include "game/progress/TextViewerParts.h"

#include "runtime/StaticClass.h"

#include <algorithm>

namespace {

using namespace viewer;

constexpr std::int32_t kCalendarSoftkey = 9;
constexpr std::int32_t kBackSoftkey = 0;
constexpr std::int32_t kDayTitle = 509;
constexpr std::int32_t kCoverPrevious = 20;
constexpr std::int32_t kCoverNext = 21;
constexpr std::int32_t kActionUp = 1;
constexpr std::int32_t kActionDown = 2;
constexpr std::int32_t kActionLeft = 3;
constexpr std::int32_t kActionRight = 4;
constexpr std::int32_t kScrollStep = 6;
constexpr std::int32_t kTableVariants = 12;
constexpr std::int32_t kStepSound = 1;
constexpr std::int32_t kStepChannel = 1;

StaticFields& f() { return statics(); }

void initDayPage()
{
    const StaticFields& s = f();
    cGame::setSoftkeys(kCalendarSoftkey, kBackSoftkey);
    element::setTextId(cGame::LAYOUT_TEXT_VIEWER, kTitle, kDayTitle);
    // Works out the month's length and first weekday again for the shown date before the page is
    // built.
    cGame::setCalendarMonth(s.cGame_s_shownMonth);
    cGame::buildDayPage();
}

void step(std::int32_t by)
{
    StaticFields& s = f();
    cGame::playSound(kStepChannel, kStepSound, 0, false);
    if (s.cGame_s_textPageKind == cGame::kDayPage) {
        cGame::stepCalendarDay(by);
    } else {
        // Adding the 12 keeps the remainder from going negative: from 0 a step of -1 gives 11, and
        // from 11 a step of 1 gives 24 % 12 = 0. Only the statistics page gets here, since
        // stepAsked returns 0 for the other kinds.
        s.cGame_s_statisticsVariant =
            (s.cGame_s_statisticsVariant + by + kTableVariants) % kTableVariants;
        cGame::buildStatisticsPage();
    }
    s.cGame_s_textViewerDrawn = false;
    s.cGame_s_backgroundDirty = true;
}

void scrollTo(std::int32_t scroll)
{
    StaticFields& s = f();
    // The clamp needs a largest scroll of at least 0, which layoutTextPage provides. Callers may
    // therefore pass any value.
    scroll = std::clamp(scroll, 0, s.cGame_s_textMaxScroll);
    // Without this, an arrow held at either end would ask for a repaint on every update.
    if (scroll == s.cGame_s_textPageScroll) return;
    s.cGame_s_textPageScroll = scroll;
    s.cGame_s_backgroundDirty = true;
}

// A point on the scroll bar while touched sets the scroll.
void dragScrollBar()
{
    const StaticFields& s = f();
    const std::int32_t x = s.cGame_s_touchX;
    const std::int32_t y = s.cGame_s_touchY;
    if (x < kBarX || x > kBarX + kBarWidth || y < kAreaY || y > kAreaY + kAreaHeight) return;
    // Multiplying first keeps the fraction: with a largest scroll of 200 and a divisor of 100, 10
    // pixels down gives 20, where dividing first would give 0.
    scrollTo((y - kAreaY) * s.cGame_s_textMaxScroll / kBarDivisor);
}

// The buttons show pressed while the point is on them; a release there steps. 0: none.
std::int32_t tappedButton()
{
    StaticFields& s = f();
    // A release x of -1 means there is no release; the current touch point is used then.
    const bool release = s.cGame_s_touchReleaseX != -1;
    const std::int32_t x = release ? s.cGame_s_touchReleaseX : s.cGame_s_touchX;
    const std::int32_t y = release ? s.cGame_s_touchReleaseY : s.cGame_s_touchY;
    const bool onRow = y >= kButtonTop && y <= kButtonBottom;
    const bool previous = onRow && x >= kPreviousLeft && x <= kPreviousRight;
    const bool next = onRow && x >= kNextLeft && x <= kNextRight;
    // Set anew on every call, so a button stops looking pressed when the point slides off it or is
    // released.
    s.cGame_s_prevPagePressed = previous && !release;
    s.cGame_s_nextPagePressed = next && !release;
    if (!release || (!previous && !next)) return 0;
    // Consumes the release so that one tap steps once. A release off the buttons is left as it is.
    s.cGame_s_touchReleaseX = s.cGame_s_touchReleaseY = -1;
    return previous ? -1 : 1;
}

std::int32_t stepAsked()
{
    // Called before the kind is tested, so the pressed flags are refreshed and a release on a
    // button is consumed on pages that do not step too. A tap goes before the arrow keys.
    const std::int32_t tapped = tappedButton();
    if (!kindSteps(f().cGame_s_textPageKind)) return 0;
    if (tapped != 0) return tapped;
    if (cGame::isActionRepeated(kActionLeft)) return -1;
    if (cGame::isActionRepeated(kActionRight)) return 1;
    return 0;
}

void leave()
{
    const StaticFields& s = f();
    const bool dayPage = s.cGame_s_textPageKind == cGame::kDayPage;
    // The day page ignores the return state and goes to the extras menu.
    cGame::setState(dayPage ? STATE_EXTRAS_MENU : s.cGame_s_textReturnState, true, true);
}

}  // namespace

bool viewer::kindSteps(std::int32_t kind)
{
    return kind == cGame::kDayPage || kind == cGame::kStatisticsPage;
}

void TextPages::initTextViewer()
{
    StaticFields& s = f();
    // Coming back from the calendar keeps the earlier return state, which would otherwise become
    // the calendar itself.
    if (s.cGame_s_prevState != STATE_CALENDAR) s.cGame_s_textReturnState = s.cGame_s_prevState;
    s.cGame_s_prevPagePressed = s.cGame_s_nextPagePressed = false;
    s.cGame_s_textViewerDrawn = false;
    const std::int32_t kind = s.cGame_s_textPageKind;
    // The covers are visible exactly on the pages that do not step.
    element::setVisible(LAYOUT_TEXT_VIEWER, kCoverPrevious, !kindSteps(kind));
    element::setVisible(LAYOUT_TEXT_VIEWER, kCoverNext, !kindSteps(kind));
    if (kind != kDayPage) cGame::setSoftkeys(-1, kBackSoftkey);
    switch (kind) {
    case kDayPage: initDayPage(); break;
    case kPiecePage: buildPiecePage(); break;
    case kChallengeList: buildChallengeList(); break;
    // Any other kind is treated as the statistics page.
    default: startStatisticsPage(); break;
    }
    s.cGame_s_backgroundDirty = true;
}

void TextPages::updateTextViewer()
{
    const StaticFields& s = f();
    dragScrollBar();
    // A step ends the update, so keys pressed at the same time neither scroll nor leave the new
    // page.
    if (const std::int32_t by = stepAsked(); by != 0) return step(by);
    if (s.cGame_s_textPageKind == kDayPage && (cGame::isActionPressed(cGame::kActionSelect) ||
                                               cGame::isActionPressed(cGame::kActionLeftSoftkey))) {
        return cGame::setState(STATE_CALENDAR, true, true);
    }
    if (cGame::isActionPressed(cGame::kActionRightSoftkey)) return leave();
    // From a scroll of 4 this asks for -2, which scrollTo turns into 0.
    if (cGame::isActionHeld(kActionUp)) scrollTo(s.cGame_s_textPageScroll - kScrollStep);
    if (cGame::isActionHeld(kActionDown)) scrollTo(s.cGame_s_textPageScroll + kScrollStep);
}
