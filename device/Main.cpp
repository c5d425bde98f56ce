#include "device/host/ProgramStart.h"
#include "device/io/ResourceOpener.h"
#include "runtime/NativeStack.h"

int main()
{
    setNativeStackBase(__builtin_frame_address(0));
    installResourceArchive();
    return programstart::start(true);
}
