/*
 * Plays an overlay animation through a single player and lets a second position wait its turn.
 * playOverlayEffect fills the queue and starts the player, advanceOverlayEffect moves it on by one
 * fixed step per call and works off the queue once it has ended, and paintOverlayEffect draws only
 * while effectBusy is set and the animation is still running.
 */
#include "game/core/Play.h"
#include "game/table/CardTable.h"

#include "device/lcdui/Graphics.h"
#include "engine/TesselPlayer.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// A one-shot animation at a point, with one position waiting: the queue holds x0, y0, x1, y1,
// and (0, 0) is a free slot.

namespace {

constexpr std::int32_t kStepMs = 20;

bool slotFree(const IntArray* q, std::int32_t slot)
{
    return q->data()[2 * slot] == 0 && q->data()[2 * slot + 1] == 0;
}

void putSlot(IntArray* q, std::int32_t slot, std::int32_t x, std::int32_t y)
{
    q->data()[2 * slot] = x;
    q->data()[2 * slot + 1] = y;
}

IntArray* queue()
{
    StaticFields& f = statics();
    if (f.cGame_s_effectQueue == nullptr || f.cGame_s_effectQueue->m_length < 4) {
        f.cGame_s_effectQueue = newIntArray(4);
    }
    return f.cGame_s_effectQueue;
}

void placeAt(TesselPlayer* player, const IntArray* q, std::int32_t slot)
{
    player->m_x = q->data()[2 * slot];
    player->m_y = q->data()[2 * slot + 1];
}

}  // namespace

void CardTable::playOverlayEffect(std::int32_t anim, std::int32_t x, std::int32_t y)
{
    StaticFields& f = statics();
    TesselPlayer* player = f.cGame_s_effectPlayer;
    // (0, 0) can't be played, because in the queue it would read as a free slot.
    if (player == nullptr || (x == 0 && y == 0)) return;
    const bool notice = f.cGame_s_state == STATE_NOTICE || f.cGame_s_nextState == STATE_NOTICE;
    if (f.cGame_s_effectBusy && notice) return;
    IntArray* q = queue();
    if (q == nullptr) return;
    if (slotFree(q, 0)) {
        putSlot(q, 0, x, y);
    } else if (slotFree(q, 1)) {
        putSlot(q, 1, x, y);
    } else {
        // With both slots taken, the new position replaces the first and the waiting one is
        // dropped: (5, 5) and (9, 9) followed by (7, 3) leave only (7, 3).
        putSlot(q, 0, x, y);
        putSlot(q, 1, 0, 0);
    }
    placeAt(player, q, slotFree(q, 0) ? 1 : 0);
    player->setAnim(anim, 1);
    f.cGame_s_effectBusy = true;
}

// An ended animation plays again at the waiting position, else frees its own.
void CardTable::advanceOverlayEffect()
{
    StaticFields& f = statics();
    TesselPlayer* player = f.cGame_s_effectPlayer;
    if (player == nullptr) return;
    if (!player->isDone()) {
        player->update(kStepMs);
        return;
    }
    IntArray* q = f.cGame_s_effectQueue;
    if (q != nullptr && q->m_length >= 4 && !slotFree(q, 1)) {
        placeAt(player, q, 1);
        const std::int32_t anim = player->m_anim;
        // The number is read out first, since the replay needs it after m_anim is reset.
        player->m_anim = -1;
        player->setAnim(anim, 1);
        putSlot(q, 1, 0, 0);
    } else if (q != nullptr && q->m_length >= 4 && !slotFree(q, 0)) {
        // Slot 0 is freed in one call and effectBusy cleared in a later one; isDone keeps the
        // ended picture from being painted in between.
        putSlot(q, 0, 0, 0);
    } else {
        f.cGame_s_effectBusy = false;
    }
}

void CardTable::paintOverlayEffect(javax_microedition_lcdui_Graphics* g)
{
    TesselPlayer* player = statics().cGame_s_effectPlayer;
    if (g == nullptr || player == nullptr || !statics().cGame_s_effectBusy || player->isDone()) {
        return;
    }
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    player->paint();
}
