/*
 * Runs the registered benchmarks after recording main's frame address as the base of the native
 * stack.
 */
#include "runtime/NativeStack.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    setNativeStackBase(__builtin_frame_address(0));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
