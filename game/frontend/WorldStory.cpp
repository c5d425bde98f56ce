#include "game/frontend/FirstVisits.h"
#include "game/frontend/FrontendParts.h"

#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// A career world's story: two pages of text in a message box over the world's background and
// figure, told on the first visit of the world's grid. Bit w of settings byte 5 marks world
// w's story told.

namespace {

constexpr std::int32_t kToldByte = 5;
constexpr std::int32_t kWorldCount = 6;
constexpr std::int32_t kFirstPageText = 680;  // + 2 x world; the second page follows
constexpr std::int32_t kNextSoftkey = 5;
constexpr std::int32_t kNoSoftkey = -1;
constexpr std::int32_t kBackgroundSlot = 14;
constexpr std::int32_t kFigureSlot = 19;
constexpr std::int32_t kBoxX = 400;
constexpr std::int32_t kBoxY = 240;

StaticFields& f() { return statics(); }

std::int32_t pageText(std::int32_t page) { return kFirstPageText + 2 * f().cGame_s_world + page; }

// A world outside the six, or no settings, has no story to tell.
bool storyDue(std::int32_t world)
{
    const ByteArray* settings = f().cGame_s_settings;
    if (world < 0 || world >= kWorldCount) return false;
    if (settings == nullptr || !settings->inBounds(kToldByte)) return false;
    return ((settings->get(kToldByte) >> world) & 1) == 0;
}

void markTold(std::int32_t world)
{
    ByteArray* settings = f().cGame_s_settings;
    settings->set(kToldByte, static_cast<std::int8_t>(settings->get(kToldByte) | (1 << world)));
}

void showPage(std::int32_t page)
{
    f().cGame_s_storyPage = page;
    f().cGame_s_messageText = cGame::getString(pageText(page));
}

void paintSlotFrame(javax_microedition_lcdui_Graphics* g, std::int32_t slot, std::int32_t y)
{
    if (ASpriteEx* sprite = spriteInSlot(slot)) sprite->paintFrame(g, 0, 0, y, 0);
}

}  // namespace

bool FirstVisits::showWorldStory()
{
    const std::int32_t world = f().cGame_s_world;
    if (!storyDue(world)) return false;
    markTold(world);
    cGame::saveSettings();
    cGame::setSoftkeys(kNextSoftkey, kNoSoftkey);
    showPage(0);
    cGame::setState(STATE_WORLD_STORY, false, true);
    return true;
}

// The press that closes the story is not the grid's: the keys are cleared behind it.
void FirstVisits::updateWorldStory()
{
    if (!cGame::isActionPressed(cGame::kActionLeftSoftkey) &&
        !cGame::isActionPressed(cGame::kActionSelect)) {
        return;
    }
    if (f().cGame_s_storyPage == 0) {
        showPage(1);
        f().cGame_s_backgroundDirty = true;
    } else {
        cGame::setState(f().cGame_s_prevState, false, true);
    }
    cGame::resetKeys();
}

void FirstVisits::paintWorldStory(javax_microedition_lcdui_Graphics* g)
{
    if (g == nullptr) return;
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    paintSlotFrame(g, kBackgroundSlot, 0);
    paintSlotFrame(g, kFigureSlot, kFrameHeight);
    cGame::paintMessageBox(f().cGame_s_messageText, g, kBoxX, kBoxY, false);
}

void paintWorldStoryBackground() { cGame::paintWorldStory(statics().cGame_s_backgroundG); }
