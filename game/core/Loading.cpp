/*
 * Swaps the loaded sprites for those the next state needs, in small steps per frame so that
 * progress can be painted in between. initLoading picks the target's list and counts the work;
 * updateLoading then frees unlisted slots, walks the list and, on some routes, waits on a tip
 * before it enters the target. The phases share cGame_s_loadCursor, first as a sprite slot and
 * then as a list position, so it goes back to 0 between them. Counting and loading test entries
 * with the same helpers, which keeps cGame_s_loadStepsDone in line with cGame_s_loadSteps.
 */
#include "game/core/LoadLists.h"
#include "game/core/cGame.h"

#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/StringBuffer.h"
#include "runtime/lang/System.h"

namespace {

// Resource ids are slot numbers too, so this has to stay above the highest id in the resource
// table, 62.
constexpr std::int32_t kSpriteSlots = 64;
constexpr std::int32_t kNumberedPackPrefix = 94;
constexpr std::int32_t kPhaseFreeing = 1;
constexpr std::int32_t kPhaseLoading = 2;
constexpr std::int32_t kPhaseTip = 3;
constexpr std::int32_t kLastTipKey = 19;

IntArray* newListArray(std::span<const std::int16_t> list)
{
    IntArray* array = newIntArray(static_cast<std::int32_t>(list.size()));
    if (array == nullptr) return nullptr;
    for (std::size_t i = 0; i < list.size(); ++i) array->data()[i] = list[i];
    return array;
}

bool slotLoaded(std::int32_t slot)
{
    ObjectArray* sprites = statics().cGame_s_sprites;
    return sprites != nullptr && sprites->inBounds(slot) && sprites->data()[slot] != nullptr;
}

// An id named earlier in the list was loaded (or tried) there: it costs no second step.
bool namedBefore(const IntArray* list, std::int32_t position)
{
    const std::int32_t id = list->data()[position];
    for (std::int32_t i = 0; i < position; ++i) {
        const std::int32_t value = list->data()[i];
        if (value == kOpenPack) {
            // The number after -2 names a pack, not a resource: the 1 of "-2 1" must not hide a
            // later id 1.
            ++i;
        } else if (value == id) {
            return true;
        }
    }
    return false;
}

// The second test matters while counting, when nothing has been loaded yet: the list of the table
// games holds 33 twice, and with slot 33 empty only the first one may count.
bool needsLoading(const IntArray* list, std::int32_t position)
{
    return !slotLoaded(list->data()[position]) && !namedBefore(list, position);
}

// One step for each pack opened or closed and each resource to load, then one for each
// loaded slot that the list does not hold (it is freed).
std::int32_t countSteps()
{
    const IntArray* list = statics().cGame_s_loadList;
    if (list == nullptr) return 0;
    std::int32_t steps = 0;
    for (std::int32_t i = 0; i < list->m_length; ++i) {
        const std::int32_t value = list->data()[i];
        if (value == kOpenPack) ++i;
        // value still holds -2 after the skip, so needsLoading is never asked about a pack number.
        if (value == kOpenPack || value == kClosePack || needsLoading(list, i)) ++steps;
    }
    for (std::int32_t slot = 0; slot < kSpriteSlots; ++slot) {
        if (slotLoaded(slot) && !cGame::isInLoadList(slot)) ++steps;
    }
    return steps;
}

bool tipShown(std::int32_t from, std::int32_t target)
{
    if (from == STATE_WORLD_MAP && target == STATE_WORLD_VARIANTS) return true;
    return (from == STATE_WORLD_VARIANTS || from == STATE_VARIANT_INFO) && isTableState(target);
}

void clearTouches()
{
    StaticFields& f = statics();
    f.cGame_s_touchPressX = f.cGame_s_touchPressY = -1;
    f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = -1;
    f.cGame_s_touchX = f.cGame_s_touchY = -1;
}

void enterTarget() { cGame::setState(statics().cGame_s_loadingTarget, true, true); }

void openNumberedPack(std::int32_t number)
{
    StringBuffer* name = newStringBuffer(4);
    if (name == nullptr) return;
    name->append(getStringConstant(kNumberedPackPrefix))->append(number);
    cGame::openPack(name->toString());
}

// One slot a frame; no list frees nothing.
void freeStep()
{
    StaticFields& f = statics();
    const std::int32_t slot = f.cGame_s_loadCursor;
    if (f.cGame_s_loadList != nullptr && slotLoaded(slot) && !cGame::isInLoadList(slot)) {
        cGame::unloadSprite(slot);
        ++f.cGame_s_loadStepsDone;
    }
    // The cursor moves one slot per call whether or not that slot was freed, so this phase takes
    // 64 calls.
    if (++f.cGame_s_loadCursor < kSpriteSlots) return;
    f.cGame_s_loadCursor = 0;
    f.cGame_s_loadPhase = kPhaseLoading;
    clearTouches();
}

// True when the entry at the cursor took this frame's work.
bool loadEntry(const IntArray* list)
{
    StaticFields& f = statics();
    const std::int32_t at = f.cGame_s_loadCursor;
    const std::int32_t value = list->data()[at];
    if (value == kOpenPack) {
        if (at + 1 < list->m_length) openNumberedPack(list->data()[at + 1]);
        f.cGame_s_loadCursor += 2;
    } else if (value == kClosePack) {
        cGame::closePack();
        ++f.cGame_s_loadCursor;
    } else {
        // Moves on before the test, so that an entry which needs no load lets loadStep try the
        // next one in the same frame.
        ++f.cGame_s_loadCursor;
        if (!needsLoading(list, at)) return false;
        cGame::loadResource(value);
    }
    ++f.cGame_s_loadStepsDone;
    return true;
}

void loadStep()
{
    StaticFields& f = statics();
    const IntArray* list = f.cGame_s_loadList;
    while (list != nullptr && f.cGame_s_loadCursor < list->m_length) {
        if (loadEntry(list)) return;
    }
    if (f.cGame_s_loadingTip) {
        f.cGame_s_loadPhase = kPhaseTip;
    } else {
        enterTarget();
    }
    // Drops a touch released during the load, which would otherwise dismiss the tip on its first
    // frame.
    clearTouches();
}

void tipStep()
{
    const std::int32_t key = cGame::firstKeyDown();
    if (statics().cGame_s_touchReleaseX != -1 || (key >= 1 && key <= kLastTipKey)) enterTarget();
    clearTouches();
}

}  // namespace

