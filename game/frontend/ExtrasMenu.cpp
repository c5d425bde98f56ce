/*
 * Runs the extras menu: its init, its input for each frame and the highlights of its four rows.
 * The selection lives in cGame_s_textPageKind, which the text viewer also reads, so moving the
 * highlight already chooses the page to open. Touch and keys both change it through choose, and
 * perform opens the screen it names. Palettes are written into the layout, and the dirty flag then
 * has the background painted anew.
 */
#include "game/core/GameParts.h"
#include "game/core/cGame.h"
#include "game/frontend/ElementEdits.h"
#include "game/frontend/MenuRows.h"

#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"

#include <algorithm>

namespace {

// The order is that of the rows and of the ids counted up from kFirstTile, kFirstLabel and
// kFirstCaption; the values are also the page kinds.
enum Item : std::int32_t { kDiary, kGallery, kAchievements, kStatistics, kItems };

constexpr std::int32_t kFirstTile = 1;
constexpr std::int32_t kFirstLabel = 10;
constexpr std::int32_t kFirstCaption = 24;
constexpr std::int32_t kBackSoftkey = 0;

// The palettes of an item's tile, label and caption: selected, then not.
struct Palettes {
    std::int32_t selected;
    std::int32_t other;
};
constexpr Palettes kTilePalettes{2, 0};
constexpr Palettes kLabelPalettes{0, 1};
constexpr Palettes kCaptionPalettes{1, 0};

// The rows' touch area; (y - top) x 4 / height gives the row, the bottom edge counting as
// the last row.
constexpr std::int32_t kTouchLeft = 140;
constexpr std::int32_t kTouchRight = 550;
constexpr std::int32_t kTouchTop = 30;
constexpr std::int32_t kTouchHeight = 410;

constexpr std::int32_t kActionUp = 1;
constexpr std::int32_t kActionDown = 2;
constexpr std::int32_t kMenuChannel = 1;
constexpr std::int32_t kMoveSound = 1;

StaticFields& f() { return statics(); }

// The item next to item by step (+1 or -1), wrapping.
std::int32_t stepped(std::int32_t item, std::int32_t step)
{
    // Adding kItems keeps the sum from going negative: up from item 0 gives (0 - 1 + 4) % 4 = 3,
    // and down from 3 gives 0.
    return (item + step + kItems) % kItems;
}

// A selection outside the items moves to the first.
void keepSelectionInRange()
{
    std::int32_t& selection = f().cGame_s_textPageKind;
    // The text viewer uses the same field for further page kinds, so a value such as 4 can be left
    // here on return.
    if (selection < 0 || selection >= kItems) selection = 0;
}

void choose(std::int32_t item)
{
    f().cGame_s_textPageKind = item;
    cGame::refreshExtrasMenu();
    f().cGame_s_backgroundDirty = true;
}

// The row under the last touch point, or -1 outside the rows.
std::int32_t touchedRow()
{
    const StaticFields& s = f();
    const std::int32_t x = s.cGame_s_touchX;
    const std::int32_t y = s.cGame_s_touchY;
    if (x < kTouchLeft || x > kTouchRight || y < kTouchTop || y > kTouchTop + kTouchHeight) {
        return -1;
    }
    // At y 133 the row is 103 * 4 / 410 = 1. At the bottom edge, y 440, the division gives 4,
    // which min brings back to row 3.
    return std::min((y - kTouchTop) * kItems / kTouchHeight, kItems - 1);
}

// True when a release on the selected row asks for a select.
bool touchAsksSelect()
{
    // Row and release are read before consumeTouch takes the touch away. Touching another row only
    // moves the selection, even when the finger lifts in the same frame; a release on the row
    // already selected opens it.
    const std::int32_t row = touchedRow();
    const bool released = f().cGame_s_touchReleaseX != -1;
    menu::consumeTouch();
    if (row < 0) return false;
    if (row == f().cGame_s_textPageKind) return released;
    choose(row);
    return false;
}

void openDiary()
{
    // The page is prepared before the viewer opens; if that raises, the menu stays.
    if (gameParts().prepareDiaryPage != nullptr) gameParts().prepareDiaryPage();
    RAISED(0) return;
    cGame::setState(STATE_TEXT_VIEWER, true, true);
}

void openAchievements()
{
    if (gameParts().loadChallengeFlags != nullptr) gameParts().loadChallengeFlags();
    RAISED(0) return;
    cGame::setState(STATE_ACHIEVEMENTS, false, true);
}

void perform(std::int32_t item)
{
    switch (item) {
    case kDiary: return openDiary();
    case kGallery: return cGame::setState(STATE_PUZZLE_GALLERY, true, true);
    case kAchievements: return openAchievements();
    default: return cGame::setState(STATE_TEXT_VIEWER, true, true);
    }
}

bool selectAsked()
{
    return cGame::isActionPressed(cGame::kActionSelect) ||
           cGame::isActionPressed(cGame::kActionLeftSoftkey);
}

void moveSelection(std::int32_t step)
{
    cGame::playSound(kMenuChannel, kMoveSound, 0, false);
    choose(stepped(f().cGame_s_textPageKind, step));
}

}  // namespace

void Extras::initExtrasMenu()
{
    // A hint that was shown takes over, so the menu's softkeys and selection are left alone.
    if (gameParts().showFirstRunHint != nullptr && gameParts().showFirstRunHint()) return;
    RAISED(0) return;
    cGame::setSoftkeys(-1, kBackSoftkey);
    keepSelectionInRange();
    refreshExtrasMenu();
    f().cGame_s_backgroundDirty = true;
}

void Extras::updateExtrasMenu()
{
    // One action at most is handled per frame, with select ahead of moving and moving ahead of
    // back. Up and down repeat while held; select and back need a press.
    if (touchAsksSelect() || selectAsked()) return perform(f().cGame_s_textPageKind);
    if (cGame::isActionRepeated(kActionUp)) return moveSelection(-1);
    if (cGame::isActionRepeated(kActionDown)) return moveSelection(1);
    if (!cGame::isActionPressed(cGame::kActionRightSoftkey)) return;
    cGame::playSound(kMenuChannel, kMoveSound, 0, false);
    cGame::startLoading(STATE_MAIN_MENU);
}

void Extras::refreshExtrasMenu()
{
    const std::int32_t selection = f().cGame_s_textPageKind;
    for (std::int32_t item = 0; item < kItems; ++item) {
        const bool selected = item == selection;
        // With item 1 selected, tile 2 gets palette 2, label 11 palette 0 and caption 25 palette
        // 1, while item 0's three elements get 0, 1 and 0. All rows are rewritten, so the old
        // highlight needs no separate clearing.
        const auto pick = [selected](Palettes p) { return selected ? p.selected : p.other; };
        element::setPalette(LAYOUT_EXTRAS, kFirstTile + item, pick(kTilePalettes));
        element::setPalette(LAYOUT_EXTRAS, kFirstLabel + item, pick(kLabelPalettes));
        element::setPalette(LAYOUT_EXTRAS, kFirstCaption + item, pick(kCaptionPalettes));
    }
}
