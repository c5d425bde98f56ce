/*
 * Runs the card animation shown after a win and then switches to the game-won state.
 * Initialisation picks a mode and start position by variant and takes the first step at once.
 * After that, updates advance position and counters at a limited rate and raise a pending flag,
 * and painting draws one card for each raised flag. All progress lives in static fields, so the
 * setup has to be complete before the first step.
 */
#include "engine/ASprite.h"
#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"

#include "runtime/JavaMath.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/System.h"

#include <algorithm>

// The win animation: the painter writes into the cached background image, so every card
// drawn stays on screen as a trail. Foundation mode lets each foundation's cards fall along
// the path of the fall sprite's frame-module offsets; deck mode flies the deck's cards on a
// widening spiral for 104 steps. A step runs every 50 ms at most.

namespace {

constexpr std::int32_t kFoundationMode = 0;
constexpr std::int32_t kDeckMode = 1;
constexpr std::int32_t kNoMode = -1;
constexpr std::int32_t kFallSprite = 58;
constexpr std::int32_t kStepMs = 50;
// The last counter value still drawn; counting from 0 to 103 gives the 104 steps.
constexpr std::int32_t kDeckSteps = 103;
constexpr std::int32_t kSkipSoftkey = 4;

struct Setup {
    std::int32_t mode;
    std::int32_t x;  // base x, or the spiral's centre x
    std::int32_t y;  // base y, or the spiral's centre y
    std::int32_t pitch;
};

// Deck mode does not read the pitch, hence its 0. A variant not listed gets no animation.
Setup setupOf(std::int32_t variant)
{
    switch (variant) {
    case STATE_KLONDIKE: return {kFoundationMode, 291, 56, 90};
    case STATE_FREECELL: return {kFoundationMode, 420, 55, 80};
    case STATE_YUKON: return {kFoundationMode, 287, 54, 90};
    case STATE_THIRTEEN_RESERVE: return {kFoundationMode, 331, 61, 110};
    case STATE_FLOWER_GARDEN: return {kFoundationMode, 175, 57, 90};
    case STATE_SPIDER: return {kFoundationMode, 223, 80, 64};
    case STATE_BLACK_HOLE: return {kDeckMode, 365, 195, 0};
    case STATE_GOLF:
    case STATE_GRID_CAPTURE:
    case STATE_MONTE_CARLO:
    case STATE_SUIT_PAIRS:
    case STATE_PYRAMID:
    case STATE_MEMORY_PAIRS: return {kDeckMode, 372, 197, 0};
    default: return {kNoMode, 0, 0, 0};
    }
}

void toGameWon() { cGame::setState(STATE_GAME_WON, false, true); }

// The points of the fall path: one a frame of the fall sprite that has a frame-module
// offset; 0 without the sprite.
std::int32_t pathLength(const ASpriteEx* fall)
{
    if (fall == nullptr) return 0;
    // Both offset arrays are indexed by the same step, so the shorter one sets the limit; if
    // either is absent the path is empty.
    const std::int32_t modules =
        fall->m_fmOffsetX != nullptr && fall->m_fmOffsetY != nullptr
            ? std::min(fall->m_fmOffsetX->m_length, fall->m_fmOffsetY->m_length)
            : 0;
    return std::min(fall->getFrameCount(), modules);
}

// False once the 104 steps are drawn.
bool stepDeck()
{
    StaticFields& f = statics();
    if (f.cGame_s_winAnimCounter > kDeckSteps) {
        toGameWon();
        return false;
    }
    // Advances before the first paint, so from the initial 0 and 1 the first card is drawn at
    // angle 100 and radius 21.
    f.cGame_s_winAnimAngle = jmath::add(f.cGame_s_winAnimAngle, 100);
    f.cGame_s_winAnimRadius = jmath::add(f.cGame_s_winAnimRadius, 20);
    f.cGame_s_winAnimCard += f.cGame_s_winAnimStep;
    // The card index runs up and down the deck. With 52 cards it goes 1 to 51, shows 51 once more
    // at the turn, then falls to 0, and from there bounces to 1.
    if (f.cGame_s_winAnimCard < 0) {
        f.cGame_s_winAnimCard = 1;
        f.cGame_s_winAnimStep = -f.cGame_s_winAnimStep;
    } else if (f.cGame_s_winAnimCard >= f.cGame_s_deckSize) {
        f.cGame_s_winAnimCard = f.cGame_s_deckSize - 1;
        f.cGame_s_winAnimStep = -f.cGame_s_winAnimStep;
    }
    f.cGame_s_winAnimPaintPending = true;
    return true;
}

// False once the last foundation's path has ended.
bool stepFoundation()
{
    StaticFields& f = statics();
    const ASpriteEx* fall = spriteInSlot(kFallSprite);
    const std::int32_t length = pathLength(fall);
    if (f.cGame_s_winAnimCounter >= length) {
        // A missing sprite has length 0 and always leaves here, so the sprite is not dereferenced
        // below without a null check having been made in pathLength.
        if (f.cGame_s_winAnimFoundation + 1 >= foundationCount() || length == 0) {
            f.cGame_s_winAnimCounter = std::max(length - 1, 0);
            toGameWon();
            return false;
        }
        // The next foundation starts at the first path point with its top card. Depth 0 with step
        // -1 makes the painter turn round after that card and continue at depth 1.
        f.cGame_s_winAnimFoundation += 1;
        f.cGame_s_winAnimCounter = 0;
        f.cGame_s_winAnimDepth = 0;
        f.cGame_s_winAnimStep = -1;
    }
    const std::int32_t i = f.cGame_s_winAnimCounter;
    // The path is shared and only shifted sideways: in Klondike the third foundation's x offset is
    // 291 + 2 * 90 = 471.
    f.cGame_s_winAnimX = fall->getFModuleOffsetX(i) +
                         f.cGame_s_winAnimPitch * f.cGame_s_winAnimFoundation +
                         f.cGame_s_winAnimBaseX;
    f.cGame_s_winAnimY = fall->getFModuleOffsetY(i) + f.cGame_s_winAnimBaseY;
    f.cGame_s_winAnimPaintPending = true;
    return true;
}

bool skipRequested()
{
    return cGame::isActionPressed(cGame::kActionLeftSoftkey) ||
           cGame::isActionPressed(cGame::kActionSelect);
}

bool stepDue()
{
    StaticFields& f = statics();
    const std::int64_t now = java_lang_System::currentTimeMillis();
    if (now < f.cGame_s_winAnimDeadline) return false;
    // Counted from now and not from the old deadline, so after a long pause there is one step and
    // no burst of late ones.
    f.cGame_s_winAnimDeadline = jmath::add(now, std::int64_t{kStepMs});
    // The painter draws into the cached background, which therefore has to be refreshed for each
    // step.
    f.cGame_s_backgroundDirty = true;
    return true;
}

void paintDeckCard(javax_microedition_lcdui_Graphics* g)
{
    const StaticFields& f = statics();
    const std::int32_t angle = f.cGame_s_winAnimAngle;
    const std::int32_t radius = f.cGame_s_winAnimRadius;
    // The shift drops the cosine's 11 fraction bits and the division treats the radius as tenths
    // of a pixel: a cosine of 2048 with radius 2081, the value at the last step, gives 208 pixels.
    const std::int32_t dx = (jmath::mul(cGame::cosFixed(angle), radius) >> 11) / 10;
    // The sine is taken from the same table, as the cosine of a quarter turn minus the angle.
    const std::int32_t dy =
        (jmath::mul(cGame::cosFixed(jmath::sub(f.cGame_s_quarterTurn, angle)), radius) >> 11) / 10;
    const std::int32_t c = slotOf(f.cGame_s_deck, f.cGame_s_winAnimCard);
    CardTable::drawCard(g, c, f.cGame_s_winAnimX + dx, f.cGame_s_winAnimY + dy, false, true);
}

void paintFallingCard(javax_microedition_lcdui_Graphics* g)
{
    StaticFields& f = statics();
    const ByteArray* pile = foundationPile(f.cGame_s_winAnimFoundation);
    const std::int32_t length = lengthOf(pile);
    // Depth counts down from the end of the pile: with 13 slots, depth 0 is slot 12 and depth 12
    // is slot 0.
    const std::int32_t c = slotOf(pile, length - f.cGame_s_winAnimDepth - 1);
    if (card::present(c)) {
        CardTable::drawCard(g, c, f.cGame_s_winAnimX, f.cGame_s_winAnimY, false, true);
    }
    // Depth moves on even when the slot was empty. For 13 slots it goes from 0 to 12, then back by
    // way of 11, and from 0 up again through 1. It advances per paint, not per step.
    f.cGame_s_winAnimDepth += f.cGame_s_winAnimStep;
    if (f.cGame_s_winAnimDepth < 0) {
        f.cGame_s_winAnimStep = -f.cGame_s_winAnimStep;
        f.cGame_s_winAnimDepth = 1;
    } else if (f.cGame_s_winAnimDepth > length - 1) {
        f.cGame_s_winAnimStep = -f.cGame_s_winAnimStep;
        f.cGame_s_winAnimDepth = length - 2;
    }
}

}  // namespace

