/*
 * Puts the stack base, resource archive and class initialisers in place before the program start
 * builds the runtime that depends on them.
 */
#include "device/host/ProgramStart.h"
#include "device/io/ResourceOpener.h"
#include "engine/EngineClasses.h"
#include "engine/TesselConfig.h"
#include "runtime/NativeStack.h"
#include "runtime/StaticClass.h"

int main()
{
    setNativeStackBase(__builtin_frame_address(0));
    installResourceArchive();
    setClassInitialisers({.configuration = &TesselConfig::staticInit, .game = &initEngineClasses});
    return programstart::start(true);
}
