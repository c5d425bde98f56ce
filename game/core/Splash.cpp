/*
 * Runs the first screen of the game: a splash animation, then a timed hold, then the move to the
 * sound question. initSplash makes the shared sprite and player tables and the background image,
 * loads from the boot pack and shows the first frame. updateSplash then runs once a frame, and
 * cGame_s_splashFinished tells it whether to advance the animation or wait for the timer. When the
 * animation ends, finishSplash loads the settings, records, layouts and first sprites while the
 * last picture stays up.
 */
#include "game/core/Play.h"
#include "game/core/cGame.h"

#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"
#include "engine/ASprite.h"
#include "engine/TesselPlayer.h"
#include "game/core/SpriteSlots.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/StringBuffer.h"
#include "runtime/lang/System.h"

namespace {

constexpr std::int32_t kBootPack = 89;
constexpr std::int32_t kSpriteSlots = 64;
constexpr std::int32_t kInterfaceCount = 28;
constexpr std::int32_t kArrowPlayerCount = 2;
constexpr std::int32_t kSplashX = 400;
constexpr std::int32_t kSplashY = 240;
// The splash plays at this many ms a frame whatever the clock does; the hold is clock time.
constexpr std::int32_t kSplashFrameMs = 20;
constexpr std::int32_t kHoldMs = 3000;
constexpr std::int32_t kNumberBufferChars = 16;
constexpr std::int32_t kTextEndItem = 60;
constexpr std::int32_t kLogoItem = 57;
constexpr std::int32_t kSplashResource = 0;
constexpr std::int32_t kFontResource = 22;
constexpr std::int32_t kProgressResource = 51;
constexpr std::int32_t kLayoutsResource = 24;
constexpr std::int32_t kWhite = 0xFFFFFF;

void makeBackground()
{
    StaticFields& f = statics();
    f.cGame_s_backgroundImage =
        javax_microedition_lcdui_Image::createImage(kFrameWidth, kFrameHeight);
    if (f.cGame_s_backgroundImage != nullptr) {
        f.cGame_s_backgroundG = f.cGame_s_backgroundImage->getGraphics();
    }
}

// A missing splash sprite, or one without animation 0, is a splash that has finished.
bool splashRunning()
{
    TesselPlayer* player = statics().cGame_s_splashPlayer;
    return player != nullptr && !player->isDone();
}

void finishSplash()
{
    StaticFields& f = statics();
    f.cGame_s_splashFinished = true;
    // The timer is set before the loading starts, so loading time counts towards the hold: if it
    // takes 800 ms, about 2200 of the 3000 ms are left.
    f.cGame_s_timerLo = java_lang_System::currentTimeMillis() + kHoldMs;
    cGame::loadInitialData();
    f.cGame_s_firstInitPending = true;
}

void paintSplash()
{
    StaticFields& f = statics();
    javax_microedition_lcdui_Graphics* g = f.cGame_s_g;
    // Without a graphics object only the painting is skipped; the animation and timer have already
    // moved on.
    if (g == nullptr) return;
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    g->setColor(kWhite);
    g->fillRect(0, 0, kFrameWidth, kFrameHeight);
    if (f.cGame_s_splashPlayer != nullptr) f.cGame_s_splashPlayer->paint();
}

}  // namespace

void cGame::initSplash()
{
    StaticFields& f = statics();
    f.cGame_s_variant = -1;
    setRandomSeed(java_lang_System::currentTimeMillis());
    // These tables must exist before loadResource below, since putSprite and makeExtras pass over
    // a table that is null.
    f.cGame_s_sprites = newObjectArray(kSpriteSlots);
    f.cGame_s_uiSprites = newObjectArray(kInterfaceCount);
    f.cGame_s_arrowPlayers = newObjectArray(kArrowPlayerCount);
    makeBackground();
    f.cGame_s_splashFinished = false;
    // With this pack open, readSpriteItem reads from it instead of opening the screens' pack.
    openPack(getStringConstant(kBootPack));
    loadResource(kSplashResource);
    // Item 60 is in neither cache list of loadSprite, so its caches are built although the flag is
    // false. The sprite has no slot, so unloadSprite does not reach it.
    f.cGame_s_textEndSprite = loadSprite(kTextEndItem, false);
    closePack();
    auto* player = newObject<TesselPlayer>(spriteInSlot(kSplashResource), kSplashX, kSplashY);
    if (player != nullptr) player->setAnim(0, 1);
    f.cGame_s_splashPlayer = player;
    updateSplash();
}

void cGame::updateSplash()
{
    StaticFields& f = statics();
    if (!f.cGame_s_splashFinished) {
        // One call adds 20 ms, so an animation of 1000 ms takes 50 calls on any device.
        if (splashRunning()) f.cGame_s_splashPlayer->update(kSplashFrameMs);
        // Asked again after the update, so loading begins in the very call that ends the
        // animation. With no player the first call comes straight here.
        if (!splashRunning()) finishSplash();
    } else if (isTimerExpired()) {
        startLoading(STATE_SOUND_QUESTION);
    }
    paintSplash();
}

// Only the player is let go; the splash sprite stays in its slot.
void cGame::leaveSplash() { statics().cGame_s_splashPlayer = nullptr; }

void cGame::loadInitialData()
{
    StaticFields& f = statics();
    f.cGame_s_numberBuffer = newStringBuffer(kNumberBufferChars);
    f.cGame_s_numberBuffer2 = newStringBuffer(kNumberBufferChars);
    loadSettings();
    loadCareerRecords();
    loadResource(kLayoutsResource);
    openPack(getStringConstant(kBootPack));
    f.cGame_s_logoSprite = loadSprite(kLogoItem, false);
    loadResource(kFontResource);
    loadResource(kProgressResource);
    closePack();
}
