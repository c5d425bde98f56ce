#include "device/io/ResourceOpener.h"
#include "runtime/Application.h"
#include "runtime/Log.h"
#include "runtime/NativeStack.h"

#include <cstdio>

int main()
{
    setNativeStackBase(__builtin_frame_address(0));
    installResourceArchive();
    Application application;
    Application::setInstance(&application);
    const bool started = application.init();
    application.close();
    Application::setInstance(nullptr);
    if (!started) {
        std::fprintf(stderr, "Cardoria: not enough memory to start the runtime.\n");
        return 1;
    }
    std::puts("Cardoria cannot play yet: the runtime starts and stops, the game is still to come.");
    return 0;
}