void CardTable::initWinAnimation()
{
    StaticFields& f = statics();
    f.cGame_s_winAnimCounter = f.cGame_s_winAnimCard = f.cGame_s_winAnimDepth = 0;
    f.cGame_s_winAnimStep = 1;
    f.cGame_s_winAnimFoundation = 0;
    // A deadline of 0 lies in the past, so the first update is due immediately.
    f.cGame_s_winAnimDeadline = 0;
    f.cGame_s_winAnimPaintPending = false;
    const Setup setup = setupOf(f.cGame_s_variant);
    f.cGame_s_winAnimMode = setup.mode;
    // Leaves before softkeys and position are set, as no step will follow.
    if (setup.mode == kNoMode) {
        toGameWon();
        return;
    }
    f.cGame_s_winAnimX = f.cGame_s_winAnimBaseX = setup.x;
    f.cGame_s_winAnimY = f.cGame_s_winAnimBaseY = setup.y;
    f.cGame_s_winAnimPitch = setup.pitch;
    if (setup.mode == kDeckMode) {
        f.cGame_s_winAnimRadius = 1;
        f.cGame_s_winAnimAngle = 0;
        // Only the spiral needs the cosine table, and it has to be loaded before paintDeckCard
        // runs.
        cGame::loadCosineTable();
    }
    cGame::setSoftkeys(kSkipSoftkey, -1);
    updateWinAnimation();
}

void CardTable::updateWinAnimation()
{
    StaticFields& f = statics();
    // Checked ahead of the timer, so a key press is noticed on any update and not only when a step
    // is due.
    if (skipRequested()) {
        toGameWon();
        return;
    }
    if (!stepDue()) return;
    const bool stepped = f.cGame_s_winAnimMode == kDeckMode ? stepDeck() : stepFoundation();
    // A step that ended the animation does not count.
    if (stepped) f.cGame_s_winAnimCounter += 1;
}

void CardTable::paintWinAnimation(javax_microedition_lcdui_Graphics* g)
{
    StaticFields& f = statics();
    // The flag is used up by one paint, so an extra repaint neither draws the card again nor
    // advances the depth. Without a graphics object it stays raised for the next call.
    if (g == nullptr || !f.cGame_s_winAnimPaintPending) return;
    f.cGame_s_winAnimPaintPending = false;
    if (f.cGame_s_winAnimMode == kDeckMode) {
        paintDeckCard(g);
    } else if (f.cGame_s_winAnimMode == kFoundationMode) {
        paintFallingCard(g);
    }
}