void cGame::initLoading()
{
    StaticFields& f = statics();
    f.cGame_s_redrawRequest = 1;
    setSoftkeys(-1, -1);
    f.cGame_s_loadStepsDone = 0;
    f.cGame_s_loadPhase = kPhaseFreeing;
    f.cGame_s_loadCursor = 0;
    // Has to be set before the paint below, which reads it to draw the tip. The step count must be
    // ready by then too, since zero steps read as 100 percent.
    f.cGame_s_loadingTip = tipShown(f.cGame_s_prevState, f.cGame_s_loadingTarget);
    const std::span<const std::int16_t> list = loadListOf(f.cGame_s_loadingTarget);
    // A target without a list leaves the pointer as it is, which is null once leaveLoading has
    // run; the load then frees and loads nothing.
    if (!list.empty()) f.cGame_s_loadList = newListArray(list);
    f.cGame_s_loadSteps = countSteps();
    paintLoadingScreen();
}

void cGame::runLoading()
{
    StaticFields& f = statics();
    // Happens once, on the first pass after the splash, before that pass frees or loads anything.
    if (f.cGame_s_firstInitPending && f.cGame_s_prevState == STATE_SPLASH) {
        f.cGame_s_firstInitPending = false;
        firstInit();
    }
    updateLoading();
}

void cGame::updateLoading()
{
    paintLoadingScreen();
    switch (statics().cGame_s_loadPhase) {
    case kPhaseFreeing: freeStep(); break;
    case kPhaseLoading: loadStep(); break;
    case kPhaseTip: tipStep(); break;
    default: break;
    }
}

void cGame::leaveLoading()
{
    statics().cGame_s_loadList = nullptr;
    java_lang_System::gc();
}
