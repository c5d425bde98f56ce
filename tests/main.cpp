#include "runtime/NativeStack.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
// No fake stacks: the collector scans the real native stack for references.
extern "C" const char* __asan_default_options()
{
    return "detect_stack_use_after_return=0:detect_leaks=1:abort_on_error=1";
}
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
// A leak of the system's Ogg decoder that no caller can avoid (the file says which).
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" CARDORIA_LEAK_SUPPRESSIONS;
}
#endif

// Every test runs in frames below this one, so the collector's stack scan sees them all.
int main(int argc, char** argv)
{
    setNativeStackBase(__builtin_frame_address(0));
    // Headless, whether run by ctest or by hand; a driver named by the caller stays.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
