/*
 * Registers the resource archive, the class initialisers and the application factory, then hands
 * control to programstart::start, whose result becomes the exit code; the hooks must be set before
 * it.
 */
#include "device/host/ProgramStart.h"
#include "device/io/ResourceOpener.h"
#include "device/lcdui/ApplicationClass.h"
#include "engine/TesselConfig.h"
#include "game/core/GameClasses.h"
#include "game/core/Marlquin.h"
#include "runtime/NativeStack.h"
#include "runtime/StaticClass.h"

int main()
{
    setNativeStackBase(__builtin_frame_address(0));
    installResourceArchive();
    setClassInitialisers({.configuration = &TesselConfig::staticInit, .game = &initGameClasses});
    setApplicationFactory(&Marlquin::create);
    return programstart::start(true);
}
