#include "device/host/ProgramStart.h"
#include "device/io/ResourceOpener.h"
#include "engine/ASprite.h"
#include "engine/TesselConfig.h"
#include "runtime/NativeStack.h"
#include "runtime/StaticClass.h"

int main()
{
    setNativeStackBase(__builtin_frame_address(0));
    installResourceArchive();
    setClassInitialisers({.configuration = &TesselConfig::staticInit, .game = &ASprite::staticInit});
    return programstart::start(true);
}
