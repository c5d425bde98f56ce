#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/MonteCarlo.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/System.h"

// The consolidation: one card every 100 ms closes the first gap in reading order (row 0 left
// to right, then row 1, ...), from the next card after it or, with none left, from the
// stock. It ends with no gap or an empty stock; the game is lost when no pair is left then.

namespace montecarlo {
namespace {

constexpr std::int32_t kStepMs = 100;

std::int32_t column(std::int32_t place) { return place % kSize; }
std::int32_t row(std::int32_t place) { return place / kSize; }
std::int32_t cardOf(std::int32_t place) { return cardAt(column(place), row(place)); }
void put(std::int32_t place, std::int32_t c) { putSlot(tablePile(column(place)), row(place), c); }

std::int32_t firstFrom(std::int32_t place, bool holding)
{
    while (place < kPlaces && card::present(cardOf(place)) != holding) ++place;
    return place;
}

void finish()
{
    StaticFields& f = statics();
    f.cGame_s_showHand = true;
    if (f.cGame_s_zone == kStock) {
        f.cGame_s_zone = kGrid;
        f.cGame_s_playPhase = PLAY_RETARGET;
    } else {
        f.cGame_s_playPhase = PLAY_INPUT;
    }
    if (!CardTable::findHintMonteCarlo()) f.cGame_s_gameLost = true;
}

// One card into the first gap; false when no card could come.
bool fillGap(std::int32_t gap)
{
    StaticFields& f = statics();
    const std::int32_t from = firstFrom(gap + 1, true);
    if (from < kPlaces) {
        put(gap, cardOf(from));
        put(from, 0);
    } else if (f.cGame_s_stockCount > 0) {
        put(gap, slotOf(f.cGame_s_deck, f.cGame_s_deckSize - f.cGame_s_stockCount));
        f.cGame_s_stockCount -= 1;
    } else {
        return false;
    }
    f.cGame_s_timerLo = java_lang_System::currentTimeMillis() + kStepMs;
    return true;
}

}  // namespace

void consolidateStep()
{
    StaticFields& f = statics();
    f.cGame_s_redrawRequest = 1;
    f.cGame_s_stateChanged = true;
    if (!cGame::isTimerExpired()) return;
    cGame::setSoftkeys(-1, -2);
    const std::int32_t gap = firstFrom(0, false);
    if (gap < kPlaces && fillGap(gap)) return;
    finish();
}

}  // namespace montecarlo

// Starts only while the consolidate button shows; the pacing starts now, so the first card
// moves in the next frame.
void CardTable::beginConsolidate()
{
    using namespace montecarlo;
    StaticFields& f = statics();
    if (!consolidateShown()) return;
    recordMove(4, card::kNone, -1);
    recordUndo(13, false);
    f.cGame_s_firstPickPile = f.cGame_s_firstPickCard = -1;
    if (f.cGame_s_zone == kGrid) f.cGame_s_showHand = false;
    f.cGame_s_playPhase = PLAY_DEAL_STEP;
    f.cGame_s_timerLo = java_lang_System::currentTimeMillis();
    playOverlayEffect(0, 139, 253);
}
