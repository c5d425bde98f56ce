#include "engine/TesselPlayer.h"
#include "game/core/cGame.h"
#include "game/frontend/LayoutFormat.h"
#include "game/frontend/TutorialScript.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// The learn deal's paint over the table: the panel at its y with its markers, the note's text
// box 30 pixels above it, and the scene layout with the running scene.

namespace {

constexpr std::int32_t kMarkerStepMs = 5;
constexpr std::int32_t kNoteRaise = 30;
constexpr std::int32_t kSkipKey = 6;

// Player i follows element i + 1 of the panel when that element is an animation with an
// animation set; other elements leave their player alone.
void paintMarker(TesselPlayer* player, std::int32_t panel, std::int32_t id, std::int32_t y)
{
    StaticFields& f = statics();
    f.cGame_s_elemId = -1;
    cGame::loadLayoutElement(panel, id);
    if (f.cGame_s_elemId != id || f.cGame_s_elemType != layout::LAYOUT_ELEM_ANIM ||
        f.cGame_s_elemAnim == -1) {
        return;
    }
    if (player->m_anim != f.cGame_s_elemAnim) player->setAnimLooping(f.cGame_s_elemAnim);
    player->m_x = f.cGame_s_elemX;
    player->m_y = f.cGame_s_elemY + y;
    player->update(kMarkerStepMs);
    player->paint();
}

void paintMarkers(std::int32_t panel, std::int32_t y)
{
    const ObjectArray* players = statics().cGame_s_tutorialPlayers;
    for (std::int32_t i = 0; players != nullptr && i < players->m_length; ++i) {
        auto* player = static_cast<TesselPlayer*>(players->data()[i]);
        if (player != nullptr) paintMarker(player, panel, i + 1, y);
    }
}

}  // namespace

void Tutorial::paintTutorialPanel(javax_microedition_lcdui_Graphics* g)
{
    const StaticFields& f = statics();
    const std::int32_t y = f.cGame_s_tutorialPanelY;
    if (f.cGame_s_tutorialPanel != -1) {
        cGame::paintLayout(g, f.cGame_s_tutorialPanel, 0, y);
        paintMarkers(f.cGame_s_tutorialPanel, y);
    }
    if (f.cGame_s_tutorialNote != -1) {
        cGame::paintLayout(g, tutorial::LAYOUT_TUTORIAL_TEXT, 0, y - kNoteRaise);
    }
    if (!f.cGame_s_tutorialSceneOn) return;
    cGame::paintLayout(g, f.cGame_s_tutorialSceneLayout, 0, y - kNoteRaise);
    cGame::updateSceneAnimation(cGame::isActionPressed(kSkipKey));
    cGame::paintSceneObjects(f.cGame_s_tutorialSceneX, f.cGame_s_tutorialSceneY);
}
