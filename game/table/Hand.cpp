/*
 * Drives the hand over the card tables: its glide to the cursor, the animations of its numbered
 * actions, and its painting together with the held cards. setHandAction starts an action and
 * clears the done flag; advanceHand runs the animation and raises the flag when it ends, which
 * lets a game's run step change the piles. Passing -1 ends the action. Glides and actions share
 * one stored redraw box and request, so a later box replaces an earlier one. glideHand works in a
 * phase of its own and gives way to PLAY_INPUT on arrival.
 */
#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/TableSprites.h"
#include "game/table/UndoRecord.h"

#include "engine/ASprite.h"
#include "engine/TesselPlayer.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <algorithm>

// The hand shows every move: an action starts its animation and sound, and the run step
// applies the move once the animation has ended (s_handDone).

namespace {

// The amount each advanceHand call gives the player's update; the fast hand's is three times as
// large.
constexpr std::int32_t kStepMs = 80;
constexpr std::int32_t kFastStepMs = 240;

void setBox(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t request)
{
    StaticFields& f = statics();
    f.cGame_s_redrawBoxX = x;
    f.cGame_s_redrawBoxY = y;
    f.cGame_s_redrawBoxW = w;
    f.cGame_s_redrawBoxH = h;
    f.cGame_s_redrawRequest = request;
}

// Klondike, FreeCell, Pyramid and Yukon repaint only the hand's box at a carry and an end.
bool boxedVariant()
{
    const std::int32_t v = statics().cGame_s_variant;
    return v == STATE_KLONDIKE || v == STATE_FREECELL || v == STATE_PYRAMID || v == STATE_YUKON;
}

// Suits from 2 up get their own animations: 17 instead of 5 in action 1, 18 instead of 6 in
// actions 7 and 9.
bool darkSuit(std::int32_t c) { return card::suit(c) >= 2; }

std::int32_t wasteTop()
{
    const StaticFields& f = statics();
    return slotOf(f.cGame_s_waste, f.cGame_s_wasteCount - 1);
}

void sound(std::int32_t channel, std::int32_t id) { cGame::playSound(channel, id, 0, true); }

// The animation of action n, its sound and its box; -2 for an action that does not exist.
std::int32_t startAction(std::int32_t n, std::int32_t x, std::int32_t y)
{
    StaticFields& f = statics();
    switch (n) {
    case 1:
        sound(1, 21);
        CardTable::recordUndo(undo::kStockToWaste, false);
        setBox(x - 15, y - 20, 80, 70, 4);
        return darkSuit(f.cGame_s_movingCard) ? 17 : 5;
    case 2:
        sound(1, 18);
        setBox(x - 15, y - 20, 80, 70, 4);
        return 4;
    case 3:
        sound(1, 21);
        f.cGame_s_pickZone = f.cGame_s_zone;
        return 1;
    case 4:
        if (f.cGame_s_zone == 1) sound(0, 11);
        else sound(1, 19);
        // This call keeps the request already pending, so the next line sets 4 itself.
        CardTable::updateRedrawBoxFromHand();
        f.cGame_s_redrawRequest = 4;
        return 2;
    case 5:
    case 6:
        if (boxedVariant()) setBox(x - 45, y - 20, 80, 70, 2);
        return 3;
    case 7:
    case 9:
        sound(1, 22);
        setBox(x - 15, y - 20, 80, 70, 4);
        // The count is tested first, so an empty waste takes animation 6 without asking for slot
        // -1.
        return f.cGame_s_wasteCount > 0 && darkSuit(wasteTop()) ? 18 : 6;
    case 8:
        sound(1, 21);
        setBox(x - 15, y - 20, 80, 70, 4);
        return 7;
    default: return -2;
    }
}

void endAction(std::int32_t x, std::int32_t y)
{
    StaticFields& f = statics();
    if (boxedVariant() || (f.cGame_s_variant == STATE_GOLF && f.cGame_s_zone == 2)) {
        setBox(x - 15, y - 30, 80, 70, 2);
    }
    if (f.cGame_s_handPlayer != nullptr) f.cGame_s_handPlayer->setAnimLooping(0);
    f.cGame_s_handDone = true;
}

}  // namespace

// Asking for the running action again changes nothing, so it must be ended with -1 before it can
// be started anew. An unknown number also leaves the running action and its flag alone.
void CardTable::setHandAction(std::int32_t n)
{
    StaticFields& f = statics();
    if (n == f.cGame_s_handAction) return;
    TesselPlayer* hand = f.cGame_s_handPlayer;
    const std::int32_t x = hand != nullptr ? hand->m_x : 0;
    const std::int32_t y = hand != nullptr ? hand->m_y : 0;
    if (n == -1) {
        f.cGame_s_handAction = -1;
        endAction(x, y);
        return;
    }
    const std::int32_t anim = startAction(n, x, y);
    if (anim == -2) return;
    f.cGame_s_handAction = n;
    // Without a player no animation can end, so the action counts as done at once and its move can
    // still be applied.
    f.cGame_s_handDone = hand == nullptr;
    if (hand != nullptr) {
        hand->m_anim = -1;
        hand->setAnim(anim, 1);
    }
    if (n == 1) recordMove(7, card::kNone, -1);
}

