#include "runtime/CachedReading.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

namespace {

using std::chrono::milliseconds;

// A second's readings cost one read: the value read first stands until it is a second old,
// and each later reading starts a new second from its own time.
TEST(CachedReadingTest, ReadsAgainOnlyOnceTheLastReadingIsASecondOld)
{
    int reads = 0;
    CachedReading reading([&reads] { return std::int64_t{1000} * ++reads; }, milliseconds(1000));
    const CachedReading::Clock::time_point start{};
    const struct {
        int atMs;
        std::int64_t value;
    } kCases[] = {
        {0, 1000},    {0, 1000},    {33, 1000},   {999, 1000},  {1000, 2000},
        {1999, 2000}, {2500, 3000}, {3499, 3000}, {3500, 4000},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(reading.value(start + milliseconds(c.atMs)), c.value) << c.atMs;
    }
    EXPECT_EQ(reads, 4);
}

}  // namespace
