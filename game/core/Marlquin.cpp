#include "game/core/Marlquin.h"

#include "device/lcdui/Display.h"
#include "game/core/GameParts.h"
#include "game/core/cGame.h"
#include "runtime/Exceptions.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"

namespace {

// The save of the running game at exit, at most once a process: the host's quit and the
// runtime root's close both destroy the application. A game that a failed frame stopped is
// not saved, so that its state never replaces a good save.
void saveOnExitOnce()
{
    StaticFields& f = statics();
    if (f.Marlquin_s_exitSaved) return;
    f.Marlquin_s_exitSaved = true;
    if (f.cGame_s_frameFailed) {
        logLine("destroyApp: the game stopped on a failed frame; the save at exit is skipped");
        return;
    }
    if (gameParts().saveOnExit != nullptr) gameParts().saveOnExit();
}

}  // namespace

Marlquin::Marlquin() : javax_microedition_midlet_MIDlet(ClassId::Marlquin)
{
    StaticClass::setReferenceOffsets(this, {&m_properties});
    statics().Marlquin_s_instance = this;
}

javax_microedition_midlet_MIDlet* Marlquin::create() { return newObject<Marlquin>(); }

void Marlquin::startApp()
{
    StaticFields& f = statics();
    if (f.Marlquin_s_display == nullptr) {
        f.Marlquin_s_display = javax_microedition_lcdui_Display::getDisplay(this);
    }
    if (f.Marlquin_s_game != nullptr) {
        f.Marlquin_s_game->resume();
        return;
    }
    javax_microedition_lcdui_Display* display = javax_microedition_lcdui_Display::getDisplay(this);
    cGame* game = newObject<cGame>(this, display);
    if (game == nullptr) return;
    f.Marlquin_s_game = game;
    RAISED(0) return;
    game->start();
}

void Marlquin::pauseApp()
{
    StaticFields& f = statics();
    f.cGame_s_paused = true;
    f.cGame_s_pauseToggled = true;
}

void Marlquin::destroyApp(bool)
{
    StaticFields& f = statics();
    if (f.Marlquin_s_game != nullptr) {
        saveOnExitOnce();
        f.cGame_s_gameThreadState = -1;
    }
    notifyDestroyed();
}