// The box spans the cursor and the hand's position less 30 each way. With the cursor at (200, 150)
// and the hand at (300, 200), hx is 270 and hy 170, so the box starts at (200, 150), 70 + 60 = 130
// wide and 20 + 120 = 140 high.
void CardTable::updateRedrawBoxFromHand()
{
    const StaticFields& f = statics();
    const TesselPlayer* hand = f.cGame_s_handPlayer;
    const std::int32_t hx = (hand != nullptr ? hand->m_x : 0) - 30;
    const std::int32_t hy = (hand != nullptr ? hand->m_y : 0) - 30;
    const std::int32_t left = std::min(f.cGame_s_cursorX, hx);
    const std::int32_t right = std::max(f.cGame_s_cursorX, hx);
    const std::int32_t top = std::min(f.cGame_s_cursorY, hy);
    const std::int32_t bottom = std::max(f.cGame_s_cursorY, hy);
    setBox(left, top, right - left + 60, bottom - top + 120, f.cGame_s_redrawRequest);
}

void CardTable::setRedrawBoxStock() { setBox(16, 40, 210, 167, 2); }

void CardTable::setRedrawBox(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    setBox(x, y, w, h, 2);
}

// Half way in the first frame, onto the target in the second; at once with auto-repeat.
void CardTable::glideHand()
{
    StaticFields& f = statics();
    TesselPlayer* hand = f.cGame_s_handPlayer;
    if (hand != nullptr) {
        // Taking the target itself in the second frame makes the hand arrive exactly: from x 100
        // to 201 the first frame gives 301 >> 1 = 150, the second 201.
        if (f.cGame_s_glideStarted || f.cGame_s_autoRepeat) {
            hand->m_x = f.cGame_s_cursorX;
            hand->m_y = f.cGame_s_cursorY;
        } else {
            hand->m_x = (f.cGame_s_cursorX + hand->m_x) >> 1;
            hand->m_y = (f.cGame_s_cursorY + hand->m_y) >> 1;
            f.cGame_s_glideStarted = true;
        }
        updateRedrawBoxFromHand();
    }
    // With no player the phase moves on at once. Clearing the flag gives the next glide its half
    // step again.
    if (hand == nullptr || (hand->m_x == f.cGame_s_cursorX && hand->m_y == f.cGame_s_cursorY)) {
        f.cGame_s_playPhase = PLAY_INPUT;
        f.cGame_s_glideStarted = false;
    }
}

// Action 5 of the pair and grid games ends with its animation unless a command waits for it.
void CardTable::advanceHand()
{
    StaticFields& f = statics();
    TesselPlayer* hand = f.cGame_s_handPlayer;
    if (hand == nullptr) return;
    if (!hand->isDone()) hand->update(f.cGame_s_fastHand ? kFastStepMs : kStepMs);
    // Past this point an action has just ended; the flag keeps that from happening twice for one
    // action.
    if (f.cGame_s_handDone || f.cGame_s_handAction == -1 || !hand->isDone()) return;
    f.cGame_s_handDone = true;
    const std::int32_t v = f.cGame_s_variant;
    const bool endsAtOnce = v == STATE_GRID_CAPTURE || v == STATE_MONTE_CARLO ||
                            v == STATE_SUIT_PAIRS || v == STATE_PYRAMID || v == STATE_MEMORY_PAIRS;
    if (!f.cGame_s_commandPending && f.cGame_s_handAction == 5 && endsAtOnce) setHandAction(-1);
}

namespace {

// Pyramid's own action carries the card with the hand's frames.
std::int32_t pyramidShift(const TesselPlayer* hand)
{
    // The shift is the current frame's x offset less that of the animation's first frame, so the
    // card starts unshifted: offsets of 4 at first and 12 now give 8. Without a sprite, or with an
    // animation outside its table, the card stays unshifted.
    const ASpriteEx* s = hand->m_sprite;
    if (s == nullptr || s->m_animFirstFrame == nullptr ||
        !s->m_animFirstFrame->inBounds(hand->m_anim)) {
        return 0;
    }
    const std::int32_t first = s->m_animFirstFrame->data()[hand->m_anim];
    return s->getAFrameOffsetX(first + hand->m_frame) - s->getAFrameOffsetX(first);
}

// The card's place depends on the deck style: for a hand at (100, 200) it is (107, 211) in style 1
// and (97, 212) otherwise.
void paintHeld(javax_microedition_lcdui_Graphics* g, const TesselPlayer* hand)
{
    const StaticFields& f = statics();
    const std::int32_t style = f.cGame_s_deckStyle == 1 ? 1 : 0;
    std::int32_t x = hand->m_x + 10 * style - 3;
    std::int32_t y = hand->m_y + 11 + (style == 0 ? 1 : 0);
    if (f.cGame_s_variant == STATE_PYRAMID && f.cGame_s_handAction == 8) {
        x += pyramidShift(hand);
        y = hand->m_y + 5;
    }
    ASpriteEx* blanks = spriteInSlot(table_sprites::kBlanks);
    // Several held cards show as one blank frame with a single face painted over it.
    if (f.cGame_s_heldCount > 1 && blanks != nullptr) {
        blanks->m_currentPalette = 0;
        blanks->paintFrame(g, style + 2, x, y, 0);
    }
    const std::int32_t index =
        f.cGame_s_variant == STATE_THIRTEEN_RESERVE ? 0 : f.cGame_s_heldCount - 1;
    CardTable::drawCard(g, slotOf(f.cGame_s_heldCards, index), x, y, false, true);
}

}  // namespace

void CardTable::paintHand(javax_microedition_lcdui_Graphics* g)
{
    const StaticFields& f = statics();
    const TesselPlayer* hand = f.cGame_s_handPlayer;
    if (g == nullptr || hand == nullptr) return;
    // The held cards come first so that the hand is painted over them.
    if (f.cGame_s_heldCount > 0) paintHeld(g, hand);
    f.cGame_s_handPlayer->paint();
}
