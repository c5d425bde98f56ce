/*
 * Runs the preview as a small per-frame state machine: updateCardPreview starts it once the idle
 * count and the game's state allow, moves it by s_previewSpeed, and switches it off when it has
 * left the screen. The picture is chosen once at the start, so it stays the same while it slides.
 */
#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// The large picture of the card under the cursor, sliding in from the right edge after two
// seconds without input and out again at the next.

namespace {

constexpr std::int64_t kIdleFrames = 60;
constexpr std::int32_t kPreviewSetting = 7;
constexpr std::int32_t kOffX = 820;
constexpr std::int32_t kShownX = 760;
constexpr std::int32_t kSpeed = 10;

std::int32_t cursorCard()
{
    const StaticFields& f = statics();
    // In the pyramid's zone 0 the two cursor fields change roles: s_cursorCard picks the pile and
    // s_cursorPile the slot.
    if (f.cGame_s_variant == STATE_PYRAMID && f.cGame_s_zone == 0) {
        return slotOf(tablePile(f.cGame_s_cursorCard), f.cGame_s_cursorPile);
    }
    return slotOf(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard);
}

std::int32_t previewedCard()
{
    const StaticFields& f = statics();
    switch (f.cGame_s_zone) {
    case 0:
    case 5: return cursorCard();
    case 1: {
        const ByteArray* pile = foundationPile(f.cGame_s_zoneSlot);
        return slotOf(pile, lastCardIndex(pile));
    }
    case 2:
        if (f.cGame_s_variant != STATE_PYRAMID || f.cGame_s_stockCount <= 0) return 0;
        // The next stock card lies behind those already dealt: with 52 cards and 24 left it is
        // index 28.
        return slotOf(f.cGame_s_deck, f.cGame_s_deckSize - f.cGame_s_stockCount);
    case 3: return slotOf(f.cGame_s_waste, f.cGame_s_wasteCount - 1);
    case 4: return slotOf(f.cGame_s_freeCells, f.cGame_s_cellSlot);
    default: return 0;
    }
}

}  // namespace

// The card under the cursor, when it is a face-up card, slides in from x 820.
void CardTable::startCardPreview()
{
    StaticFields& f = statics();
    const std::int32_t c = previewedCard();
    if (!card::present(c) || !card::faceUp(c) || c == card::kNone) return;
    if (card::rank(c) == card::kJoker) {
        // The jokers follow the 52 faces here, with one set of pictures for both deck styles.
        f.cGame_s_previewFrame = card::suit(c) >= 2 ? 52 : 53;
    } else {
        f.cGame_s_previewFrame = 13 * card::suit(c) + card::rank(c);
    }
    f.cGame_s_previewX = kOffX;
    f.cGame_s_previewSpeed = -kSpeed;
    f.cGame_s_cardPreviewOn = true;
}

namespace {

bool previewSettingOn()
{
    const ByteArray* settings = statics().cGame_s_settings;
    return settings != nullptr && settings->inBounds(kPreviewSetting) &&
           settings->data()[kPreviewSetting] != 0;
}

bool previewMayStart()
{
    const StaticFields& f = statics();
    return f.cGame_s_playMode != PLAY_MODE_LEARN && !f.cGame_s_tutorialActive &&
           f.cGame_s_idleFramesLo >= kIdleFrames && isTableState(f.cGame_s_state) &&
           f.cGame_s_playPhase == PLAY_INPUT && previewSettingOn();
}

}  // namespace

void CardTable::updateCardPreview()
{
    StaticFields& f = statics();
    if (!f.cGame_s_cardPreviewOn) {
        if (previewMayStart()) CardTable::startCardPreview();
        return;
    }
    // Leaving the table drops the preview at once, without the slide out.
    if (!isTableState(f.cGame_s_state)) {
        f.cGame_s_cardPreviewOn = false;
        return;
    }
    // Only a resting preview turns back, so input during the slide in takes effect once it has
    // arrived.
    if (f.cGame_s_idleFramesLo < kIdleFrames && f.cGame_s_previewSpeed == 0) {
        f.cGame_s_previewSpeed = kSpeed;
    }
    f.cGame_s_previewX += f.cGame_s_previewSpeed;
    // Sliding in from 820 by 10, the sixth step reaches 760 and stops there. On the way out 820
    // still counts as on, and the step to 830 ends it.
    if (f.cGame_s_previewX < kShownX + 1) {
        f.cGame_s_previewX = kShownX;
        f.cGame_s_previewSpeed = 0;
    }
    if (f.cGame_s_previewX > kOffX) f.cGame_s_cardPreviewOn = false;
}
