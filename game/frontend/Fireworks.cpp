#include "game/core/Play.h"
#include "game/core/cGame.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "engine/TesselPlayer.h"
#include "runtime/JavaMath.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/System.h"

#include <algorithm>

namespace {

// Where a burst goes up: the first ones anywhere on the screen, a relaunch a little inside.
constexpr std::int32_t kLeft = 50;
constexpr std::int32_t kRight = 750;
constexpr std::int32_t kStartTop = 50;
constexpr std::int32_t kStartBottom = 430;
constexpr std::int32_t kRelaunchTop = 80;
constexpr std::int32_t kRelaunchBottom = 400;
// Player i advances kStepMs + kStepPerPlayerMs * i a frame, so the bursts drift apart.
constexpr std::int32_t kStepMs = 40;
constexpr std::int32_t kStepPerPlayerMs = 5;

std::int32_t playerCount()
{
    const ObjectArray* players = statics().cGame_s_fireworkPlayers;
    return players != nullptr ? players->m_length : 0;
}

// Player i; null for an empty entry or anything that is no player.
TesselPlayer* playerAt(std::int32_t i)
{
    ObjectArray* players = statics().cGame_s_fireworkPlayers;
    if (players == nullptr || !players->inBounds(i)) return nullptr;
    Object* entry = players->data()[i];
    if (!instanceOf(entry, index(ClassId::TesselPlayer))) return nullptr;
    return static_cast<TesselPlayer*>(entry);
}

// The player's animation from its start, at a random place between top and bottom.
void launch(TesselPlayer* player, std::int32_t top, std::int32_t bottom)
{
    const std::int32_t anim = std::max(player->m_anim, 0);
    player->m_anim = -1;
    player->setAnim(anim, 1);
    player->m_x = cGame::getRandom(kLeft, kRight);
    player->m_y = cGame::getRandom(top, bottom);
}

bool beforeDeadline()
{
    return java_lang_System::currentTimeMillis() < statics().cGame_s_fireworksEndLo;
}

// A finished player goes up again until the deadline; a running one moves on. True while it
// runs.
bool advance(TesselPlayer* player, std::int32_t i)
{
    if (player->isDone() && beforeDeadline()) launch(player, kRelaunchTop, kRelaunchBottom);
    if (player->isDone()) return false;
    player->update(kStepMs + kStepPerPlayerMs * i);
    return !player->isDone();
}

void paintPlayer(TesselPlayer* player, std::int32_t i)
{
    ASpriteEx* sprite = player->m_sprite;
    if (sprite != nullptr && i < sprite->m_paletteCount) sprite->m_currentPalette = i;
    player->paint();
}

// Advances every player once; true when any still runs.
bool advanceAll()
{
    bool running = false;
    for (std::int32_t i = 0; i < playerCount(); ++i) {
        TesselPlayer* player = playerAt(i);
        if (player != nullptr && advance(player, i)) running = true;
    }
    return running;
}

}  // namespace

void Finale::startFireworks(std::int32_t ms)
{
    StaticFields& f = statics();
    f.cGame_s_fireworksEndLo = jmath::add(java_lang_System::currentTimeMillis(), std::int64_t{ms});
    bool any = false;
    for (std::int32_t i = 0; i < playerCount(); ++i) {
        TesselPlayer* player = playerAt(i);
        if (player == nullptr) continue;
        launch(player, kStartTop, kStartBottom);
        any = true;
    }
    f.cGame_s_celebrationOn = any;
}

void Finale::paintFireworks(javax_microedition_lcdui_Graphics* g)
{
    StaticFields& f = statics();
    if (f.cGame_s_fireworksFrame != f.cGame_s_frameTickLo) {
        f.cGame_s_fireworksFrame = f.cGame_s_frameTickLo;
        if (!advanceAll()) f.cGame_s_celebrationOn = false;
    }
    if (g == nullptr) return;
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    for (std::int32_t i = 0; i < playerCount(); ++i) {
        TesselPlayer* player = playerAt(i);
        if (player != nullptr && !player->isDone()) paintPlayer(player, i);
    }
}
