#include "runtime/NativeStack.h"

#include <gtest/gtest.h>

// Every test runs in frames below this one, so the collector's stack scan sees them all.
int main(int argc, char** argv)
{
    setNativeStackBase(__builtin_frame_address(0));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
